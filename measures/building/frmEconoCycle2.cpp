#include "measures/building/frmEconoCycle2.h"

#include "measures/building/EconoCycle.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "incentives/IncentiveFuncs.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ui_frmEconoCycle2.h"

#include <QPointer>
#include <QPushButton>

namespace {

// The measure's rate; 0 when it cannot be read.
double MeasureRate(qint16 measureID)
{
    try {
        return GetMeasureIncentiveRate(measureID);
    } catch (const ado::DbError&) {
        return 0;
    }
}

} // namespace

frmEconoCycle2::frmEconoCycle2() : Page(QStringLiteral("frmEconoCycle2")), m_ui(std::make_unique<Ui::frmEconoCycle2>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();
    SetDefaultButton(m_cmdOK);
    SetCancelButton(m_cmdCancel);
}

frmEconoCycle2::~frmEconoCycle2() = default;

void frmEconoCycle2::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    m_rate = MeasureRate(iMeasID);
    m_ui->lblIncentiveDesc->setText(QStringLiteral("Incentive  (@ $")
                                    + Format(m_rate, QStringLiteral("###,###,##0.00#")) + QStringLiteral(" kWh/yr)"));
    m_interactive = true;
    RecalcSavings(iProjID, iSponID, iSiteID, iMeasID, false);
    m_interactive = false;
    ShowForm(this);
    repaint();
    m_cmdOK->setFocus();
    if (EntryMethod == 1 && m_computed) {
        QPointer<frmEconoCycle2> self(this);
        MsgBox(QStringLiteral("Your total estimated savings and incentive are:") + QStringLiteral("\n\t")
                   + m_ui->lblSaveKWh->text() + QStringLiteral(" kWh/year") + QStringLiteral("\n\t")
                   + m_ui->lblIncentive->text() + QStringLiteral("\n\n") + QStringLiteral("Press OK to continue."),
               vbInformation | vbOKOnly, kAppTitle);
        if (self && !IsUnloading())
            OnOK();
    }
}

void frmEconoCycle2::RecalcSavings(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, bool bUnload)
{
    m_projID = iProjID;
    m_sponID = iSponID;
    m_siteID = iSiteID;
    m_measID = iMeasID;
    m_computed = false;
    try {
        SetFormHeader(this, GetMeasureTypeName(9),
                      QStringLiteral("Sheet 3 of ")
                          + QString::number(SheetCountForMeasureType(GetMeasureTypeID(iMeasID))));
    } catch (const ado::DbError&) {
    }
    m_rate = MeasureRate(iMeasID);

    QString reason;
    EngineRunError why = EngineRunError::None;
    if (!LoadEconoModels(reason)) {
        // Nothing to run: the stored savings stay as they are.
    } else if (!RunEconoEngine(why)) {
        reason = EngineRunErrorText(why);
    } else {
        // Run unseen, a failed write passes to the recalculation, which reports the measure.
        if (m_interactive)
            SaveEconoSavings();
        else
            StoreEconoSavings();
    }
    if (!m_computed) {
        ClearResultLabels();
        if (m_interactive && why != EngineRunError::None)
            ReportEngineRunError(why, true);
        else
            ReportSavingsNotComputed(iMeasID, reason, m_interactive);
    }
    if (bUnload)
        UnloadForm(this);
}

