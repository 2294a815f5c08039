// Project transfer: the ID graph of a project, new IDs and name conflicts in
// import mode, and the copy walk that rewrites every key of the copied rows.
#include "data/DatabaseFuncs.h"

#include "data/Conversions.h"
#include "data/GlobalVars.h"
#include "data/TransferUi.h"
#include "ui/MsgBox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QVector>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace {

struct IdPair {
    qint32 OldID = 0;    // ID in the source; 0 or less = no record
    qint32 NewID = 0;    // ID in the target; 0 = keeps OldID
    bool Reused = false; // NewID names a record the target held already (the user chose it)
};
using IdMap = QVector<IdPair>;

// The target key of a pair: its new ID when it has one, else its old ID.
qint32 TargetKey(const IdPair& pair)
{
    return pair.NewID > 0 ? pair.NewID : pair.OldID;
}

// The size in a declared column type such as "TEXT(100)"; 0 when it has none.
int SizeOfDeclaration(const QString& declaredType)
{
    static const QRegularExpression sized(QStringLiteral("^\\s*(?:N?VARCHAR|TEXT|CHAR)\\s*\\(\\s*(\\d+)\\s*\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto m = sized.match(declaredType);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// What an import takes of a field whose column declares no size: a memo
// holds at most what its text box takes, and text in a column of numbers
// no more than the longest text column.
constexpr int kMemoSize = 65535;
constexpr int kTextInOtherColumnSize = 255;

// The most rows an import reads of one table for one project: ten times
// what the largest project the programme allows holds in any table.
constexpr qint64 kMostRowsPerTable = 10000;

// A reference in a copied row, checked once every row is written: the row
// it names must have been written by the same import, or it is cleared.
struct PendingReference {
    QString table; // the row holding the reference, by its ID in the target
    QString column;
    qint32 rowKey = 0;
    qint32 rowOldID = 0;
    QString detailTable; // the row it names, by its ID in the source
    qint32 detailOldID = 0;
    QVariant cleared;                    // what the column holds when that row was not written
    bool quietWhenOwnRowMissing = false; // a compressor's own hours not yet entered
};

// Ends an import at once, before anything of it is kept.
struct ImportStopped {
    QString why;
};

// The time an import has run (several projects' transfers, when they are
// one import), and whether its user asked it to stop.
struct ImportClock {
    // Spent before the running stretch, and the clock's reading since that
    // began (-1 while the user answers a name question).
    qint64 spentMs = 0;
    qint64 runningSinceMs = -1;
    bool cancelled = false;
    // Why the import was stopped as a whole (out of time, cancelled); empty while it was not.
    QString stopped;
};

// The state of the running transfer, reset at the start of each.
struct TransferState {
    IdPair ProjectIDs;
    IdMap MeasureMap;
    IdMap CustomerMap;
    IdPair SponsorIDs;
    IdMap SiteMap;
    IdMap BuildingDetailMap;
    IdMap BuildingDefMap;
    IdMap StartStopTimesMap;
    IdMap HoursPerMonthMap;
    IdMap MotorDetailsMap;
    IdMap MotorFieldMeasurementMap;
    IdMap OperatingPercentagesMap;
    IdMap BoilerDetailMap;
    IdMap HVACDetailMap;
    IdMap EconoCycleDetailMap;
    QString NewProjectName;
    QString NewSponsorName;
    QStringList BuildingDefNames;
    // Steps of the copy walk that failed and were left out.
    int FailedSteps = 0;
    // What failed or was left out, in words for the user.
    QStringList Problems;
    // The declared sizes of the target's text columns, by table, then by
    // lower-case column name.
    QHash<QString, QHash<QString, int>> TextSizes;
    // Why reading the file was stopped by its limits, when it was.
    QString Stopped;
    // Import mode: new IDs, remapped keys, and the file's limits.
    bool Importing = false;
    // The records an import wrote, by table: their IDs in the file.
    QHash<QString, QSet<qint32>> Copied;
    // Records of the file that an import left out with the reason named.
    QHash<QString, QSet<qint32>> LeftOutRecords;
    // Rows read from the file, by table.
    QHash<QString, qint64> RowsRead;
    QVector<PendingReference> References;
    // Import mode: the columns of the file's tables that the target's
    // tables lack, by table (lower-case names), each table looked at once;
    // and what is said of them.
    QHash<QString, QSet<QString>> UnknownColumns;
    QStringList Notes;
    // The clock of the running import: its own, or that of the import it
    // is part of (ImportRun).
    ImportClock* Clock = nullptr;
};

TransferState State;

const IdMap kEmptyMap = {IdPair{}};

QString Num(qint64 value)
{
    return QString::number(value);
}

QString ErrorText(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const ado::DbError*>(&e)) {
        if (db->LimitReached() && State.Stopped.isEmpty())
            State.Stopped = db->Description();
        return db->Description();
    }
    return QString::fromLocal8Bit(e.what());
}

// Notes something left out of the copy; the copy goes on.
void LeftOut(const QString& what)
{
    ++State.FailedSteps;
    State.Problems << what;
}

// ---------------------------------------------------------------- the import's limits

std::function<qint64()>& ImportClockSetting()
{
    static std::function<qint64()> clock;
    return clock;
}

// Milliseconds on a monotonic clock (or the one a test gave).
qint64 ImportClockMs()
{
    if (const auto& clock = ImportClockSetting())
        return clock();
    static const QElapsedTimer* started = [] {
        auto* timer = new QElapsedTimer;
        timer->start();
        return timer;
    }();
    return started->elapsed();
}

void StartImportClock(ImportClock& clock)
{
    clock = ImportClock();
    clock.runningSinceMs = ImportClockMs();
}

// The name questions wait for the user: their time does not count.
void PauseImportClock()
{
    ImportClock* clock = State.Clock;
    if (!clock)
        return;
    if (clock->runningSinceMs >= 0)
        clock->spentMs += ImportClockMs() - clock->runningSinceMs;
    clock->runningSinceMs = -1;
}

void ResumeImportClock()
{
    if (State.Clock)
        State.Clock->runningSinceMs = ImportClockMs();
}

// Stops an import that its user cancelled, or that has run longer than the
// limit of outside work: reading the file, writing the store and everything
// between, for all of its projects together.
void CheckImportTime()
{
    ImportClock* clock = State.Clock;
    if (!State.Importing || !clock || clock->runningSinceMs < 0)
        return;
    const qint64 limit = ado::OutsideQueryLimits().milliseconds;
    if (clock->cancelled)
        clock->stopped = QStringLiteral("The import was cancelled");
    else if (clock->spentMs + ImportClockMs() - clock->runningSinceMs > limit)
        clock->stopped = QStringLiteral("The import was stopped: it ran longer than %1 seconds")
                             .arg(QString::number(static_cast<double>(limit) / 1000.0, 'g', 4));
    if (!clock->stopped.isEmpty())
        throw ImportStopped{clock->stopped};
}

// How many rows of the table a statement of the import may still return
// (one more than are left, so that a table past the limit shows); -1, no
// limit, for other transfers.
qint64 ReadLimit(const QString& table)
{
    return State.Importing ? kMostRowsPerTable - State.RowsRead.value(table) + 1 : -1;
}

// Counts rows read from the file; a table past the limit ends the import.
void CountRowsRead(const QString& table, qint64 rows)
{
    if (!State.Importing)
        return;
    if ((State.RowsRead[table] += rows) > kMostRowsPerTable)
        throw ImportStopped{QStringLiteral("The file's table %1 holds more than %2 rows for this project, more than "
                                           "any project can have")
                                .arg(table)
                                .arg(kMostRowsPerTable)};
}

bool WasCopied(const QString& table, qint32 oldID)
{
    return State.Copied.value(table).contains(oldID);
}

// Runs one step of a walk that ignores failures and goes on; counts them and
// names them (what: the rows the step copies).
template <typename Step>
void Attempt(const QString& what, Step&& step)
{
    CheckImportTime();
    try {
        step();
    } catch (const std::exception& e) {
        LeftOut(what + QStringLiteral(": ") + ErrorText(e));
    }
}

// A step of the collection or ID assignment. A failure is named and makes
// the transfer fail before anything is written: a project copied without
// part of its IDs would keep keys that belong to other records of the target.
template <typename Step>
bool Required(const QString& what, Step&& step)
{
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        State.Problems << what + QStringLiteral(": ") + ErrorText(e);
        return false;
    }
}

// A record ID that the program can read and write again: a whole number of 16 bits.
bool IsRecordKey(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return false;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && number >= -32768 && number <= 32767 && number == static_cast<double>(static_cast<qint64>(number));
}

// A value of the file as a message shows it: "Null", or its text (a long one cut).
QString Shown(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QStringLiteral("Null");
    constexpr int kShownLength = 30;
    const QString text = value.toString();
    return CharacterCount(text) > kShownLength ? LeftCharacters(text, kShownLength) + QStringLiteral("...") : text;
}

// The most characters (or bytes) an import writes into each column of a
// target table, by lower-case column name, read once a transfer: a text
// column's declared size, a memo's, or the text a column of numbers takes.
const QHash<QString, int>& TextSizes(const ado::ConnectionPtr& target, const QString& table)
{
    auto known = State.TextSizes.constFind(table);
    if (known != State.TextSizes.constEnd())
        return *known;
    QHash<QString, int> sizes;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), target, ado::adOpenForwardOnly,
            ado::adLockReadOnly, {table});
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString declared = SafeCStr(rs.Fields(1).Value());
        int size = SizeOfDeclaration(declared);
        if (size == 0)
            size = IsTextFieldType(ado::TypeFromDeclaration(declared)) ? kMemoSize : kTextInOtherColumnSize;
        sizes.insert(SafeCStr(rs.Fields(0).Value()).toLower(), size);
    }
    return *State.TextSizes.insert(table, sizes);
}

