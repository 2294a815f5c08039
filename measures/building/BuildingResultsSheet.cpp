/*
 * Runs a measure's savings calculation, shows the figures and writes them to the measure, both on
 * a visible sheet and unseen. Both ways go through RecalcSavings, which reads the rate, calls the
 * derived sheet's ComputeSavings and then either shows and stores the record or clears the labels
 * and reports why. m_shown tells the two ways apart and is true only during the call from
 * DoFormDisplay. Later saves go through SaveSavings, which writes the record only if it was
 * computed for the current measure.
 */
#include "measures/building/BuildingResultsSheet.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "incentives/IncentiveFuncs.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

BuildingResultsSheet::BuildingResultsSheet(const QString& formName, int sheet, WithoutRecord withoutRecord)
    : Page(formName), m_sheet(sheet), m_withoutRecord(withoutRecord)
{
}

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
    m_shown = true;
    RecalcSavings(iProjID, iSponID, iSiteID, iMeasID, false);
    m_shown = false;
    // The caption shows m_rate, which RecalcSavings has just read, so it must come after that
    // call.
    Label("lblIncentiveDesc")->setText(RateCaption());
    ShowForm(this);
    repaint();
    m_cmdOK->setFocus();
    // Guided entry sums up and goes on; after a failed run the page stays
    // open with the reason shown, so that the user can go back and mend it.
    if (EntryMethod == 1 && m_computed) {
        // The page may be deleted or start unloading while the message waits for the user, so both
        // are checked before OnOK touches it.
        QPointer<BuildingResultsSheet> self(this);
        MsgBox(QStringLiteral("Your total estimated savings and incentive are:") + SummaryFigures()
                   + QStringLiteral("Press OK to continue."),
               vbInformation | vbOKOnly, kAppTitle);
        if (self && !IsUnloading())
            OnOK();
    }
}

QString BuildingResultsSheet::RateCaption() const
{
    return QStringLiteral("Incentive  (@ $") + Format(m_rate, QStringLiteral("###,###,##0.00#"))
           + QStringLiteral(" kWh/yr)");
}

// Takes the texts the labels already show, so the summary is rounded as the sheet is. It needs the
// savings shown first and all three labels present; a sheet without one of them has to override
// it.
QString BuildingResultsSheet::SummaryFigures() const
{
    const QString line = QStringLiteral("\r\n\t");
    return line + Label("lblSaveKW")->text() + QStringLiteral(" kW") + line + Label("lblSaveKWh")->text()
           + QStringLiteral(" kWh/year") + line + Label("lblIncentive")->text() + QStringLiteral("\r\n\r\n");
}

void BuildingResultsSheet::RecalcSavings(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, bool bUnload)
{
    // Set first, since storing and reporting below take the measure's ID from here.
    m_measure = MeasureContext{iProjID, iSponID, iSiteID, iMeasID};
    qint16 sheets = 0;
    try {
        sheets = SheetCountForMeasureType(GetMeasureTypeID(iMeasID));
    } catch (const ado::DbError&) {
        // A type that cannot be read costs only the right sheet count in the header; the
        // calculation still goes on.
        sheets = SheetCountForMeasureType(-1);
    }
    QString title;
    try {
        title = Title();
    } catch (const ado::DbError&) {
        title.clear();
    }
    SetFormHeader(this, title,
                  QStringLiteral("Sheet ") + QString::number(m_sheet) + QStringLiteral(" of ")
                      + QString::number(sheets));

    // The run works on a copy, so a failure halfway through cannot leave a half-filled record in
    // m_savings. The copy starts with the previous record's values, not with zeros.
    CALC_RESULTS savings = m_savings;
    EngineRunError error = EngineRunError::EngineFailed;
    // A rate that cannot be read leaves the measure not computed: its
    // savings are never priced at $0.
    QString reason = ReadRate(iMeasID);
    try {
        if (reason.isEmpty())
            error = ComputeSavings(savings, reason);
    } catch (const ado::DbError&) {
        error = EngineRunError::EngineFailed;
    }
    // Kept so that a button pressed later can give the same explanation through ReportNotComputed.
    m_lastError = error;
    m_lastReason = reason;
    if (reason.isEmpty() && error == EngineRunError::None) {
        m_savings = savings;
        // This flag and the measure ID must be set before SaveSavings below, which refuses to
        // write without them.
        m_computed = true;
        m_computedFor = iMeasID;
        ShowSavings(m_savings);
        // Run unseen, a failed write passes to the recalculation, which reports the measure.
        if (m_shown)
            SaveSavings();
        else
            StoreSavings();
    } else {
        // A record of an earlier run is no result for the inputs now stored.
        m_computed = false;
        ClearSavings();
        ReportNotComputed(m_shown);
    }
    if (bUnload)
        UnloadForm(this);
}

