/*
 * Turns the loads and hours of the first two sheets into yearly energy use, savings and an
 * incentive, and stores them as the measure's savings. ComputeResults does the work for both ways
 * in: ReloadSheet when the page is displayed and RecalcSavings for the project recalculation. An
 * empty m_rateReason means that the savings are priced; otherwise the amount stays blank and the
 * stored savings are left alone. An unreadable record is a separate state, m_rowsUnread, which
 * stops OK before anything is saved. After a successful save, OK opens the peak worksheet or ends
 * the measure's entry.
 */
#include "measures/general/frmGeneral3.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "incentives/IncentiveFuncs.h"
#include "shell/FormStack.h"
#include "shell/GuidedEntry.h"
#include "shell/KeyFilters.h"
#include "shell/PageRegistry.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "VornEngineRecords.h"

#include "ui_frmGeneral3.h"

namespace {

const QString kNumber = QStringLiteral("0.0");
// The end use for which OnOK does not open the peak demand worksheet.
constexpr qint16 kGasEndUse = 3;

} // namespace

frmGeneral3::frmGeneral3() : GeneralSheet(QStringLiteral("frmGeneral3"), 3), m_ui(std::make_unique<Ui::frmGeneral3>())
{
    m_ui->setupUi(this);
    SetUpSheet();
    AttachDecimalKeyFilter(m_ui->txtBaseUsage);
    AttachDecimalKeyFilter(m_ui->txtPropUsage);
    // These boxes are not bound with WatchNumber, because an edit must also refresh the savings
    // and the amount.
    connect(m_ui->txtBaseUsage, &QLineEdit::textChanged, this, [this] { OnUsageEdited(true); });
    connect(m_ui->txtPropUsage, &QLineEdit::textChanged, this, [this] { OnUsageEdited(false); });
}

frmGeneral3::~frmGeneral3() = default;

void frmGeneral3::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    TakeMeasure(iProjID, iSponID, iSiteID, iMeasID);
    OpenSheet(iProjID, iSponID, iSiteID, iMeasID, GeneralSheetTitle(iMeasID), SheetOf(3));
    repaint();
    // The usage boxes are shown only for a variable load; with a fixed load there is nothing to
    // type, so the focus is left alone.
    if (m_ui->txtBaseUsage->isVisibleTo(this))
        m_ui->txtBaseUsage->setFocus();
    if (EntryMethod == 1 && StepThroughSheet()) {
        const QString crlf = QStringLiteral("\r\n");
        MsgBox(QStringLiteral("Your total estimated savings and incentive are:") + crlf + QLatin1Char('\t')
                   + m_ui->lblSaveUsage->text() + QLatin1Char(' ') + m_ui->lblSaveUnits->text() + crlf
                   + QLatin1Char('\t') + m_ui->lblIncentAmount->text() + crlf + crlf
                   + QStringLiteral("Press OK to continue."),
               vbInformation | vbOKOnly, kAppTitle);
        OnOK();
    }
}

void frmGeneral3::RecalcSavings(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, bool bUnload)
{
    // ComputeResults fills the usage boxes, and their reaction sets DataChanged. The earlier value
    // is put back on both the normal and the error path, so that a recalculation does not look
    // like an edit by the user.
    const bool changed = DataChanged;
    TakeMeasure(iProjID, iSponID, iSiteID, iMeasID);
    // Without the page shown (bUnload) the results are stored and the page
    // goes either way. A measure that cannot be computed, its rows or its
    // rate unread, is reported (in a message on the page, else to the
    // recalculation) and keeps its stored figures.
    struct Unloader {
        Page* page;
        bool unload;
        // As a destructor this runs on every way out, also when an exception other than DbError
        // leaves the method. It comes after the report at the end, so the page still exists while
        // the method uses it.
        ~Unloader()
        {
            if (unload)
                UnloadForm(page);
        }
    } unloader{this, bUnload};
    QString reason;
    try {
        ComputeResults();
        reason = m_rateReason;
        DataChanged = changed;
        // A page that stays open is only refreshed; its figures are stored when the user saves.
        if (bUnload && reason.isEmpty())
            SaveResults();
    } catch (const ado::DbError& e) {
        DataChanged = changed;
        reason = DataNotReadReason(e.Message());
    }
    if (!reason.isEmpty())
        ReportSavingsNotComputed(iMeasID, reason, !bUnload);
}