// The window the running transfer shows its progress on (none when its caller
// gave none, or when it was closed meanwhile).
QPointer<QObject> ProgressWindow;

void Progress(qint16 percent)
{
    if (const auto& show = CurrentTransferUi().showProgress)
        show(percent, ProgressWindow.data());
}

void ResetTransferState(qint32 projectID)
{
    State = TransferState();
    State.ProjectIDs = {projectID, 0};
    for (IdMap* map :
         {&State.MeasureMap, &State.CustomerMap, &State.SiteMap, &State.BuildingDetailMap, &State.BuildingDefMap,
          &State.StartStopTimesMap, &State.HoursPerMonthMap, &State.MotorDetailsMap, &State.MotorFieldMeasurementMap,
          &State.OperatingPercentagesMap, &State.BoilerDetailMap, &State.HVACDetailMap, &State.EconoCycleDetailMap})
        *map = kEmptyMap;
}

bool IDMapContains(qint32 value, const IdMap& map)
{
    for (const IdPair& pair : map)
        if (pair.OldID == value)
            return true;
    return false;
}

// The map holds each record that the project's link rows name, once, in the
// order read. A link row whose ID is no record number (Null, text, 0, a
// negative or broken number) is left out and named: it names no record.
void CollectLinkedIDs(IdMap& map, const QString& linkTable, const ado::ConnectionPtr& conn, qint32 projectID,
                      const QString& idColumn, const QString& keyColumn)
{
    map = kEmptyMap;
    ado::Recordset rs;
    rs.Open("SELECT " + idColumn + " FROM " + linkTable + " WHERE " + keyColumn + " =? LIMIT ?", conn,
            ado::adOpenForwardOnly, ado::adLockReadOnly, {projectID, ReadLimit(linkTable)});
    CountRowsRead(linkTable, rs.RecordCount());
    IdMap linked;
    QSet<qint32> seen;
    while (!rs.Eof()) {
        const QVariant value = rs.Fields(0).Value();
        if (!IsRecordKey(value) || value.toDouble() <= 0) {
            LeftOut(QStringLiteral("A row of %1 links the project to %2 %3, which is no record number: it was left out")
                        .arg(linkTable, idColumn, Shown(value)));
        } else {
            const qint32 id = static_cast<qint32>(value.toDouble());
            if (!seen.contains(id)) { // a repeated link brings its record in once
                seen.insert(id);
                linked.push_back({id, 0});
            }
        }
        rs.MoveNext();
    }
    rs.Close();
    if (!linked.isEmpty())
        map = linked;
}

void CollectReferencedIDs(IdMap& map, const QString& tableExpression, const ado::ConnectionPtr& conn,
                          const IdMap& sourceMap, const QString& column, const QString& keyExpression, bool restart)
{
    if (restart)
        map = kEmptyMap;
    const QString table = tableExpression.section(QLatin1Char(' '), 0, 0);
    for (const IdPair& entry : sourceMap) {
        if (entry.OldID <= 0)
            continue; // no record
        ado::Recordset rs;
        rs.Open("SELECT " + column + " FROM " + tableExpression + " WHERE " + keyExpression + " =? LIMIT ?", conn,
                ado::adOpenForwardOnly, ado::adLockReadOnly, {entry.OldID, ReadLimit(table)});
        CountRowsRead(table, rs.RecordCount());
        while (!rs.Eof()) {
            const qint32 value = SafeCLng(rs.Fields(0).Value());
            if (value > 0 && !IDMapContains(value, map)) {
                if (map.size() == 1 && map.first().OldID <= 0)
                    map.first() = {value, 0};
                else
                    map.push_back({value, 0});
            }
            rs.MoveNext();
        }
        rs.Close();
    }
}

// The maps of the records that the measures of s.MeasureMap refer to,
// read from the source. With report, a part that cannot be read is named
// and the result is false; without, its failure is thrown.
bool CollectReferenceMaps(TransferState& s, const ado::ConnectionPtr& source, bool report)
{
    struct Ref {
        IdMap* map;
        const IdMap* from;
        const char* table;
        const char* column;
        const char* key;
        bool restart;
        qint16 progressAfter;  // 0: none
        bool optional = false; // a failure to read it is no failure of the collection
    };
    const Ref refs[] = {
        {&s.BuildingDetailMap, &s.MeasureMap, "BoilerMeasure bm, BuildingDetail bd", "BuildingDetail",
         "(bm.BuildingDetail = bd.ID) AND bm.ID", true, 0},
        {&s.BuildingDetailMap, &s.MeasureMap, "HVACMeasure hm, BuildingDetail bd", "BuildingDetail",
         "(hm.BuildingDetail = bd.ID) AND hm.ID", false, 0},
        {&s.BuildingDetailMap, &s.MeasureMap, "EconoCycleMeasure em, BuildingDetail bd", "BuildingDetail",
         "(em.BuildingDetail = bd.ID) AND em.ID", false, 0},
        {&s.BuildingDetailMap, &s.MeasureMap, "VSDMeasure vm, BuildingDetail bd", "BuildingDetail",
         "(vm.BuildingDetail = bd.ID) AND vm.ID", false, 0},
        {&s.BuildingDefMap, &s.BuildingDetailMap, "BuildingDetail", "BldgType", "ID", true, 0},
        {&s.StartStopTimesMap, &s.BuildingDetailMap, "BuildingDetail", "StartStopTimes", "ID", true, 0},
        {&s.HoursPerMonthMap, &s.MeasureMap, "AirCompressorMeasure", "OpHoursID", "ID", true, 0},
        // A compressor whose OpHoursID is 0 keeps its hours under its own ID:
        // they travel like any other compressor's. (A file whose hours cannot
        // be read loses them in the copy, which names that.)
        {&s.HoursPerMonthMap, &s.MeasureMap, "AirCompressorMeasure am, HoursPerMonth hp", "am.ID",
         "(am.OpHoursID = 0 AND hp.ID = am.ID) AND am.ID", false, 20, true},
        {&s.MotorDetailsMap, &s.MeasureMap, "MotorMeasure", "DetailIDE", "ID", true, 0},
        {&s.MotorDetailsMap, &s.MeasureMap, "MotorMeasure", "DetailIDP", "ID", false, 0},
        {&s.MotorFieldMeasurementMap, &s.MeasureMap, "MotorMeasure", "MeasurementID", "ID", true, 0},
        {&s.MotorDetailsMap, &s.MeasureMap, "PVSDMeasure", "DetailID", "ID", false, 0},
        {&s.MotorFieldMeasurementMap, &s.MeasureMap, "PVSDMeasure", "MeasurementID", "ID", false, 0},
        {&s.OperatingPercentagesMap, &s.MeasureMap, "PVSDMeasure", "OpPercentageIDE", "ID", true, 0},
        {&s.OperatingPercentagesMap, &s.MeasureMap, "PVSDMeasure", "OpPercentageIDP", "ID", false, 25},
        {&s.BoilerDetailMap, &s.MeasureMap, "BoilerMeasure", "ExistingBoiler", "ID", true, 0},
        {&s.BoilerDetailMap, &s.MeasureMap, "BoilerMeasure", "ProposedBoiler", "ID", false, 0},
        {&s.HVACDetailMap, &s.MeasureMap, "HVACMeasure", "HVACDetail", "ID", true, 0},
        {&s.EconoCycleDetailMap, &s.MeasureMap, "EconoCycleMeasure", "EconoCycleDetail", "ID", true, 30},
        {&s.MotorDetailsMap, &s.MeasureMap, "VSDMeasure", "MotorDetail", "ID", false, 0},
        {&s.MotorFieldMeasurementMap, &s.MeasureMap, "VSDMeasure", "MeasurementID", "ID", false, 0},
    };
    bool complete = true;
    for (const Ref& r : refs) {
        auto collect = [&] {
            CollectReferencedIDs(*r.map, QString::fromLatin1(r.table), source, *r.from, QString::fromLatin1(r.column),
                                 QString::fromLatin1(r.key), r.restart);
        };
        if (r.optional) {
            try {
                collect();
            } catch (const ado::DbError& e) {
                if (e.LimitReached())
                    throw;
            }
        } else if (!report) {
            collect();
        } else {
            const QString what = QStringLiteral("The column %1 of %2 could not be read")
                                     .arg(QString::fromLatin1(r.column).section(QLatin1Char('.'), -1),
                                          QString::fromLatin1(r.table).section(QLatin1Char(' '), 0, 0));
            complete &= Required(what, collect);
        }
        if (report && r.progressAfter)
            Progress(r.progressAfter);
    }
    return complete;
}

