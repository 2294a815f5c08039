#include "BenchProgramFolder.h"

#include "ProgramFolderBuilder.h"
#include "data/GlobalVars.h"
#include "sys/System.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <ctime>

#include <sys/resource.h>

namespace {

// The IDs of one project's rows in the database attached as `schema`,
// gathered kind by kind into the temporary table rawids of the connection,
// each kind from those before it: its measures (m), sites (s), customers
// (c), buildings (b), their schedules (t) and custom definitions (d), and the
// detail rows of its measures.
QStringList GatherProjectIDs(qint16 projectID, const QString& schema)
{
    const QString p = QString::number(projectID);
    const QString in = schema + QLatin1Char('.');
    const auto kind = [](const char* k) {
        return QStringLiteral("(SELECT id FROM temp.rawids WHERE kind = '%1')").arg(QLatin1String(k));
    };
    const auto from = [&](const char* k, const QStringList& sources) {
        QStringList parts;
        for (const QString& source : sources) {
            // "column table": the column may be an expression with blanks.
            const qsizetype blank = source.lastIndexOf(QLatin1Char(' '));
            parts << QStringLiteral("SELECT '%1', %2 FROM %3%4 WHERE ID IN %5")
                         .arg(QLatin1String(k), source.left(blank), in, source.mid(blank + 1), kind("m"));
        }
        return QStringLiteral("INSERT OR IGNORE INTO temp.rawids ") + parts.join(QStringLiteral(" UNION "));
    };
    QStringList gather = {
        QStringLiteral("DELETE FROM temp.rawids"),
        QStringLiteral(
            "INSERT OR IGNORE INTO temp.rawids SELECT 'm', MeasureID FROM %1ProjectMeasure WHERE ProjectID = ")
                .arg(in)
            + p,
        QStringLiteral("INSERT OR IGNORE INTO temp.rawids SELECT 's', SiteID FROM %1ProjectSite WHERE ProjectID = ")
                .arg(in)
            + p,
        QStringLiteral(
            "INSERT OR IGNORE INTO temp.rawids SELECT 'c', CustomerID FROM %1ProjectCustomer WHERE ProjectID = ")
                .arg(in)
            + p,
        // From 2003 on, a boiler's row names no building.
        from("b",
             QStringList{"BuildingDetail HVACMeasure", "BuildingDetail VSDMeasure", "BuildingDetail EconoCycleMeasure"}
                 + (ProgramYear > 2002 ? QStringList() : QStringList{"BuildingDetail BoilerMeasure"})),
        QStringLiteral(
            "INSERT OR IGNORE INTO temp.rawids SELECT 't', StartStopTimes FROM %1BuildingDetail WHERE ID IN ")
                .arg(in)
            + kind("b"),
        QStringLiteral("INSERT OR IGNORE INTO temp.rawids SELECT 'd', BldgType FROM %1BuildingDetail WHERE BldgType > "
                       "17 AND ID IN ")
                .arg(in)
            + kind("b"),
        from("hvac", {"HVACDetail HVACMeasure"}),
        from("econo", {"EconoCycleDetail EconoCycleMeasure"}),
        from("motor",
             {"MotorDetail VSDMeasure", "DetailID PVSDMeasure", "DetailIDE MotorMeasure", "DetailIDP MotorMeasure"}),
        from("field", {"MeasurementID VSDMeasure", "MeasurementID PVSDMeasure", "MeasurementID MotorMeasure"}),
        from("pct", {"OpPercentageIDE PVSDMeasure", "OpPercentageIDP PVSDMeasure"}),
        from("hours", {"(CASE WHEN OpHoursID > 0 THEN OpHoursID ELSE ID END) AirCompressorMeasure"}),
        from("boiler", {"ExistingBoiler BoilerMeasure", "ProposedBoiler BoilerMeasure"}),
    };
    return gather;
}

// The rows of one project in `table` of the database attached as `schema`,
// by the IDs gathered.
QString ProjectRowsFilter(const QString& table, qint16 projectID, const QString& schema)
{
    const QString p = QString::number(projectID);
    const auto in = [](const char* k) {
        return QStringLiteral("ID IN (SELECT id FROM temp.rawids WHERE kind = '%1')").arg(QLatin1String(k));
    };
    static const QStringList byProject = {"Project", "InstallReport", "Year1Report"};
    static const QStringList byLink = {"ProjectCustomer", "ProjectSite", "ProjectMeasure"};
    static const QStringList definitions = {"BuildingDef", "WallDef", "WindowDef", "DoorDef", "HVACDef"};
    static const QMap<QString, const char*> details = {
        {"Customer", "c"},
        {"Site", "s"},
        {"BuildingDetail", "b"},
        {"StartStopTimes", "t"},
        {"HVACDetail", "hvac"},
        {"EconoCycleDetail", "econo"},
        {"MotorDetails", "motor"},
        {"MotorFieldMeasurement", "field"},
        {"OperatingPercentages", "pct"},
        {"HoursPerMonth", "hours"},
    };
    if (byProject.contains(table))
        return QStringLiteral("ID = ") + p;
    if (byLink.contains(table))
        return QStringLiteral("ProjectID = ") + p;
    if (table == QLatin1String("Sponsor"))
        return QStringLiteral("ID IN (SELECT SponsorID FROM %1.Project WHERE ID = %2)").arg(schema, p);
    if (table == QLatin1String("Meter") || table == QLatin1String("SiteEnergyUse"))
        return QStringLiteral("SiteID IN (SELECT id FROM temp.rawids WHERE kind = 's')");
    if (definitions.contains(table))
        return in("d");
    if (details.contains(table))
        return in(details.value(table));
    // From 2003 on, a boiler keeps its data in the detail row of its measure's ID.
    if (table == QLatin1String("BoilerMeasure"))
        return ProgramYear > 2002 ? QStringLiteral("0") : in("m");
    if (table == QLatin1String("BoilerDetail"))
        return ProgramYear > 2002 ? in("m") : in("boiler");
    // The measure's own rows and its line items.
    return in("m");
}

} // namespace

