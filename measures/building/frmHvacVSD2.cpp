#include "measures/building/frmHvacVSD2.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/Utils.h"

#include "ui_frmHvacVSD2.h"

frmHvacVSD2::frmHvacVSD2()
    : BuildingResultsSheet(QStringLiteral("frmHvacVSD2")), m_ui(std::make_unique<Ui::frmHvacVSD2>())
{
    m_ui->setupUi(this);
    SetUpSheet();
}

frmHvacVSD2::~frmHvacVSD2() = default;

QString frmHvacVSD2::Title() const
{
    return QStringLiteral("HVAC VSD Supply Fan");
}

QString frmHvacVSD2::SheetText(qint16 sheetCount) const
{
    return QStringLiteral("Sheet 4 of ") + QString::number(sheetCount);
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
                ado::adOpenForwardOnly, ado::adLockReadOnly, {m_iMeasID});
        if (!rs.Eof()) {
            motorDetail = SafeCInt(rs["MotorDetail"].Value());
            m_numMotors = SafeCInt(rs["NumMotors"].Value());
        }
        rs.Close();
    }
    LoadBuildingRunInputs(m_iMeasID, QStringLiteral("VSDMeasure"), m_inputs);

    if (motorDetail > 0) {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT Efficiency, KW FROM MotorDetails WHERE ID=?"), WorkingConnection,
                ado::adOpenForwardOnly, ado::adLockReadOnly, {motorDetail});
        double efficiency = 0;
        double fanKw = 0;
        if (!rs.Eof()) {
            efficiency = SafeCDbl(rs["Efficiency"].Value());
            m_motorKW = SafeCDbl(rs["KW"].Value());
            fanKw = m_numMotors * m_motorKW;
        }
        rs.Close();
        m_baseline.dFanEff = m_proposed.dFanEff = efficiency;
        m_baseline.dFanKw = m_proposed.dFanKw = fanKw;
        m_baseline.iFanControl = CONSTANT;
        m_proposed.iFanControl = VSD;
    }
    LoadBuildingSchedule(m_inputs, m_baseline, m_proposed);
}

EngineRunError frmHvacVSD2::RunEngine(CALC_RESULTS& savings, QStringList& missing)
{
    LoadVsdModels();
    missing = MissingBuildingInputs(m_inputs, m_baseline.dOnTime, m_baseline.dOffTime);
    if (m_numMotors < 1)
        missing << QStringLiteral("the number of fan motors");
    if (!(m_motorKW > 0))
        missing << QStringLiteral("the fan motor's kW (its nameplate and field measurements on the motor page)");
    if (!missing.isEmpty())
        return EngineRunError::None;
    EngineRunError why = EngineRunError::None;
    RunVsdEngine(m_inputs, m_baseline, m_proposed, savings, &why);
    return why;
}

void frmHvacVSD2::ShowSavings(const CALC_RESULTS& s)
{
    const QString kw = kShowOneDecimal;
    const QString kwh = kShowWhole;
    m_ui->lblBaseKW->setText(Format(s.dBaselineKW, kw));
    m_ui->lblBaseKWh->setText(Format(s.dBaselineKWH, kwh));
    m_ui->lblPropKW->setText(Format(s.dProposedKW, kw));
    m_ui->lblPropKWh->setText(Format(s.dProposedKWH, kwh));
    // Shown savings never go below zero; the stored ones do.
    m_ui->lblSaveKW->setText(Format(s.dBaselineKW > s.dProposedKW ? s.dBaselineKW - s.dProposedKW : 0.0, kw));
    m_ui->lblSaveKWh->setText(Format(s.dBaselineKWH > s.dProposedKWH ? s.dBaselineKWH - s.dProposedKWH : 0.0, kwh));
    m_ui->lblIncentive->setText(s.dBaselineKWH > s.dProposedKWH
                                    ? Format((s.dBaselineKWH - s.dProposedKWH) * m_rate, kShowDollars)
                                    : QStringLiteral("$0.00"));
    m_ui->lblHours->setText(Format(s.dProposedHourMod, kwh));
}
