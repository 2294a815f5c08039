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
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QVector>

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
};

TransferState State;

const IdMap kEmptyMap = {IdPair{}};

QString Num(qint64 value)
{
    return QString::number(value);
}

QString ErrorText(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const ado::DbError*>(&e))
        return db->Description();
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

void CollectLinkedIDs(IdMap& map, const QString& linkTable, const ado::ConnectionPtr& conn, qint32 projectID,
                      const QString& idColumn, const QString& keyColumn)
{
    map = kEmptyMap;
    ado::Recordset rs;
    rs.Open("SELECT " + idColumn + " FROM " + linkTable + " WHERE " + keyColumn + " =?", conn, ado::adOpenForwardOnly,
            ado::adLockReadOnly, {projectID});
    if (CountRecords(rs) >= 1) {
        map.clear();
        while (!rs.Eof()) {
            map.push_back({SafeCLng(rs.Fields(0).Value()), 0});
            rs.MoveNext();
        }
    }
    rs.Close();
}

void CollectReferencedIDs(IdMap& map, const QString& tableExpression, const ado::ConnectionPtr& conn,
                          const IdMap& sourceMap, const QString& column, const QString& keyExpression, bool restart)
{
    if (restart)
        map = kEmptyMap;
    if (sourceMap.first().OldID <= 0)
        return;
    for (const IdPair& entry : sourceMap) {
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

void AssignNewIDs(const QString& table, IdMap& map, const ado::ConnectionPtr& conn, const QString& column)
{
    if (map.first().OldID <= 0)
        return;   // the map holds no record: nothing needs an ID
    const qint32 first = NextFreeID(table, conn, column);
    if (first + map.size() - 1 > 32767)
        throw ConversionError(6, NoFreeIDText(table));
    for (int i = 0; i < map.size(); ++i)
        map[i].NewID = first + i;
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
    // A record created without a name is shown as "Unnamed", not as ''.
    const QString shownName = currentName.trimmed().isEmpty() ? QStringLiteral("Unnamed") : currentName;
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
            return QStringLiteral("%1 is %2").arg(name, value.isNull() ? QStringLiteral("Null") : value.toString());
        if (!isKey && field.Type() == ado::adSmallInt && !value.isNull()) {
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (ok && (number < -32768 || number > 32767))
                blanked << name;
        }
    }
    return QString();
}

void CopyRowFields(ado::Recordset& from, ado::Recordset& to, qint32 newID, const QString& newName,
                   const QString& keyColumn, const QStringList& blanked = {})
{
    to.AddNew();
    for (int i = 0; i < from.FieldCount(); ++i) {
        const QString& name = from.Fields(i).Name();
        to[name] = blanked.contains(name) ? QVariant() : from.Fields(i).Value();
    }
    if (newID > 0)
        to[keyColumn] = newID;
    if (!newName.isEmpty())
        to["Name"] = newName;
    to.Update();
}

// Copies the source rows keyed by the pair; false when the source has none.
// A row whose keys could not be loaded or saved again is left out and named.
bool CopyKeyedRows(const QString& table, const IdPair& pair, const ado::ConnectionPtr& source,
                   const ado::ConnectionPtr& target, const QString& newName, const QString& keyColumn)
{
    if (pair.OldID <= 0)
        return false;
    ado::Recordset from;
    const QString sql = "SELECT * FROM " + table + " WHERE " + keyColumn + " =?";
    from.Open(sql, source, ado::adOpenForwardOnly, ado::adLockReadOnly, {pair.OldID});
    if (from.Eof())
        return false;   // nothing to copy
    ado::Recordset to;
    to.Open(sql, target, ado::adOpenDynamic, ado::adLockPessimistic, {TargetKey(pair)});
    if (!to.Eof())
        return true;   // the target holds the record already: left as it is
    QStringList blanked;
    while (!from.Eof()) {
        const QString reason = UncopyableReason(from, pair.NewID, keyColumn, blanked);
        if (!reason.isEmpty()) {
            LeftOut(QStringLiteral("A row of %1 (%2 %3) was left out: %4")
                        .arg(table, keyColumn, QString::number(pair.OldID), reason));
        } else {
            CopyRowFields(from, to, pair.NewID, newName, keyColumn, blanked);
            for (const QString& column : blanked)
                LeftOut(QStringLiteral("%1 of %2 %3 was left empty: %4 is too large")
                            .arg(column, table, QString::number(pair.OldID), from[column].Value().toString()));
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
                        .arg(table, QString::number(oldKey), column, before.toString()));
        rs.Update();
    }
    rs.Close();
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
        if (ProgramYear > 2001) {
            copy("LightingControlMeasure", m);
            copy("LightingControlDetail", m);
            copy("LightingControlDetailCustom", m);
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
            copy("BoilerMeasure", m);
            remapCol("BoilerMeasure", "ExistingBoiler", m, s.BoilerDetailMap);
            remapCol("BoilerMeasure", "ProposedBoiler", m, s.BoilerDetailMap);
            remapCol("BoilerMeasure", "BuildingDetail", m, s.BuildingDetailMap);
        } else {
            copy("BoilerDetail", m);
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

const QStringList& LastTransferProblems()
{
    return State.Problems;
}

TransferOutcome TransferProject(qint32 projectID, const ado::ConnectionPtr& source, const ado::ConnectionPtr& target,
                                Page* progressWindow, bool keepIDs)
{
    if (projectID <= 0)
        return TransferOutcome::NotCopied;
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
        if (keepIDs)   // opening a stored project: the working database notes where it comes from
            NoteProjectOrigin(target, source);
        transaction.Commit();
    }
    Progress(100);
    ProgressForm = nullptr;
    PauseSeconds(0.25);
    return State.FailedSteps == 0 ? TransferOutcome::Copied : TransferOutcome::CopiedIncompletely;
}