BenchProgramFolder::BenchProgramFolder()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot make a temporary folder");
    m_path = QFileInfo(m_dir.path()).canonicalFilePath();
    mkprogram::BuildProgramFolder(QStringLiteral(VORN_SOURCE_DIR "/programfolder"), m_path, true);
    sys::SetProgramFolder(m_path);
    InitGlobals();
}

BenchProgramFolder::~BenchProgramFolder()
{
    CloseDatabases();
}

void BenchProgramFolder::CloseDatabases()
{
    for (ado::ConnectionPtr* conn :
         {&Working2001Connection, &Store2001Connection, &Working2002Connection, &Store2002Connection,
          &Working2003Connection, &Store2003Connection, &WorkingConnection, &StoreConnection}) {
        if (*conn)
            (*conn)->Close();
        conn->reset();
    }
}

const QStringList& ProjectDataTables()
{
    static const QStringList tables = {
        "Project",
        "Sponsor",
        "Customer",
        "Site",
        "Meter",
        "SiteEnergyUse",
        "Measure",
        "ProjectCustomer",
        "ProjectSite",
        "ProjectMeasure",
        "MVDetail",
        "InstallReport",
        "InstallMeasure",
        "Year1Report",
        "Year1Measure",
        "MeasureDemand",
        "GeneralMeasure",
        "LightingMeasure",
        "LightingDetail",
        "LightingDetailCustom",
        "LightingControlMeasure",
        "LightingControlDetail",
        "LightingControlDetailCustom",
        "HVACMeasure",
        "HVACDetail",
        "VSDMeasure",
        "MotorDetails",
        "MotorFieldMeasurement",
        "MotorMeasure",
        "PVSDMeasure",
        "OperatingPercentages",
        "BoilerMeasure",
        "BoilerDetail",
        "InjectionMolderMeasure",
        "AirCompressorMeasure",
        "HoursPerMonth",
        "EconoCycleMeasure",
        "EconoCycleDetail",
        "DairyPumpMeasure",
        "CoolRoofMeasure",
        "CalcMeasure",
        "CalcDetail",
        "BuildingDetail",
        "StartStopTimes",
        "BuildingDef",
        "WallDef",
        "WindowDef",
        "DoorDef",
        "HVACDef",
    };
    return tables;
}

QStringList MeasuresSavingNothing(const ado::ConnectionPtr& conn, qint16 projectID)
{
    QStringList found;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT m.ID, m.MeasureTypeID FROM Measure m JOIN ProjectMeasure pm ON pm.MeasureID = m.ID "
                           "WHERE pm.ProjectID = ? AND COALESCE(m.SavedKW, 0) = 0 AND COALESCE(m.SavedKWh, 0) = 0 "
                           "AND COALESCE(m.SavedTherm, 0) = 0 ORDER BY m.ID"),
            conn, ado::adOpenForwardOnly, ado::adLockReadOnly, {projectID});
    while (!rs.Eof()) {
        found << QStringLiteral("%1 (type %2)").arg(rs.Fields(0).Value().toInt()).arg(rs.Fields(1).Value().toInt());
        rs.MoveNext();
    }
    rs.Close();
    return found;
}

