// The table copy engine and the project load, save and clear built on it.
#include "data/DatabaseFuncs.h"

#include "data/Conversions.h"
#include "data/GlobalVars.h"
#include "data/TransferUi.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

#include <QPair>
#include <QSet>

#include <functional>

namespace {

// At most this many keys go into one statement's IN list.
constexpr int kKeysPerStatement = 500;

QString Marks(qsizetype count)
{
    QString marks;
    marks.reserve(count * 3);
    for (qsizetype i = 0; i < count; ++i)
        marks += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    return marks;
}

// The first column of every row of a statement, as 16-bit IDs.
QVector<qint16> IdsOf(const QString& sql, const ado::ConnectionPtr& conn, const QVariantList& params = {})
{
    ado::Recordset rs;
    rs.Open(sql, conn, ado::adOpenForwardOnly, ado::adLockReadOnly, params);
    QVector<qint16> ids;
    while (!rs.Eof()) {
        ids.push_back(PlainCInt(rs.Fields(0).Value()));
        rs.MoveNext();
    }
    rs.Close();
    return ids;
}

// Runs `head` + " IN (…)" + `tail` for the keys, at most kKeysPerStatement
// at a time, each key once; `run` gets each statement and its keys.
void ForKeyGroups(const QVector<qint16>& keys, const QString& head, const QString& tail,
                  const std::function<void(const QString&, const QVariantList&)>& run)
{
    QSet<qint16> seen;
    QVariantList group;
    auto flush = [&] {
        if (!group.isEmpty())
            run(head + QStringLiteral(" IN (") + Marks(group.size()) + QStringLiteral(")") + tail, group);
        group.clear();
    };
    for (qint16 key : keys) {
        if (seen.contains(key))
            continue;
        seen.insert(key);
        group << key;
        if (group.size() == kKeysPerStatement)
            flush();
    }
    flush();
}

// Copies the source rows of the table whose column holds one of the keys;
// each overwrites the target row with the same `match` values, or is added.
// Returns the values of the `keep` columns of the copied rows as 16-bit IDs
// (reference columns naming the rows they need), row by row.
QVector<qint16> CopyRowsWithKeys(const QString& table, const QString& column, const QVector<qint16>& keys,
                                 const QStringList& match, const ado::ConnectionPtr& target,
                                 const ado::ConnectionPtr& source, const QStringList& keep = {},
                                 qint16 (*toID)(const QVariant&) = SafeCInt)
{
    QVariantList kept;
    ForKeyGroups(keys, "SELECT * FROM " + table + " WHERE " + column, QString(),
                 [&](const QString& sql, const QVariantList& params) {
                     ado::CopyRows(*target, table, match, *source, sql, params, keep, &kept);
                 });
    QVector<qint16> refs;
    refs.reserve(kept.size());
    for (const QVariant& value : kept)
        refs.push_back(toID(value));
    return refs;
}

// The rows of the table with one of the IDs, each copied by its ID; returns
// the values of the `keep` columns as CopyRowsWithKeys does.
QVector<qint16> CopyRowsWithIds(const QString& table, const QVector<qint16>& ids, const ado::ConnectionPtr& target,
                                const ado::ConnectionPtr& source, const QStringList& keep = {})
{
    return CopyRowsWithKeys(table, QStringLiteral("ID"), ids, {QStringLiteral("ID")}, target, source, keep);
}

// Every n-th value of a list of kept values, from the i-th on.
QVector<qint16> Column(const QVector<qint16>& kept, qsizetype i, qsizetype n)
{
    QVector<qint16> values;
    for (; i < kept.size(); i += n)
        values << kept[i];
    return values;
}

// The values of reference columns in the source rows of the table with one
// of the IDs, as 16-bit IDs of the rows they name.
QVector<qint16> ReferencesOf(const QString& table, const QStringList& columns, const QVector<qint16>& ids,
                             const ado::ConnectionPtr& source)
{
    QVector<qint16> refs;
    ForKeyGroups(ids, "SELECT " + columns.join(QStringLiteral(", ")) + " FROM " + table + " WHERE ID", QString(),
                 [&](const QString& sql, const QVariantList& params) {
                     ado::Recordset rs;
                     rs.Open(sql, source, ado::adOpenForwardOnly, ado::adLockReadOnly, params);
                     for (; !rs.Eof(); rs.MoveNext())
                         for (int c = 0; c < columns.size(); ++c)
                             refs.push_back(SafeCInt(rs.Fields(c).Value()));
                     rs.Close();
                 });
    return refs;
}

// The line items (ID, LineItem) of the measures: each source line overwrites
// or adds the target's line, and the target's lines of those measures that
// the source lacks go (a line numbered -1 stays).
void CopyLinesOf(const QString& table, const QVector<qint16>& measures, const ado::ConnectionPtr& target,
                 const ado::ConnectionPtr& source)
{
    using Line = QPair<qint16, qint16>;
    QSet<Line> held;
    ForKeyGroups(measures, "SELECT ID, LineItem FROM " + table + " WHERE ID", QString(),
                 [&](const QString& sql, const QVariantList& params) {
                     ado::Recordset rs;
                     rs.Open(sql, target, ado::adOpenForwardOnly, ado::adLockReadOnly, params);
                     for (; !rs.Eof(); rs.MoveNext())
                         held.insert({PlainCInt(rs.Fields(0).Value()), PlainCInt(rs.Fields(1).Value())});
                     rs.Close();
                 });
    const QVector<qint16> copied =
        CopyRowsWithKeys(table, QStringLiteral("ID"), measures, {QStringLiteral("ID"), QStringLiteral("LineItem")},
                         target, source, {QStringLiteral("ID"), QStringLiteral("LineItem")}, PlainCInt);
    QSet<Line> kept;
    for (qsizetype i = 0; i + 1 < copied.size(); i += 2)
        kept.insert({copied[i], copied[i + 1]});
    for (const Line& line : std::as_const(held))
        if (line.second != -1 && !kept.contains(line))
            target->Execute("DELETE FROM " + table + " WHERE ID=? AND LineItem=?", {line.first, line.second});
}

// How rows keyed by a column are matched in the target: by that column and
// their ID (a site's meters are numbered within the site), or by ID alone.
QStringList ChildMatch(const QString& keyColumn)
{
    if (keyColumn.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("ID")};
    return {keyColumn, QStringLiteral("ID")};
}

qint64 CountRows(const QString& table, const ado::ConnectionPtr& conn)
{
    ado::Recordset rs;
    rs.Open("SELECT COUNT(*) FROM " + table, conn, ado::adOpenForwardOnly, ado::adLockReadOnly);
    const qint64 count = rs.Fields(0).Value().toLongLong();
    rs.Close();
    return count;
}

// Shows the hourglass and puts the pointer back on every way out.
class WaitCursor {
public:
    WaitCursor()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            m_set = true;
        }
    }
    ~WaitCursor()
    {
        if (m_set)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_set = false;
};

