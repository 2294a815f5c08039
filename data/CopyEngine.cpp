// The table copy engine and the project load, save and clear built on it:
// each copies a table's rows as one statement, the tables and the records
// they name as the table description gives them.
#include "data/DatabaseFuncs.h"

#include "data/Conversions.h"
#include "data/GlobalVars.h"
#include "data/ProjectCopy.h"
#include "data/TransferUi.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

#include <functional>
#include <iterator>

namespace {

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

bool HasOriginTable(ado::Connection& conn)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'ProjectOrigin'"), conn);
    const bool has = !rs.Eof();
    rs.Close();
    return has;
}

// Whether a table keeps the built-in rows 1 to 17 (building definitions).
bool HasBuiltInRows(const ProjectTable& table)
{
    return table.owner == RecordKind::BuildingDef;
}

// The measures a copy of the project takes: the project's, or only the
// calculator's measure (project 0, or the Energy Savings Calculator's mode).
QVector<qint32> MeasuresOf(qint16 projectID, const ado::ConnectionPtr& source)
{
    QVector<qint32> measures;
    if (projectID != 0 && AppMode != 3)
        AddIDs(measures, source, QStringLiteral("SELECT MeasureID FROM ProjectMeasure WHERE ProjectID = ?"),
               {projectID});
    else
        measures << CalculatorMeasureID;
    return measures;
}

// CopyTableRows by the IDs' key list (KeyList).
void CopyListedRows(const ProjectTable& table, const QString& list, const ado::ConnectionPtr& target,
                    const ado::ConnectionPtr& source);

// The rows of a project, table after table, with the progress values spread
// over the walk in order (after the last table, 100).
void CopyProject(qint16 p, qint16 s, const ado::ConnectionPtr& target, const ado::ConnectionPtr& source,
                 BuildingChoice buildings, const std::function<void(qint16)>& progress)
{
    ProjectKeys keys;
    keys[RecordKind::Project] << p;
    keys[RecordKind::Sponsor] << s;
    AddIDs(keys[RecordKind::Customer], source,
           QStringLiteral("SELECT CustomerID FROM ProjectCustomer WHERE ProjectID = ?"), {p});
    AddIDs(keys[RecordKind::Site], source, QStringLiteral("SELECT SiteID FROM ProjectSite WHERE ProjectID = ?"), {p});
    keys[RecordKind::Measure] = MeasuresOf(p, source);
    AddNamedRecords(keys, source, buildings);
    static const qint16 shown[] = {5, 10, 15, 20, 25, 30, 35, 40, 45, 60, 70, 80, 90, 95, 100};
    const auto& tables = ProjectTables();
    // Each kind's key list, written once for all of its tables.
    std::array<QString, kRecordKinds> lists;
    size_t next = 0;
    for (size_t t = 0; t < tables.size(); ++t) {
        const ProjectTable& table = tables[t];
        const QVector<qint32>& ids = keys[table.owner];
        if (table.HeldIn(ProgramYear) && !ids.isEmpty()) {
            QString& list = lists[static_cast<int>(table.owner)];
            if (list.isEmpty())
                list = KeyList(ids);
            CopyListedRows(table, list, target, source);
        }
        const auto done = static_cast<qint16>(100 * (t + 1) / tables.size());
        for (; next < std::size(shown) && shown[next] <= done; ++next)
            progress(shown[next]);
    }
}

// The columns that find a row keyed by a column: with its own ID under a
// key that is not its ID (a site's meters are numbered within the site).
QStringList ChildMatch(const QString& keyColumn)
{
    if (keyColumn.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("ID")};
    return {keyColumn, QStringLiteral("ID")};
}

} // namespace

QString KeyList(const QVector<qint32>& ids)
{
    QString list = QStringLiteral("[");
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (i > 0)
            list += QLatin1Char(',');
        list += QString::number(ids[i]);
    }
    return list + QLatin1Char(']');
}

QString RowsWithKeys(const ProjectTable& table, const QString& columns)
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (SELECT value FROM json_each(?))")
        .arg(columns, QLatin1String(table.name), QLatin1String(table.key));
}

void AddIDs(QVector<qint32>& ids, const ado::ConnectionPtr& conn, const QString& sql, const QVariantList& params)
{
    ado::Recordset rs;
    rs.Open(sql, conn, ado::adOpenForwardOnly, ado::adLockReadOnly, params);
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint32 id = SafeCInt(rs.Fields(0).Value());
        if (id > 0 && !ids.contains(id))
            ids << id;
    }
    rs.Close();
}