double MedianMs(int runs, const std::function<void()>& prepare, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        times.push_back(TimeMs(work));
    }
    return Median(times);
}

void CompleteForRecalculation(const ado::ConnectionPtr& conn)
{
    // A rotary screw compressor of 5 hp under load/unload control, run at
    // 110 psig: the library's 100 and 125 psig rows bracket it.
    conn->Execute(QStringLiteral("UPDATE AirCompressorMeasure SET CompType = 1, CompControl = 1, MotorHP = 5, "
                                 "CompPressure = 125, OpPressure = 110, CompAirFlow = 19, MotorRPM = 1800, "
                                 "MotorEncl = 1, MotorNomEff = 87.5"));
    // A cool roof in percent (reflectance 20 -> 70, emittance 85 -> 90) over
    // a unit of COP 3 and a gas furnace: it saves electricity. (With
    // electric heat, or fractions in place of percent, the heating it adds
    // outweighs the cooling it saves, and the measure saves nothing.)
    conn->Execute(QStringLiteral("UPDATE CoolRoofMeasure SET SolarReflectanceEx = 20, SolarReflectancePr = 70, "
                                 "InfraredEmittanceEx = 85, InfraredEmittancePr = 90, AirCondEfficiencyUnits = 1, "
                                 "AirCondEfficiency = 3, HeatingSystemEfficiencySource = 2, "
                                 "HeatingSystemEfficiency = 80"));
    // Packaged DX units (system type 1) for the cooling units and the
    // economizers, which get an efficiency and a differential dry-bulb control.
    conn->Execute(QStringLiteral("UPDATE HVACDetail SET UnitType = 1"));
    conn->Execute(QStringLiteral("UPDATE EconoCycleDetail SET SysType = 1, Efficiency = 10, EconoType = 1"));
    // Both in the shipped small office: the fixture's own building, one wall
    // of which is described, draws no cooling load.
    conn->Execute(
        QStringLiteral("UPDATE BuildingDetail SET BldgType = 1 WHERE ID IN "
                       "(SELECT BuildingDetail FROM HVACMeasure UNION SELECT BuildingDetail FROM EconoCycleMeasure)"));
    // Every motor with the kW its motor page computes at 75% load.
    conn->Execute(QStringLiteral("UPDATE MotorDetails SET Load = 75, BHP = HP * 0.75, "
                                 "KW = ROUND(HP * 0.75 * 0.746 / (COALESCE(NULLIF(Efficiency, 0), 90) / 100.0), 2)"));
    // The process drives' motors run 16 hours a day, 6 days a week, all year.
    conn->Execute(QStringLiteral("UPDATE MotorDetails SET DutyCycle = 1, HoursPerDay = 16, DaysPerWeek = 6, "
                                 "WeeksPerYear = 52 WHERE ID IN (SELECT DetailID FROM PVSDMeasure)"));
    // The occupancy sensors control two-lamp 4 ft T12 fixtures in open
    // offices, on 85% of their hours. The fixture is the lamp catalogue's
    // (which the working database holds), its watts those the catalogue gives.
    ado::Recordset fixture;
    fixture.Open(QStringLiteral("SELECT LampTypeID, TubeLengthID, BallastTypeID, LampsPerFixID, WattsPerLampID, "
                                "WattsPerFixture FROM LightingTable WHERE EquipmentCode = 'T12-4F-2x40-SM'"),
                 WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly);
    if (fixture.Eof())
        throw std::runtime_error("the lamp catalogue has no two-lamp 4 ft T12 fixture");
    QVariantList values;
    for (int i = 0; i < 6; ++i)
        values << fixture.Fields(i).Value();
    fixture.Close();
    conn->Execute(QStringLiteral("UPDATE LightingControlDetail SET LampTypeID = ?, LampLengthID = ?, "
                                 "BallastTypeID = ?, LampsPerFixID = ?, WattsPerLampID = ?, WattsPerFix = ?, "
                                 "SpaceTypeID = 2"),
                  values);
    // Hydraulic injection molders replaced by all-electric ones run fewer hours.
    conn->Execute(QStringLiteral("UPDATE InjectionMolderMeasure SET QtyMachine = 2, Type = 1, ProductionRate = 500, "
                                 "OpHours = 6000, PropQtyMachine = 2, PropType = 4, PropCapacity = 2000, "
                                 "PropProductionRate = 500, PropOpHours = 5000"));
    // A dairy's vacuum pump of 10 hp run 20 hours a day, its vacuum type changed.
    conn->Execute(QStringLiteral("UPDATE DairyPumpMeasure SET OpHoursPerDayE = 20, OpHoursPerDayP = 20, "
                                 "PrimPumpSizeE = 10, PrimTypeofMotorE = 2, VacuumTypeE = 2, PrimPumpSizeP = 10, "
                                 "PrimTypeofMotorP = 2, VacuumTypeP = 3, AddPumpSizeE = 1, AddTypeofServiceP = 1, "
                                 "PrimASDInstalledP = 0"));
    // The replaced boilers: their efficiency, the new boiler's output, hours and load.
    conn->Execute(QStringLiteral("UPDATE BoilerDetail SET BoilerEfficiencyE = 78, OutputBtuP = 850000, "
                                 "NumOfBoilerP = 1, AnnualOperatingHours = 3000, AverageAnnualLoad = 60 "
                                 "WHERE Application = 1"));
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size())));
    return values[std::min(values.size(), std::max<size_t>(rank, 1)) - 1];
}

