// Record creation and the measure-type rows.
#include "data/DatabaseFuncs.h"

#include "data/Conversions.h"
#include "data/GlobalVars.h"
#include "data/ProjectCopy.h"
#include "data/ProjectTables.h"

#include <QSet>

#include <functional>

void ApplyNewRowDefaults(ado::Recordset& rs)
{
    for (int i = 0; i < rs.FieldCount(); ++i) {
        ado::Field& field = rs.Fields(i);
        field = IsTextFieldType(field.Type()) ? QVariant(QStringLiteral(" ")) : QVariant(0);
    }
}

void OpenRowToWrite(ado::Recordset& rs, const QString& table, qint16 ID)
{
    rs.Open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ID = ?"), WorkingConnection,
            ado::adOpenDynamic, ado::adLockPessimistic, {QVariant(static_cast<int>(ID))});
    if (rs.Eof()) {
        rs.AddNew();
        ApplyNewRowDefaults(rs);
        rs[QStringLiteral("ID")] = static_cast<int>(ID);
    }
}

void OpenRowToRead(ado::Recordset& rs, const QString& table, qint16 ID)
{
    rs.Open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ID = ?"), WorkingConnection,
            ado::adOpenForwardOnly, ado::adLockReadOnly, {QVariant(static_cast<int>(ID))});
}

namespace {

QString Num(qint64 value)
{
    return QString::number(value);
}

// The ID after the highest one; a 16-bit ID past 32767 does not exist.
qint16 NextID(qint16 highest)
{
    if (highest >= 32767)
        throw ConversionError(6, QStringLiteral("Overflow"));
    return static_cast<qint16>(highest + 1);
}

// The next ID of a set ordered by ID: after its last row's ID, or 1.
qint16 NextIDAfterLastRow(ado::Recordset& rs)
{
    if (CountRecords(rs) <= 0)
        return 1;
    rs.MoveLast();
    const qint16 id = NextID(PlainCInt(rs["ID"].Value()));
    return id;
}

qint16 NextIDAfterMax(const QString& table)
{
    const qint16 highest = LookupInt("MAX(ID)", table, QString(), 0, StoreConnection);
    return NextID(highest);
}

void AddLink(const QString& table, const QString& column, qint16 projectID, qint16 id)
{
    ado::Recordset rs;
    rs.Open("SELECT * FROM " + table, StoreConnection, ado::adOpenDynamic, ado::adLockPessimistic);
    rs.AddNew();
    rs["ProjectID"] = projectID;
    rs[column] = id;
    rs.Update();
    rs.Close();
    CopyLinkTables(table, projectID, WorkingConnection, StoreConnection);
}

// A new customer or site: store row with defaults and its missing pages,
// its working copy, and its link to the project.
qint16 CreateLinkedRecord(const QString& table, qint16 id, const QString& missing, const QString& linkTable,
                          const QString& linkColumn, qint16 projectID)
{
    ado::Recordset rs;
    rs.Open("SELECT * FROM " + table + " ORDER BY ID", StoreConnection, ado::adOpenDynamic, ado::adLockPessimistic);
    rs.AddNew();
    ApplyNewRowDefaults(rs);
    rs["ID"] = id;
    rs["MissingData"] = missing;
    rs.Update();
    rs.Close();
    CopyTableData(table, id, WorkingConnection, StoreConnection);
    AddLink(linkTable, linkColumn, projectID, id);
    return id;
}

// The steps shared by every Ensure operation. fill sets the type row's
// columns after ID (defaults, detail-row pointers); it runs while the row is
// still unsaved.
qint16 EnsureTypeRow(const QString& table, qint16 measureID, qint32 resetType, qint32 resetMethod,
                     const std::function<void(ado::Recordset&)>& fill)
{
    ado::Recordset rs;
    rs.Open("SELECT * FROM " + table + " WHERE ID=" + Num(measureID), StoreConnection, ado::adOpenDynamic,
            ado::adLockPessimistic);
    if (!rs.Eof()) {
        rs.Close();
        return -1;
    }
    // A row that the working database already holds (written there and not
    // saved yet, as a conversion to reference tables does) is the measure's
    // own: the store takes it over instead of a blank row replacing it.
    if (LookupInt("COUNT(*)", table, "ID=" + Num(measureID), 0, WorkingConnection) > 0) {
        rs.Close();
        CopyTableData(table, measureID, StoreConnection, WorkingConnection);
        return -1;
    }
    rs.AddNew();
    fill(rs);
    rs["ID"] = measureID;
    rs.Update();
    rs.Close();
    CopyTableData(table, measureID, WorkingConnection, StoreConnection);
    ResetMeasureMissingData(measureID, resetType, resetMethod);
    return measureID;
}

// Defaults, then each listed column pointing to a new detail row of its table.
std::function<void(ado::Recordset&)> WithDetails(std::vector<std::pair<const char*, const char*>> details)
{
    return [details = std::move(details)](ado::Recordset& rs) {
        ApplyNewRowDefaults(rs);
        for (const auto& [column, detailTable] : details) {
            const qint16 id = QLatin1String(detailTable) == QLatin1String("BuildingDetail")
                                  ? CreateBuildingDetail()
                                  : CreateDetailRecord(QString::fromLatin1(detailTable), true);
            rs[QString::fromLatin1(column)] = id;
        }
    };
}

// A table whose rows are keyed by the ID of an owning record. `kept`, when
// set, is a condition that rows another record refers to meet: those stay.
struct OwnedTable {
    QString table;
    QString key;
    QString kept;
};

// The tables whose rows are keyed by the ID of a record of the kind, each
// once, by the tables' description: the rows that hang from the record, and
// the rows of a kind that a reference's 0 finds under the record's own ID (a
// compressor's hours). Rows of a table that a reference names as records of
// their own (a compressor's hours, a boiler's detail rows, numbered like
// other detail rows in some stores) stay while a row refers to them.
QVector<OwnedTable> OwnedTables(RecordKind owner)
{
    QVector<OwnedTable> owned;
    auto add = [&owned](const QString& table, const QString& key) {
        for (const OwnedTable& known : std::as_const(owned))
            if (known.table == table)
                return;
        owned.push_back({table, key, NamedByAnotherRow(table)});
    };
    for (const ProjectTable& table : ProjectTables()) {
        if (table.owner != owner)
            continue;
        if (table.rows != RowsAre::Records)
            add(QLatin1String(table.name), QLatin1String(table.key));
        for (const ColumnReference& ref : table.references)
            if (ref.zeroNamesOwnRow)
                add(QLatin1String(RecordTable(ref.names)), QStringLiteral("ID"));
    }
    return owned;
}

} // namespace

