// The table copy engine and the project load, save and clear built on it.
#include "data/DatabaseFuncs.h"

#include "data/GlobalVars.h"
#include "data/Conversions.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QWidget>

#include <QHash>
#include <QSet>

#include <functional>
#include <optional>

namespace {

QString Num(qint64 value)
{
    return QString::number(value);
}

// Sets every column of the target's current row from the column of the same
// name of the source's current row, then stores it.
void CopyRow(ado::Recordset& target, ado::Recordset& source)
{
    for (int i = 0; i < source.FieldCount(); ++i) {
        ado::Field& field = source.Fields(i);
        target[field.Name()] = field.Value();
    }
    target.Update();
}

// Each source row, from the current one on, overwrites the target row with
// the same key (searched from the target's first row) or is added.
void MergeRows(ado::Recordset& to, ado::Recordset& from, const QString& key)
{
    while (!from.Eof()) {
        if (!(to.Bof() && to.Eof())) {
            to.MoveFirst();
            to.Find(key + "=" + Num(PlainCInt(from[key].Value())));
        }
        if (to.Eof())
            to.AddNew();
        CopyRow(to, from);
        from.MoveNext();
    }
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

// CopyTableData that hands back the source row's values by column name
// (nothing when the source had no row). The target is only opened when
// there is something to copy.
std::optional<QHash<QString, QVariant>> CopyIfPresent(const QString& table, qint16 id,
                                                      const ado::ConnectionPtr& target,
                                                      const ado::ConnectionPtr& source)
{
    const QString sql = "SELECT * FROM " + table + " WHERE ID=?";
    ado::Recordset from;
    from.Open(sql, source, ado::adOpenForwardOnly, ado::adLockReadOnly, {id});
    std::optional<QHash<QString, QVariant>> values;
    if (CountRecords(from) > 0) {
        values.emplace();
        for (int i = 0; i < from.FieldCount(); ++i)
            values->insert(from.Fields(i).Name(), from.Fields(i).Value());
        ado::Recordset to;
        to.Open(sql, target, ado::adOpenDynamic, ado::adLockPessimistic, {id});
        if (to.Eof())
            to.AddNew();
        CopyRow(to, from);
        to.Close();
    }
    from.Close();
    return values;
}

// Which of the tables hold rows with the ID in the source: one query for all.
QSet<QString> TablesHolding(qint16 id, const QStringList& tables, const ado::ConnectionPtr& source)
{
    QStringList probes;
    QVariantList params;
    for (const QString& table : tables) {
        probes << "EXISTS (SELECT 1 FROM " + table + " WHERE ID=?)";
        params << id;
    }
    ado::Recordset rs;
    rs.Open("SELECT " + probes.join(QStringLiteral(", ")), source, ado::adOpenForwardOnly, ado::adLockReadOnly, params);
    QSet<QString> holding;
    for (int i = 0; i < tables.size(); ++i)
        if (SafeCInt(rs.Fields(i).Value()) != 0)
            holding.insert(tables[i]);
    rs.Close();
    return holding;
}

void CopyMeasureRows(qint16 m, const ado::ConnectionPtr& target, const ado::ConnectionPtr& source)
{
    // The tables keyed by the measure's own ID, in the order of the steps.
    QStringList own = {"Measure", "MVDetail", "InjectionMolderMeasure", "DairyPumpMeasure", "LightingMeasure",
                       "LightingDetail", "LightingDetailCustom"};
    if (ProgramYear > 2001)
        own << "LightingControlMeasure" << "LightingControlDetail" << "LightingControlDetailCustom";
    own << "AirCompressorMeasure" << "VSDMeasure" << "MotorMeasure" << "PVSDMeasure"
        << (ProgramYear > 2002 ? "BoilerDetail" : "BoilerMeasure") << "HVACMeasure" << "CalcMeasure" << "CalcDetail"
        << "GeneralMeasure" << "EconoCycleMeasure";
    if (ProgramYear > 2002)
        own << "CoolRoofMeasure";
    const QSet<QString> holding = TablesHolding(m, own, source);

    using Row = std::optional<QHash<QString, QVariant>>;
    auto row = [&](const char* table, qint16 id) -> Row {
        return CopyIfPresent(QString::fromLatin1(table), id, target, source);
    };
    // A row keyed by the measure's ID; a step whose rows the source doesn't hold copies nothing.
    auto own_row = [&](const char* table) -> Row {
        return holding.contains(QString::fromLatin1(table)) ? row(table, m) : Row();
    };
    auto lines = [&](const char* table) {
        const QString name = QString::fromLatin1(table);
        if (holding.contains(name))
            CopyLineItems(name, m, target, source);
        else   // no source lines: the target keeps none but a line numbered -1
            target->Execute("DELETE FROM " + name + " WHERE LineItem NOT IN (-1) AND ID=?", {m});
    };
    // A detail row named by a reference column of the type row just copied.
    auto ref = [](const Row& typeRow, const char* column) { return SafeCInt(typeRow->value(QString::fromLatin1(column))); };

    own_row("Measure");
    own_row("MVDetail");
    own_row("InjectionMolderMeasure");
    own_row("DairyPumpMeasure");
    own_row("LightingMeasure");
    lines("LightingDetail");
    lines("LightingDetailCustom");
    if (ProgramYear > 2001) {
        own_row("LightingControlMeasure");
        lines("LightingControlDetail");
        lines("LightingControlDetailCustom");
    }
    if (const Row air = own_row("AirCompressorMeasure")) {
        const qint16 hours = ref(air, "OpHoursID");
        row("HoursPerMonth", hours == 0 ? m : hours);
    }
    if (const Row vsd = own_row("VSDMeasure")) {
        row("MotorDetails", ref(vsd, "MotorDetail"));
        row("MotorFieldMeasurement", ref(vsd, "MeasurementID"));
    }
    if (const Row motor = own_row("MotorMeasure")) {
        row("MotorDetails", ref(motor, "DetailIDE"));
        row("MotorDetails", ref(motor, "DetailIDP"));
        row("MotorFieldMeasurement", ref(motor, "MeasurementID"));
    }
    if (const Row drive = own_row("PVSDMeasure")) {
        row("MotorDetails", ref(drive, "DetailID"));
        row("MotorFieldMeasurement", ref(drive, "MeasurementID"));
        row("OperatingPercentages", ref(drive, "OpPercentageIDE"));
        row("OperatingPercentages", ref(drive, "OpPercentageIDP"));
    }
    if (ProgramYear > 2002) {
        own_row("BoilerDetail");
    } else if (const Row boiler = own_row("BoilerMeasure")) {
        row("BoilerDetail", ref(boiler, "ExistingBoiler"));
        row("BoilerDetail", ref(boiler, "ProposedBoiler"));
    }
    if (const Row hvac = own_row("HVACMeasure"))
        row("HVACDetail", ref(hvac, "HVACDetail"));
    own_row("CalcMeasure");
    lines("CalcDetail");
    own_row("GeneralMeasure");
    if (const Row econo = own_row("EconoCycleMeasure"))
        row("EconoCycleDetail", ref(econo, "EconoCycleDetail"));
    if (ProgramYear > 2002)
        own_row("CoolRoofMeasure");
}

// The fifteen steps of a project's copy; progress after each (load only).
void CopyProject(qint16 p, qint16 s, const ado::ConnectionPtr& target, const ado::ConnectionPtr& source,
                 const std::function<void(qint16)>& progress)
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
    CopyProjectMeasures(p, target, source);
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

void CopyTableData(const QString& table, qint16 id, const ado::ConnectionPtr& target,
                   const ado::ConnectionPtr& source)
{
    CopyIfPresent(table, id, target, source);
}

void CopyLineItems(const QString& table, qint16 id, const ado::ConnectionPtr& target,
                   const ado::ConnectionPtr& source)
{
    const QString sql = "SELECT * FROM " + table + " WHERE ID=?";
    ado::Recordset from;
    from.Open(sql, source, ado::adOpenForwardOnly, ado::adLockReadOnly, {id});
    const bool hasRows = !from.Eof();
    QSet<qint16> keep = {-1};
    while (!from.Eof()) {
        keep.insert(PlainCInt(from["LineItem"].Value()));
        from.MoveNext();
    }
    // The target's lines of this ID that the source lacks go (a line -1 stays).
    for (qint16 line : IdsOf("SELECT LineItem FROM " + table + " WHERE ID=?", target, {id}))
        if (!keep.contains(line))
            target->Execute("DELETE FROM " + table + " WHERE ID=? AND LineItem=?", {id, line});
    if (hasRows) {
        // The target's remaining lines of this ID, each overwritten or added in turn.
        ado::Recordset to;
        to.Open(sql, target, ado::adOpenDynamic, ado::adLockPessimistic, {id});
        from.MoveFirst();
        MergeRows(to, from, QStringLiteral("LineItem"));
        to.Close();
    }
    from.Close();
}

void CopyTableRecords(const QString& table, qint16 keyValue, const QString& keyColumn,
                      const ado::ConnectionPtr& target, const ado::ConnectionPtr& source)
{
    const QString sql = "SELECT * FROM " + table + " WHERE " + keyColumn + "=?";
    ado::Recordset from;
    from.Open(sql, source, ado::adOpenForwardOnly, ado::adLockReadOnly, {keyValue});
    if (from.Eof()) {
        from.Close();
        return;
    }
    ado::Recordset to;
    to.Open(sql, target, ado::adOpenDynamic, ado::adLockPessimistic, {keyValue});
    MergeRows(to, from, QStringLiteral("ID"));
    to.Close();
    from.Close();
}

void CopyChildRecords(const QString& parentTable, const QString& parentKeyColumn, const QString& childTable,
                      const QString& childKeyColumn, const ado::ConnectionPtr& target,
                      const ado::ConnectionPtr& source)
{
    // A parent whose key the source's children don't hold copies nothing:
    // those are skipped without a query (a store lists every project's parents).
    // Child keys that no 16-bit parent key can equal are left out, so a stray
    // row cannot stop the copy of everybody else's.
    const QVector<qint16> held = IdsOf("SELECT DISTINCT " + childKeyColumn + " FROM " + childTable + " WHERE "
                                           + childKeyColumn + " BETWEEN -32768 AND 32767",
                                       source);
    const QSet<qint16> withChildren(held.cbegin(), held.cend());
    for (qint16 key : IdsOf("SELECT " + parentKeyColumn + " FROM " + parentTable, target))
        if (withChildren.contains(key))
            CopyTableRecords(childTable, key, childKeyColumn, target, source);
}

void CopyLinkTables(const QString& table, qint16 projectID, const ado::ConnectionPtr& target,
                    const ado::ConnectionPtr& source)
{
    const QString sql = "SELECT * FROM " + table + " WHERE ProjectID = ?";
    ado::Recordset from;
    from.Open(sql, source, ado::adOpenForwardOnly, ado::adLockReadOnly, {projectID});
    if (!from.Eof()) {
        target->Execute("DELETE FROM " + table + " WHERE ProjectID = ?", {projectID});
        ado::Recordset to;
        to.Open(sql, target, ado::adOpenDynamic, ado::adLockPessimistic, {projectID});
        while (!from.Eof()) {
            to.AddNew();
            CopyRow(to, from);
            from.MoveNext();
        }
        to.Close();
    }
    from.Close();
}

void CopyProjectCustomers(qint16 projectID, const ado::ConnectionPtr& target, const ado::ConnectionPtr& source)
{
    for (qint16 id : IdsOf("SELECT CustomerID FROM ProjectCustomer WHERE ProjectID = ?", source, {projectID}))
        CopyTableData("Customer", id, target, source);
}

void CopyProjectSites(qint16 projectID, const ado::ConnectionPtr& target, const ado::ConnectionPtr& source)
{
    for (qint16 id : IdsOf("SELECT SiteID FROM ProjectSite WHERE ProjectID = ?", source, {projectID}))
        CopyTableData("Site", id, target, source);
}

void CopyProjectMeasures(qint16 projectID, const ado::ConnectionPtr& target, const ado::ConnectionPtr& source)
{
    const QVector<qint16> measures =
        IdsOf("SELECT MeasureID FROM ProjectMeasure WHERE ProjectID = ?", source, {projectID});
    if (projectID != 0 && AppMode != 3) {
        for (qint16 m : measures)
            CopyMeasureRows(m, target, source);
    } else {
        CopyMeasureRows(CalculatorMeasureID, target, source);
    }

    for (qint16 id : IdsOf("SELECT ID FROM BuildingDetail", source)) {
        CopyTableData("BuildingDetail", id, target, source);
        CopyTableData("StartStopTimes", LookupInt("StartStopTimes", "BuildingDetail", "ID=?", -1, source, {id}),
                      target, source);
    }
    for (qint16 id : IdsOf("SELECT ID FROM BuildingDef WHERE ID > 17", source)) {
        for (const char* table : {"BuildingDef", "WindowDef", "HVACDef", "WallDef", "DoorDef"})
            CopyTableData(QString::fromLatin1(table), id, target, source);
    }
}

void SetProgressPercent(qint16 percentage, QWidget* progressForm)
{
    if (!progressForm)
        return;
    if (auto* bar = progressForm->findChild<QWidget*>(QStringLiteral("imgPercent")))
        bar->resize(2 * percentage, bar->height());
    if (auto* label = progressForm->findChild<QLabel*>(QStringLiteral("lblPercent")))
        label->setText(QString::number(percentage) + QLatin1Char('%'));
    QCoreApplication::processEvents();
}

namespace {

void LoadStoredProjectRows(qint16 p, qint16 s, QWidget* progressForm)
{
    WaitCursor wait;
    SetProgressPercent(0, progressForm);
    // All or nothing, also against a kill: the working database holds the
    // whole project afterwards or stays as it was.
    ado::Transaction transaction(*WorkingConnection);
    CopyProject(p, s, WorkingConnection, StoreConnection,
                [progressForm](qint16 percent) { SetProgressPercent(percent, progressForm); });
    NoteProjectOrigin(WorkingConnection, StoreConnection);
    transaction.Commit();
    DataChanged = false;
}

} // namespace

void LoadStoredProject(const QString& projectName, QWidget* progressForm)
{
    LoadStoredProjectRows(GetStoredProjectID(projectName), GetStoredProjectSponsorID(projectName), progressForm);
}

void LoadStoredProjectByID(qint16 projectID, QWidget* progressForm)
{
    const qint16 sponsorID = LookupInt(QStringLiteral("SponsorID"), QStringLiteral("Project"),
                                       QStringLiteral("ID = ?"), -1, StoreConnection, {projectID});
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
        CopyProject(p, s, into, WorkingConnection, [](qint16) {});
        transaction.Commit();
    }
    if (!target)
        DataChanged = false;
}

void ClearWorkingDatabase()
{
    struct Step { const char* table; const char* condition; int fromYear; };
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