void AddNamedRecords(ProjectKeys& keys, const ado::ConnectionPtr& conn, BuildingChoice buildings)
{
    // The measures' rows name their details and buildings; the buildings
    // their schedules and definitions.
    for (RecordKind owner : {RecordKind::Measure, RecordKind::BuildingDetail}) {
        if (owner == RecordKind::BuildingDetail && buildings.allDetails)
            AddIDs(keys[owner], conn, QStringLiteral("SELECT ID FROM BuildingDetail"), {});
        if (keys[owner].isEmpty())
            continue;
        const QString list = KeyList(keys[owner]);
        for (const ProjectTable& table : ProjectTables()) {
            if (table.owner != owner)
                continue;
            for (const ColumnReference& ref : table.references) {
                if (IsMainRecord(ref.names) || ref.names == RecordKind::None
                    || (ref.names == RecordKind::BuildingDetail && buildings.allDetails)
                    || (ref.names == RecordKind::BuildingDef && buildings.allDefinitions))
                    continue;
                const QString column = QLatin1String(ref.column);
                const QString value =
                    ref.zeroNamesOwnRow ? QStringLiteral("CASE WHEN %1 = 0 THEN %2 ELSE %1 END").arg(column, table.key)
                                        : column;
                AddIDs(keys[ref.names], conn,
                       RowsWithKeys(table, value)
                           + (ref.namesAbove > 0 ? QStringLiteral(" AND %1 > %2").arg(column).arg(ref.namesAbove)
                                                 : QString()),
                       {list});
            }
        }
    }
    if (buildings.allDefinitions)
        AddIDs(keys[RecordKind::BuildingDef], conn, QStringLiteral("SELECT ID FROM BuildingDef WHERE ID > 17"), {});
}

namespace {

// The count that a statement counting rows gives.
qint64 CountOf(const ado::ConnectionPtr& conn, const QString& sql, const QVariantList& params)
{
    ado::Recordset rs;
    rs.Open(sql, conn, ado::adOpenForwardOnly, ado::adLockReadOnly, params);
    const qint64 count = rs.Eof() ? 0 : rs.Fields(0).Value().toLongLong();
    rs.Close();
    return count;
}

void CopyListedRows(const ProjectTable& table, const QString& list, const ado::ConnectionPtr& target,
                    const ado::ConnectionPtr& source)
{
    const QString name = QLatin1String(table.name);
    if (table.rows == RowsAre::Links) {
        // Replaced when the source has any.
        if (LookupInt(QStringLiteral("COUNT(*)"), name, QStringLiteral("ProjectID IN (SELECT value FROM json_each(?))"),
                      0, source, {list})
            == 0)
            return;
        target->Execute(QStringLiteral("DELETE FROM %1 WHERE ProjectID IN (SELECT value FROM json_each(?))").arg(name),
                        {list});
    }
    const int copied = ado::CopyRows(*target, name, table.RowColumns(), *source, RowsWithKeys(table), {list});
    // The target holds every line the source gave; when the source's key
    // holds each line once and the target holds no more lines of those
    // records than that, it has none that the source lacks.
    if (table.rows == RowsAre::Lines
        && (!ado::KeyedBy(*source, name, table.RowColumns())
            || CountOf(target, RowsWithKeys(table, QStringLiteral("COUNT(*)")), {list}) != copied))
        ado::RunOverRows(
            *target,
            QStringLiteral("DELETE FROM %1 WHERE ID IN (SELECT value FROM json_each(?)) AND LineItem <> -1 "
                           "AND (ID, LineItem) NOT IN (SELECT c0, c1 FROM vorn_rows)")
                .arg(name),
            {list}, *source, RowsWithKeys(table, QStringLiteral("ID, LineItem")), {list});
}

} // namespace

void CopyTableRows(const ProjectTable& table, const QVector<qint32>& ids, const ado::ConnectionPtr& target,
                   const ado::ConnectionPtr& source)
{
    if (!ids.isEmpty())
        CopyListedRows(table, KeyList(ids), target, source);
}

void CopyTableData(const QString& table, qint16 id, const ado::ConnectionPtr& target, const ado::ConnectionPtr& source)
{
    ado::CopyRows(*target, table, {QStringLiteral("ID")}, *source, "SELECT * FROM " + table + " WHERE ID=?", {id});
}