// The per-measure steps for a set of measures: the rows keyed by each
// measure's ID and the detail rows their reference columns name. Returns the
// building details that the measures' type rows name.
QVector<qint16> CopyMeasureRows(const QVector<qint16>& measures, const ado::ConnectionPtr& target,
                                const ado::ConnectionPtr& source)
{
    auto rows = [&](const char* table, const QStringList& keep = {}) {
        return CopyRowsWithIds(QString::fromLatin1(table), measures, target, source, keep);
    };
    auto lines = [&](const char* table) { CopyLinesOf(QString::fromLatin1(table), measures, target, source); };
    auto details = [&](const char* table, const QVector<qint16>& ids) {
        CopyRowsWithIds(QString::fromLatin1(table), ids, target, source);
    };

    rows("Measure");
    rows("MVDetail");
    rows("InjectionMolderMeasure");
    rows("DairyPumpMeasure");
    rows("LightingMeasure");
    lines("LightingDetail");
    lines("LightingDetailCustom");
    if (ProgramYear > 2001) {
        rows("LightingControlMeasure");
        lines("LightingControlDetail");
        lines("LightingControlDetailCustom");
    }
    {
        // A compressor's hours are its own row when OpHoursID is 0.
        const QVector<qint16> kept = rows("AirCompressorMeasure", {"ID", "OpHoursID"});
        QVector<qint16> hours;
        for (qsizetype i = 0; i + 1 < kept.size(); i += 2)
            hours << (kept[i + 1] == 0 ? kept[i] : kept[i + 1]);
        details("HoursPerMonth", hours);
    }
    const QVector<qint16> vsd = rows("VSDMeasure", {"MotorDetail", "MeasurementID", "BuildingDetail"});
    const QVector<qint16> motor = rows("MotorMeasure", {"DetailIDE", "DetailIDP", "MeasurementID"});
    const QVector<qint16> drive =
        rows("PVSDMeasure", {"DetailID", "MeasurementID", "OpPercentageIDE", "OpPercentageIDP"});
    details("MotorDetails", Column(vsd, 0, 3) + Column(motor, 0, 3) + Column(motor, 1, 3) + Column(drive, 0, 4));
    details("MotorFieldMeasurement", Column(vsd, 1, 3) + Column(motor, 2, 3) + Column(drive, 1, 4));
    details("OperatingPercentages", Column(drive, 2, 4) + Column(drive, 3, 4));
    QVector<qint16> buildings = Column(vsd, 2, 3);
    if (ProgramYear > 2002) {
        rows("BoilerDetail");
        buildings +=
            ReferencesOf(QStringLiteral("BoilerMeasure"), {QStringLiteral("BuildingDetail")}, measures, source);
    } else {
        const QVector<qint16> boiler = rows("BoilerMeasure", {"ExistingBoiler", "ProposedBoiler", "BuildingDetail"});
        QVector<qint16> boilers = Column(boiler, 0, 3) + Column(boiler, 1, 3);
        details("BoilerDetail", boilers);
        buildings += Column(boiler, 2, 3);
    }
    const QVector<qint16> hvac = rows("HVACMeasure", {"HVACDetail", "BuildingDetail"});
    details("HVACDetail", Column(hvac, 0, 2));
    buildings += Column(hvac, 1, 2);
    rows("CalcMeasure");
    lines("CalcDetail");
    rows("GeneralMeasure");
    const QVector<qint16> econo = rows("EconoCycleMeasure", {"EconoCycleDetail", "BuildingDetail"});
    details("EconoCycleDetail", Column(econo, 0, 2));
    buildings += Column(econo, 1, 2);
    if (ProgramYear > 2002)
        rows("CoolRoofMeasure");
    return buildings;
}

