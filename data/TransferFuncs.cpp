// Project transfer: the ID graph of a project, new IDs and name conflicts in
// import mode, and the copy walk that rewrites every key of the copied rows.
#include "data/DatabaseFuncs.h"

#include "data/GlobalVars.h"
#include "data/WriteBatch.h"
#include "shell/FormStack.h"
#include "shell/InputBoxFuncs.h"
#include "shell/Page.h"
#include "data/Conversions.h"
#include "ui/MsgBox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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
};

TransferState State;

const IdMap kEmptyMap = {IdPair{}};

QString Num(qint64 value)
{
    return QString::number(value);
}

// Runs one step of a walk that ignores failures and goes on; counts them.
template <typename Step>
void Attempt(Step&& step)
{
    try {
        step();
    } catch (const std::exception&) {
        ++State.FailedSteps;
    }
}

// A step of the collection or ID assignment: a failure only skips it.
template <typename Step>
void Skippable(Step&& step)
{
    try {
        step();
    } catch (const std::exception&) {
    }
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

void CollectProjectIDs(const ado::ConnectionPtr& source)
{
    TransferState& s = State;
    const qint32 p = s.ProjectIDs.OldID;
    Skippable([&] {
        ado::Recordset rs;
        rs.Open("SELECT SponsorID FROM Project WHERE ID = " + Num(p), source);
        s.SponsorIDs.OldID = rs.Eof() ? 0 : SafeCLng(rs.Fields(0).Value());
        rs.Close();
    });
    Skippable([&] { CollectLinkedIDs(s.CustomerMap, "ProjectCustomer", source, p, "CustomerID", "ProjectID"); });
    Skippable([&] { CollectLinkedIDs(s.SiteMap, "ProjectSite", source, p, "SiteID", "ProjectID"); });
    Skippable([&] { CollectLinkedIDs(s.MeasureMap, "ProjectMeasure", source, p, "MeasureID", "ProjectID"); });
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
        Skippable([&] {
            CollectReferencedIDs(*r.map, QString::fromLatin1(r.table), source, *r.from, QString::fromLatin1(r.column),
                                 QString::fromLatin1(r.key), r.restart);
        });
        if (r.progressAfter)
            Progress(r.progressAfter);
    }
}

// The column's highest value in the table plus 1; 1 for an empty table.
qint32 NextFreeID(const QString& table, const ado::ConnectionPtr& conn, const QString& column)
{
    const qint16 highest = LookupInt("MAX(" + column + ")", table, QString(), 0, conn);
    if (highest == 0)
        return 1;
    if (highest >= 32767)
        throw ConversionError(6, QStringLiteral("Overflow"));
    return highest + 1;
}

void AssignNewIDs(const QString& table, IdMap& map, const ado::ConnectionPtr& conn, const QString& column)
{
    const qint32 first = NextFreeID(table, conn, column);
    if (first + map.size() - 1 > 32767)
        throw ConversionError(6, QStringLiteral("Overflow"));
    for (int i = 0; i < map.size(); ++i)
        map[i].NewID = first + i;
}