void frmGeneral3::ComputeResults()
{
    LoadGeneralMeasure(m_measure.measID, m_record);
    const bool variable = m_record.LoadType != 0;
    m_ui->lblBaseUsage->setVisible(!variable);
    m_ui->lblPropUsage->setVisible(!variable);
    m_ui->txtBaseUsage->setVisible(variable);
    m_ui->txtPropUsage->setVisible(variable);
    if (!variable) {
        // For a fixed load the usage is always worked out again, replacing the stored one: 10 kW
        // for 2,000 hours gives 20,000 kWh. For a variable load the usage loaded from the record
        // is kept, since the user typed it.
        m_record.BaseUsage = m_record.BaseHour * m_record.BaseLoad;
        m_record.PropUsage = m_record.PropHour * m_record.PropLoad;
    }
    // The rate and end use first: setting the usage fields below updates the
    // amount. Savings whose rate cannot be read are not priced, never at $0.
    const qint16 measID = m_measure.measID;
    const qint16 endUse = m_record.EndUseID;
    // ReadRate returns the reason for a failure and puts the rate in m_rate. The amount depends on
    // both, so this has to come before anything that calls UpdateIncentive.
    m_rateReason = ReadRate([measID, endUse] { return GetGeneralMeasureRate(measID, endUse); }, m_rate);
    QString endUseText;
    try {
        endUseText = GeneralEndUseDescription(m_record.EndUseID);
    } catch (const ado::DbError&) {
        // The end uses are the rows of the rates: without them the measure is
        // already not computed, for its rate.
        if (m_rateReason.isEmpty())
            throw;
    }
    m_ui->lblMeasureType->setText(endUseText);
    const bool therms = m_record.LoadUnits != 0;
    m_ui->lblIncentRate->setText(!m_rateReason.isEmpty()
                                     ? QString()
                                     : Format(m_rate, QStringLiteral("$#,##0.00#"))
                                           + (therms ? QStringLiteral("/therm") : QStringLiteral("/kWh")));
    const QString units = therms ? QStringLiteral("therms") : QStringLiteral("kWh");
    m_ui->lblBaseUnits->setText(units);
    m_ui->lblPropUnits->setText(units);
    m_ui->lblSaveUnits->setText(units);

    m_ui->lblBaseLoad->setText(Format(m_record.BaseLoad, kShowOneDecimal));
    m_ui->lblBaseHour->setText(Format(m_record.BaseHour, kShowOneDecimal));
    m_ui->lblBaseUsage->setText(Format(m_record.BaseUsage, kShowOneDecimal));
    m_ui->lblPropLoad->setText(Format(m_record.PropLoad, kShowOneDecimal));
    m_ui->lblPropHour->setText(Format(m_record.PropHour, kShowOneDecimal));
    m_ui->lblPropUsage->setText(Format(m_record.PropUsage, kShowOneDecimal));
    // The usages go on as shown, with one decimal, also when a field's text
    // stays the same and its reaction does not run.
    m_ui->txtBaseUsage->setText(Format(m_record.BaseUsage, kNumber));
    m_ui->txtPropUsage->setText(Format(m_record.PropUsage, kNumber));
    // Savings and incentive are worked out from the rounded figures: a usage of 1234.56 is shown
    // as 1234.6, and 1234.6 is what is priced and stored.
    m_record.BaseUsage = SafeCDbl(m_ui->txtBaseUsage->text());
    m_record.PropUsage = SafeCDbl(m_ui->txtPropUsage->text());
    m_ui->lblSaveUsage->setText(Format(m_record.BaseUsage - m_record.PropUsage, kShowOneDecimal));
    UpdateIncentive();
}