void RemoveOrphanRows(const ado::ConnectionPtr& conn, RecordKind owner, const QVector<qint32>& ids)
{
    QVariantList keys;
    QStringList marks;
    for (qint32 id : ids) {
        // Built-in building definitions are never anybody's leftovers.
        if (id <= 0 || (owner == RecordKind::BuildingDef && id <= 17) || keys.contains(id))
            continue;
        keys << id;
        marks << QStringLiteral("?");
    }
    if (keys.isEmpty())
        return;
    const QSet<QString> tables = TableNamesOf(conn);
    const QString ownerTable = QLatin1String(RecordTable(owner));
    if (!tables.contains(ownerTable.toLower()))
        return;
    for (const OwnedTable& owned : OwnedTables(owner)) {
        const QString& table = owned.table;
        if (!tables.contains(table.toLower()))
            continue;
        const QString& key = owned.key;
        QString sql = "DELETE FROM " + table + " WHERE " + key + " IN (" + marks.join(QLatin1Char(',')) + ") AND " + key
                      + " NOT IN (SELECT ID FROM " + ownerTable + " WHERE ID IS NOT NULL)";
        if (!owned.kept.isEmpty())
            sql += QStringLiteral(" AND NOT (") + owned.kept + QLatin1Char(')');
        try {
            conn->Execute(sql, keys);
        } catch (const ado::DbError&) {
            // A store without the tables the condition names: its rows stay.
            if (owned.kept.isEmpty())
                throw;
        }
    }
}