// Fills the ID maps from the source; false when a part of them could not be read.
bool CollectProjectIDs(const ado::ConnectionPtr& source)
{
    TransferState& s = State;
    const qint32 p = s.ProjectIDs.OldID;
    bool complete = Required(QStringLiteral("The project's sponsor could not be read"), [&] {
        ado::Recordset rs;
        rs.Open("SELECT SponsorID FROM Project WHERE ID = " + Num(p), source);
        s.SponsorIDs.OldID = rs.Eof() ? 0 : SafeCLng(rs.Fields(0).Value());
        rs.Close();
    });
    complete &= Required(QStringLiteral("The project's customers could not be read"), [&] {
        CollectLinkedIDs(s.CustomerMap, "ProjectCustomer", source, p, "CustomerID", "ProjectID");
    });
    complete &= Required(QStringLiteral("The project's sites could not be read"),
                         [&] { CollectLinkedIDs(s.SiteMap, "ProjectSite", source, p, "SiteID", "ProjectID"); });
    complete &= Required(QStringLiteral("The project's measures could not be read"), [&] {
        CollectLinkedIDs(s.MeasureMap, "ProjectMeasure", source, p, "MeasureID", "ProjectID");
    });
    Progress(10);
    complete &= CollectReferenceMaps(s, source, true);
    return complete;
}

QString NoFreeIDText(const QString& table)
{
    return QStringLiteral("The project store has no free record number left in its table %1").arg(table);
}

// The column's highest value in the table plus 1; 1 for an empty table.
// Throws when no 16-bit ID is left above the highest one.
qint32 NextFreeID(const QString& table, const ado::ConnectionPtr& conn, const QString& column)
{
    ado::Recordset rs;
    rs.Open("SELECT MAX(" + column + ") FROM " + table, conn);
    const QVariant value = rs.Eof() ? QVariant() : rs.Fields(0).Value();
    rs.Close();
    bool ok = false;
    const double highest = value.toDouble(&ok);
    if (value.isNull() || !ok || highest == 0)
        return 1;
    if (highest >= 32767)
        throw ConversionError(6, NoFreeIDText(table));
    return highest < 1 ? 1 : static_cast<qint32>(highest) + 1;
}

// Every record of the map gets a new ID, consecutive in map order; entries
// that stand for no record get none.
void AssignNewIDs(const QString& table, IdMap& map, const ado::ConnectionPtr& conn, const QString& column)
{
    const auto records = std::count_if(map.cbegin(), map.cend(), [](const IdPair& pair) { return pair.OldID > 0; });
    if (records == 0)
        return; // the map holds no record: nothing needs an ID
    qint32 next = NextFreeID(table, conn, column);
    if (next + records - 1 > 32767)
        throw ConversionError(6, NoFreeIDText(table));
    for (IdPair& pair : map)
        if (pair.OldID > 0)
            pair.NewID = next++;
}

// False when some record could not be given a new ID (named in Problems).
bool AssignAllNewIDs(const ado::ConnectionPtr& target)
{
    TransferState& s = State;
    bool complete = true;
    auto required = [&](const char* table, auto&& step) {
        try {
            step();
        } catch (const ConversionError&) {
            s.Problems << NoFreeIDText(QString::fromLatin1(table));
            complete = false;
        } catch (const std::exception& e) {
            s.Problems << QStringLiteral("New record numbers for %1 could not be read: %2")
                              .arg(QString::fromLatin1(table), ErrorText(e));
            complete = false;
        }
    };
    required("Project", [&] { s.ProjectIDs.NewID = NextFreeID("Project", target, "ID"); });
    if (s.SponsorIDs.OldID > 0)
        required("Sponsor", [&] { s.SponsorIDs.NewID = NextFreeID("Sponsor", target, "ID"); });
    Progress(35);
    auto assign = [&](const char* table, IdMap& map) {
        required(table, [&] { AssignNewIDs(QString::fromLatin1(table), map, target, QStringLiteral("ID")); });
    };
    assign("Customer", s.CustomerMap);
    assign("Site", s.SiteMap);
    assign("Measure", s.MeasureMap);
    Progress(37);
    assign("BuildingDetail", s.BuildingDetailMap);
    assign("StartStopTimes", s.StartStopTimesMap);
    Progress(40);
    assign("HoursPerMonth", s.HoursPerMonthMap);
    assign("MotorDetails", s.MotorDetailsMap);
    assign("MotorFieldMeasurement", s.MotorFieldMeasurementMap);
    assign("OperatingPercentages", s.OperatingPercentagesMap);
    Progress(45);
    assign("BoilerDetail", s.BoilerDetailMap);
    assign("HVACDetail", s.HVACDetailMap);
    assign("EconoCycleDetail", s.EconoCycleDetailMap);
    return complete;
}

void PrepareBuildingDefMap(const ado::ConnectionPtr& source, const ado::ConnectionPtr& target, bool keepIDs)
{
    State.BuildingDefNames = QStringList();
    for (int i = 0; i < State.BuildingDefMap.size(); ++i)
        State.BuildingDefNames << QString();
    if (keepIDs) {
        IdMap map;
        QStringList names;
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM BuildingDef ORDER BY ID"), source);
        while (!rs.Eof()) {
            map.push_back({SafeCLng(rs["ID"].Value()), 0});
            names << SafeCStr(rs["Name"].Value());
            rs.MoveNext();
        }
        rs.Close();
        State.BuildingDefMap = map.isEmpty() ? kEmptyMap : map;
        State.BuildingDefNames = map.isEmpty() ? QStringList{QString()} : names;
        return;
    }
    bool any = false;
    for (const IdPair& entry : State.BuildingDefMap)
        any = any || entry.OldID > 17;
    if (!any)
        return;
    qint32 next = NextFreeID("BuildingDef", target, "ID");
    for (IdPair& entry : State.BuildingDefMap) {
        if (entry.OldID <= 17)
            continue;
        if (next > 32767)
            throw ConversionError(6, NoFreeIDText(QStringLiteral("BuildingDef")));
        entry.NewID = next++;
    }
}

// The name prompt; true when OK was pressed (the typed text is in newName).
bool AskNewName(const QString& kind, const QString& currentName, QString& newName, bool reuseAllowed)
{
    // A record created without a name is shown as "Unnamed", not as ''; an
    // "&" of the name shows as itself, not as an access-key mark.
    const QString shownName = currentName.trimmed().isEmpty()
                                  ? QStringLiteral("Unnamed")
                                  : QString(currentName).replace(QLatin1Char('&'), QStringLiteral("&&"));
    QString prompt = "There is already a '" + shownName + "' " + kind + ".  Please enter a new name below.";
    if (reuseAllowed)
        prompt += "  TIP: You may use the current " + kind + " by typing 'Vorn2003' (Without the quotes).";
    QString typed;
    const auto& ask = CurrentTransferUi().askText;
    if (!ask || !ask(prompt, 100, ProgressWindow.data(), typed))
        return false;
    newName = typed;
    return true;
}

bool ResolveNameConflict(const QString& table, IdPair& pair, QString& newName, const ado::ConnectionPtr& source,
                         const ado::ConnectionPtr& target, bool reuseAllowed)
{
    for (;;) {
        QString candidate = newName;
        if (candidate.isEmpty()) {
            ado::Recordset rs;
            // The name as the copy will store it: cut to the target's column.
            const int size = TextSizes(target, table).value(QStringLiteral("name"));
            if (size > 0)
                rs.Open("SELECT SUBSTR(Name, 1, ?) FROM " + table + " WHERE ID =" + Num(pair.OldID), source,
                        ado::adOpenForwardOnly, ado::adLockReadOnly, {size});
            else
                rs.Open("SELECT Name FROM " + table + " WHERE ID =" + Num(pair.OldID), source);
            candidate = rs.Eof() ? QString() : SafeCStr(rs.Fields(0).Value());
            rs.Close();
        }
        // Names come from another file and from the user: bound, never pasted.
        ado::Recordset found;
        found.Open("SELECT ID FROM " + table + " WHERE Name = ?", target, ado::adOpenForwardOnly, ado::adLockReadOnly,
                   {candidate});
        if (found.Eof())
            return true;
        const qint32 existingID = SafeCLng(found.Fields(0).Value());
        found.Close();

        if (!AskNewName(table, candidate, newName, reuseAllowed))
            return false;
        const bool isProductName = newName.compare(QStringLiteral("Vorn2003"), Qt::CaseInsensitive) == 0;
        if (newName.trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Invalid Name. Please select another."), vbExclamation | vbOKOnly, kAppTitle);
            newName.clear();
        } else if (table == QLatin1String("Project") && HasInvalidFileChars(newName)) {
            MsgBox(QStringLiteral(
                       "A project name cannot contain any of the following characters:\r\n\t\t\\ / : * ? \"\" < > |"),
                   vbExclamation | vbOKOnly, kAppTitle);
            newName.clear();
        } else if (reuseAllowed && isProductName) {
            MsgBox("Using previously created " + table, vbInformation | vbOKOnly, kAppTitle);
            newName.clear();
            pair.NewID = existingID;
            pair.Reused = true;
            return true;
        } else if (!reuseAllowed && isProductName) {
            MsgBox(QStringLiteral("Invalid Name. Please select another."), vbExclamation | vbOKOnly, kAppTitle);
            newName.clear();
        }
    }
}

