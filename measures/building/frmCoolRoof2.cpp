#include "measures/building/frmCoolRoof2.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "incentives/IncentiveFuncs.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ui_frmCoolRoof2.h"

#include <QPointer>
#include <QPushButton>

namespace {

// A rate lookup; 0 when it cannot be read.
template <class Lookup>
double RateOrZero(Lookup lookup)
{
    try {
        return lookup();
    } catch (const ado::DbError&) {
        return 0;
    }
}

} // namespace

frmCoolRoof2::frmCoolRoof2() : Page(QStringLiteral("frmCoolRoof2")), m_ui(std::make_unique<Ui::frmCoolRoof2>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();
    SetDefaultButton(m_cmdOK);
    SetCancelButton(m_cmdCancel);
    m_cmdPreviousPage->setEnabled(false);
    m_cmdNextPage->setEnabled(false);
}

frmCoolRoof2::~frmCoolRoof2() = default;

void frmCoolRoof2::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    m_interactive = true;
    RecalcSavings(iProjID, iSponID, iSiteID, iMeasID, false);
    m_interactive = false;
    ShowForm(this);
    repaint();
    m_cmdOK->setFocus();
    if (EntryMethod == 1 && m_computed) {
        QPointer<frmCoolRoof2> self(this);
        MsgBox(QStringLiteral("Your total estimated savings and incentive are:") + QStringLiteral("\n\t")
                   + m_ui->lblIncentive->text() + QStringLiteral("\n\n") + QStringLiteral("Press OK to continue."),
               vbInformation | vbOKOnly, kAppTitle);
        if (self && !IsUnloading())
            OnOK();
    }
}

void frmCoolRoof2::RecalcSavings(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, bool bUnload)
{
    m_projID = iProjID;
    m_sponID = iSponID;
    m_siteID = iSiteID;
    m_measID = iMeasID;
    SetFormHeader(this, QStringLiteral("Cool Roof"), QStringLiteral("Sheet 2 of 2"));
    LoadCoolRoofRecord();
    QString reason;
    if (ShowCoolRoofResults(reason)) {
        // Run unseen, a failed write passes to the recalculation, which reports the measure.
        if (m_interactive)
            SaveCoolRoofSavings();
        else
            StoreCoolRoofSavings();
    } else {
        ClearResultLabels();
        if (m_interactive)
            MsgBox(QStringLiteral("The savings of this measure cannot be calculated: ") + reason
                       + QStringLiteral("\n\nThe stored savings and incentive of the measure are unchanged."),
                   vbExclamation | vbOKOnly, kAppTitle);
        else
            NoteSavingsNotComputed(iMeasID, reason);
    }
    DataChanged = true;
    if (bUnload)
        UnloadForm(this);
}

void frmCoolRoof2::LoadCoolRoofRecord()
{
    // Each computation reads this measure's row alone.
    m_inputs = CoolRoofInputs{};
    try {
        LoadCoolRoofInputs(m_measID, m_inputs);
    } catch (const ado::DbError&) {
        m_inputs = CoolRoofInputs{};
    }
}