void AssignAllNewIDs(const ado::ConnectionPtr& target)
{
    TransferState& s = State;
    Skippable([&] { s.ProjectIDs.NewID = NextFreeID("Project", target, "ID"); });
    Skippable([&] { s.SponsorIDs.NewID = NextFreeID("Sponsor", target, "ID"); });
    Progress(35);
    auto assign = [&](const char* table, IdMap& map) {
        Skippable([&] { AssignNewIDs(QString::fromLatin1(table), map, target, QStringLiteral("ID")); });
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
    qint32 next = NextFreeID("BuildingDef", target, "ID");
    for (IdPair& entry : State.BuildingDefMap)
        if (entry.OldID > 17)
            entry.NewID = next++;
}

// The name prompt; true when OK was pressed (the typed text is in newName).
bool AskNewName(const QString& kind, const QString& currentName, QString& newName, bool reuseAllowed)
{
    QString prompt = "There is already a '" + currentName + "' " + kind + ".  Please enter a new name below.";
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
    if (!ResolveNameConflict("Sponsor", s.SponsorIDs, s.NewSponsorName, source, target, true))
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

bool CheckTransferNames(const ado::ConnectionPtr& source, const ado::ConnectionPtr& target)
{
    if (State.ProjectIDs.NewID == 0)
        return false;
    return ResolveAllNameConflicts(source, target);
}

void PauseSeconds(double seconds)
{
    QElapsedTimer timer;   // monotonic: unaffected by midnight or clock changes
    timer.start();
    while (timer.elapsed() < static_cast<qint64>(seconds * 1000))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// ---------------------------------------------------------------- the copy walk

void CopyRowFields(ado::Recordset& from, ado::Recordset& to, qint32 newID, const QString& newName,
                   const QString& keyColumn)
{
    to.AddNew();
    for (int i = 0; i < from.FieldCount(); ++i)
        to[from.Fields(i).Name()] = from.Fields(i).Value();
    if (newID > 0)
        to[keyColumn] = newID;
    if (!newName.isEmpty())
        to["Name"] = newName;
    to.Update();
}

void CopyKeyedRows(const QString& table, const IdPair& pair, const ado::ConnectionPtr& source,
                   const ado::ConnectionPtr& target, const QString& newName, const QString& keyColumn)
{
    if (pair.OldID <= 0)
        return;
    ado::Recordset from;
    const QString sql = "SELECT * FROM " + table + " WHERE " + keyColumn + " =?";
    from.Open(sql, source, ado::adOpenForwardOnly, ado::adLockReadOnly, {pair.OldID});
    if (from.Eof())
        return;   // nothing to copy
    ado::Recordset to;
    to.Open(sql, target, ado::adOpenDynamic, ado::adLockPessimistic, {TargetKey(pair)});
    if (!to.Eof())
        return;   // the target holds the record already: left as it is
    while (!from.Eof()) {
        CopyRowFields(from, to, pair.NewID, newName, keyColumn);
        from.MoveNext();
    }
}

void RewriteProjectLinks(const QString& linkTable, const IdPair& project, const QString& idColumn, const IdMap& map,
                         const ado::ConnectionPtr& target)
{
    target->Execute("DELETE FROM " + linkTable + " WHERE ProjectID = " + Num(TargetKey(project)));
    ado::Recordset rs;
    rs.Open("SELECT * FROM " + linkTable + " WHERE ProjectID = " + Num(TargetKey(project)), target,
            ado::adOpenDynamic, ado::adLockPessimistic);
    for (const IdPair& entry : map) {
        if (entry.OldID <= 0)
            continue;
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
    Skippable([&] {
        ado::Recordset rs;
        rs.Open("SELECT " + column + " FROM " + table + " WHERE " + keyColumn + " =?", target, ado::adOpenDynamic,
                ado::adLockPessimistic, {key});
        rs.Fields(0) = value;
        rs.Update();
    });
}

void RemapFieldValue(ado::Field& field, const IdMap& map)
{
    const qint16 value = SafeCInt(field.Value());
    if (value <= 0)
        return;
    for (const IdPair& entry : map) {
        if (entry.OldID == value) {
            if (entry.NewID > 0)
                field = entry.NewID;
            return;
        }
    }
}

void RemapColumn(const QString& column, const QString& table, qint32 key, const IdMap& map,
                 const ado::ConnectionPtr& target, const QString& keyExpression = QStringLiteral("ID"))
{
    ado::Recordset rs;
    rs.Open("SELECT " + column + " FROM " + table + " WHERE " + keyExpression + " =?", target, ado::adOpenDynamic,
            ado::adLockPessimistic, {key});
    if (!rs.Eof()) {
        RemapFieldValue(rs.Fields(0), map);
        rs.Update();
    }
    rs.Close();
}

void CopyProjectTables(const ado::ConnectionPtr& source, const ado::ConnectionPtr& target)
{
    TransferState& s = State;
    const bool remap = s.ProjectIDs.NewID > 0;
    auto copy = [&](const char* table, const IdPair& pair, const char* key = "ID", const QString& name = QString()) {
        Attempt([&] {
            CopyKeyedRows(QString::fromLatin1(table), pair, source, target, name, QString::fromLatin1(key));
        });
    };
    // Remaps a column of the copied row whose ID is the entry's new ID.
    auto remapCol = [&](const char* table, const char* column, const IdPair& entry, const IdMap& map,
                        const char* keyExpression = "ID") {
        if (remap && entry.OldID > 0)
            Attempt([&] {
                RemapColumn(QString::fromLatin1(column), QString::fromLatin1(table), entry.NewID, map, target,
                            QString::fromLatin1(keyExpression));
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
    Attempt([&] { RewriteProjectLinks("ProjectCustomer", s.ProjectIDs, "CustomerID", s.CustomerMap, target); });
    Attempt([&] { RewriteProjectLinks("ProjectSite", s.ProjectIDs, "SiteID", s.SiteMap, target); });
    Attempt([&] { RewriteProjectLinks("ProjectMeasure", s.ProjectIDs, "MeasureID", s.MeasureMap, target); });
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
    } catch (const std::exception&) {
        return TransferOutcome::Failed;
    }
    ProgressForm = progressWindow;
    ResetTransferState(projectID);
    Progress(5);
    CollectProjectIDs(source);
    Progress(33);
    try {
        PrepareBuildingDefMap(source, target, keepIDs);
        if (!keepIDs) {
            AssignAllNewIDs(target);
            Progress(50);
            if (State.ProjectIDs.NewID == 0) {   // no new project ID could be read
                ProgressForm = nullptr;
                return TransferOutcome::Failed;
            }
            if (!CheckTransferNames(source, target)) {
                ProgressForm = nullptr;
                return TransferOutcome::NotCopied;
            }
        }
    } catch (const std::exception&) {
        // A failure before the copy: nothing has been written.
        ProgressForm = nullptr;
        return TransferOutcome::Failed;
    }
    Progress(66);
    {
        WriteBatch batch(target);
        CopyProjectTables(source, target);
    }
    Progress(100);
    ProgressForm = nullptr;
    PauseSeconds(0.25);
    return State.FailedSteps == 0 ? TransferOutcome::Copied : TransferOutcome::CopiedIncompletely;
}