void frmGeneral3::UpdateIncentive()
{
    // No lower limit applies: a proposed usage above the baseline gives a negative amount. As an
    // example, 20,000 kWh less 12,000 kWh at a rate of 0.05 gives 400.
    m_incentive = (m_record.BaseUsage - m_record.PropUsage) * m_rate;
    m_ui->lblIncentAmount->setText(m_rateReason.isEmpty() ? Format(m_incentive, kShowDollars) : QString());
}

void frmGeneral3::OnUsageEdited(bool baseline)
{
    DataChanged = true;
    if (baseline)
        m_record.BaseUsage = SafeCDbl(m_ui->txtBaseUsage->text());
    else
        m_record.PropUsage = SafeCDbl(m_ui->txtPropUsage->text());
    m_ui->lblSaveUsage->setText(Format(m_record.BaseUsage - m_record.PropUsage, kShowOneDecimal));
    UpdateIncentive();
}

void frmGeneral3::SaveResults()
{
    CALC_RESULTS results = ClearSavingsRecord();
    // Only one energy side is filled. In therms the loads are not stored as kW, while the
    // full-load hours are stored for both units.
    if (m_record.LoadUnits == 0) {
        results.dBaselineKW = m_record.BaseLoad;
        results.dBaselineKWH = m_record.BaseUsage;
        results.dProposedKW = m_record.PropLoad;
        results.dProposedKWH = m_record.PropUsage;
    } else {
        results.dBaselineTherms = m_record.BaseUsage;
        results.dProposedTherms = m_record.PropUsage;
    }
    results.dBaselineHourFL = m_record.BaseHour;
    results.dProposedHourFL = m_record.PropHour;
    const bool missing = !GetMissingRequiredFields(this).isEmpty();
    // Savings that are not priced are not stored: the measure keeps its figures.
    const bool priced = m_rateReason.isEmpty();
    WriteAllOrNone([&] {
        SaveGeneralMeasure(m_measure.measID, m_record, 3);
        // The entries and the missing-data mark are written even without a rate, so the user's
        // work is not lost.
        if (priced)
            SaveMeasureSavings(m_measure.measID, results, m_incentive);
        UpdateMissingData(FormName(), m_measure.measID, 5, missing);
    });
}

bool frmGeneral3::SaveSheet()
{
    return SaveInOneTransaction(QStringLiteral("The savings of the general measure"), [this] { SaveResults(); });
}

void frmGeneral3::ReloadSheet()
{
    // Cleared first, so that a later successful load lifts the block in OnOK.
    m_rowsUnread = false;
    try {
        ComputeResults();
    } catch (const ado::DbError& e) {
        m_rowsUnread = true;
        LoadFailed(QStringLiteral("The general measure"), e.Description());
        return;
    }
    if (!m_rateReason.isEmpty())
        ReportSavingsNotComputed(m_measure.measID, m_rateReason, true);
}

qint16 frmGeneral3::GenMeasLoadUnits() const
{
    // Reads the stored row, not m_record, so it also answers on a page that has not loaded the
    // measure.
    return GetGeneralMeasureLoadUnits(m_measure.measID);
}

void frmGeneral3::OnOK()
{
    // After a failed load m_record may not hold this measure's data, and saving it would overwrite
    // good rows.
    if (m_rowsUnread) {
        Warn(QStringLiteral("The general measure could not be read: nothing on this sheet is saved until the "
                            "measure can be read."));
        return;
    }
    // The required fields come first: when one is missing, SaveSheet is not run.
    if (!CheckRequiredFields(this) || !SaveSheet())
        return;
    // The sheet's entries are kept; the measure goes on only once priced.
    if (!m_rateReason.isEmpty()) {
        ReportSavingsNotComputed(m_measure.measID, m_rateReason, true);
        return;
    }
    SaveFormCenter(this, false);
    // The worksheet is for measures not counted in therms, with another end use than 3, in
    // programme year 2001. OpenPeakWorksheet stands last because it acts: it is tried only when
    // the other tests hold, and when it returns true the worksheet takes over and entry is not
    // finished here.
    if (GenMeasLoadUnits() != 1 && m_record.EndUseID != kGasEndUse && ProgramYear == 2001
        && OpenPeakWorksheet(this, m_measure))
        return;
    FinishMeasureEntry(this, m_measure.measID);
}