void RemoveRecords(const ado::ConnectionPtr& conn, RecordKind kind, const QVector<qint32>& ids)
{
    if (ids.isEmpty() || IsSharedRecord(kind))
        return;
    // The detail records that the records' rows name, read before those rows go.
    ProjectKeys named;
    named[kind] = ids;
    AddNamedRecords(named, conn, {});
    const auto deleteWithKeys = [](const char* table, const char* column) {
        return QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT value FROM json_each(?))")
            .arg(QLatin1String(table), QLatin1String(column));
    };
    const QString list = KeyList(ids);
    QStringList cleared;
    for (const ProjectTable& table : ProjectTables()) {
        // The records themselves and the link rows that name them; other
        // rows that name them name none (0) from now on, and with a site
        // the number of its meter.
        if (table.owner == kind && table.rows == RowsAre::Records)
            conn->Execute(deleteWithKeys(table.name, table.key), {list});
        for (const ColumnReference& ref : table.references) {
            if (ref.names != kind)
                continue;
            if (table.rows == RowsAre::Links) {
                conn->Execute(deleteWithKeys(table.name, ref.column), {list});
                continue;
            }
            const QString name = QLatin1String(table.name) + QLatin1Char('.') + QLatin1String(ref.column);
            if (cleared.contains(name))
                continue;
            cleared << name;
            QStringList set = {QLatin1String(ref.column) + QStringLiteral(" = 0")};
            for (const NumberWithin& number : table.numbers) {
                const ProjectTable* numbered = FindProjectTable(QLatin1String(number.table), ProgramYear);
                if (numbered && numbered->owner == kind)
                    set << QLatin1String(number.column) + QStringLiteral(" = 0");
            }
            conn->Execute(
                QStringLiteral("UPDATE %1 SET %2 WHERE %3 IN (SELECT value FROM json_each(?))")
                    .arg(QLatin1String(table.name), set.join(QStringLiteral(", ")), QLatin1String(ref.column)),
                {list});
        }
    }
    // Every row under them (of a boiler's rows those that another row names stay).
    RemoveOrphanRows(conn, kind, ids);
    // Then the detail records that no other row names, a building before its schedule.
    for (RecordKind detail : KindsNamingFirst()) {
        if (detail == kind || IsMainRecord(detail) || IsSharedRecord(detail) || named[detail].isEmpty())
            continue;
        for (const ProjectTable& table : ProjectTables()) {
            if (table.owner != detail || table.rows != RowsAre::Records || !table.HeldIn(ProgramYear))
                continue;
            const QString kept = NamedByAnotherRow(QLatin1String(table.name));
            conn->Execute(deleteWithKeys(table.name, table.key)
                              + (kept.isEmpty() ? QString() : QStringLiteral(" AND NOT (%1)").arg(kept)),
                          {KeyList(named[detail])});
        }
    }
}

qint16 CreateSponsor(const QString& sponsorName)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Sponsor ORDER BY ID"), StoreConnection, ado::adOpenDynamic,
            ado::adLockPessimistic);
    const qint16 id = NextIDAfterLastRow(rs);
    rs.AddNew();
    ApplyNewRowDefaults(rs);
    rs["ID"] = id;
    rs["Name"] = sponsorName;
    rs["MissingData"] = QStringLiteral("frmProjSponsor1,");
    rs.Update();
    rs.Close();
    return id;
}

qint16 CreateProject(const QString& projectName, const QString& sponsorName, qint16 projectType,
                     const QString& utilityFullName)
{
    qint16 sponsorID = -1;
    bool found = false;
    if (!sponsorName.isEmpty()) {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT ID FROM Sponsor WHERE Name = ?"), StoreConnection, ado::adOpenForwardOnly,
                ado::adLockReadOnly, {sponsorName});
        if (!rs.Eof()) {
            sponsorID = PlainCInt(rs.Fields(0).Value());
            found = true;
        }
        rs.Close();
    }
    if (!found)
        sponsorID = CreateSponsor(sponsorName);

    const QString globalID = NewGuidString();
    const qint16 highest = LookupInt("MAX(ID)", "Project", QString(), 0, StoreConnection);
    const qint16 id = highest != 0 ? NextID(highest) : qint16(1);
    RemoveOrphanRows(StoreConnection, RecordKind::Project, {id});

    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Project"), StoreConnection, ado::adOpenDynamic, ado::adLockPessimistic);
    rs.AddNew();
    ApplyNewRowDefaults(rs);
    rs["ID"] = id;
    rs["Name"] = projectName;
    rs["SponsorID"] = sponsorID;
    rs["UtilityID"] = GetUtilityIDByName(utilityFullName);
    rs["GlobalID"] = globalID;
    rs["Type"] = projectType;
    rs.Update();
    rs.Close();
    return id;
}