// The building details with their schedules, and the custom building
// definitions they use: those named, or every one the source holds.
void CopyBuildingRows(const QVector<qint16>& named, BuildingRows which, const ado::ConnectionPtr& target,
                      const ado::ConnectionPtr& source)
{
    const QVector<qint16> details =
        which == BuildingRows::AllOfTheSource ? IdsOf(QStringLiteral("SELECT ID FROM BuildingDetail"), source) : named;
    const QVector<qint16> used = CopyRowsWithIds(QStringLiteral("BuildingDetail"), details, target, source,
                                                 {QStringLiteral("StartStopTimes"), QStringLiteral("BldgType")});
    CopyRowsWithIds(QStringLiteral("StartStopTimes"), Column(used, 0, 2), target, source);
    QVector<qint16> definitions;
    if (which == BuildingRows::AllOfTheSource) {
        definitions = IdsOf(QStringLiteral("SELECT ID FROM BuildingDef WHERE ID > 17"), source);
    } else {
        for (qint16 type : Column(used, 1, 2))
            if (type > 17)
                definitions << type;
    }
    for (const char* table : {"BuildingDef", "WindowDef", "HVACDef", "WallDef", "DoorDef"})
        CopyRowsWithIds(QString::fromLatin1(table), definitions, target, source);
}

