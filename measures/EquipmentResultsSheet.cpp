/*
 * Computes, shows and stores the savings of one measure, leaving the arithmetic to CalcSavings in
 * a derived sheet. DoFormDisplay reads the rate, captions the incentive and hands over to
 * RecalcSavings, which fills m_savings and then either shows and saves it or blanks the labels and
 * reports the reason. m_computed is the gate between the two: SaveSavings writes nothing while it
 * is false. In guided entry a successful display goes on from a summary message to OK by itself,
 * and ProceedAfterOK picks what follows.
 */
#include "measures/EquipmentResultsSheet.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "incentives/IncentiveFuncs.h"
#include "measures/motors/modMotorDetails.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

EquipmentResultsSheet::EquipmentResultsSheet(const QString& formName, const QString& title, const QString& sheetPrefix)
    : Page(formName), m_title(title), m_sheetPrefix(sheetPrefix)
{
}

void EquipmentResultsSheet::SetUpSheet(int footerTop, int heightTwips)
{
    BuildStandardFrame(footerTop);
    SetFormSize(9450, heightTwips);
    m_cmdPreviousPage->setEnabled(false);
    m_cmdNextPage->setEnabled(false);
}

QLabel* EquipmentResultsSheet::Label(const char* name) const
{
    return findChild<QLabel*>(QLatin1String(name));
}

void EquipmentResultsSheet::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    // A rate that cannot be read shows as none here; the computation says why.
    ReadRate([iMeasID] { return GetMeasureIncentiveRate(iMeasID); }, m_rate);
    Label("lblIncentiveDesc")->setText(IncentiveDescription(m_rate));
    // m_rate is already read at this point, but m_measure is not yet set for this display:
    // RecalcSavings does that below, so an override cannot take the measure from it.
    PrepareDisplay();
    m_shown = true;
    RecalcSavings(iProjID, iSponID, iSiteID, iMeasID, false);
    ShowForm(this);
    repaint();
    if (EntryMethod == 1 && m_computed) {
        // Events are handled while the message is up, so the page may be closed or deleted
        // meanwhile. The guarded pointer turns null on deletion and is tested before any member is
        // touched.
        QPointer<EquipmentResultsSheet> self(this);
        MsgBox(SavingsSummary(), vbInformation | vbOKOnly, kAppTitle);
        if (self && !IsUnloading())
            OnOK();
    }
}

void EquipmentResultsSheet::RecalcSavings(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, bool bUnload)
{
    // Set before the header, because SheetText finds the sheet count through m_measure.
    m_measure = MeasureContext{iProjID, iSponID, iSiteID, iMeasID};
    SetFormHeader(this, m_title, SheetText());
    // Savings whose rate cannot be read are not priced, never at $0.
    QString reason = ReadRate([iMeasID] { return GetMeasureIncentiveRate(iMeasID); }, m_rate);

    m_savings = ClearSavingsRecord();
    // With a rate that could not be read, reason is already filled, so CalcSavings is not run and
    // cannot replace it.
    m_computed = reason.isEmpty() && CalcSavings(m_savings, reason);
    if (m_computed) {
        ShowSavings();
        SaveSavings();
    } else {
        // CalcSavings may have filled part of the record before it failed; clearing it keeps
        // Savings() from returning half a result.
        m_savings = ClearSavingsRecord();
        ClearShownSavings();
        ReportSavingsNotComputed(iMeasID, reason, m_shown);
    }
    if (bUnload)
        UnloadForm(this);
}

bool EquipmentResultsSheet::MotorsComputed(const QList<MeasureMotor>& motors, qint16 measuredID, QString& reason) const
{
    // Stops at the first motor that fails: if the second of three is unusable, its entry alone
    // goes back into the list and the third is not examined. An empty list counts as computed.
    for (const MeasureMotor& motor : motors) {
        reason = MotorNotComputedReason(motor.detailID, measuredID, motor.whose);
        if (!reason.isEmpty()) {
            UpdateMissingData(motor.entry, m_measure.measID, 5, true);
            return false;
        }
    }
    return true;
}

