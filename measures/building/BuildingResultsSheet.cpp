#include "measures/building/BuildingResultsSheet.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "incentives/IncentiveFuncs.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

BuildingResultsSheet::BuildingResultsSheet(const QString& formName) : Page(formName) {}

void BuildingResultsSheet::SetUpSheet()
{
    BuildStandardFrame();
    SetDefaultButton(m_cmdOK);
    if (QPushButton* compare = CompareButton()) {
        compare->setText(QStringLiteral("Compare to ") + GetCalcMethodName(1));
        connect(compare, &QPushButton::clicked, this, [this] { OnCompare(); });
    }
}

QLabel* BuildingResultsSheet::Label(const char* name) const
{
    return findChild<QLabel*>(QLatin1String(name));
}

QPushButton* BuildingResultsSheet::CompareButton() const
{
    return findChild<QPushButton*>(QStringLiteral("cmdDoComparison"));
}

void BuildingResultsSheet::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    if (QPushButton* compare = CompareButton())
        compare->setVisible(ProgramYear == 2001);
    m_rate = GetMeasureIncentiveRate(iMeasID);
    Label("lblIncentiveDesc")
        ->setText(QStringLiteral("Incentive  (@ $") + Format(m_rate, QStringLiteral("###,###,##0.00#"))
                  + QStringLiteral(" kWh/yr)"));
    m_shown = true;
    RecalcSavings(iProjID, iSponID, iSiteID, iMeasID, false);
    ShowForm(this);
    repaint();
    m_cmdOK->setFocus();
    // Guided entry sums up and goes on; after a failed run the page stays
    // open with the reason shown, so that the user can go back and mend it.
    if (EntryMethod == 1 && m_computed) {
        QPointer<BuildingResultsSheet> self(this);
        MsgBox(QStringLiteral("Your total estimated savings and incentive are:") + QStringLiteral("\r\n\t")
                   + Label("lblSaveKW")->text() + QStringLiteral(" kW") + QStringLiteral("\r\n\t")
                   + Label("lblSaveKWh")->text() + QStringLiteral(" kWh/year") + QStringLiteral("\r\n\t")
                   + Label("lblIncentive")->text() + QStringLiteral("\r\n\r\n")
                   + QStringLiteral("Press OK to continue."),
               vbInformation | vbOKOnly, kAppTitle);
        if (self && !IsUnloading())
            OnOK();
    }
}

void BuildingResultsSheet::RecalcSavings(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, bool bUnload)
{
    m_iProjID = iProjID;
    m_iSponID = iSponID;
    m_iSiteID = iSiteID;
    m_iMeasID = iMeasID;
    qint16 sheets = 0;
    try {
        sheets = SheetCountForMeasureType(GetMeasureTypeID(iMeasID));
        m_rate = GetMeasureIncentiveRate(iMeasID);
    } catch (const ado::DbError&) {
        sheets = SheetCountForMeasureType(-1);
    }
    SetFormHeader(this, Title(), SheetText(sheets));

    CALC_RESULTS savings = m_savings;
    EngineRunError error = EngineRunError::EngineFailed;
    QStringList missing;
    try {
        error = RunEngine(savings, missing);
    } catch (const ado::DbError&) {
        error = EngineRunError::EngineFailed;
    }
    m_lastError = error;
    m_lastMissing = missing;
    if (missing.isEmpty() && error == EngineRunError::None) {
        m_savings = savings;
        m_computed = true;
        m_computedFor = iMeasID;
        ShowSavings(m_savings);
        SaveSavings();
    } else {
        // A record of an earlier run is no result for the inputs now stored.
        m_computed = false;
        ReportNotComputed(m_shown);
    }
    if (bUnload)
        UnloadForm(this);
}

void BuildingResultsSheet::ReportNotComputed(bool shown)
{
    if (!m_lastMissing.isEmpty()) {
        ReportSavingsNotComputed(m_iMeasID, MissingInputsReason(m_lastMissing), shown);
        return;
    }
    const EngineRunError why = m_lastError == EngineRunError::None ? EngineRunError::EngineUnavailable : m_lastError;
    if (shown)
        ReportEngineRunError(why, true);
    else
        NoteSavingsNotComputed(m_iMeasID, EngineRunErrorText(why));
}

bool BuildingResultsSheet::SaveSavings()
{
    if (!m_computed || m_computedFor != m_iMeasID) {
        ReportNotComputed(true);
        return false;
    }
    const double incentive = (m_savings.dBaselineKWH - m_savings.dProposedKWH) * m_rate;
    try {
        SaveMeasureSavings(m_iMeasID, m_savings, incentive);
    } catch (const ado::DbError& e) {
        MsgBox(QStringLiteral("The savings of this measure could not be saved:\n") + e.Message(), vbCritical | vbOKOnly,
               kAppTitle);
        return false;
    }
    return true;
}

void BuildingResultsSheet::OnOK()
{
    if (!CheckRequiredFields(this))
        return;
    SaveSavings();
    SaveFormCenter(this, false);
    if (ProgramYear == 2001) {
        if (Page* peak = GetForm(QStringLiteral("frmPeak"))) {
            ShowForm(peak);
            PushForm(this);
            hide();
            peak->DoFormDisplay(m_iProjID, m_iSponID, m_iSiteID, m_iMeasID);
            return;
        }
    }
    FinishMeasureEntry(this, m_iMeasID);
}

void BuildingResultsSheet::OnCompare()
{
    if (!CheckRequiredFields(this))
        return;
    SaveSavings();
    SaveFormCenter(this, false);
    const QString comparisonName = QStringLiteral("frmCalcSavingsComparison");
    if (!IsPageRegistered(comparisonName)) {
        MsgBox(QStringLiteral("This sheet is not available in this version of the program."), vbExclamation | vbOKOnly,
               kAppTitle);
        return;
    }
    // The comparison unloads itself when the conversion failed or was
    // cancelled; it stays loaded and shown when it succeeded.
    QPointer<Page> comparison = GetForm(comparisonName);
    const PageDeletionHold hold;
    comparison->DoFormDisplay(m_iProjID, m_iSponID, m_iSiteID, m_iMeasID);
    if (comparison && !comparison->IsUnloading() && comparison->isVisible()) {
        PushForm(this);
        hide();
    }
}

void BuildingResultsSheet::OnCancel()
{
    SaveFormCenter(this, false);
    GoBack(this);
}

void BuildingResultsSheet::OnSave()
{
    SaveSavings();
    SaveProjectOrReport();
}

void BuildingResultsSheet::OnMainPage()
{
    SaveSavings();
    SaveFormCenter(this, false);
    GoMainPage(this);
}