bool ResolveAllNameConflicts(const ado::ConnectionPtr& source, const ado::ConnectionPtr& target)
{
    TransferState& s = State;
    if (!ResolveNameConflict("Project", s.ProjectIDs, s.NewProjectName, source, target, false))
        return false;
    if (s.SponsorIDs.OldID > 0 && !ResolveNameConflict("Sponsor", s.SponsorIDs, s.NewSponsorName, source, target, true))
        return false;
    s.BuildingDefNames = QStringList();
    for (int i = 0; i < s.BuildingDefMap.size(); ++i)
        s.BuildingDefNames << QString();
    for (int i = 0; i < s.BuildingDefMap.size(); ++i) {
        if (s.BuildingDefMap[i].OldID > 17
            && !ResolveNameConflict("BuildingDef", s.BuildingDefMap[i], s.BuildingDefNames[i], source, target, true))
            return false;
    }
    return true;
}

// An imported project must name a sponsor that its file holds; otherwise it
// is imported without one (sponsor 0, never an ID that a later sponsor of
// the store would take), and that is reported.
void CheckSponsor(const ado::ConnectionPtr& source)
{
    TransferState& s = State;
    if (s.SponsorIDs.OldID > 0) {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT ID FROM Sponsor WHERE ID = ?"), source, ado::adOpenForwardOnly,
                ado::adLockReadOnly, {s.SponsorIDs.OldID});
        const bool held = !rs.Eof();
        rs.Close();
        if (held)
            return;
        LeftOut(QStringLiteral("The project's sponsor %1 is not in the file; it was imported without a sponsor")
                    .arg(s.SponsorIDs.OldID));
    } else {
        LeftOut(QStringLiteral("The project names no sponsor; it was imported without one"));
    }
    s.SponsorIDs = IdPair{};
}

bool CheckTransferNames(const ado::ConnectionPtr& source, const ado::ConnectionPtr& target)
{
    if (State.ProjectIDs.NewID == 0)
        return false;
    return ResolveAllNameConflicts(source, target);
}