qint16 CreateCustomer(qint16 projectID)
{
    return CreateLinkedRecord("Customer", NextIDAfterMax("Customer"), "frmCustomerData1,", "ProjectCustomer",
                              "CustomerID", projectID);
}

qint16 CreateSite(qint16 projectID)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Site ORDER BY ID"), StoreConnection);
    const qint16 id = NextIDAfterLastRow(rs);
    rs.Close();
    RemoveOrphanRows(StoreConnection, RecordKind::Site, {id});
    return CreateLinkedRecord("Site", id, "frmSiteData1,frmSiteData2,", "ProjectSite", "SiteID", projectID);
}

qint16 CreateMeasure(qint16 projectID)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM Measure ORDER BY ID"), StoreConnection, ado::adOpenDynamic,
            ado::adLockPessimistic);
    const qint16 id = NextIDAfterLastRow(rs);
    RemoveOrphanRows(StoreConnection, RecordKind::Measure, {id});
    rs.AddNew();
    ApplyNewRowDefaults(rs);
    rs["ID"] = id;
    rs["MissingData"] = QStringLiteral("frmMeasureData1,");
    rs.Update();
    rs.Close();

    // A row left over under this ID is reset rather than kept.
    rs.Open("SELECT * FROM MVDetail WHERE ID=" + Num(id), StoreConnection, ado::adOpenDynamic, ado::adLockPessimistic);
    if (rs.Eof())
        rs.AddNew();
    ApplyNewRowDefaults(rs);
    rs["ID"] = id;
    rs.Update();
    rs.Close();

    CopyTableData("Measure", id, WorkingConnection, StoreConnection);
    CopyTableData("MVDetail", id, WorkingConnection, StoreConnection);
    AddLink("ProjectMeasure", "MeasureID", projectID, id);
    return id;
}

qint16 CreateDetailRecord(const QString& tableName, bool copyToWorking)
{
    ado::Recordset rs;
    rs.Open("SELECT * FROM " + tableName + " ORDER BY ID", StoreConnection, ado::adOpenDynamic, ado::adLockPessimistic);
    const qint16 id = NextIDAfterLastRow(rs);
    rs.AddNew();
    ApplyNewRowDefaults(rs);
    rs["ID"] = id;
    rs.Update();
    rs.Close();
    if (copyToWorking)
        CopyTableData(tableName, id, WorkingConnection, StoreConnection);
    return id;
}

qint16 CreateBuildingDetail()
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM BuildingDetail ORDER BY ID"), StoreConnection, ado::adOpenDynamic,
            ado::adLockPessimistic);
    const qint16 id = NextIDAfterLastRow(rs);
    rs.AddNew();
    rs["ID"] = id;
    rs["City"] = 0;
    rs["BldgType"] = 0;
    rs["ConditionedArea"] = 0;
    rs["StartStopTimes"] = CreateDetailRecord(QStringLiteral("StartStopTimes"), true);
    rs["WeatherCorrection"] = 1;
    rs.Update();
    rs.Close();
    CopyTableData("BuildingDetail", id, WorkingConnection, StoreConnection);
    return id;
}

qint16 EnsureCalcMeasure(qint16 measureID)
{
    return EnsureTypeRow("CalcMeasure", measureID, 1, 1, WithDetails({}));
}

qint16 EnsureLightingMeasure(qint16 measureID)
{
    return EnsureTypeRow("LightingMeasure", measureID, 1, 2, WithDetails({}));
}

qint16 EnsureLightingControlMeasure(qint16 measureID)
{
    return EnsureTypeRow("LightingControlMeasure", measureID, 11, 2, WithDetails({}));
}