// The fifteen steps of a project's copy; progress after each (load only).
void CopyProject(qint16 p, qint16 s, const ado::ConnectionPtr& target, const ado::ConnectionPtr& source,
                 BuildingRows buildings, const std::function<void(qint16)>& progress)
{
    CopyTableData("Project", p, target, source);
    progress(5);
    CopyTableData("Sponsor", s, target, source);
    progress(10);
    CopyLinkTables("ProjectCustomer", p, target, source);
    progress(15);
    CopyLinkTables("ProjectSite", p, target, source);
    progress(20);
    CopyLinkTables("ProjectMeasure", p, target, source);
    progress(25);
    CopyProjectCustomers(p, target, source);
    progress(30);
    CopyProjectSites(p, target, source);
    progress(35);
    CopyChildRecords("Site", "ID", "Meter", "SiteID", target, source);
    progress(40);
    CopyChildRecords("Site", "ID", "SiteEnergyUse", "SiteID", target, source);
    progress(45);
    CopyProjectMeasures(p, target, source, buildings);
    progress(60);
    CopyTableData("InstallReport", p, target, source);
    progress(70);
    CopyChildRecords("Measure", "ID", "InstallMeasure", "ID", target, source);
    progress(80);
    CopyTableData("Year1Report", p, target, source);
    progress(90);
    CopyChildRecords("Measure", "ID", "Year1Measure", "ID", target, source);
    progress(95);
    CopyChildRecords("Measure", "ID", "MeasureDemand", "ID", target, source);
    progress(100);
}

bool HasOriginTable(ado::Connection& conn)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'ProjectOrigin'"), conn);
    const bool has = !rs.Eof();
    rs.Close();
    return has;
}

} // namespace

void CopyTableData(const QString& table, qint16 id, const ado::ConnectionPtr& target, const ado::ConnectionPtr& source)
{
    ado::CopyRows(*target, table, {QStringLiteral("ID")}, *source, "SELECT * FROM " + table + " WHERE ID=?", {id});
}

void CopyLineItems(const QString& table, qint16 id, const ado::ConnectionPtr& target, const ado::ConnectionPtr& source)
{
    CopyLinesOf(table, {id}, target, source);
}

void CopyTableRecords(const QString& table, qint16 keyValue, const QString& keyColumn, const ado::ConnectionPtr& target,
                      const ado::ConnectionPtr& source)
{
    CopyRowsWithKeys(table, keyColumn, {keyValue}, ChildMatch(keyColumn), target, source);
}

void CopyChildRecords(const QString& parentTable, const QString& parentKeyColumn, const QString& childTable,
                      const QString& childKeyColumn, const ado::ConnectionPtr& target, const ado::ConnectionPtr& source)
{
    // The children of the target's parents. Of the parents in the target and
    // the children in the source, the shorter list is read and the other
    // looked up by key, so that a store holding many projects is not read
    // through for the one being loaded or saved. Child keys that no 16-bit
    // parent key can equal are left out, so a stray row cannot stop the copy
    // of everybody else's.
    QVector<qint16> keys;
    if (CountRows(parentTable, target) <= CountRows(childTable, source)) {
        keys = IdsOf("SELECT " + parentKeyColumn + " FROM " + parentTable, target);
    } else {
        const QVector<qint16> held = IdsOf("SELECT DISTINCT " + childKeyColumn + " FROM " + childTable + " WHERE "
                                               + childKeyColumn + " BETWEEN -32768 AND 32767",
                                           source);
        ForKeyGroups(held, "SELECT " + parentKeyColumn + " FROM " + parentTable + " WHERE " + parentKeyColumn,
                     QString(),
                     [&](const QString& sql, const QVariantList& params) { keys += IdsOf(sql, target, params); });
    }
    CopyRowsWithKeys(childTable, childKeyColumn, keys, ChildMatch(childKeyColumn), target, source);
}

void CopyLinkTables(const QString& table, qint16 projectID, const ado::ConnectionPtr& target,
                    const ado::ConnectionPtr& source)
{
    const QString sql = "SELECT * FROM " + table + " WHERE ProjectID = ?";
    if (LookupInt(QStringLiteral("COUNT(*)"), table, QStringLiteral("ProjectID = ?"), 0, source, {projectID}) == 0)
        return;
    target->Execute("DELETE FROM " + table + " WHERE ProjectID = ?", {projectID});
    ado::CopyRows(*target, table, {}, *source, sql, {projectID});
}

