#include "BenchProgramFolder.h"

#include "ProgramFolderBuilder.h"
#include "data/GlobalVars.h"
#include "sys/System.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <sys/resource.h>

namespace {

// The IDs of one project's rows, gathered kind by kind into the temporary
// table rawids of the store's connection, each kind from those before it:
// its measures (m), sites (s), customers (c), buildings (b), their schedules
// (t) and custom definitions (d), and the detail rows of its measures.
QStringList GatherProjectIDs(qint16 projectID)
{
    const QString p = QString::number(projectID);
    const auto kind = [](const char* k) {
        return QStringLiteral("(SELECT id FROM temp.rawids WHERE kind = '%1')").arg(QLatin1String(k));
    };
    const auto from = [&](const char* k, const QStringList& sources) {
        QStringList parts;
        for (const QString& source : sources) {
            // "column table": the column may be an expression with blanks.
            const qsizetype blank = source.lastIndexOf(QLatin1Char(' '));
            parts << QStringLiteral("SELECT '%1', %2 FROM main.%3 WHERE ID IN %4")
                         .arg(QLatin1String(k), source.left(blank), source.mid(blank + 1), kind("m"));
        }
        return QStringLiteral("INSERT OR IGNORE INTO temp.rawids ") + parts.join(QStringLiteral(" UNION "));
    };
    QStringList gather = {
        QStringLiteral("DELETE FROM temp.rawids"),
        QStringLiteral(
            "INSERT OR IGNORE INTO temp.rawids SELECT 'm', MeasureID FROM main.ProjectMeasure WHERE ProjectID = ")
            + p,
        QStringLiteral("INSERT OR IGNORE INTO temp.rawids SELECT 's', SiteID FROM main.ProjectSite WHERE ProjectID = ")
            + p,
        QStringLiteral(
            "INSERT OR IGNORE INTO temp.rawids SELECT 'c', CustomerID FROM main.ProjectCustomer WHERE ProjectID = ")
            + p,
        from("b", {"BuildingDetail HVACMeasure", "BuildingDetail VSDMeasure", "BuildingDetail BoilerMeasure",
                   "BuildingDetail EconoCycleMeasure"}),
        QStringLiteral(
            "INSERT OR IGNORE INTO temp.rawids SELECT 't', StartStopTimes FROM main.BuildingDetail WHERE ID IN ")
            + kind("b"),
        QStringLiteral("INSERT OR IGNORE INTO temp.rawids SELECT 'd', BldgType FROM main.BuildingDetail WHERE BldgType "
                       "> 17 AND ID IN ")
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

// The rows of one project in `table` of the store, by the IDs gathered.
QString ProjectRowsFilter(const QString& table, qint16 projectID)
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
        return QStringLiteral("ID IN (SELECT SponsorID FROM main.Project WHERE ID = %1)").arg(p);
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

const QStringList& ProjectTables()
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

double TimeMs(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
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

RawCopy::RawCopy(const QString& from, const QString& emptyTarget, const QString& target, const QString& synchronous)
    : m_conn(ado::NewConnection()), m_source(QStringLiteral("src")), m_target(QStringLiteral("main"))
{
    // A source of its own: an attached file is held as long as the target is.
    const QString source = target + QStringLiteral("-source");
    QFile::remove(target);
    QFile::remove(source);
    QFile::copy(emptyTarget, target);
    QFile::copy(from, source);
    m_conn->Open(QStringLiteral("Data Source=") + target);
    if (!synchronous.isEmpty())
        m_conn->Execute(QStringLiteral("PRAGMA synchronous=") + synchronous);
    m_conn->Execute(QStringLiteral("ATTACH DATABASE ? AS src"), {source});
}

RawCopy::RawCopy(const ado::ConnectionPtr& store, qint16 projectID, const QString& emptyTarget, const QString& target,
                 const QString& synchronous)
    : m_conn(store), m_source(QStringLiteral("main")), m_projectID(projectID)
{
    // Each raw copy attaches its target under a name of its own.
    static int copies = 0;
    m_target = QStringLiteral("rawtarget%1").arg(++copies);
    QFile::remove(target);
    QFile::copy(emptyTarget, target);
    m_conn->Execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(m_target), {target});
    m_conn->Execute(
        QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS rawids (kind TEXT, id INTEGER, PRIMARY KEY (kind, id))"));
    if (!synchronous.isEmpty())
        m_conn->Execute(QStringLiteral("PRAGMA %1.synchronous=%2").arg(m_target, synchronous));
}

RawCopy::~RawCopy()
{
    if (m_projectID > 0) {
        m_conn->Execute(QStringLiteral("DETACH DATABASE ") + m_target);
        return;
    }
    m_conn->Execute(QStringLiteral("DETACH DATABASE src"));
    m_conn->Close();
}

double RawCopy::RunMs()
{
    static const QStringList definitions = {"BuildingDef", "WallDef", "WindowDef", "DoorDef", "HVACDef"};
    {
        // The target emptied as the program's clear empties the working database.
        ado::Transaction clear(*m_conn);
        for (const QString& table : ProjectTables())
            m_conn->Execute(QStringLiteral("DELETE FROM %1.%2").arg(m_target, table)
                            + (definitions.contains(table) ? QStringLiteral(" WHERE ID > 17") : QString()));
        clear.Commit();
    }
    QElapsedTimer timer;
    timer.start();
    ado::Transaction copy(*m_conn);
    if (m_projectID > 0)
        for (const QString& statement : GatherProjectIDs(m_projectID))
            m_conn->Execute(statement);
    for (const QString& table : ProjectTables()) {
        QString where;
        if (m_projectID > 0)
            where = QStringLiteral(" WHERE ") + ProjectRowsFilter(table, m_projectID);
        else if (definitions.contains(table))
            where = QStringLiteral(" WHERE ID > 17");
        m_conn->Execute(QStringLiteral("INSERT INTO %1.%3 SELECT * FROM %2.%3").arg(m_target, m_source, table) + where);
    }
    copy.Commit();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

qint64 RawCopy::RowsCopied()
{
    return ProjectRowCount(m_conn, m_target);
}

qint64 ProjectRowCount(const ado::ConnectionPtr& conn, const QString& schema)
{
    static const QStringList definitions = {"BuildingDef", "WallDef", "WindowDef", "DoorDef", "HVACDef"};
    qint64 rows = 0;
    for (const QString& table : ProjectTables()) {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT COUNT(*) FROM %1.%2").arg(schema, table)
                    + (definitions.contains(table) ? QStringLiteral(" WHERE ID > 17") : QString()),
                conn, ado::adOpenForwardOnly, ado::adLockReadOnly);
        rows += rs.Fields(0).Value().toLongLong();
        rs.Close();
    }
    return rows;
}
