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
#include <QSet>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <tuple>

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
    // Looked up once for each connection and state of its tables: a
    // working database that has the table keeps it while its tables stay.
    static QSet<quint64> holding;
    const quint64 stamp = conn.SchemaStamp();
    if (stamp != 0 && holding.contains(stamp))
        return true;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'ProjectOrigin'"), conn);
    const bool has = !rs.Eof();
    rs.Close();
    if (has && stamp != 0)
        holding.insert(stamp);
    return has;
}

// Whether a table keeps the built-in rows 1 to 17 (building definitions).
bool HasBuiltInRows(const ProjectTable& table)
{
    return table.owner == RecordKind::BuildingDef;
}

// Whether a copy of the project takes only the calculator's measure
// (project 0, or the Energy Savings Calculator's mode) rather than the
// measures the project's links name.
bool TakesCalculatorMeasureOnly(qint16 projectID)
{
    return projectID == 0 || AppMode == 3;
}

// The measures a copy of the project takes.
QVector<qint32> MeasuresOf(qint16 projectID, const ado::ConnectionPtr& source)
{
    QVector<qint32> measures;
    if (!TakesCalculatorMeasureOnly(projectID))
        AddIDs(measures, source, QStringLiteral("SELECT MeasureID FROM ProjectMeasure WHERE ProjectID = ?"),
               {projectID});
    else
        measures << CalculatorMeasureID;
    return measures;
}

// What a copy of a project does with the target's rows under the project's
// records that the source lacks: a load into the cleared working database
// leaves them (there are none), a save removes them, so that the store
// holds the project as the working database holds it.
enum class Surplus { Stays, Goes };

// CopyTableRows by the IDs' key set (KeySet); the number of rows copied.
int CopyListedRows(const ProjectTable& table, const QString& list, const ado::ConnectionPtr& target,
                   const ado::ConnectionPtr& source, Surplus surplus);
// Whether the database's table keeps its rows apart by its primary key.
bool KeepsRowsApart(const ProjectTable& table, const ado::ConnectionPtr& conn);
// Removes the target's rows under the candidates' key list that the
// source's rows under `list` (`copied` of them, copied already) lack; a row
// that another row names stays while it is named, of the project's rows
// (when given) only those outside it counting.
void RemoveRowsTheSourceLacks(const ProjectTable& table, const QString& list, const QString& candidates,
                              const ProjectKeys* project, qint64 copied, const ado::ConnectionPtr& target,
                              const ado::ConnectionPtr& source);

// The project's customers, sites and measures that a database's links name
// (of the measures, the calculator's alone where a copy takes only that one).
ProjectKeys LinkedRecords(qint16 p, const ado::ConnectionPtr& conn)
{
    ProjectKeys keys;
    const bool calculator = TakesCalculatorMeasureOnly(p);
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT 0, CustomerID FROM ProjectCustomer WHERE ProjectID = ? UNION ALL SELECT 1, SiteID "
                           "FROM ProjectSite WHERE ProjectID = ? UNION ALL SELECT 2, MeasureID FROM ProjectMeasure "
                           "WHERE ProjectID = ? AND ?"),
            conn, ado::adOpenForwardOnly, ado::adLockReadOnly, {p, p, p, calculator ? 0 : 1});
    static const RecordKind kinds[] = {RecordKind::Customer, RecordKind::Site, RecordKind::Measure};
    for (; !rs.Eof(); rs.MoveNext()) {
        const qint32 id = SafeCInt(rs.Fields(1).Value());
        QVector<qint32>& ids = keys[kinds[SafeCInt(rs.Fields(0).Value())]];
        if (id > 0 && !ids.contains(id))
            ids << id;
    }
    rs.Close();
    if (calculator)
        keys[RecordKind::Measure] << CalculatorMeasureID;
    return keys;
}

// The IDs of the project's records in a database, by kind: its sponsor, the
// records its links name and those that their rows name.
ProjectKeys KeysOf(qint16 p, qint16 s, const ado::ConnectionPtr& conn, BuildingChoice buildings)
{
    ProjectKeys keys = LinkedRecords(p, conn);
    keys[RecordKind::Project] << p;
    keys[RecordKind::Sponsor] << s;
    AddNamedRecords(keys, conn, buildings);
    return keys;
}

