// Project transfer: the ID graph of a project, new IDs and name conflicts in
// import mode, and the copy walk that rewrites every key of the copied rows.
#include "data/DatabaseFuncs.h"

#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/InputBoxFuncs.h"
#include "shell/Page.h"
#include "data/Conversions.h"
#include "ui/MsgBox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QVector>

#include <algorithm>
#include <optional>

namespace {

struct IdPair {
    qint32 OldID = 0;   // ID in the source; 0 or less = no record
    qint32 NewID = 0;   // ID in the target; 0 = keeps OldID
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

// Runs one step of a walk that ignores failures and goes on; counts them and
// names them (what: the rows the step copies).
template <typename Step>
void Attempt(const QString& what, Step&& step)
{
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
    return text.size() > kShownLength ? text.left(kShownLength) + QStringLiteral("...") : text;
}

// The declared sizes of a target table's text columns, read once a transfer.
const QHash<QString, int>& TextSizes(const ado::ConnectionPtr& target, const QString& table)
{
    auto known = State.TextSizes.constFind(table);
    if (known != State.TextSizes.constEnd())
        return *known;
    QHash<QString, int> sizes;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), target, ado::adOpenForwardOnly,
            ado::adLockReadOnly, {table});
    for (; !rs.Eof(); rs.MoveNext())
        if (const int size = SizeOfDeclaration(SafeCStr(rs.Fields(1).Value())))
            sizes.insert(SafeCStr(rs.Fields(0).Value()).toLower(), size);
    return *State.TextSizes.insert(table, sizes);
}

void Progress(qint16 percent)
{
    UpdateProgress(percent);
}