qint16 EnsureHVACMeasure(qint16 measureID)
{
    return EnsureTypeRow("HVACMeasure", measureID, 2, 2,
                         WithDetails({{"HVACDetail", "HVACDetail"}, {"BuildingDetail", "BuildingDetail"}}));
}

qint16 EnsureVSDMeasure(qint16 measureID)
{
    return EnsureTypeRow("VSDMeasure", measureID, 3, 2,
                         WithDetails({{"MotorDetail", "MotorDetails"},
                                      {"BuildingDetail", "BuildingDetail"},
                                      {"MeasurementID", "MotorFieldMeasurement"}}));
}

qint16 EnsureBoilerMeasure(qint16 measureID)
{
    if (ProgramYear > 2002)
        return EnsureTypeRow("BoilerDetail", measureID, 4, 2, WithDetails({}));
    // Only ID and Application are set here; the other columns keep the
    // table's own defaults until the detail pointers are filled in.
    return EnsureTypeRow("BoilerMeasure", measureID, 4, 2, [](ado::Recordset& rs) {
        rs["Application"] = 0;
        rs["ExistingBoiler"] = CreateDetailRecord(QStringLiteral("BoilerDetail"), true);
        rs["ProposedBoiler"] = CreateDetailRecord(QStringLiteral("BoilerDetail"), true);
        rs["BuildingDetail"] = CreateBuildingDetail();
    });
}

qint16 EnsurePVSDMeasure(qint16 measureID)
{
    return EnsureTypeRow("PVSDMeasure", measureID, 5, 2,
                         WithDetails({{"DetailID", "MotorDetails"},
                                      {"MeasurementID", "MotorFieldMeasurement"},
                                      {"OpPercentageIDE", "OperatingPercentages"},
                                      {"OpPercentageIDP", "OperatingPercentages"}}));
}

qint16 EnsureInjMolderMeasure(qint16 measureID)
{
    return EnsureTypeRow("InjectionMolderMeasure", measureID, 6, 2, WithDetails({}));
}

qint16 EnsureMotorMeasure(qint16 measureID)
{
    return EnsureTypeRow("MotorMeasure", measureID, 7, 2,
                         WithDetails({{"DetailIDE", "MotorDetails"},
                                      {"DetailIDP", "MotorDetails"},
                                      {"MeasurementID", "MotorFieldMeasurement"}}));
}

qint16 EnsureAirCompMeasure(qint16 measureID, qint32 calcMethodID)
{
    return EnsureTypeRow("AirCompressorMeasure", measureID, 8, calcMethodID, [measureID](ado::Recordset& rs) {
        ApplyNewRowDefaults(rs);
        // The compressor's hours go under its own ID, unless another
        // compressor's hours are numbered so (hours imported under new
        // numbers): it then gets a row of its own, never shares one.
        const bool taken = LookupInt(QStringLiteral("COUNT(*)"), QStringLiteral("AirCompressorMeasure"),
                                     QStringLiteral("OpHoursID = ? OR (OpHoursID = 0 AND ID = ?)"), 0, StoreConnection,
                                     {measureID, measureID})
                           > 0;
        if (!taken) // hours nobody uses, left over: not this compressor's
            StoreConnection->Execute(QStringLiteral("DELETE FROM HoursPerMonth WHERE ID = ?"), {measureID});
        rs["OpHoursID"] = taken ? CreateDetailRecord(QStringLiteral("HoursPerMonth"), true) : measureID;
    });
}

qint16 EnsureEconoCycleMeasure(qint16 measureID)
{
    return EnsureTypeRow("EconoCycleMeasure", measureID, 9, 2,
                         WithDetails({{"EconoCycleDetail", "EconoCycleDetail"}, {"BuildingDetail", "BuildingDetail"}}));
}

qint16 EnsureDairyPumpMeasure(qint16 measureID)
{
    return EnsureTypeRow("DairyPumpMeasure", measureID, 10, 2, WithDetails({}));
}

qint16 EnsureCoolRoofMeasure(qint16 measureID)
{
    return EnsureTypeRow("CoolRoofMeasure", measureID, 12, 2, WithDetails({}));
}

qint16 EnsureGeneralMeasure(qint16 measureID)
{
    return EnsureTypeRow("GeneralMeasure", measureID, 0, 3, WithDetails({}));
}