void CopyProjectCustomers(qint16 projectID, const ado::ConnectionPtr& target, const ado::ConnectionPtr& source)
{
    CopyRowsWithIds(QStringLiteral("Customer"),
                    IdsOf("SELECT CustomerID FROM ProjectCustomer WHERE ProjectID = ?", source, {projectID}), target,
                    source);
}

void CopyProjectSites(qint16 projectID, const ado::ConnectionPtr& target, const ado::ConnectionPtr& source)
{
    CopyRowsWithIds(QStringLiteral("Site"),
                    IdsOf("SELECT SiteID FROM ProjectSite WHERE ProjectID = ?", source, {projectID}), target, source);
}

void CopyProjectMeasures(qint16 projectID, const ado::ConnectionPtr& target, const ado::ConnectionPtr& source,
                         BuildingRows buildings)
{
    const QVector<qint16> measures =
        projectID != 0 && AppMode != 3
            ? IdsOf("SELECT MeasureID FROM ProjectMeasure WHERE ProjectID = ?", source, {projectID})
            : QVector<qint16>{CalculatorMeasureID};
    CopyBuildingRows(CopyMeasureRows(measures, target, source), buildings, target, source);
}

namespace {

// The percentage on the load's progress page, through the transfer's seam;
// nothing without a page.
void ShowLoadProgress(qint16 percent, QObject* progressForm)
{
    if (!progressForm)
        return;
    if (const auto& show = CurrentTransferUi().showProgress)
        show(percent, progressForm);
}

void LoadStoredProjectRows(qint16 p, qint16 s, QObject* progressForm)
{
    WaitCursor wait;
    ShowLoadProgress(0, progressForm);
    // All or nothing, also against a kill: the working database holds the
    // whole project afterwards or stays as it was.
    ado::Transaction transaction(*WorkingConnection);
    CopyProject(p, s, WorkingConnection, StoreConnection, BuildingRows::OfTheMeasures,
                [progressForm](qint16 percent) { ShowLoadProgress(percent, progressForm); });
    NoteProjectOrigin(WorkingConnection, StoreConnection);
    transaction.Commit();
    DataChanged = false;
}

} // namespace

void LoadStoredProject(const QString& projectName, QObject* progressForm)
{
    LoadStoredProjectRows(GetStoredProjectID(projectName), GetStoredProjectSponsorID(projectName), progressForm);
}

void LoadStoredProjectByID(qint16 projectID, QObject* progressForm)
{
    const qint16 sponsorID = LookupInt(QStringLiteral("SponsorID"), QStringLiteral("Project"), QStringLiteral("ID = ?"),
                                       -1, StoreConnection, {projectID});
    LoadStoredProjectRows(projectID, sponsorID, progressForm);
}

void SaveProject(const ado::ConnectionPtr& target)
{
    WaitCursor wait;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT ID, SponsorID FROM Project"), WorkingConnection);
    if (rs.Eof())
        return;
    const qint16 p = PlainCInt(rs["ID"].Value());
    const qint16 s = PlainCInt(rs["SponsorID"].Value());
    rs.Close();
    const ado::ConnectionPtr& into = target ? target : StoreConnection;
    {
        // One transaction: a failure or a kill leaves the target as it was.
        ado::Transaction transaction(*into);
        // The working database holds the open project alone: every building
        // row it holds is the project's, a definition made but not yet
        // chosen for a building included.
        CopyProject(p, s, into, WorkingConnection, BuildingRows::AllOfTheSource, [](qint16) {});
        transaction.Commit();
    }
    if (!target)
        DataChanged = false;
}