bool frmCoolRoof2::ShowCoolRoofResults(QString& reason)
{
    m_computed = false;
    CALC_RESULTS results{};
    switch (CalcCoolRoofSavings(m_inputs, results)) {
    case CoolRoofOutcome::Computed: break;
    case CoolRoofOutcome::UnusableInputs:
        reason = QStringLiteral("please enter ") + CoolRoofMissingInputs(m_inputs)
                 + QStringLiteral(" on the cool roof input sheet.");
        return false;
    case CoolRoofOutcome::NoClimate:
        reason = QStringLiteral("the chosen city has no climate data for the cool roof model.  "
                                "Please select a city on the cool roof input sheet.");
        return false;
    }

    QString utility;
    try {
        utility = GetNameByID(GetProjectUtilityID(m_projID), QStringLiteral("Utility"));
    } catch (const ado::DbError&) {
        utility.clear();
    }
    m_kwhRate = RateOrZero([this] { return GetMeasureIncentiveRate(m_measID); });
    m_thermRate = RateOrZero([] { return GetMeasureTypeIncentiveRate(4); });

    const double baseKWh = results.dBaselineKWH;
    const double propKWh = results.dProposedKWH;
    // Halvor supplies no gas: its customers' therms count for nothing.
    const bool noTherms = utility == QLatin1String("Halvor");
    const double baseTherms = noTherms ? 0.0 : results.dBaselineTherms;
    const double propTherms = noTherms ? 0.0 : results.dProposedTherms;
    const double savedKWh = baseKWh - propKWh > 0 ? baseKWh - propKWh : 0.0;
    const double savedTherms = baseTherms - propTherms > 0 ? baseTherms - propTherms : 0.0;
    const double kwhIncentive = savedKWh * m_kwhRate;
    const double thermIncentive = savedTherms * m_thermRate;

    const QString whole = QStringLiteral("#,###,##0");
    const QString dollars = QStringLiteral("$#,###,##0.00");
    const QString rate = QStringLiteral("#,##0.00#");
    m_ui->lblBaseKWH->setText(Format(baseKWh, whole));
    m_ui->lblPropKWH->setText(Format(propKWh, whole));
    m_ui->lblSaveKWH->setText(Format(savedKWh, whole));
    m_ui->lblBaseTherm->setText(Format(baseTherms, whole));
    m_ui->lblPropTherm->setText(Format(propTherms, whole));
    m_ui->lblSaveTherm->setText(Format(savedTherms, whole));
    m_ui->lblIncentiveDesc->setText(QStringLiteral("Incentive (@ $") + Format(m_kwhRate, rate)
                                    + QStringLiteral(" KWh and @ $") + Format(m_thermRate, rate)
                                    + QStringLiteral(" Therm)"));
    m_ui->lblIncentiveKWH->setText(Format(kwhIncentive, dollars));
    m_ui->lblIncentiveTherm->setText(Format(thermIncentive, dollars));
    m_ui->lblIncentive->setText(Format(kwhIncentive + thermIncentive, dollars));

    // The measure keeps the figures the sheet shows, so that its row, every
    // report and every total carry the one saving that earns its incentive.
    m_results = results;
    m_results.dBaselineTherms = baseTherms;
    m_results.dProposedTherms = propTherms;
    m_savedKWh = savedKWh;
    m_savedTherms = savedTherms;
    m_totalIncentive = kwhIncentive + thermIncentive;
    m_computed = true;
    return true;
}

void frmCoolRoof2::StoreCoolRoofSavings()
{
    if (m_computed)
        SaveMeasureSavings(m_measID, m_results, m_savedKWh, m_savedTherms, m_totalIncentive);
}

void frmCoolRoof2::SaveCoolRoofSavings()
{
    try {
        StoreCoolRoofSavings();
    } catch (const ado::DbError& e) {
        MsgBox(QStringLiteral("The savings of this measure could not be saved:\n") + e.Message(), vbCritical | vbOKOnly,
               kAppTitle);
    }
}

void frmCoolRoof2::ClearResultLabels()
{
    for (QLabel* label : {m_ui->lblBaseKWH, m_ui->lblPropKWH, m_ui->lblSaveKWH, m_ui->lblBaseTherm, m_ui->lblPropTherm,
                          m_ui->lblSaveTherm, m_ui->lblIncentiveKWH, m_ui->lblIncentiveTherm, m_ui->lblIncentive})
        label->clear();
}

void frmCoolRoof2::OnOK()
{
    if (!CheckRequiredFields(this))
        return;
    SaveCoolRoofSavings();
    SaveFormCenter(this, false);
    FinishMeasureEntry(this, m_measID);
}

void frmCoolRoof2::OnCancel()
{
    SaveFormCenter(this, false);
    GoBack(this);
}

void frmCoolRoof2::OnSave()
{
    SaveCoolRoofSavings();
    if (SaveProjectOrReport())
        LoadCoolRoofRecord();
}

void frmCoolRoof2::OnMainPage()
{
    SaveCoolRoofSavings();
    SaveFormCenter(this, false);
    GoMainPage(this);
}