QString BuildingResultsSheet::ReadRate(qint16 measID)
{
    // The leading :: picks the free function, which this member would otherwise hide.
    return ::ReadRate([measID] { return GetMeasureIncentiveRate(measID); }, m_rate);
}

void BuildingResultsSheet::ReportNotComputed(bool shown)
{
    if (!m_lastReason.isEmpty()) {
        if (shown)
            TellNotComputed(m_lastReason);
        else
            NoteSavingsNotComputed(m_measure.measID, m_lastReason);
        return;
    }
    // None gets here only when the last run succeeded but its record belongs to another measure;
    // the message still needs an error to name.
    const EngineRunError why = m_lastError == EngineRunError::None ? EngineRunError::EngineUnavailable : m_lastError;
    if (shown)
        ReportEngineRunError(why, true);
    else
        NoteSavingsNotComputed(m_measure.measID, EngineRunErrorText(why));
}

void BuildingResultsSheet::TellNotComputed(const QString& reason) const
{
    ReportSavingsNotComputed(m_measure.measID, reason, true);
}

void BuildingResultsSheet::StoreSavings()
{
    SaveMeasureSavings(m_measure.measID, m_savings, StoredIncentive(m_savings));
}

bool BuildingResultsSheet::SaveSavings()
{
    // StoreSavings writes to the current measure's row, so a record computed for another measure
    // would land in the wrong row.
    if (!m_computed || m_computedFor != m_measure.measID) {
        if (m_withoutRecord == WithoutRecord::SayWhy)
            ReportNotComputed(true);
        return false;
    }
    return SaveInOneTransaction(QStringLiteral("The savings of this measure"), [this] { StoreSavings(); });
}

void BuildingResultsSheet::ShowEngineSavings(const CALC_RESULTS& s, double hours)
{
    // The figures the measure stores, negative savings and incentive
    // included, so that the sheet, the stored row, the reports and the stage
    // totals show the one figure.
    const QString kw = kShowOneDecimal;
    const QString kwh = kShowWhole;
    // lblBaseKW stands for all three kW labels: a sheet has either all of them or none. The labels
    // after this block are required.
    if (QLabel* base = Label("lblBaseKW")) {
        base->setText(Format(s.dBaselineKW, kw));
        Label("lblPropKW")->setText(Format(s.dProposedKW, kw));
        // Subtracted before rounding, so the saving can differ by a last digit from the shown
        // figures: at one decimal, 10.04 less 5.06 shows as 10.0, 5.1 and 5.0.
        Label("lblSaveKW")->setText(Format(s.dBaselineKW - s.dProposedKW, kw));
    }
    Label("lblBaseKWh")->setText(Format(s.dBaselineKWH, kwh));
    Label("lblPropKWh")->setText(Format(s.dProposedKWH, kwh));
    Label("lblSaveKWh")->setText(Format(s.dBaselineKWH - s.dProposedKWH, kwh));
    Label("lblHours")->setText(Format(hours, kwh));
    Label("lblIncentive")->setText(Format(StoredIncentive(s), kShowDollars));
}

// Prices kWh only; kW and therms do not count. A baseline of 10000 and a proposed 12000 kWh at
// 0.08 give -160.
double BuildingResultsSheet::StoredIncentive(const CALC_RESULTS& s) const
{
    // No lower limit: savings below zero store a negative incentive.
    return (s.dBaselineKWH - s.dProposedKWH) * m_rate;
}

bool BuildingResultsSheet::GoesOnToPeak() const
{
    return ProgramYear == 2001;
}

void BuildingResultsSheet::ProceedAfterOK()
{
    // When the worksheet does not open, the measure is finished as if there were none.
    if (GoesOnToPeak() && OpenPeakWorksheet(this, m_measure))
        return;
    FinishMeasureEntry(this, m_measure.measID);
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
    m_measure.DisplayOn(comparison);
    // The pointer turns null if the page was deleted during DisplayOn, so it is tested first. This
    // sheet hides only once the comparison is really visible; otherwise the user would be left
    // without a page.
    if (comparison && !comparison->IsUnloading() && comparison->isVisible()) {
        PushForm(this);
        hide();
    }
}

void CoolingResultsSheet::ShowOperation(bool modulating)
{
    m_modulating = modulating;
    Label("lblModOnOff")
        ->setText(modulating ? QStringLiteral("Modulated Operation") : QStringLiteral("Full-Load Operation"));
}

void CoolingResultsSheet::ShowSavings(const CALC_RESULTS& s)
{
    // The hours depend on the last ShowOperation call, so that must come before the savings are
    // shown; until then the full-load hours are taken.
    ShowEngineSavings(s, m_modulating ? s.dProposedHourMod : s.dProposedHourFL);
}