// The rows of a project, table after table, with the progress values spread
// over the walk in order (after the last table, 100). When the surplus goes,
// the target's rows of the project's records that the source lacks are
// removed after all rows are copied: of the records the source names and of
// those the target named before (a site the project no longer has), kinds
// that other projects may share apart.
void CopyProject(qint16 p, qint16 s, const ado::ConnectionPtr& target, const ado::ConnectionPtr& source,
                 BuildingChoice buildings, Surplus surplus, const std::function<void(qint16)>& progress)
{
    // The source is read in one transaction: its statements see one state of
    // it, and none opens a read of its own.
    ado::Transaction reading(*source);
    const ProjectKeys keys = KeysOf(p, s, source, buildings);
    // The records the target's links gave the project (a customer, site or
    // measure that the source no longer has).
    const ProjectKeys before = surplus == Surplus::Goes ? LinkedRecords(p, target) : ProjectKeys();
    static const qint16 shown[] = {5, 10, 15, 20, 25, 30, 35, 40, 45, 60, 70, 80, 90, 95, 100};
    const auto& tables = ProjectTables();
    // Each kind's key list, written once for all of its tables.
    std::array<QString, kRecordKinds> lists;
    for (int k = 0; k < kRecordKinds; ++k)
        lists[k] = KeySet(keys.ids[k]);
    // A table the target lacks holds nothing to remove: only a copy of rows
    // into it fails, as in a load.
    const QSet<QString> held = surplus == Surplus::Goes ? TableNamesOf(target) : QSet<QString>();
    const auto surplusOf = [&](const ProjectTable& table) {
        return held.contains(QString::fromLatin1(table.name).toLower()) ? surplus : Surplus::Stays;
    };
    std::vector<int> copied(tables.size(), 0);
    size_t next = 0;
    for (size_t t = 0; t < tables.size(); ++t) {
        const ProjectTable& table = tables[t];
        if (table.HeldIn(ProgramYear)
            && (!keys[table.owner].isEmpty() || (surplusOf(table) == Surplus::Goes && table.rows == RowsAre::Links)))
            copied[t] = CopyListedRows(table, lists[static_cast<int>(table.owner)], target, source, surplusOf(table));
        const auto done = static_cast<qint16>(100 * (t + 1) / tables.size());
        for (; next < std::size(shown) && shown[next] <= done; ++next)
            progress(shown[next]);
    }
    if (surplus == Surplus::Stays) {
        reading.Commit();
        return;
    }
    // The project's records: those of the source and those the target had.
    ProjectKeys project = keys;
    for (int k = 0; k < kRecordKinds; ++k)
        for (qint32 id : before.ids[k])
            if (!project.ids[k].contains(id))
                project.ids[k] << id;
    // The rows of a table go before those of the tables of the kinds they
    // name (a row still named by one that is going stays only while it is
    // named), the rows under a record before the records.
    for (RecordKind kind : KindsNamingFirst()) {
        if (IsSharedRecord(kind) || project[kind].isEmpty())
            continue;
        const QString candidates = KeySet(project[kind]);
        for (bool records : {false, true})
            for (size_t t = 0; t < tables.size(); ++t) {
                const ProjectTable& table = tables[t];
                if (table.owner != kind || !table.HeldIn(ProgramYear) || table.rows == RowsAre::Links
                    || (table.rows == RowsAre::Records) != records || surplusOf(table) == Surplus::Stays)
                    continue;
                // A table whose primary key keeps one row for each record
                // holds none the source lacks when the source gave one for
                // every record.
                if (copied[t] == project[kind].size() && table.RowColumns() == QStringList{QLatin1String(table.key)}
                    && KeepsRowsApart(table, target))
                    continue;
                RemoveRowsTheSourceLacks(table, lists[static_cast<int>(kind)], candidates, &project, copied[t], target,
                                         source);
            }
    }
    reading.Commit();
}

// The columns that find a row keyed by a column: with its own ID under a
// key that is not its ID (a site's meters are numbered within the site).
QStringList ChildMatch(const QString& keyColumn)
{
    if (keyColumn.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("ID")};
    return {keyColumn, QStringLiteral("ID")};
}