double MedianRatio(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] > 0 && b[i] > 0)
            ratios.push_back(a[i] / b[i]);
    return Median(ratios);
}

void InRoundOrder(int round, const std::function<void()>& program, const std::function<void()>& reference)
{
    if (ProgramFirst(round)) {
        program();
        reference();
    } else {
        reference();
        program();
    }
}

double TimeMs(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double PeakMemoryMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

const char* Verdict(bool met)
{
    return met ? "goal met" : "goal missed";
}

namespace {

const QStringList& Definitions()
{
    static const QStringList definitions = {"BuildingDef", "WallDef", "WindowDef", "DoorDef", "HVACDef"};
    return definitions;
}

void MakeIdTable(const ado::ConnectionPtr& conn)
{
    conn->Execute(
        QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS rawids (kind TEXT, id INTEGER, PRIMARY KEY (kind, id))"));
}

} // namespace

RowSelection SelectProjectRows(const ado::ConnectionPtr& conn, const QString& schema, qint16 projectID,
                               bool everyDefinition)
{
    MakeIdTable(conn);
    ado::Transaction gather(*conn);
    if (projectID > 0)
        for (const QString& statement : GatherProjectIDs(projectID, schema))
            conn->Execute(statement);
    RowSelection selection;
    for (const QString& table : ProjectDataTables()) {
        QString filter;
        if (projectID > 0 && !(everyDefinition && Definitions().contains(table)))
            filter = ProjectRowsFilter(table, projectID, schema);
        else if (Definitions().contains(table))
            filter = QStringLiteral("ID > 17"); // the built-in definitions are no project's
        const auto count = [&](const QString& where) {
            ado::Recordset rs;
            rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1.%2").arg(schema, table)
                        + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                    conn, ado::adOpenForwardOnly, ado::adLockReadOnly);
            const qint64 n = rs.Fields(0).Value().toLongLong();
            rs.Close();
            return n;
        };
        const qint64 all = count(QString());
        const qint64 rows = filter.isEmpty() ? all : count(filter);
        if (rows == 0)
            continue;
        selection.tables << table;
        selection.rows += rows;
        if (rows == all) {
            selection.where.insert(table, QString());
            continue;
        }
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT rowid FROM %1.%2 WHERE %3 ORDER BY rowid").arg(schema, table, filter), conn,
                ado::adOpenForwardOnly, ado::adLockReadOnly);
        QStringList rowids;
        for (; !rs.Eof(); rs.MoveNext())
            rowids << QString::number(rs.Fields(0).Value().toLongLong());
        rs.Close();
        selection.where.insert(table, QStringLiteral("rowid IN (%1)").arg(rowids.join(QLatin1Char(','))));
    }
    gather.Commit();
    return selection;
}

namespace {

QString WhereClause(const RowSelection& selection, const QString& table)
{
    const QString where = selection.where.value(table);
    return where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;
}

} // namespace

RawCopy::RawCopy(const ado::ConnectionPtr& source, qint16 projectID, const QString& emptyTarget, const QString& target,
                 const QString& synchronous, bool everyDefinition)
    : m_conn(source), m_projectID(projectID), m_everyDefinition(everyDefinition)
{
    // Each raw copy attaches its target under a name of its own.
    static int copies = 0;
    m_target = QStringLiteral("rawtarget%1").arg(++copies);
    QFile::remove(target);
    QFile::copy(emptyTarget, target);
    m_conn->Execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(m_target), {target});
    if (!synchronous.isEmpty())
        m_conn->Execute(QStringLiteral("PRAGMA %1.synchronous=%2").arg(m_target, synchronous));
}

RawCopy::~RawCopy()
{
    m_conn->Execute(QStringLiteral("DETACH DATABASE ") + m_target);
}