bool frmEconoCycle2::LoadEconoModels(QString& reason)
{
    // Every run starts from this measure's rows alone.
    m_inputs = BuildingRunInputs{};
    m_baseline = HVAC_MODEL{};
    m_proposed = HVAC_MODEL{};
    m_modulating = false;
    m_econoType = 0;
    try {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM EconoCycleMeasure WHERE ID = ?"), WorkingConnection,
                ado::adOpenForwardOnly, ado::adLockReadOnly, {QVariant(static_cast<int>(m_measID))});
        if (rs.Eof()) {
            reason = QStringLiteral("the measure has no economizer data.");
            return false;
        }
        const qint16 detailID = SafeCInt(rs.Value(QStringLiteral("EconoCycleDetail")));
        rs.Close();

        if (!LoadBuildingRunInputs(m_measID, QStringLiteral("EconoCycleMeasure"), m_inputs)) {
            reason = QStringLiteral("the measure has no building description.");
            return false;
        }

        if (detailID < 1
            || LookupInt(QStringLiteral("ID"), QStringLiteral("EconoCycleDetail"),
                         QStringLiteral("ID=%1").arg(detailID), -1)
                   == -1) {
            reason = QStringLiteral("the economizer's equipment data are missing.");
            return false;
        }
        EconoCycleDetailRec rec;
        LoadEconoCycleDetail(detailID, rec);
        // The whole capacity of the retrofitted units; the number of units does not count.
        m_baseline.dHVACCap = m_proposed.dHVACCap = rec.RatedCap;
        const double standard = GetStandardEff(rec.SysType);
        const double entered = EfficiencyToCOP(rec.Efficiency, rec.effType);
        // Equipment below the standard is rated at the standard.
        m_baseline.dHVACEff = m_proposed.dHVACEff = entered >= standard ? entered : standard;
        m_modulating = rec.Modulating == 1;
        m_econoType = rec.EconoType;
        // Inputs the run cannot do without: 0 tons, no efficiency or no
        // economizer type would give 0 kWh on both sides, not a result.
        QStringList missing;
        if (!(rec.RatedCap > 0))
            missing << QStringLiteral("the cooling capacity (total tons)");
        if (!(m_baseline.dHVACEff > 0))
            missing << QStringLiteral("the efficiency of the cooling units");
        if (rec.EconoType != 1 && rec.EconoType != 2)
            missing << QStringLiteral("the economizer type");
        m_ui->lblModOnOff->setText(m_modulating ? QStringLiteral("Modulated Operation")
                                                : QStringLiteral("Full-Load Operation"));
        const qint16 type = LookupInt(QStringLiteral("TypeID"), QStringLiteral("CoolSystemType"),
                                      QStringLiteral("ID=%1").arg(rec.SysType), 0);
        m_baseline.iHVACType = m_proposed.iHVACType = static_cast<HVAC_TYPE>(type);
        LoadBuildingSchedule(m_inputs, m_baseline, m_proposed);
        missing = MissingBuildingInputs(m_inputs, m_baseline.dOnTime, m_baseline.dOffTime) + missing;
        if (!missing.isEmpty()) {
            reason = MissingInputsReason(missing);
            return false;
        }
        return true;
    } catch (const ado::DbError& e) {
        reason = DataNotReadReason(e.Message());
        return false;
    }
}

bool frmEconoCycle2::RunEconoEngine(EngineRunError& why)
{
    m_rate = MeasureRate(m_measID);
    CALC_RESULTS savings = m_savings;
    if (!::RunEconoEngine(m_inputs, m_baseline, m_proposed, m_econoType, savings, &why))
        return false;
    m_savings = savings;
    m_computed = true;

    const double base = m_savings.dBaselineKWH;
    const double prop = m_savings.dProposedKWH;
    const QString whole = kShowWhole;
    m_ui->lblBaseKWh->setText(Format(base, whole));
    m_ui->lblPropKWh->setText(Format(prop, whole));
    m_ui->lblSaveKWh->setText(Format(base - prop, whole));
    m_ui->lblHours->setText(Format(m_modulating ? m_savings.dProposedHourMod : m_savings.dProposedHourFL, whole));
    m_ui->lblIncentive->setText(base > prop ? Format((base - prop) * m_rate, kShowDollars) : QStringLiteral("$0.00"));
    return true;
}

void frmEconoCycle2::StoreEconoSavings()
{
    if (!m_computed)
        return;
    // No lower limit: savings below zero store a negative incentive.
    const double incentive = (m_savings.dBaselineKWH - m_savings.dProposedKWH) * m_rate;
    SaveMeasureSavings(m_measID, m_savings, incentive);
}

void frmEconoCycle2::SaveEconoSavings()
{
    try {
        StoreEconoSavings();
    } catch (const ado::DbError& e) {
        MsgBox(QStringLiteral("The savings of this measure could not be saved:\n") + e.Message(), vbCritical | vbOKOnly,
               kAppTitle);
    }
}

void frmEconoCycle2::ClearResultLabels()
{
    for (QLabel* label : {m_ui->lblBaseKWh, m_ui->lblPropKWh, m_ui->lblSaveKWh, m_ui->lblHours, m_ui->lblIncentive})
        label->clear();
}

void frmEconoCycle2::OnOK()
{
    if (!CheckRequiredFields(this))
        return;
    SaveEconoSavings();
    SaveFormCenter(this, false);
    FinishMeasureEntry(this, m_measID);
}

void frmEconoCycle2::OnCancel()
{
    SaveFormCenter(this, false);
    GoBack(this);
}

void frmEconoCycle2::OnSave()
{
    SaveEconoSavings();
    SaveProjectOrReport();
}

void frmEconoCycle2::OnMainPage()
{
    SaveEconoSavings();
    SaveFormCenter(this, false);
    GoMainPage(this);
}