QString EquipmentResultsSheet::SheetText() const
{
    return m_sheetPrefix + QString::number(SheetCountForMeasureType(GetMeasureTypeID(m_measure.measID)));
}

QString EquipmentResultsSheet::IncentiveDescription(double rate) const
{
    return QStringLiteral("Incentive  (@ $") + Format(rate, QStringLiteral("###,###,##0.00#"))
           + QStringLiteral(" kWh/yr)");
}

QString EquipmentResultsSheet::SavingsSummary() const
{
    // The figures are read back from the labels, so they match the sheet's rounding and its floor
    // at zero; ShowSavings has to run first.
    return QStringLiteral("Your total estimated savings and incentive are:") + QStringLiteral("\n\t")
           + Label("lblSaveKW")->text() + QStringLiteral(" kW") + QStringLiteral("\n\t") + Label("lblSaveKWh")->text()
           + QStringLiteral(" kWh/year") + QStringLiteral("\n\t") + Label("lblIncentive")->text()
           + QStringLiteral("\n\n") + QStringLiteral("Press OK to continue.");
}

double EquipmentResultsSheet::IncentiveToStore() const
{
    // Keeps its sign. At a rate of 0.08, a baseline of 12,000 kWh and a proposed 12,500 give -40
    // to store, while ShowSavings puts $0.00 in the label.
    return (m_savings.dBaselineKWH - m_savings.dProposedKWH) * m_rate;
}

void EquipmentResultsSheet::ShowSavings()
{
    const CALC_RESULTS& s = m_savings;
    const QString kw = kShowOneDecimal;
    const QString kwh = kShowWhole;
    Label("lblBaseKW")->setText(Format(s.dBaselineKW, kw));
    Label("lblBaseKWh")->setText(Format(s.dBaselineKWH, kwh));
    Label("lblPropKW")->setText(Format(s.dProposedKW, kw));
    Label("lblPropKWh")->setText(Format(s.dProposedKWH, kwh));
    // Shown savings never go below zero; the stored ones do.
    Label("lblSaveKW")->setText(Format(s.dBaselineKW > s.dProposedKW ? s.dBaselineKW - s.dProposedKW : 0.0, kw));
    Label("lblSaveKWh")->setText(Format(s.dBaselineKWH > s.dProposedKWH ? s.dBaselineKWH - s.dProposedKWH : 0.0, kwh));
    Label("lblIncentive")
        ->setText(s.dBaselineKWH > s.dProposedKWH ? Format((s.dBaselineKWH - s.dProposedKWH) * m_rate, kShowDollars)
                                                  : QStringLiteral("$0.00"));
    Label("lblHours")->setText(Format(ShownHours(s), kwh));
}

void EquipmentResultsSheet::ClearShownSavings()
{
    for (const char* name : {"lblBaseKW", "lblBaseKWh", "lblPropKW", "lblPropKWh", "lblSaveKW", "lblSaveKWh",
                             "lblIncentive", "lblHours"}) {
        // A label the form lacks is skipped here, whereas the default ShowSavings uses all eight
        // without a test and needs them all present.
        if (QLabel* label = Label(name))
            label->clear();
    }
}

bool EquipmentResultsSheet::SaveSavings()
{
    if (!m_computed)
        return false;
    SaveMeasureSavings(m_measure.measID, m_savings, IncentiveToStore());
    return true;
}

void EquipmentResultsSheet::ProceedAfterOK()
{
    // The worksheet is tried in 2001 alone; when OpenPeakWorksheet returns false, the entry is
    // finished here as in other years.
    if (ProgramYear == 2001 && OpenPeakWorksheet(this, m_measure))
        return;
    FinishMeasureEntry(this, m_measure.measID);
}