// Waits, handling window events, without using the processor meanwhile: an
// event loop that a (monotonic) timer ends.
void PauseSeconds(double seconds)
{
    const int ms = static_cast<int>(seconds * 1000);
    if (!QCoreApplication::instance()) {
        QThread::msleep(static_cast<unsigned long>(ms));
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// ---------------------------------------------------------------- the copy walk

// Why a source row cannot be copied, or empty when it can: a record key
// (ID, LineItem, the copy's key) that is Null or not a 16-bit number would
// make the copied project impossible to load or save again. A 16-bit column
// that holds a number outside that range is listed in blanked: it is copied
// empty, since no page could show or store it. Columns left out (unknown,
// by lower-case name) do not count.
QString UncopyableReason(ado::Recordset& from, qint32 newID, const QString& keyColumn, QStringList& blanked,
                         const QSet<QString>& unknown)
{
    blanked.clear();
    for (int i = 0; i < from.FieldCount(); ++i) {
        ado::Field& field = from.Fields(i);
        const QString& name = field.Name();
        const bool replaced = newID > 0 && name.compare(keyColumn, Qt::CaseInsensitive) == 0;
        if (replaced || (!unknown.isEmpty() && unknown.contains(name.toLower())))
            continue;
        const QVariant value = field.Value();
        const bool isKey = name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0
                           || name.compare(QLatin1String("LineItem"), Qt::CaseInsensitive) == 0
                           || name.compare(keyColumn, Qt::CaseInsensitive) == 0;
        if (isKey && !IsRecordKey(value))
            return QStringLiteral("%1 is %2").arg(name, Shown(value));
        if (!isKey && field.Type() == ado::adSmallInt && !value.isNull()) {
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (ok && (number < -32768 || number > 32767))
                blanked << name;
        }
    }
    return QString();
}

// Appends the source row to the target. Texts longer than their target
// column's declared size (sizes, by lower-case column name; empty when
// nothing is cut) are cut to it, in whole characters as the store counts
// them; returns the columns that were. Columns of the source that the
// target does not have (unknown, by lower-case name) are left out.
QStringList CopyRowFields(ado::Recordset& from, ado::Recordset& to, qint32 newID, const QString& newName,
                          const QString& keyColumn, const QStringList& blanked = {},
                          const QHash<QString, int>& sizes = {}, const QSet<QString>& unknown = {})
{
    QStringList cut;
    to.AddNew();
    for (int i = 0; i < from.FieldCount(); ++i) {
        const QString& name = from.Fields(i).Name();
        if (!unknown.isEmpty() && unknown.contains(name.toLower()))
            continue;
        QVariant value = blanked.contains(name) ? QVariant() : from.Fields(i).Value();
        const int size = sizes.value(name.toLower());
        const bool renamed = !newName.isEmpty() && name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0;
        if (size > 0 && !renamed) {
            if (value.typeId() == QMetaType::QString && CharacterCount(value.toString()) > size) {
                value = LeftCharacters(value.toString(), size);
                cut << name;
            } else if (value.typeId() == QMetaType::QByteArray && value.toByteArray().size() > size) {
                value = value.toByteArray().left(size);
                cut << name;
            }
        }
        to[name] = value;
    }
    if (newID > 0)
        to[keyColumn] = newID;
    if (!newName.isEmpty())
        to["Name"] = newName;
    to.Update();
    return cut;
}

// The columns of the file's table that the target's table lacks (by
// lower-case name), found the first time the table is copied and named once:
// a file of a later version may hold columns this one does not know.
const QSet<QString>& UnknownColumnsOf(const QString& table, ado::Recordset& from, const ado::Recordset& to)
{
    const auto known = State.UnknownColumns.constFind(table);
    if (known != State.UnknownColumns.constEnd())
        return *known;
    QSet<QString> unknown;
    QStringList shown;
    for (int i = 0; i < from.FieldCount(); ++i) {
        const QString& name = from.Fields(i).Name();
        if (!to.HasField(name)) {
            unknown.insert(name.toLower());
            shown << Shown(name);
        }
    }
    if (shown.size() == 1)
        State.Notes << QStringLiteral(
                           "The file's table %1 has a column this version does not know: %2; it was left out")
                           .arg(table, shown.constFirst());
    else if (shown.size() > 1)
        State.Notes << QStringLiteral("The file's table %1 has columns this version does not know: %2; they were left "
                                      "out")
                           .arg(table, shown.join(QStringLiteral(", ")));
    return *State.UnknownColumns.insert(table, unknown);
}

// Copies the source rows keyed by the pair; false when the source has none.
// A row whose keys could not be loaded or saved again is left out and named.
bool CopyKeyedRows(const QString& table, const IdPair& pair, const ado::ConnectionPtr& source,
                   const ado::ConnectionPtr& target, const QString& newName, const QString& keyColumn)
{
    if (pair.OldID <= 0)
        return false;
    // An import writes every record under its new ID, never under the file's
    // own one, which may belong to another project of the store.
    const bool importing = State.Importing;
    if (importing && pair.NewID <= 0) {
        LeftOut(
            QStringLiteral("%1 %2 was left out: it has no new record number").arg(table, QString::number(pair.OldID)));
        return false;
    }
    ado::Recordset from;
    const QString sql = "SELECT * FROM " + table + " WHERE " + keyColumn + " =?";
    from.Open(sql + QStringLiteral(" LIMIT ?"), source, ado::adOpenForwardOnly, ado::adLockReadOnly,
              {pair.OldID, ReadLimit(table)});
    CountRowsRead(table, from.RecordCount());
    if (from.Eof())
        return false; // nothing to copy
    ado::Recordset to;
    to.Open(sql, target, ado::adOpenDynamic, ado::adLockPessimistic, {TargetKey(pair)});
    if (!to.Eof()) {
        if (!importing || pair.Reused) {
            // The target holds the record already (the user chose to use
            // it, or a store's project is opened): left as it is.
            State.Copied[table].insert(pair.OldID);
            return true;
        }
        // Rows under a newly given ID belong to no record of the target:
        // the copied record never takes them over.
        to.Close();
        target->Execute("DELETE FROM " + table + " WHERE " + keyColumn + " = ?", {pair.NewID});
        to.Open(sql, target, ado::adOpenDynamic, ado::adLockPessimistic, {pair.NewID});
    }
    // Rows without a key column of the target would enter it with that key
    // Null: a project that could not be loaded again.
    for (const QString& key : {QStringLiteral("ID"), QStringLiteral("LineItem")}) {
        if (to.HasField(key) && !from.HasField(key)) {
            LeftOut(QStringLiteral("The file's table %1 has no column %2: its rows for %3 %4 were left out")
                        .arg(table, key, keyColumn, QString::number(pair.OldID)));
            return true;
        }
    }
    static const QSet<QString> kNone;
    const QSet<QString>& unknown = importing ? UnknownColumnsOf(table, from, to) : kNone;
    QStringList blanked;
    bool written = false;
    while (!from.Eof()) {
        CheckImportTime();
        const QString reason = UncopyableReason(from, pair.NewID, keyColumn, blanked, unknown);
        if (!reason.isEmpty()) {
            LeftOut(QStringLiteral("A row of %1 (%2 %3) was left out: %4")
                        .arg(table, keyColumn, QString::number(pair.OldID), reason));
        } else {
            const QStringList cut =
                CopyRowFields(from, to, pair.NewID, newName, keyColumn, blanked,
                              importing ? TextSizes(target, table) : QHash<QString, int>(), unknown);
            written = true;
            for (const QString& column : cut)
                LeftOut(QStringLiteral("%1 of %2 %3 was cut to its %4 characters")
                            .arg(column, table, QString::number(pair.OldID))
                            .arg(TextSizes(target, table).value(column.toLower())));
            for (const QString& column : blanked)
                LeftOut(QStringLiteral("%1 of %2 %3 was left empty: %4 is too large")
                            .arg(column, table, QString::number(pair.OldID), Shown(from[column].Value())));
        }
        from.MoveNext();
    }
    if (written)
        State.Copied[table].insert(pair.OldID);
    return true;
}

// The number of the source's rows of a table keyed by an ID; 0 when the
// table cannot be read (a file of a year without it).
qint64 SourceRowCount(const ado::ConnectionPtr& source, const QString& table, qint32 id)
{
    try {
        ado::Recordset rs;
        rs.Open("SELECT COUNT(*) FROM " + table + " WHERE ID = ?", source, ado::adOpenForwardOnly, ado::adLockReadOnly,
                {id});
        return rs.Eof() ? 0 : rs.Fields(0).Value().toLongLong();
    } catch (const std::exception&) {
        return 0;
    }
}

// In import mode a link is written only to a record that the import wrote:
// a link to a missing record would point at whatever record later takes its ID.
void RewriteProjectLinks(const QString& linkTable, const IdPair& project, const QString& idColumn, const IdMap& map,
                         const ado::ConnectionPtr& source, const ado::ConnectionPtr& target, const QString& recordTable)
{
    target->Execute("DELETE FROM " + linkTable + " WHERE ProjectID = " + Num(TargetKey(project)));
    ado::Recordset rs;
    rs.Open("SELECT * FROM " + linkTable + " WHERE ProjectID = " + Num(TargetKey(project)), target, ado::adOpenDynamic,
            ado::adLockPessimistic);
    const bool renumbered = project.NewID > 0;
    for (const IdPair& entry : map) {
        if (entry.OldID <= 0)
            continue;
        if (renumbered && !WasCopied(recordTable, entry.OldID)) {
            // A record left out for a reason already named is not named again.
            if (!State.LeftOutRecords.value(recordTable).contains(entry.OldID)
                && SourceRowCount(source, recordTable, entry.OldID) == 0)
                LeftOut(
                    QStringLiteral("The project links to %1 %2, which the file does not hold: the link was left out")
                        .arg(recordTable, QString::number(entry.OldID)));
            continue;
        }
        rs.AddNew();
        rs["ProjectID"] = renumbered ? project.NewID : project.OldID;
        rs[idColumn] = renumbered ? entry.NewID : entry.OldID;
        rs.Update();
    }
    rs.Close();
}

void SetColumnValue(const QString& column, const QString& table, qint32 key, const QVariant& value,
                    const ado::ConnectionPtr& target, const QString& keyColumn)
{
    Attempt(QStringLiteral("%1 of %2 %3").arg(column, table, QString::number(key)), [&] {
        ado::Recordset rs;
        rs.Open("SELECT " + column + " FROM " + table + " WHERE " + keyColumn + " =?", target, ado::adOpenDynamic,
                ado::adLockPessimistic, {key});
        rs.Fields(0) = value;
        rs.Update();
    });
}

// What a key of a copied row named.
enum class KeyTarget {
    None,     // no record (empty, 0, not a number)
    InMap,    // a record of the project, rewritten to its new ID
    NotInMap, // a record that is not part of the project
};

// Rewrites a key to its new ID. A key of 0 stands for the record zeroMeans
// when that is above 0 and the map holds it (a compressor's own hours).
// named receives the file's ID the key named.
KeyTarget RemapFieldValue(ado::Field& field, const IdMap& map, qint32 zeroMeans, qint32& named)
{
    const QVariant stored = field.Value();
    bool ok = false;
    double number = stored.toDouble(&ok);
    if (stored.isNull() || !ok)
        return KeyTarget::None;
    if (number == 0 && zeroMeans > 0) {
        if (!IDMapContains(zeroMeans, map))
            return KeyTarget::None;
        number = zeroMeans;
    }
    if (number <= 0)
        return KeyTarget::None;
    for (const IdPair& entry : map) {
        if (entry.OldID == number) {
            if (entry.NewID > 0)
                field = entry.NewID;
            named = entry.OldID;
            return KeyTarget::InMap;
        }
    }
    return KeyTarget::NotInMap;
}

// Remaps one reference column of a copied row (the row whose ID is the
// entry's new ID, or that keyExpression selects with it). A reference to a
// record outside the project is cleared at once; one to a record of the
// project is checked once every row is written (PendingReference).
struct Reference {
    const char* detailTable;
    QVariant cleared;
    const char* keyExpression = "ID";
    qint32 zeroMeans = 0;
    bool quietWhenOwnRowMissing = false;
};

void RemapColumn(const QString& column, const QString& table, const IdPair& row, const IdMap& map,
                 const ado::ConnectionPtr& target, const Reference& reference)
{
    ado::Recordset rs;
    rs.Open("SELECT " + column + " FROM " + table + " WHERE " + QString::fromLatin1(reference.keyExpression) + " =?",
            target, ado::adOpenDynamic, ado::adLockPessimistic, {row.NewID});
    if (rs.Eof())
        return;
    const QVariant before = rs.Fields(0).Value();
    qint32 named = 0;
    switch (RemapFieldValue(rs.Fields(0), map, reference.zeroMeans, named)) {
    case KeyTarget::NotInMap:
        rs.Fields(0) = reference.cleared;
        LeftOut(QStringLiteral("%1 %2 refers to %3 %4, which is not part of the project: the reference was cleared")
                    .arg(table, QString::number(row.OldID), column, Shown(before)));
        break;
    case KeyTarget::InMap:
        State.References.push_back({table, column, row.NewID, row.OldID, QString::fromLatin1(reference.detailTable),
                                    named, reference.cleared, reference.quietWhenOwnRowMissing});
        break;
    case KeyTarget::None: break;
    }
    rs.Update();
    rs.Close();
}

// Clears every reference of the copy to a record that the copy did not
// write: it would name whatever record later takes that ID.
void ClearReferencesToRowsNotWritten(const ado::ConnectionPtr& source, const ado::ConnectionPtr& target)
{
    for (const PendingReference& r : std::as_const(State.References)) {
        if (WasCopied(r.detailTable, r.detailOldID))
            continue;
        Attempt(QStringLiteral("%1 of %2 %3").arg(r.column, r.table, QString::number(r.rowOldID)), [&] {
            target->Execute("UPDATE " + r.table + " SET " + r.column + " = ? WHERE ID = ?", {r.cleared, r.rowKey});
        });
        const bool held = SourceRowCount(source, r.detailTable, r.detailOldID) > 0;
        if (r.quietWhenOwnRowMissing && r.detailOldID == r.rowOldID && !held)
            continue; // a compressor whose hours were never entered
        LeftOut(
            QStringLiteral("%1 %2 refers to %3 %4, %5: the reference was cleared")
                .arg(r.table, QString::number(r.rowOldID), r.column, QString::number(r.detailOldID),
                     held ? QStringLiteral("which was not imported") : QStringLiteral("which the file does not hold")));
    }
}

// The references a record cannot be without, by table. A row of the file
// that names no record there (Null, empty, or a number no record can have)
// is left out with the rows that hang from it, as is a row whose record was
// left out so; a file whose table lacks the column is refused whole.
struct RequiredReference {
    const char* table;
    const char* column;
    const char* row;         // a row of the table, in the user's words
    const char* names;       // what the column names
    const char* recordTable; // the table of the record it names; none for the store's own lists
    bool zeroNamesNone;      // 0 stands for "not chosen yet", as the pages store it
};
const RequiredReference kRequiredReferences[] = {
    {"Site", "CustomerID", "site", "customer", "Customer", false},
    {"Measure", "MeasureTypeID", "measure", "measure type", nullptr, true},
    {"Measure", "SiteID", "measure", "site", "Site", false},
};

// Whether a value of a required reference names a record.
bool NamesARecord(const QVariant& value, const RequiredReference& reference)
{
    if (!IsRecordKey(value))
        return false;
    const double number = value.toDouble();
    return number > 0 || (number == 0 && reference.zeroNamesNone);
}

// The file's tables that lack a column of a required reference, each line
// naming the table and the column; a table the file does not hold is left
// to the copy, which names what it cannot read.
QStringList MissingRequiredColumns(const ado::ConnectionPtr& file)
{
    QStringList missing;
    for (const RequiredReference& r : kRequiredReferences) {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT COUNT(*), SUM(name = ? COLLATE NOCASE) FROM pragma_table_info(?)"), file,
                ado::adOpenForwardOnly, ado::adLockReadOnly,
                {QString::fromLatin1(r.column), QString::fromLatin1(r.table)});
        if (rs.Fields(0).Value().toLongLong() > 0 && rs.Fields(1).Value().toLongLong() == 0)
            missing << QStringLiteral("The file's table %1 has no column %2, which names each %3's %4")
                           .arg(QString::fromLatin1(r.table), QString::fromLatin1(r.column), QString::fromLatin1(r.row),
                                QString::fromLatin1(r.names));
    }
    return missing;
}

// Whether the file's row names every record it cannot be without, and none
// that was left out for that; a row that does not is left out and named.
bool RequiredReferencesGiven(const ado::ConnectionPtr& source, const QString& table, const IdPair& pair)
{
    if (pair.OldID <= 0)
        return true;
    QList<const RequiredReference*> references;
    QStringList columns;
    for (const RequiredReference& r : kRequiredReferences) {
        if (table == QLatin1String(r.table)) {
            references << &r;
            columns << QString::fromLatin1(r.column);
        }
    }
    if (references.isEmpty())
        return true;
    QStringList missing;
    QString recordLeftOut;
    try {
        ado::Recordset rs;
        rs.Open("SELECT " + columns.join(QStringLiteral(", ")) + " FROM " + table + " WHERE ID = ?", source,
                ado::adOpenForwardOnly, ado::adLockReadOnly, {pair.OldID});
        if (rs.Eof())
            return true; // the copy finds no row, and the link says so
        for (int i = 0; i < references.size(); ++i) {
            const RequiredReference& r = *references.at(i);
            const QVariant value = rs.Fields(i).Value();
            if (!NamesARecord(value, r))
                missing << QStringLiteral("%1 (%2 is %3)")
                               .arg(QString::fromLatin1(r.names), columns.at(i),
                                    !value.isNull() && value.toString().trimmed().isEmpty() ? QStringLiteral("empty")
                                                                                            : Shown(value));
            else if (r.recordTable && recordLeftOut.isEmpty()
                     && State.LeftOutRecords.value(QString::fromLatin1(r.recordTable))
                            .contains(static_cast<qint32>(value.toDouble())))
                recordLeftOut = QStringLiteral("%1 %2").arg(QString::fromLatin1(r.names), Shown(value));
        }
    } catch (const ado::DbError& e) {
        if (e.LimitReached())
            throw;
        return true; // the copy names what cannot be read
    }
    if (missing.isEmpty() && recordLeftOut.isEmpty())
        return true;
    State.LeftOutRecords[table].insert(pair.OldID);
    if (!missing.isEmpty())
        LeftOut(QStringLiteral("%1 %2 was left out: it names no %3")
                    .arg(table, QString::number(pair.OldID), missing.join(QStringLiteral(" and no "))));
    else
        LeftOut(QStringLiteral("%1 %2 was left out: its %3 was left out")
                    .arg(table, QString::number(pair.OldID), recordLeftOut));
    return false;
}

// The measure type of a boiler measure.
constexpr qint16 kBoilerMeasureType = 4;

// The source measure's type; -1 when it cannot be read.
qint32 SourceMeasureType(const ado::ConnectionPtr& source, qint32 measureID)
{
    try {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT MeasureTypeID FROM Measure WHERE ID = ?"), source, ado::adOpenForwardOnly,
                ado::adLockReadOnly, {measureID});
        return rs.Eof() ? -1 : SafeCLng(rs.Fields(0).Value());
    } catch (const std::exception&) {
        return -1;
    }
}

