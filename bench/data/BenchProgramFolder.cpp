#include "BenchProgramFolder.h"

#include "ProgramFolderBuilder.h"
#include "data/GlobalVars.h"
#include "sys/System.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>
#include <vector>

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
    for (ado::ConnectionPtr* conn : {&Working2001Connection, &Store2001Connection, &Working2002Connection,
                                     &Store2002Connection, &Working2003Connection, &Store2003Connection,
                                     &WorkingConnection, &StoreConnection}) {
        if (*conn)
            (*conn)->Close();
        conn->reset();
    }
}

const QStringList& ProjectTables()
{
    static const QStringList tables = {
        "Project", "Sponsor", "Customer", "Site", "Meter", "SiteEnergyUse", "Measure", "ProjectCustomer",
        "ProjectSite", "ProjectMeasure", "MVDetail", "InstallReport", "InstallMeasure", "Year1Report",
        "Year1Measure", "MeasureDemand", "GeneralMeasure", "LightingMeasure", "LightingDetail",
        "LightingDetailCustom", "LightingControlMeasure", "LightingControlDetail", "LightingControlDetailCustom",
        "HVACMeasure", "HVACDetail", "VSDMeasure", "MotorDetails", "MotorFieldMeasurement", "MotorMeasure",
        "PVSDMeasure", "OperatingPercentages", "BoilerMeasure", "BoilerDetail", "InjectionMolderMeasure",
        "AirCompressorMeasure", "HoursPerMonth", "EconoCycleMeasure", "EconoCycleDetail", "DairyPumpMeasure",
        "CoolRoofMeasure", "CalcMeasure", "CalcDetail", "BuildingDetail", "StartStopTimes", "BuildingDef",
        "WallDef", "WindowDef", "DoorDef", "HVACDef",
    };
    return tables;
}

double MedianMs(int runs, const std::function<void()>& prepare, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double RawCopyMs(const QString& from, const QString& emptyTarget, const QString& scratchFolder)
{
    const QString target = scratchFolder + QStringLiteral("/raw-target.db");
    QFile::remove(target);
    QFile::copy(emptyTarget, target);
    auto conn = ado::NewConnection();
    conn->Open(QStringLiteral("Data Source=") + target);
    const QStringList definitions = {"BuildingDef", "WallDef", "WindowDef", "DoorDef", "HVACDef"};
    QElapsedTimer timer;
    timer.start();
    conn->Execute(QStringLiteral("ATTACH DATABASE ? AS src"), {from});
    conn->ExecuteScript(QStringLiteral("BEGIN"));
    for (const QString& table : ProjectTables()) {
        QString sql = QStringLiteral("INSERT INTO main.%1 SELECT * FROM src.%1").arg(table);
        if (definitions.contains(table))
            sql += QStringLiteral(" WHERE ID > 17");
        conn->Execute(sql);
    }
    conn->ExecuteScript(QStringLiteral("COMMIT"));
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    conn->Execute(QStringLiteral("DETACH DATABASE src"));
    conn->Close();
    return ms;
}