double RawCopy::RunMs()
{
    {
        // The target emptied as the program's clear empties the working database.
        ado::Transaction clear(*m_conn);
        for (const QString& table : ProjectDataTables())
            m_conn->Execute(QStringLiteral("DELETE FROM %1.%2").arg(m_target, table)
                            + (Definitions().contains(table) ? QStringLiteral(" WHERE ID > 17") : QString()));
        clear.Commit();
    }
    const RowSelection rows = SelectProjectRows(m_conn, QStringLiteral("main"), m_projectID, m_everyDefinition);
    QStringList inserts;
    for (const QString& table : rows.tables)
        inserts << QStringLiteral("INSERT INTO %1.%2 SELECT * FROM main.%2").arg(m_target, table)
                       + WhereClause(rows, table);
    QElapsedTimer timer;
    timer.start();
    const double cpu = CpuMs();
    m_rows = 0;
    ado::Transaction copy(*m_conn);
    for (const QString& insert : inserts)
        m_rows += m_conn->Execute(insert);
    copy.Commit();
    m_cpuMs = CpuMs() - cpu;
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

RawImport::RawImport(const ado::ConnectionPtr& store, const QString& file, qint16 projectID, int shift) : m_conn(store)
{
    // Read only, as the import page opens it: a file without a log beside it
    // is read as it stands.
    for (const char* log : {"-wal", "-journal"})
        if (QFileInfo::exists(file + QLatin1String(log)))
            throw std::runtime_error("the import file has a log beside it");
    m_uri = QString::fromUtf8(QByteArrayLiteral("file:") + QFile::encodeName(file).toPercentEncoding("/")
                              + QByteArrayLiteral("?mode=ro&immutable=1"));
    m_conn->Execute(QStringLiteral("ATTACH DATABASE ? AS rawsrc"), {m_uri});
    const RowSelection rows = SelectProjectRows(m_conn, QStringLiteral("rawsrc"), projectID);
    m_tables = rows.tables;
    for (const QString& table : m_tables) {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT name FROM pragma_table_info(?, 'rawsrc')"), m_conn, ado::adOpenForwardOnly,
                ado::adLockReadOnly, {table});
        QStringList columns;
        for (; !rs.Eof(); rs.MoveNext())
            columns << rs.Fields(0).Value().toString();
        rs.Close();
        const QString key = columns.contains(QStringLiteral("ID")) ? QStringLiteral("ID") : QStringLiteral("ProjectID");
        QStringList names;
        QStringList values;
        for (const QString& column : columns) {
            names << QLatin1Char('"') + column + QLatin1Char('"');
            values << (column == key ? QStringLiteral("%1 + %2").arg(names.last()).arg(shift) : names.last());
        }
        m_inserts.insert(table, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM rawsrc.%1")
                                        .arg(table, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")))
                                    + WhereClause(rows, table));
    }
    // The file stays attached from here on: attaching and detaching a
    // database on the store's connection every round would make SQLite
    // compile again every statement the program keeps on that connection.
}

RawImport::~RawImport()
{
    try {
        m_conn->Execute(QStringLiteral("DETACH DATABASE rawsrc"));
    } catch (const std::exception&) {
    }
}

double RawImport::RunMs()
{
    // The highest row number of each table before the copy: the rows it
    // writes are numbered above it.
    QHash<QString, qint64> before;
    for (const QString& table : m_tables) {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM main.%1").arg(table), m_conn,
                ado::adOpenForwardOnly, ado::adLockReadOnly);
        before.insert(table, rs.Fields(0).Value().toLongLong());
        rs.Close();
    }
    QElapsedTimer timer;
    timer.start();
    const double cpu = CpuMs();
    m_rows = 0;
    {
        ado::Transaction copy(*m_conn);
        for (const QString& table : m_tables)
            m_rows += m_conn->Execute(m_inserts.value(table));
        copy.Commit();
    }
    m_cpuMs = CpuMs() - cpu;
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    // The store as it was, for the program's next import: the rows this copy
    // wrote, and no other, are removed.
    ado::Transaction remove(*m_conn);
    for (const QString& table : m_tables)
        m_conn->Execute(QStringLiteral("DELETE FROM main.%1 WHERE rowid > ?").arg(table), {before.value(table)});
    remove.Commit();
    return ms;
}

qint64 ProjectRows(const ado::ConnectionPtr& conn, const QString& schema, qint16 projectID)
{
    return SelectProjectRows(conn, schema, projectID).rows;
}

qint64 ProjectRowCount(const ado::ConnectionPtr& conn, const QString& schema)
{
    return SelectProjectRows(conn, schema, 0).rows;
}