// The statement that reads the table's rows under a key list (its one
// parameter), one of each row: of rows that repeat a number, which only a
// table without a primary key to keep them apart can hold (a site's meters
// and energy use), the last stored is the one, as the pages show it (they
// read a record's rows in stored order, a later row of a number over an
// earlier one).
QString RowsOfEachNumber(const ProjectTable& table, bool keyed, const QString& columns)
{
    const QStringList rowColumns = table.RowColumns();
    if (rowColumns.isEmpty() || keyed)
        return RowsWithKeys(table, columns);
    const QString name = QLatin1String(table.name);
    return QStringLiteral("SELECT %1 FROM %2 WHERE rowid IN (%3 GROUP BY %4)")
        .arg(columns, name, RowsWithKeys(table, QStringLiteral("MAX(%1.rowid)").arg(name)),
             rowColumns.join(QStringLiteral(", ")));
}

// How a database holds a table, worked out once for each connection and
// state of its tables.
struct TableLayout {
    bool keyed = false; // its primary key is the columns that find one row (RowColumns)
    QString rows;       // RowsOfEachNumber, of every column
};

TableLayout LayoutOf(const ProjectTable& table, const ado::ConnectionPtr& conn)
{
    static QHash<QPair<quint64, const ProjectTable*>, TableLayout> known;
    const QPair<quint64, const ProjectTable*> key{conn->SchemaStamp(), &table};
    if (const auto found = known.constFind(key); key.first != 0 && found != known.constEnd())
        return *found;
    TableLayout layout;
    layout.keyed = ado::KeyedBy(*conn, QLatin1String(table.name), table.RowColumns());
    layout.rows = RowsOfEachNumber(table, layout.keyed, QStringLiteral("*"));
    if (key.first != 0)
        known.insert(key, layout);
    return layout;
}

bool KeepsRowsApart(const ProjectTable& table, const ado::ConnectionPtr& conn)
{
    return LayoutOf(table, conn).keyed;
}

// RowsOfEachNumber as the source holds the table.
QString SourceRows(const ProjectTable& table, const ado::ConnectionPtr& source,
                   const QString& columns = QStringLiteral("*"))
{
    const TableLayout layout = LayoutOf(table, source);
    return columns == QLatin1String("*") ? layout.rows : RowsOfEachNumber(table, layout.keyed, columns);
}

} // namespace

QSet<QString> TableNamesOf(const ado::ConnectionPtr& conn)
{
    // Read once for each connection and state of its tables (an import asks
    // for them for every kind of record whose leftovers it removes).
    static quint64 keptStamp = 0;
    static QSet<QString> kept;
    const quint64 stamp = conn->SchemaStamp();
    if (stamp != 0 && stamp == keptStamp)
        return kept;
    QSet<QString> tables;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), conn);
    for (; !rs.Eof(); rs.MoveNext())
        tables.insert(SafeCStr(rs.Fields(0).Value()).toLower());
    rs.Close();
    if (stamp != 0) {
        keptStamp = stamp;
        kept = tables;
    }
    return tables;
}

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

QString KeySet(QVector<qint32> ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return KeyList(ids);
}