// The maps of the detail rows that the measures an import wrote use: a
// detail row of a measure left out is left out with it.
TransferState DetailsOfWrittenMeasures(const ado::ConnectionPtr& source)
{
    const TransferState& s = State;
    IdMap written;
    for (const IdPair& m : s.MeasureMap)
        if (m.OldID > 0 && WasCopied(QStringLiteral("Measure"), m.OldID))
            written.push_back(m);
    const auto measures =
        std::count_if(s.MeasureMap.cbegin(), s.MeasureMap.cend(), [](const IdPair& m) { return m.OldID > 0; });
    if (written.size() == measures)
        return s;
    TransferState w;
    w.MeasureMap = written.isEmpty() ? kEmptyMap : written;
    for (IdMap* map : {&w.BuildingDetailMap, &w.BuildingDefMap, &w.StartStopTimesMap, &w.HoursPerMonthMap,
                       &w.MotorDetailsMap, &w.MotorFieldMeasurementMap, &w.OperatingPercentagesMap, &w.BoilerDetailMap,
                       &w.HVACDetailMap, &w.EconoCycleDetailMap})
        *map = kEmptyMap;
    try {
        CollectReferenceMaps(w, source, false);
    } catch (const std::exception&) {
        return s; // read once already: a failure now is the file's limits, which end the import
    }
    return w;
}

