/*
 * Works out the fan drive's savings from two equipment records with the same efficiency, fan kW
 * and week, which differ in fan control alone. ComputeSavings reloads everything from the database
 * on each call, then collects the missing inputs, and hands the records to RunVsdEngine only when
 * that list is empty.
 */
#include "measures/building/frmHvacVSD2.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "shell/Utils.h"

#include "ui_frmHvacVSD2.h"

frmHvacVSD2::frmHvacVSD2()
    : BuildingResultsSheet(QStringLiteral("frmHvacVSD2"), 4), m_ui(std::make_unique<Ui::frmHvacVSD2>())
{
    m_ui->setupUi(this);
    SetUpSheet();
}

frmHvacVSD2::~frmHvacVSD2() = default;

QString frmHvacVSD2::Title() const
{
    return QStringLiteral("HVAC VSD Supply Fan");
}

void frmHvacVSD2::LoadVsdModels()
{
    qint16 motorDetail = 0;
    // Every run starts from this measure's rows alone.
    m_inputs = BuildingRunInputs{};
    m_numMotors = 0;
    m_motorKW = 0;
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT MotorDetail, NumMotors FROM VSDMeasure WHERE ID=?"), WorkingConnection,
                ado::adOpenForwardOnly, ado::adLockReadOnly, {m_measure.measID});
        if (!rs.Eof()) {
            motorDetail = SafeCInt(rs["MotorDetail"].Value());
            m_numMotors = SafeCInt(rs["NumMotors"].Value());
        }
        rs.Close();
    }
    LoadBuildingRunInputs(m_measure.measID, QStringLiteral("VSDMeasure"), m_inputs);

    // Without a motor detail the equipment fields below are not set, but m_motorKW stays 0, so
    // ComputeSavings stops before the engine could use them.
    if (motorDetail > 0) {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT Efficiency, KW FROM MotorDetails WHERE ID=?"), WorkingConnection,
                ado::adOpenForwardOnly, ado::adLockReadOnly, {motorDetail});
        double efficiency = 0;
        double fanKw = 0;
        if (!rs.Eof()) {
            efficiency = SafeCDbl(rs["Efficiency"].Value());
            m_motorKW = SafeCDbl(rs["KW"].Value());
            // The engine gets the kW of all fans together: 3 motors at 7.5 kW give 22.5.
            fanKw = m_numMotors * m_motorKW;
        }
        rs.Close();
        m_baseline.dFanEff = m_proposed.dFanEff = efficiency;
        m_baseline.dFanKw = m_proposed.dFanKw = fanKw;
        m_baseline.iFanControl = CONSTANT;
        m_proposed.iFanControl = VSD;
    }
    // Has to follow LoadBuildingRunInputs, which supplies the schedule ID that this call reads the
    // week by.
    LoadBuildingSchedule(m_inputs, m_baseline, m_proposed);
}

EngineRunError frmHvacVSD2::ComputeSavings(CALC_RESULTS& savings, QString& reason)
{
    LoadVsdModels();
    QStringList missing = MissingBuildingInputs(m_inputs, m_baseline.dOnTime, m_baseline.dOffTime);
    if (m_numMotors < 1)
        missing << QStringLiteral("the number of fan motors");
    // Written as "not above 0" so that a value that is not a number counts as missing too.
    if (!(m_motorKW > 0))
        missing << QStringLiteral("the fan motor's kW (its nameplate and field measurements on the motor page)");
    if (!missing.isEmpty()) {
        reason = MissingInputsReason(missing);
        // None does not mean that figures exist here: the engine was not run, and the filled
        // reason alone says why.
        return EngineRunError::None;
    }
    EngineRunError why = EngineRunError::None;
    RunVsdEngine(m_inputs, m_baseline, m_proposed, savings, &why);
    return why;
}

void frmHvacVSD2::ShowSavings(const CALC_RESULTS& s)
{
    ShowEngineSavings(s, s.dProposedHourMod);
}