QString RowsWithKeys(const ProjectTable& table, const QString& columns, const QString& list)
{
    // Read through the key's index key by key, as "IN (SELECT value FROM
    // json_each(?))" reads an ascending list of distinct keys, with no
    // temporary table of the keys.
    const QString name = QLatin1String(table.name);
    return QStringLiteral("SELECT %1 FROM (SELECT value AS vorn_key FROM json_each(%4)) CROSS JOIN %2 ON %3 = vorn_key")
        .arg(columns == QLatin1String("*") ? name + QStringLiteral(".*") : columns, name, QLatin1String(table.key),
             list);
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

namespace {

// The ID of the record that a reference of a table's row names.
QString NamedID(const ProjectTable& table, const ColumnReference& ref)
{
    const QString column = QLatin1String(ref.column);
    return ref.zeroNamesOwnRow ? QStringLiteral("CASE WHEN %1 = 0 THEN %2 ELSE %1 END").arg(column, table.key) : column;
}

} // namespace

QString NamedByAnotherRow(const QString& table, const ProjectKeys* except, QVariantList* params)
{
    QStringList named;
    for (const auto& [other, ref] : ReferencesNaming(table)) {
        QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 IS NOT NULL")
                          .arg(NamedID(*other, *ref), QLatin1String(other->name), QLatin1String(ref->column));
        if (except && params && other->HeldIn(ProgramYear)) {
            sql += QStringLiteral(" AND %1 NOT IN (SELECT value FROM json_each(?))").arg(QLatin1String(other->key));
            *params << KeyList((*except)[other->owner]);
        }
        named << sql;
    }
    return named.isEmpty() ? QString() : QStringLiteral("ID IN (") + named.join(QStringLiteral(" UNION ")) + ')';
}

namespace {

// The statement that reads the IDs that the rows of an owner's tables under
// a key set (its one parameter) name, a row for each row of the tables that
// name any: the table's place in `kinds`, then its IDs, each of the kind
// `kinds` gives for it (as many as the table that names the most, the rest
// Null). Made once for each owner, choice of buildings and programme year
// (DetailReferencesOf).
struct NamedReading {
    QString sql; // empty: none of the owner's tables names a record
    std::vector<std::vector<RecordKind>> kinds;
};

const NamedReading& NamedReadingOf(RecordKind owner, BuildingChoice buildings)
{
    static std::map<std::tuple<RecordKind, bool, bool, qint16>, NamedReading> made;
    const auto [found, added] = made.try_emplace({owner, buildings.allDetails, buildings.allDefinitions, ProgramYear});
    NamedReading& reading = found->second;
    if (!added)
        return reading;
    // The IDs each table's rows name, table by table.
    std::vector<std::pair<const ProjectTable*, QStringList>> ids;
    for (const auto& [table, ref] : DetailReferencesOf(owner, ProgramYear)) {
        if ((ref->names == RecordKind::BuildingDetail && buildings.allDetails)
            || (ref->names == RecordKind::BuildingDef && buildings.allDefinitions))
            continue;
        if (ids.empty() || ids.back().first != table) {
            ids.emplace_back(table, QStringList{QString::number(reading.kinds.size())});
            reading.kinds.emplace_back();
        }
        reading.kinds.back().push_back(ref->names);
        ids.back().second << (ref->namesAbove > 0 ? QStringLiteral("CASE WHEN %1 > %2 THEN %3 END")
                                                        .arg(QLatin1String(ref->column))
                                                        .arg(ref->namesAbove)
                                                        .arg(NamedID(*table, *ref))
                                                  : NamedID(*table, *ref));
    }
    qsizetype widest = 0;
    for (const auto& [table, columns] : ids)
        widest = std::max(widest, columns.size());
    QStringList reads;
    for (auto& [table, columns] : ids) {
        while (columns.size() < widest)
            columns << QStringLiteral("NULL");
        reads << RowsWithKeys(*table, columns.join(QStringLiteral(", ")), QStringLiteral("?1"));
    }
    reading.sql = reads.join(QStringLiteral(" UNION ALL "));
    return reading;
}

} // namespace

void AddNamedRecords(ProjectKeys& keys, const ado::ConnectionPtr& conn, BuildingChoice buildings)
{
    // The measures' rows name their details and buildings; the buildings
    // their schedules and definitions: one statement for each.
    for (RecordKind owner : {RecordKind::Measure, RecordKind::BuildingDetail}) {
        if (owner == RecordKind::BuildingDetail && buildings.allDetails)
            AddIDs(keys[owner], conn, QStringLiteral("SELECT ID FROM BuildingDetail"), {});
        const NamedReading& reading = NamedReadingOf(owner, buildings);
        if (keys[owner].isEmpty() || reading.sql.isEmpty())
            continue;
        ado::Recordset rs;
        rs.Open(reading.sql, conn, ado::adOpenForwardOnly, ado::adLockReadOnly, {KeySet(keys[owner])});
        for (; !rs.Eof(); rs.MoveNext()) {
            const std::vector<RecordKind>& kinds = reading.kinds.at(rs.Fields(0).Value().toInt());
            for (size_t i = 0; i < kinds.size(); ++i) {
                const qint32 id = SafeCInt(rs.Fields(static_cast<int>(i) + 1).Value());
                QVector<qint32>& ids = keys[kinds[i]];
                if (id > 0 && !ids.contains(id))
                    ids << id;
            }
        }
        rs.Close();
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

// Whether a database holds any of the table's rows under the key set.
bool HoldsRowsUnder(const ProjectTable& table, const QString& list, const ado::ConnectionPtr& conn)
{
    return CountOf(conn, RowsWithKeys(table, QStringLiteral("1")) + QStringLiteral(" LIMIT 1"), {list}) != 0;
}

int CopyListedRows(const ProjectTable& table, const QString& list, const ado::ConnectionPtr& target,
                   const ado::ConnectionPtr& source, Surplus surplus)
{
    const QString name = QLatin1String(table.name);
    if (table.rows == RowsAre::Links) {
        // Replaced; in a load only when the source has any.
        if (surplus == Surplus::Stays && !HoldsRowsUnder(table, list, source))
            return 0;
        target->Execute(QStringLiteral("DELETE FROM %1 WHERE ProjectID IN (SELECT value FROM json_each(?))").arg(name),
                        {list});
    }
    QStringList match = table.RowColumns();
    // Rows that no key of the target keeps apart are matched with its rows
    // one by one; when it holds none under the records (a load into the
    // cleared working database, a project's first save), there is none to
    // match and each is added. The target is looked at only for a source
    // that has rows of the table.
    if (!match.isEmpty() && !KeepsRowsApart(table, target) && HoldsRowsUnder(table, list, source)
        && !HoldsRowsUnder(table, list, target))
        match.clear();
    const int copied = ado::CopyRows(*target, name, match, *source, SourceRows(table, source), {list});
    // Of line items, the target's lines of those records that the source lacks go in any copy.
    if (surplus == Surplus::Stays && table.rows == RowsAre::Lines)
        RemoveRowsTheSourceLacks(table, list, list, nullptr, copied, target, source);
    return copied;
}

void RemoveRowsTheSourceLacks(const ProjectTable& table, const QString& list, const QString& candidates,
                              const ProjectKeys* project, qint64 copied, const ado::ConnectionPtr& target,
                              const ado::ConnectionPtr& source)
{
    const QString name = QLatin1String(table.name);
    // The target holds every row the source gave it, each under its own
    // number (the first row of a number overwritten): when it holds no more
    // rows under the candidates than that, it holds none the source lacks.
    if (CountOf(target, RowsWithKeys(table, QStringLiteral("COUNT(*)")), {candidates}) == copied)
        return;
    const QStringList rowColumns = table.RowColumns();
    QStringList sourceColumns;
    QStringList known;
    for (int c = 0; c < rowColumns.size(); ++c) {
        sourceColumns << QStringLiteral("c%1").arg(c);
        known << QStringLiteral("c%1 IS NOT NULL").arg(c);
    }
    const QString rowKey = QLatin1Char('(') + rowColumns.join(QStringLiteral(", ")) + QLatin1Char(')');
    QString lacking = QStringLiteral("%1 NOT IN (SELECT %2 FROM vorn_rows WHERE %3)")
                          .arg(rowKey, sourceColumns.join(QStringLiteral(", ")), known.join(QStringLiteral(" AND ")));
    QVariantList params = {candidates};
    // A table without a primary key to keep its rows apart may repeat a
    // number: the copy wrote the first row of each, the others go.
    if (!KeepsRowsApart(table, target)) {
        lacking += QStringLiteral(" OR rowid NOT IN (SELECT MIN(rowid) FROM %1 WHERE %2 IN (SELECT value FROM "
                                  "json_each(?)) GROUP BY %3)")
                       .arg(name, QLatin1String(table.key), rowColumns.join(QStringLiteral(", ")));
        params << candidates;
    }
    QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT value FROM json_each(?)) AND (%3)")
                      .arg(name, QLatin1String(table.key), lacking);
    // A line numbered -1 is no line of the pages': it stays.
    if (table.rows == RowsAre::Lines)
        sql += QStringLiteral(" AND LineItem <> -1");
    const QString named = NamedByAnotherRow(name, project, &params);
    if (!named.isEmpty())
        sql += QStringLiteral(" AND NOT (%1)").arg(named);
    ado::RunOverRows(*target, sql, params, *source, SourceRows(table, source, rowColumns.join(QStringLiteral(", "))),
                     {list});
}

} // namespace

void CopyTableRows(const ProjectTable& table, const QVector<qint32>& ids, const ado::ConnectionPtr& target,
                   const ado::ConnectionPtr& source)
{
    if (!ids.isEmpty())
        CopyListedRows(table, KeySet(ids), target, source, Surplus::Stays);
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
    CopyProject(p, s, WorkingConnection, StoreConnection, {}, Surplus::Stays,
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
        // chosen for a building included. The project's rows that it no
        // longer holds leave the target.
        CopyProject(p, s, into, WorkingConnection, {true, true}, Surplus::Goes, [](qint16) {});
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