void CopyProjectTables(const ado::ConnectionPtr& source, const ado::ConnectionPtr& target)
{
    TransferState& s = State;
    const bool remap = s.ProjectIDs.NewID > 0;
    auto copy = [&](const char* table, const IdPair& pair, const char* key = "ID", const QString& name = QString()) {
        bool copied = false;
        Attempt(QStringLiteral("%1 %2").arg(QString::fromLatin1(table), QString::number(pair.OldID)), [&] {
            copied = CopyKeyedRows(QString::fromLatin1(table), pair, source, target, name, QString::fromLatin1(key));
        });
        return copied;
    };
    // Whether a record's row was written: on import, the rows that hang from
    // a record are copied only with it. A stored project opened keeps every
    // row as it is.
    auto held = [&](const char* table, const IdPair& pair) {
        return !remap || WasCopied(QString::fromLatin1(table), pair.OldID);
    };
    // Remaps a column of the copied row whose ID is the entry's new ID.
    auto remapCol = [&](const char* table, const char* column, const IdPair& entry, const IdMap& map,
                        const Reference& reference) {
        if (remap && entry.OldID > 0)
            Attempt(QStringLiteral("%1 of %2 %3")
                        .arg(QString::fromLatin1(column), QString::fromLatin1(table), QString::number(entry.OldID)),
                    [&] {
                        RemapColumn(QString::fromLatin1(column), QString::fromLatin1(table), entry, map, target,
                                    reference);
                    });
    };
    // Rows of a measure that projects of this programme year have no place
    // for: the walk skips their table, and an import says so when the file
    // holds some.
    auto notHeld = [&](const char* table, const IdPair& m) {
        if (remap && m.OldID > 0 && SourceRowCount(source, QString::fromLatin1(table), m.OldID) > 0)
            LeftOut(QStringLiteral("The rows of %1 for measure %2 were left out: a %3 project cannot hold them")
                        .arg(QString::fromLatin1(table), QString::number(m.OldID), QString::number(ProgramYear)));
    };
    // A boiler measure keeps its rows in one of two layouts, by year.
    auto boilerNotHeld = [&](const char* table, const IdPair& m) {
        if (remap && m.OldID > 0 && SourceMeasureType(source, m.OldID) == kBoilerMeasureType)
            notHeld(table, m);
    };
    const QVariant none;        // a detail reference cleared
    const QVariant noRecord(0); // a record reference cleared, as the pages clear it

    if (remap) {
        // Records the user chose to use again are there already.
        if (s.SponsorIDs.Reused)
            s.Copied[QStringLiteral("Sponsor")].insert(s.SponsorIDs.OldID);
        for (const IdPair& def : std::as_const(s.BuildingDefMap))
            if (def.Reused)
                s.Copied[QStringLiteral("BuildingDef")].insert(def.OldID);
        // Without its project row nothing of the project may be kept.
        try {
            CopyKeyedRows(QStringLiteral("Project"), s.ProjectIDs, source, target, s.NewProjectName,
                          QStringLiteral("ID"));
        } catch (const std::exception& e) {
            throw ImportStopped{QStringLiteral("The project could not be copied: ") + ErrorText(e)};
        }
        if (!WasCopied(QStringLiteral("Project"), s.ProjectIDs.OldID))
            throw ImportStopped{QStringLiteral("The project could not be copied")
                                + (s.Problems.isEmpty() ? QString() : QStringLiteral(": ") + s.Problems.constLast())};
        SetColumnValue("SponsorID", "Project", s.ProjectIDs.NewID, s.SponsorIDs.NewID, target, "ID");
        if (s.SponsorIDs.OldID > 0)
            s.References.push_back({QStringLiteral("Project"), QStringLiteral("SponsorID"), s.ProjectIDs.NewID,
                                    s.ProjectIDs.OldID, QStringLiteral("Sponsor"), s.SponsorIDs.OldID, noRecord});
    } else {
        copy("Project", s.ProjectIDs, "ID", s.NewProjectName);
    }
    copy("Sponsor", s.SponsorIDs, "ID", s.NewSponsorName);
    Progress(71);
    for (const IdPair& c : s.CustomerMap) {
        copy("Customer", c);
        if (remap && c.OldID > 0 && held("Customer", c)) {
            SetColumnValue("SponsorID", "Customer", c.NewID, s.SponsorIDs.NewID, target, "ID");
            if (s.SponsorIDs.OldID > 0)
                s.References.push_back({QStringLiteral("Customer"), QStringLiteral("SponsorID"), c.NewID, c.OldID,
                                        QStringLiteral("Sponsor"), s.SponsorIDs.OldID, noRecord});
        }
    }
    Progress(72);
    for (const IdPair& site : s.SiteMap) {
        if (remap && !RequiredReferencesGiven(source, QStringLiteral("Site"), site))
            continue;
        copy("Site", site);
        if (!held("Site", site))
            continue;
        remapCol("Site", "CustomerID", site, s.CustomerMap, {"Customer", noRecord});
        copy("Meter", site, "SiteID");
    }
    Progress(73);
    for (const IdPair& m : s.MeasureMap) {
        if (remap && !RequiredReferencesGiven(source, QStringLiteral("Measure"), m))
            continue;
        copy("Measure", m);
        if (held("Measure", m))
            remapCol("Measure", "SiteID", m, s.SiteMap, {"Site", noRecord});
    }
    Progress(74);
    const TransferState used = remap ? DetailsOfWrittenMeasures(source) : TransferState();
    auto wanted = [&](const IdMap& map, const IdPair& entry) { return !remap || IDMapContains(entry.OldID, map); };
    Attempt(QStringLiteral("ProjectCustomer"), [&] {
        RewriteProjectLinks("ProjectCustomer", s.ProjectIDs, "CustomerID", s.CustomerMap, source, target, "Customer");
    });
    Attempt(QStringLiteral("ProjectSite"),
            [&] { RewriteProjectLinks("ProjectSite", s.ProjectIDs, "SiteID", s.SiteMap, source, target, "Site"); });
    Attempt(QStringLiteral("ProjectMeasure"), [&] {
        RewriteProjectLinks("ProjectMeasure", s.ProjectIDs, "MeasureID", s.MeasureMap, source, target, "Measure");
    });
    Progress(75);
    for (const IdPair& site : s.SiteMap)
        if (held("Site", site))
            copy("SiteEnergyUse", site, "SiteID");
    Progress(76);
    for (const IdPair& bd : s.BuildingDetailMap) {
        if (!wanted(used.BuildingDetailMap, bd))
            continue;
        copy("BuildingDetail", bd);
        // Built-in building types (1 to 17) are never remapped.
        remapCol("BuildingDetail", "BldgType", bd, s.BuildingDefMap, {"BuildingDef", noRecord, "BldgType > 17 AND ID"});
        remapCol("BuildingDetail", "StartStopTimes", bd, s.StartStopTimesMap, {"StartStopTimes", none});
    }
    Progress(77);
    for (const IdPair& t : s.StartStopTimesMap)
        if (wanted(used.StartStopTimesMap, t))
            copy("StartStopTimes", t);
    Progress(78);
    for (const IdPair& m : s.MeasureMap) {
        if (!held("Measure", m))
            continue;
        copy("AirCompressorMeasure", m);
        // OpHoursID 0: the compressor's own hours, under its own ID.
        remapCol("AirCompressorMeasure", "OpHoursID", m, s.HoursPerMonthMap,
                 {"HoursPerMonth", none, "ID", m.OldID, true});
        copy("LightingMeasure", m);
        copy("LightingDetail", m);
        copy("LightingDetailCustom", m);
        for (const char* table : {"LightingControlMeasure", "LightingControlDetail", "LightingControlDetailCustom"}) {
            if (ProgramYear > 2001)
                copy(table, m);
            else
                notHeld(table, m);
        }
    }
    Progress(80);
    for (const IdPair& h : s.HoursPerMonthMap)
        if (wanted(used.HoursPerMonthMap, h))
            copy("HoursPerMonth", h);
    Progress(82);
    for (const IdPair& m : s.MeasureMap) {
        if (!held("Measure", m))
            continue;
        copy("MotorMeasure", m);
        remapCol("MotorMeasure", "DetailIDE", m, s.MotorDetailsMap, {"MotorDetails", none});
        remapCol("MotorMeasure", "DetailIDP", m, s.MotorDetailsMap, {"MotorDetails", none});
        remapCol("MotorMeasure", "MeasurementID", m, s.MotorFieldMeasurementMap, {"MotorFieldMeasurement", none});
        copy("PVSDMeasure", m);
        remapCol("PVSDMeasure", "DetailID", m, s.MotorDetailsMap, {"MotorDetails", none});
        remapCol("PVSDMeasure", "MeasurementID", m, s.MotorFieldMeasurementMap, {"MotorFieldMeasurement", none});
        remapCol("PVSDMeasure", "OpPercentageIDE", m, s.OperatingPercentagesMap, {"OperatingPercentages", none});
        remapCol("PVSDMeasure", "OpPercentageIDP", m, s.OperatingPercentagesMap, {"OperatingPercentages", none});
    }
    Progress(83);
    for (const IdPair& d : s.MotorDetailsMap)
        if (wanted(used.MotorDetailsMap, d))
            copy("MotorDetails", d);
    Progress(84);
    for (const IdPair& f : s.MotorFieldMeasurementMap)
        if (wanted(used.MotorFieldMeasurementMap, f))
            copy("MotorFieldMeasurement", f);
    Progress(85);
    for (const IdPair& o : s.OperatingPercentagesMap)
        if (wanted(used.OperatingPercentagesMap, o))
            copy("OperatingPercentages", o);
    Progress(86);
    for (const IdPair& m : s.MeasureMap) {
        if (!held("Measure", m))
            continue;
        if (ProgramYear < 2003) {
            if (!copy("BoilerMeasure", m))
                boilerNotHeld("BoilerDetail", m);
            remapCol("BoilerMeasure", "ExistingBoiler", m, s.BoilerDetailMap, {"BoilerDetail", none});
            remapCol("BoilerMeasure", "ProposedBoiler", m, s.BoilerDetailMap, {"BoilerDetail", none});
            remapCol("BoilerMeasure", "BuildingDetail", m, s.BuildingDetailMap, {"BuildingDetail", none});
            notHeld("CoolRoofMeasure", m);
        } else {
            if (!copy("BoilerDetail", m))
                boilerNotHeld("BoilerMeasure", m);
            copy("CoolRoofMeasure", m);
        }
        copy("HVACMeasure", m);
        remapCol("HVACMeasure", "HVACDetail", m, s.HVACDetailMap, {"HVACDetail", none});
        remapCol("HVACMeasure", "BuildingDetail", m, s.BuildingDetailMap, {"BuildingDetail", none});
        copy("EconoCycleMeasure", m);
        remapCol("EconoCycleMeasure", "EconoCycleDetail", m, s.EconoCycleDetailMap, {"EconoCycleDetail", none});
        remapCol("EconoCycleMeasure", "BuildingDetail", m, s.BuildingDetailMap, {"BuildingDetail", none});
    }
    Progress(87);
    if (ProgramYear < 2003)
        for (const IdPair& b : s.BoilerDetailMap)
            if (wanted(used.BoilerDetailMap, b))
                copy("BoilerDetail", b);
    Progress(88);
    for (const IdPair& h : s.HVACDetailMap)
        if (wanted(used.HVACDetailMap, h))
            copy("HVACDetail", h);
    Progress(89);
    for (const IdPair& e : s.EconoCycleDetailMap)
        if (wanted(used.EconoCycleDetailMap, e))
            copy("EconoCycleDetail", e);
    Progress(90);
    for (int i = 0; i < s.BuildingDefMap.size(); ++i) {
        const IdPair& def = s.BuildingDefMap[i];
        if (def.OldID <= 17 || !wanted(used.BuildingDefMap, def))
            continue;
        copy("BuildingDef", def, "ID", s.BuildingDefNames.value(i));
        copy("WallDef", def);
        copy("WindowDef", def);
        copy("DoorDef", def);
        copy("HVACDef", def);
    }
    Progress(94);
    for (const IdPair& m : s.MeasureMap) {
        if (!held("Measure", m))
            continue;
        copy("InjectionMolderMeasure", m);
        copy("DairyPumpMeasure", m);
        copy("CalcMeasure", m);
        copy("VSDMeasure", m);
        remapCol("VSDMeasure", "MotorDetail", m, s.MotorDetailsMap, {"MotorDetails", none});
        remapCol("VSDMeasure", "MeasurementID", m, s.MotorFieldMeasurementMap, {"MotorFieldMeasurement", none});
        remapCol("VSDMeasure", "BuildingDetail", m, s.BuildingDetailMap, {"BuildingDetail", none});
        copy("CalcDetail", m);
        copy("MVDetail", m);
        copy("GeneralMeasure", m);
        Progress(98);
        copy("MeasureDemand", m);
        copy("InstallMeasure", m);
        copy("Year1Measure", m);
    }
    Progress(99);
    copy("InstallReport", s.ProjectIDs);
    copy("Year1Report", s.ProjectIDs);
    if (remap)
        ClearReferencesToRowsNotWritten(source, target);
}

// Before an import writes: rows under the IDs it hands out that no record
// owns go, so that none of its records takes over another's leftovers.
void RemoveRowsUnderNewIDs(const ado::ConnectionPtr& target)
{
    auto newIDs = [](const IdMap& map) {
        QVector<qint32> ids;
        for (const IdPair& pair : map)
            if (pair.OldID > 0 && pair.NewID > 0 && !pair.Reused)
                ids << pair.NewID;
        return ids;
    };
    RemoveOrphanRows(target, KeyOwner::Project, {State.ProjectIDs.NewID});
    RemoveOrphanRows(target, KeyOwner::Site, newIDs(State.SiteMap));
    RemoveOrphanRows(target, KeyOwner::Measure, newIDs(State.MeasureMap));
    RemoveOrphanRows(target, KeyOwner::BuildingDef, newIDs(State.BuildingDefMap));
}

} // namespace