void CopyLineItems(const QString& table, qint16 id, const ado::ConnectionPtr& target, const ado::ConnectionPtr& source)
{
    if (const ProjectTable* lines = FindProjectTable(table, ProgramYear))
        CopyTableRows(*lines, {id}, target, source);
}

void CopyTableRecords(const QString& table, qint16 keyValue, const QString& keyColumn, const ado::ConnectionPtr& target,
                      const ado::ConnectionPtr& source)
{
    ado::CopyRows(*target, table, ChildMatch(keyColumn), *source,
                  "SELECT * FROM " + table + " WHERE " + keyColumn + " = ?", {keyValue});
}

void CopyChildRecords(const QString& parentTable, const QString& parentKeyColumn, const QString& childTable,
                      const QString& childKeyColumn, const ado::ConnectionPtr& target, const ado::ConnectionPtr& source)
{
    // The children of the target's parents, read from the source by their keys.
    QVector<qint32> parents;
    AddIDs(parents, target, "SELECT " + parentKeyColumn + " FROM " + parentTable, {});
    if (!parents.isEmpty())
        ado::CopyRows(*target, childTable, ChildMatch(childKeyColumn), *source,
                      "SELECT * FROM " + childTable + " WHERE " + childKeyColumn
                          + " IN (SELECT value FROM json_each(?))",
                      {KeyList(parents)});
}

void CopyLinkTables(const QString& table, qint16 projectID, const ado::ConnectionPtr& target,
                    const ado::ConnectionPtr& source)
{
    if (const ProjectTable* links = FindProjectTable(table, ProgramYear))
        CopyTableRows(*links, {projectID}, target, source);
}

void CopyProjectCustomers(qint16 projectID, const ado::ConnectionPtr& target, const ado::ConnectionPtr& source)
{
    QVector<qint32> customers;
    AddIDs(customers, source, QStringLiteral("SELECT CustomerID FROM ProjectCustomer WHERE ProjectID = ?"),
           {projectID});
    CopyTableRows(*FindProjectTable(QStringLiteral("Customer"), ProgramYear), customers, target, source);
}

void CopyProjectSites(qint16 projectID, const ado::ConnectionPtr& target, const ado::ConnectionPtr& source)
{
    QVector<qint32> sites;
    AddIDs(sites, source, QStringLiteral("SELECT SiteID FROM ProjectSite WHERE ProjectID = ?"), {projectID});
    CopyTableRows(*FindProjectTable(QStringLiteral("Site"), ProgramYear), sites, target, source);
}

void CopyProjectMeasures(qint16 projectID, const ado::ConnectionPtr& target, const ado::ConnectionPtr& source,
                         BuildingRows buildings)
{
    ProjectKeys keys;
    keys[RecordKind::Measure] = MeasuresOf(projectID, source);
    const bool all = buildings == BuildingRows::AllOfTheSource;
    AddNamedRecords(keys, source, {all, all});
    // The measures' rows and the records they name.
    for (const ProjectTable& table : ProjectTables())
        if (table.HeldIn(ProgramYear) && (table.owner == RecordKind::Measure || !IsMainRecord(table.owner)))
            CopyTableRows(table, keys[table.owner], target, source);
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
    CopyProject(p, s, WorkingConnection, StoreConnection, {},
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
        CopyProject(p, s, into, WorkingConnection, {true, true}, [](qint16) {});
        transaction.Commit();
    }
    if (!target)
        DataChanged = false;
}

void ClearWorkingDatabase()
{
    // One transaction: a kill or a failing statement never leaves a half-cleared
    // project behind (one that still has its Project row and would be offered
    // for recovery without the rows already deleted). Rows under a record go
    // before it, the project last; tables of later programme years than the
    // current one stay as they are.
    ado::Transaction transaction(*WorkingConnection);
    QStringList cleared;
    const auto& tables = ProjectTables();
    for (auto table = tables.rbegin(); table != tables.rend(); ++table) {
        const QString name = QLatin1String(table->name);
        if (ProgramYear < table->firstYear || cleared.contains(name))
            continue;
        cleared << name;
        WorkingConnection->Execute(QStringLiteral("DELETE FROM ") + name
                                   + (HasBuiltInRows(*table) ? QStringLiteral(" WHERE ID > 17") : QString()));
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