void ClearWorkingDatabase()
{
    struct Step {
        const char* table;
        const char* condition;
        int fromYear;
    };
    static const Step steps[] = {
        {"InstallMeasure", nullptr, 0},
        {"InstallReport", nullptr, 0},
        {"Year1Measure", nullptr, 0},
        {"Year1Report", nullptr, 0},
        {"LightingDetail", nullptr, 0},
        {"LightingDetailCustom", nullptr, 0},
        {"LightingControlDetail", nullptr, 2002},
        {"LightingControlDetailCustom", nullptr, 2002},
        {"HoursPerMonth", nullptr, 0},
        {"StartStopTimes", nullptr, 0},
        {"MVDetail", nullptr, 0},
        {"MotorDetails", nullptr, 0},
        {"MotorFieldMeasurement", nullptr, 0},
        {"OperatingPercentages", nullptr, 0},
        {"BoilerDetail", nullptr, 0},
        {"HVACDetail", nullptr, 0},
        {"CalcDetail", nullptr, 0},
        {"BuildingDetail", nullptr, 0},
        {"BuildingDef", "ID > 17", 0},
        {"WallDef", "ID > 17", 0},
        {"WindowDef", "ID > 17", 0},
        {"DoorDef", "ID > 17", 0},
        {"HVACDef", "ID > 17", 0},
        {"MeasureDemand", nullptr, 0},
        {"EconoCycleDetail", nullptr, 0},
        {"InjectionMolderMeasure", nullptr, 0},
        {"DairyPumpMeasure", nullptr, 0},
        {"LightingMeasure", nullptr, 0},
        {"LightingControlMeasure", nullptr, 2002},
        {"AirCompressorMeasure", nullptr, 0},
        {"VSDMeasure", nullptr, 0},
        {"MotorMeasure", nullptr, 0},
        {"PVSDMeasure", nullptr, 0},
        {"BoilerMeasure", nullptr, 0},
        {"HVACMeasure", nullptr, 0},
        {"CalcMeasure", nullptr, 0},
        {"GeneralMeasure", nullptr, 0},
        {"EconoCycleMeasure", nullptr, 0},
        {"CoolRoofMeasure", nullptr, 2003},
        {"ProjectMeasure", nullptr, 0},
        {"ProjectSite", nullptr, 0},
        {"ProjectCustomer", nullptr, 0},
        {"Measure", nullptr, 0},
        {"Meter", nullptr, 0},
        {"SiteEnergyUse", nullptr, 0},
        {"Site", nullptr, 0},
        {"Customer", nullptr, 0},
        {"Sponsor", nullptr, 0},
        {"Project", nullptr, 0},
    };
    // One transaction: a kill or a failing statement never leaves a half-cleared
    // project behind (one that still has its Project row and would be offered
    // for recovery without the rows already deleted).
    ado::Transaction transaction(*WorkingConnection);
    for (const Step& step : steps) {
        if (ProgramYear < step.fromYear)
            continue;
        QString sql = QStringLiteral("DELETE FROM ") + QString::fromLatin1(step.table);
        if (step.condition)
            sql += QStringLiteral(" WHERE ") + QString::fromLatin1(step.condition);
        WorkingConnection->Execute(sql);
    }
    if (HasOriginTable(*WorkingConnection))
        WorkingConnection->Execute(QStringLiteral("DELETE FROM ProjectOrigin"));
    transaction.Commit();
}

void NoteProjectOrigin(const ado::ConnectionPtr& working, const ado::ConnectionPtr& store)
{
    // A working database made before the note existed gets its table now.
    if (!HasOriginTable(*working))
        working->Execute(QStringLiteral("CREATE TABLE ProjectOrigin (StoreFile LONGTEXT COLLATE NOCASE)"));
    working->Execute(QStringLiteral("DELETE FROM ProjectOrigin"));
    working->Execute(QStringLiteral("INSERT INTO ProjectOrigin (StoreFile) VALUES (?)"), {store->FilePath()});
}

QString WorkingProjectOrigin()
{
    if (!HasOriginTable(*WorkingConnection))
        return QString();
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT StoreFile FROM ProjectOrigin"), WorkingConnection);
    const QString path = rs.Eof() ? QString() : SafeCStr(rs.Fields(0).Value());
    rs.Close();
    return path;
}