void ResetTransferState(qint32 projectID)
{
    State = TransferState();
    State.ProjectIDs = {projectID, 0};
    for (IdMap* map : {&State.MeasureMap, &State.CustomerMap, &State.SiteMap, &State.BuildingDetailMap,
                       &State.BuildingDefMap, &State.StartStopTimesMap, &State.HoursPerMonthMap,
                       &State.MotorDetailsMap, &State.MotorFieldMeasurementMap, &State.OperatingPercentagesMap,
                       &State.BoilerDetailMap, &State.HVACDetailMap, &State.EconoCycleDetailMap})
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
    rs.Open("SELECT " + idColumn + " FROM " + linkTable + " WHERE " + keyColumn + " =?", conn, ado::adOpenForwardOnly,
            ado::adLockReadOnly, {projectID});
    IdMap linked;
    QSet<qint32> seen;
    while (!rs.Eof()) {
        const QVariant value = rs.Fields(0).Value();
        if (!IsRecordKey(value) || value.toDouble() <= 0) {
            LeftOut(QStringLiteral("A row of %1 links the project to %2 %3, which is no record number: it was left out")
                        .arg(linkTable, idColumn, Shown(value)));
        } else {
            const qint32 id = static_cast<qint32>(value.toDouble());
            if (!seen.contains(id)) {   // a repeated link brings its record in once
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
    for (const IdPair& entry : sourceMap) {
        if (entry.OldID <= 0)
            continue;   // no record
        ado::Recordset rs;
        rs.Open("SELECT " + column + " FROM " + tableExpression + " WHERE " + keyExpression + " =?", conn,
                ado::adOpenForwardOnly, ado::adLockReadOnly, {entry.OldID});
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

    struct Ref {
        IdMap* map;
        const IdMap* from;
        const char* table;
        const char* column;
        const char* key;
        bool restart;
        qint16 progressAfter;   // 0: none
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
        {&s.HoursPerMonthMap, &s.MeasureMap, "AirCompressorMeasure", "OpHoursID", "ID", true, 20},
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
    for (const Ref& r : refs) {
        const QString what = QStringLiteral("The column %1 of %2 could not be read")
                                 .arg(QString::fromLatin1(r.column), QString::fromLatin1(r.table));
        complete &= Required(what, [&] {
            CollectReferencedIDs(*r.map, QString::fromLatin1(r.table), source, *r.from, QString::fromLatin1(r.column),
                                 QString::fromLatin1(r.key), r.restart);
        });
        if (r.progressAfter)
            Progress(r.progressAfter);
    }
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
        return;   // the map holds no record: nothing needs an ID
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
    if (PromptText(prompt, QString(), ProgressForm.data(), QString(), typed, 100) != 1)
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
            MsgBox(QStringLiteral("A project name cannot contain any of the following characters:\r\n\t\t\\ / : * ? \"\" < > |"),
                   vbExclamation | vbOKOnly, kAppTitle);
            newName.clear();
        } else if (reuseAllowed && isProductName) {
            MsgBox("Using previously created " + table, vbInformation | vbOKOnly, kAppTitle);
            newName.clear();
            pair.NewID = existingID;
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
    if (s.SponsorIDs.OldID > 0
        && !ResolveNameConflict("Sponsor", s.SponsorIDs, s.NewSponsorName, source, target, true))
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
// empty, since no page could show or store it.
QString UncopyableReason(ado::Recordset& from, qint32 newID, const QString& keyColumn, QStringList& blanked)
{
    blanked.clear();
    for (int i = 0; i < from.FieldCount(); ++i) {
        ado::Field& field = from.Fields(i);
        const QString& name = field.Name();
        const bool replaced = newID > 0 && name.compare(keyColumn, Qt::CaseInsensitive) == 0;
        if (replaced)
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
// nothing is cut) are cut to it; returns the columns that were.
QStringList CopyRowFields(ado::Recordset& from, ado::Recordset& to, qint32 newID, const QString& newName,
                          const QString& keyColumn, const QStringList& blanked = {},
                          const QHash<QString, int>& sizes = {})
{
    QStringList cut;
    to.AddNew();
    for (int i = 0; i < from.FieldCount(); ++i) {
        const QString& name = from.Fields(i).Name();
        QVariant value = blanked.contains(name) ? QVariant() : from.Fields(i).Value();
        const int size = sizes.value(name.toLower());
        const bool renamed = !newName.isEmpty() && name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0;
        if (size > 0 && !renamed && value.typeId() == QMetaType::QString && value.toString().size() > size) {
            value = value.toString().left(size);
            cut << name;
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

// Copies the source rows keyed by the pair; false when the source has none.
// A row whose keys could not be loaded or saved again is left out and named.
bool CopyKeyedRows(const QString& table, const IdPair& pair, const ado::ConnectionPtr& source,
                   const ado::ConnectionPtr& target, const QString& newName, const QString& keyColumn)
{
    if (pair.OldID <= 0)
        return false;
    // An import writes every record under its new ID, never under the file's
    // own one, which may belong to another project of the store.
    const bool importing = State.ProjectIDs.NewID > 0;
    if (importing && pair.NewID <= 0) {
        LeftOut(QStringLiteral("%1 %2 was left out: it has no new record number").arg(table, QString::number(pair.OldID)));
        return false;
    }
    ado::Recordset from;
    const QString sql = "SELECT * FROM " + table + " WHERE " + keyColumn + " =?";
    from.Open(sql, source, ado::adOpenForwardOnly, ado::adLockReadOnly, {pair.OldID});
    if (from.Eof())
        return false;   // nothing to copy
    ado::Recordset to;
    to.Open(sql, target, ado::adOpenDynamic, ado::adLockPessimistic, {TargetKey(pair)});
    if (!to.Eof())
        return true;   // the target holds the record already: left as it is
    // Rows without a key column of the target would enter it with that key
    // Null: a project that could not be loaded again.
    for (const QString& key : {QStringLiteral("ID"), QStringLiteral("LineItem")}) {
        if (to.HasField(key) && !from.HasField(key)) {
            LeftOut(QStringLiteral("The file's table %1 has no column %2: its rows for %3 %4 were left out")
                        .arg(table, key, keyColumn, QString::number(pair.OldID)));
            return true;
        }
    }
    QStringList blanked;
    while (!from.Eof()) {
        const QString reason = UncopyableReason(from, pair.NewID, keyColumn, blanked);
        if (!reason.isEmpty()) {
            LeftOut(QStringLiteral("A row of %1 (%2 %3) was left out: %4")
                        .arg(table, keyColumn, QString::number(pair.OldID), reason));
        } else {
            const QStringList cut = CopyRowFields(from, to, pair.NewID, newName, keyColumn, blanked,
                                                  importing ? TextSizes(target, table) : QHash<QString, int>());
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
    return true;
}

// In import mode a link is written only to a record that was copied: a link
// to a missing record would point at whatever record later takes its ID.
void RewriteProjectLinks(const QString& linkTable, const IdPair& project, const QString& idColumn, const IdMap& map,
                         const ado::ConnectionPtr& target, const QString& recordTable)
{
    auto copied = [&](qint32 id) {
        ado::Recordset rs;
        rs.Open("SELECT ID FROM " + recordTable + " WHERE ID = ?", target, ado::adOpenForwardOnly,
                ado::adLockReadOnly, {id});
        return !rs.Eof();
    };
    target->Execute("DELETE FROM " + linkTable + " WHERE ProjectID = " + Num(TargetKey(project)));
    ado::Recordset rs;
    rs.Open("SELECT * FROM " + linkTable + " WHERE ProjectID = " + Num(TargetKey(project)), target,
            ado::adOpenDynamic, ado::adLockPessimistic);
    for (const IdPair& entry : map) {
        if (entry.OldID <= 0)
            continue;
        if (project.NewID > 0 && !copied(entry.NewID)) {
            LeftOut(QStringLiteral("The project links to %1 %2, which the file does not hold")
                        .arg(recordTable, QString::number(entry.OldID)));
            continue;
        }
        rs.AddNew();
        const bool renumbered = project.NewID > 0;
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

// Rewrites a key to its new ID; false when the key names a record that the
// map does not hold (it then stays as it was).
bool RemapFieldValue(ado::Field& field, const IdMap& map)
{
    const QVariant stored = field.Value();
    bool ok = false;
    const double number = stored.toDouble(&ok);
    if (stored.isNull() || !ok || number <= 0)
        return true;   // no reference
    for (const IdPair& entry : map) {
        if (entry.OldID == number) {
            if (entry.NewID > 0)
                field = entry.NewID;
            return true;
        }
    }
    return false;
}

void RemapColumn(const QString& column, const QString& table, qint32 key, qint32 oldKey, const IdMap& map,
                 const ado::ConnectionPtr& target, const QString& keyExpression = QStringLiteral("ID"))
{
    ado::Recordset rs;
    rs.Open("SELECT " + column + " FROM " + table + " WHERE " + keyExpression + " =?", target, ado::adOpenDynamic,
            ado::adLockPessimistic, {key});
    if (!rs.Eof()) {
        const QVariant before = rs.Fields(0).Value();
        if (!RemapFieldValue(rs.Fields(0), map))
            LeftOut(QStringLiteral("%1 %2 refers to %3 %4, which is not part of the project")
                        .arg(table, QString::number(oldKey), column, Shown(before)));
        rs.Update();
    }
    rs.Close();
}

// The measure type of a boiler measure.
constexpr qint16 kBoilerMeasureType = 4;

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
    // Remaps a column of the copied row whose ID is the entry's new ID.
    auto remapCol = [&](const char* table, const char* column, const IdPair& entry, const IdMap& map,
                        const char* keyExpression = "ID") {
        if (remap && entry.OldID > 0)
            Attempt(QStringLiteral("%1 of %2 %3").arg(QString::fromLatin1(column), QString::fromLatin1(table),
                                                        QString::number(entry.OldID)),
                    [&] {
                        RemapColumn(QString::fromLatin1(column), QString::fromLatin1(table), entry.NewID,
                                    entry.OldID, map, target, QString::fromLatin1(keyExpression));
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

    copy("Project", s.ProjectIDs, "ID", s.NewProjectName);
    if (remap)
        SetColumnValue("SponsorID", "Project", s.ProjectIDs.NewID, s.SponsorIDs.NewID, target, "ID");
    copy("Sponsor", s.SponsorIDs, "ID", s.NewSponsorName);
    Progress(71);
    for (const IdPair& c : s.CustomerMap) {
        copy("Customer", c);
        if (remap && c.OldID > 0)
            SetColumnValue("SponsorID", "Customer", c.NewID, s.SponsorIDs.NewID, target, "ID");
    }
    Progress(72);
    for (const IdPair& site : s.SiteMap) {
        copy("Site", site);
        remapCol("Site", "CustomerID", site, s.CustomerMap);
        copy("Meter", site, "SiteID");
    }
    Progress(73);
    for (const IdPair& m : s.MeasureMap) {
        copy("Measure", m);
        remapCol("Measure", "SiteID", m, s.SiteMap);
    }
    Progress(74);
    Attempt(QStringLiteral("ProjectCustomer"), [&] { RewriteProjectLinks("ProjectCustomer", s.ProjectIDs, "CustomerID", s.CustomerMap, target, "Customer"); });
    Attempt(QStringLiteral("ProjectSite"), [&] { RewriteProjectLinks("ProjectSite", s.ProjectIDs, "SiteID", s.SiteMap, target, "Site"); });
    Attempt(QStringLiteral("ProjectMeasure"), [&] { RewriteProjectLinks("ProjectMeasure", s.ProjectIDs, "MeasureID", s.MeasureMap, target, "Measure"); });
    Progress(75);
    for (const IdPair& site : s.SiteMap)
        copy("SiteEnergyUse", site, "SiteID");
    Progress(76);
    for (const IdPair& bd : s.BuildingDetailMap) {
        copy("BuildingDetail", bd);
        // Built-in building types (1 to 17) are never remapped.
        remapCol("BuildingDetail", "BldgType", bd, s.BuildingDefMap, "BldgType > 17 AND ID");
        remapCol("BuildingDetail", "StartStopTimes", bd, s.StartStopTimesMap);
    }
    Progress(77);
    for (const IdPair& t : s.StartStopTimesMap)
        copy("StartStopTimes", t);
    Progress(78);
    for (const IdPair& m : s.MeasureMap) {
        copy("AirCompressorMeasure", m);
        remapCol("AirCompressorMeasure", "OpHoursID", m, s.HoursPerMonthMap);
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
        copy("HoursPerMonth", h);
    Progress(82);
    for (const IdPair& m : s.MeasureMap) {
        copy("MotorMeasure", m);
        remapCol("MotorMeasure", "DetailIDE", m, s.MotorDetailsMap);
        remapCol("MotorMeasure", "DetailIDP", m, s.MotorDetailsMap);
        remapCol("MotorMeasure", "MeasurementID", m, s.MotorFieldMeasurementMap);
        copy("PVSDMeasure", m);
        remapCol("PVSDMeasure", "DetailID", m, s.MotorDetailsMap);
        remapCol("PVSDMeasure", "MeasurementID", m, s.MotorFieldMeasurementMap);
        remapCol("PVSDMeasure", "OpPercentageIDE", m, s.OperatingPercentagesMap);
        remapCol("PVSDMeasure", "OpPercentageIDP", m, s.OperatingPercentagesMap);
    }
    Progress(83);
    for (const IdPair& d : s.MotorDetailsMap)
        copy("MotorDetails", d);
    Progress(84);
    for (const IdPair& f : s.MotorFieldMeasurementMap)
        copy("MotorFieldMeasurement", f);
    Progress(85);
    for (const IdPair& o : s.OperatingPercentagesMap)
        copy("OperatingPercentages", o);
    Progress(86);
    for (const IdPair& m : s.MeasureMap) {
        if (ProgramYear < 2003) {
            if (!copy("BoilerMeasure", m))
                boilerNotHeld("BoilerDetail", m);
            remapCol("BoilerMeasure", "ExistingBoiler", m, s.BoilerDetailMap);
            remapCol("BoilerMeasure", "ProposedBoiler", m, s.BoilerDetailMap);
            remapCol("BoilerMeasure", "BuildingDetail", m, s.BuildingDetailMap);
            notHeld("CoolRoofMeasure", m);
        } else {
            if (!copy("BoilerDetail", m))
                boilerNotHeld("BoilerMeasure", m);
            copy("CoolRoofMeasure", m);
        }
        copy("HVACMeasure", m);
        remapCol("HVACMeasure", "HVACDetail", m, s.HVACDetailMap);
        remapCol("HVACMeasure", "BuildingDetail", m, s.BuildingDetailMap);
        copy("EconoCycleMeasure", m);
        remapCol("EconoCycleMeasure", "EconoCycleDetail", m, s.EconoCycleDetailMap);
        remapCol("EconoCycleMeasure", "BuildingDetail", m, s.BuildingDetailMap);
    }
    Progress(87);
    if (ProgramYear < 2003)
        for (const IdPair& b : s.BoilerDetailMap)
            copy("BoilerDetail", b);
    Progress(88);
    for (const IdPair& h : s.HVACDetailMap)
        copy("HVACDetail", h);
    Progress(89);
    for (const IdPair& e : s.EconoCycleDetailMap)
        copy("EconoCycleDetail", e);
    Progress(90);
    for (int i = 0; i < s.BuildingDefMap.size(); ++i) {
        const IdPair& def = s.BuildingDefMap[i];
        if (def.OldID <= 17)
            continue;
        copy("BuildingDef", def, "ID", s.BuildingDefNames.value(i));
        copy("WallDef", def);
        copy("WindowDef", def);
        copy("DoorDef", def);
        copy("HVACDef", def);
    }
    Progress(94);
    for (const IdPair& m : s.MeasureMap) {
        copy("InjectionMolderMeasure", m);
        copy("DairyPumpMeasure", m);
        copy("CalcMeasure", m);
        copy("VSDMeasure", m);
        remapCol("VSDMeasure", "MotorDetail", m, s.MotorDetailsMap);
        remapCol("VSDMeasure", "MeasurementID", m, s.MotorFieldMeasurementMap);
        remapCol("VSDMeasure", "BuildingDetail", m, s.BuildingDetailMap);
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

const QStringList& LastTransferProblems()
{
    return State.Problems;
}

qint32 LastTransferProjectID()
{
    return State.ProjectIDs.NewID != 0 ? State.ProjectIDs.NewID : State.ProjectIDs.OldID;
}

namespace {

TransferOutcome RunTransfer(qint32 projectID, const ado::ConnectionPtr& source, const ado::ConnectionPtr& target,
                            Page* progressWindow, bool keepIDs, const ado::QueryBudget* budget)
{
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
    ProgressForm = progressWindow;
    ResetTransferState(projectID);
    Progress(5);
    const bool collected = CollectProjectIDs(source);
    Progress(33);
    if (!collected) {
        ProgressForm = nullptr;
        return TransferOutcome::Failed;
    }
    try {
        PrepareBuildingDefMap(source, target, keepIDs);
        if (!keepIDs) {
            CheckSponsor(source);
            const bool assigned = AssignAllNewIDs(target);
            Progress(50);
            if (!assigned || State.ProjectIDs.NewID == 0) {   // some record could not get a new ID
                ProgressForm = nullptr;
                return TransferOutcome::Failed;
            }
            if (!CheckTransferNames(source, target)) {
                ProgressForm = nullptr;
                return TransferOutcome::NotCopied;
            }
        }
    } catch (const std::exception& e) {
        // A failure before the copy: nothing has been written.
        State.Problems << ErrorText(e);
        ProgressForm = nullptr;
        return TransferOutcome::Failed;
    }
    Progress(66);
    {
        // The copy is one transaction: a kill leaves the target as it was.
        ado::Transaction transaction(*target);
        CopyProjectTables(source, target);
        if (budget && budget->Exceeded()) {   // a part of the file could not be read: nothing is kept
            ProgressForm = nullptr;
            return TransferOutcome::Failed;
        }
        if (keepIDs)   // opening a stored project: the working database notes where it comes from
            NoteProjectOrigin(target, source);
        transaction.Commit();
    }
    Progress(100);
    ProgressForm = nullptr;
    PauseSeconds(0.25);
    return State.FailedSteps == 0 ? TransferOutcome::Copied : TransferOutcome::CopiedIncompletely;
}

} // namespace

TransferOutcome TransferProject(qint32 projectID, const ado::ConnectionPtr& source, const ado::ConnectionPtr& target,
                                Page* progressWindow, bool keepIDs)
{
    if (projectID <= 0)
        return TransferOutcome::NotCopied;
    // An imported file's statements run under the outside limits: a table or
    // view of it that never ends, or returns without end, fails the import.
    std::optional<ado::QueryBudget> budget;
    if (!keepIDs && source)
        budget.emplace(*source);
    const TransferOutcome outcome =
        RunTransfer(projectID, source, target, progressWindow, keepIDs, budget ? &*budget : nullptr);
    if (!budget || !budget->Exceeded())
        return outcome;
    const QString why = State.Stopped.isEmpty() ? QStringLiteral("it took too long or held too much") : State.Stopped;
    State.Problems = QStringList{QStringLiteral("Reading the file was stopped: ") + why};
    return TransferOutcome::Failed;
}