qint32 DeclaredTextSize(const ado::ConnectionPtr& conn, const QString& table, const QString& column)
{
    try {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"), conn,
                ado::adOpenForwardOnly, ado::adLockReadOnly, {table, column});
        return rs.Eof() ? 0 : SizeOfDeclaration(SafeCStr(rs.Fields(0).Value()));
    } catch (const ado::DbError&) {
        return 0;
    }
}

std::function<qint64()> SetImportClock(std::function<qint64()> clock)
{
    std::swap(ImportClockSetting(), clock);
    return clock;
}

const QStringList& LastTransferProblems()
{
    return State.Problems;
}

const QStringList& LastTransferNotes()
{
    return State.Notes;
}

qint32 LastTransferProjectID()
{
    return State.ProjectIDs.NewID != 0 ? State.ProjectIDs.NewID : State.ProjectIDs.OldID;
}

namespace {

// The views and virtual tables of a file, each named for the user.
QStringList NonTableObjects(const ado::ConnectionPtr& file)
{
    QStringList found;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT type, name FROM sqlite_master WHERE type = 'view' OR (type = 'table' AND "
                           "(rootpage = 0 OR sql LIKE 'CREATE VIRTUAL%')) ORDER BY name LIMIT 20"),
            file);
    for (; !rs.Eof(); rs.MoveNext()) {
        const bool view = SafeCStr(rs.Fields(0).Value()).compare(QLatin1String("view"), Qt::CaseInsensitive) == 0;
        found << (view ? QStringLiteral("%1 is a view") : QStringLiteral("%1 is a virtual table"))
                     .arg(Shown(rs.Fields(1).Value()));
    }
    return found;
}

TransferOutcome CopyTransfer(const ado::ConnectionPtr& source, const ado::ConnectionPtr& target, bool keepIDs,
                             const ado::QueryBudget* budget)
{
    Progress(5);
    const bool collected = CollectProjectIDs(source);
    Progress(33);
    if (!collected)
        return TransferOutcome::Failed;
    try {
        PrepareBuildingDefMap(source, target, keepIDs);
        if (!keepIDs) {
            CheckSponsor(source);
            const bool assigned = AssignAllNewIDs(target);
            Progress(50);
            if (!assigned || State.ProjectIDs.NewID == 0) // some record could not get a new ID
                return TransferOutcome::Failed;
            PauseImportClock();
            const bool named = CheckTransferNames(source, target);
            ResumeImportClock();
            if (!named)
                return TransferOutcome::NotCopied;
        }
    } catch (const std::exception& e) {
        // A failure before the copy: nothing has been written.
        State.Problems << ErrorText(e);
        return TransferOutcome::Failed;
    }
    Progress(66);
    {
        // The copy is one transaction: a kill leaves the target as it was.
        ado::Transaction transaction(*target);
        if (!keepIDs)
            RemoveRowsUnderNewIDs(target);
        CopyProjectTables(source, target);
        CheckImportTime();
        if (budget && budget->Exceeded()) // a part of the file could not be read: nothing is kept
            return TransferOutcome::Failed;
        if (keepIDs) // opening a stored project: the working database notes where it comes from
            NoteProjectOrigin(target, source);
        transaction.Commit();
    }
    Progress(100);
    return State.FailedSteps == 0 ? TransferOutcome::Copied : TransferOutcome::CopiedIncompletely;
}

// What makes a file one that cannot be imported at all, one line each: a
// view or virtual table of it (an import reads tables only: one could
// compute or return without bound, or change as it is read), or a table
// without a column that each of its rows needs.
QStringList ImportFileRefusals(const ado::ConnectionPtr& file)
{
    QStringList refusals;
    for (const QString& what : NonTableObjects(file))
        refusals << QStringLiteral("The file's %1, not a table: a project file holds tables only").arg(what);
    // Nothing else of a file that holds something other than tables is read.
    return refusals.isEmpty() ? MissingRequiredColumns(file) : refusals;
}

TransferOutcome RunTransfer(qint32 projectID, const ado::ConnectionPtr& source, const ado::ConnectionPtr& target,
                            QObject* progressWindow, bool keepIDs, const ado::QueryBudget* budget, ImportClock& clock)
{
    if (!keepIDs) {
        QStringList refusals;
        try {
            refusals = ImportFileRefusals(source);
        } catch (const std::exception& e) {
            refusals = QStringList{QStringLiteral("The file could not be read: ") + ErrorText(e)};
        }
        if (!refusals.isEmpty()) {
            State = TransferState();
            State.Problems = refusals;
            return TransferOutcome::Failed;
        }
    }
    // A project that is not in the source is not copied: reporting a copy
    // would open an empty project.
    try {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT ID FROM Project WHERE ID = ?"), source, ado::adOpenForwardOnly,
                ado::adLockReadOnly, {projectID});
        if (rs.Eof())
            return TransferOutcome::NotCopied;
    } catch (const std::exception& e) {
        State = TransferState();
        State.Problems << QStringLiteral("The project could not be read: ") + ErrorText(e);
        return TransferOutcome::Failed;
    }
    ProgressWindow = progressWindow;
    ResetTransferState(projectID);
    State.Importing = !keepIDs;
    State.Clock = &clock;
    TransferOutcome outcome = TransferOutcome::Failed;
    try {
        outcome = CopyTransfer(source, target, keepIDs, budget);
    } catch (const ImportStopped& stopped) {
        // Nothing of the import was kept (the copy's transaction was undone).
        State.Problems = QStringList{stopped.why};
        outcome = TransferOutcome::Failed;
    }
    ProgressWindow = nullptr;
    State.Clock = nullptr;
    if (outcome == TransferOutcome::Copied || outcome == TransferOutcome::CopiedIncompletely)
        PauseSeconds(0.25);
    return outcome;
}

} // namespace

// The import that is open, with its file's limits, its clock and the
// transaction that keeps or undoes all that it writes.
struct ImportRun::Data {
    Data(const ado::ConnectionPtr& fileConnection, const ado::ConnectionPtr& storeConnection)
        : file(fileConnection), store(storeConnection), budget(*file), transaction(*store)
    {
        StartImportClock(clock);
    }
    ado::ConnectionPtr file;
    ado::ConnectionPtr store;
    ado::QueryBudget budget;
    ado::Transaction transaction;
    ImportClock clock;
};

namespace {

ImportRun::Data*& OpenImport()
{
    static ImportRun::Data* open = nullptr;
    return open;
}

} // namespace

ImportRun::ImportRun(const ado::ConnectionPtr& file, const ado::ConnectionPtr& store)
    : m_data(std::make_unique<Data>(file, store))
{
    m_previous = std::exchange(OpenImport(), m_data.get());
}

ImportRun::~ImportRun()
{
    OpenImport() = m_previous;
    // Without Commit, the transaction's end undoes what the import wrote.
}

void ImportRun::Cancel()
{
    m_data->clock.cancelled = true;
}

QString ImportRun::Stopped() const
{
    if (!m_data->clock.stopped.isEmpty())
        return m_data->clock.stopped;
    return m_data->clock.cancelled ? QStringLiteral("The import was cancelled") : QString();
}

void ImportRun::Commit()
{
    m_data->transaction.Commit();
}

TransferOutcome TransferProject(qint32 projectID, const ado::ConnectionPtr& source, const ado::ConnectionPtr& target,
                                QObject* progressWindow, bool keepIDs)
{
    if (projectID <= 0)
        return TransferOutcome::NotCopied;
    // An import from the file of the open import is part of it; any other
    // has a clock and limits of its own.
    ImportRun::Data* run = OpenImport();
    if (keepIDs || !run || run->file != source || run->store != target)
        run = nullptr;
    if (run && !run->clock.stopped.isEmpty()) {
        State = TransferState();
        State.Problems = QStringList{run->clock.stopped};
        return TransferOutcome::Failed;
    }
    // An imported file's statements run under the outside limits: a table or
    // view of it that never ends, or returns without end, fails the import.
    std::optional<ado::QueryBudget> budget;
    if (!keepIDs && source && !run)
        budget.emplace(*source);
    const ado::QueryBudget* limits = run ? &run->budget : budget ? &*budget : nullptr;
    ImportClock ownClock;
    if (!keepIDs && !run)
        StartImportClock(ownClock);
    const TransferOutcome outcome =
        RunTransfer(projectID, source, target, progressWindow, keepIDs, limits, run ? run->clock : ownClock);
    if (!limits || !limits->Exceeded())
        return outcome;
    const QString why = State.Stopped.isEmpty() ? QStringLiteral("it took too long or held too much") : State.Stopped;
    State.Problems = QStringList{QStringLiteral("Reading the file was stopped: ") + why};
    // The file's limits are spent: nothing more of it can be read.
    if (run)
        run->clock.stopped = State.Problems.constFirst();
    return TransferOutcome::Failed;
}

QStringList ImportFileNonTables(const ado::ConnectionPtr& file)
{
    return NonTableObjects(file);
}

QStringList ImportFileMissingColumns(const ado::ConnectionPtr& file)
{
    return MissingRequiredColumns(file);
}
