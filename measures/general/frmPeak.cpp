/*
 * Prices a measure's peak demand reduction. ReloadSheet reads the demand rate for the measure's
 * end use and the stored reduction, RecalcIncentive multiplies the two at each edit, and SaveSheet
 * writes both results to the measure's MeasureDemand row. As on sheet 3 of the general measure, an
 * empty m_rateReason means priced; without a rate the reduction can still be saved, but the stored
 * incentive is kept. It is the last sheet of the wizard, so OK saves and finishes the measure's
 * entry.
 */
#include "measures/general/frmPeak.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/IncentiveFuncs.h"
#include "shell/FormStack.h"
#include "shell/GuidedEntry.h"
#include "shell/KeyFilters.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ui_frmPeak.h"

namespace {

const QString kMoney = QStringLiteral("$###,###,##0.00");

// The number a box or label shows; 0 for an empty or non-numeric text.
double ShownNumber(const QString& text)
{
    double value = 0;
    return ParseNumber(text, value) ? value : 0.0;
}

} // namespace

frmPeak::frmPeak() : WizardSheet(QStringLiteral("frmPeak"), SheetKind::Later), m_ui(std::make_unique<Ui::frmPeak>())
{
    m_ui->setupUi(this);
    BuildStandardFrame();
    AttachDecimalKeyFilter(m_ui->txtQualRed);
    connect(m_ui->txtQualRed, &QLineEdit::textChanged, this, [this] {
        // Loading the stored reduction comes through here too, so DataChanged is set without the
        // user typing.
        DataChanged = true;
        RecalcIncentive();
    });
}

frmPeak::~frmPeak() = default;

void frmPeak::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    QString sheet;
    // The worksheet is the last sheet under each calculation method, so both numbers are the same.
    // For methods other than 1 and 3 the count depends on the measure type: a count of 5 gives
    // "Sheet 5 of 5".
    const qint16 method = GetMeasureCalcMethodID(iMeasID);
    if (method == 1) {
        sheet = QStringLiteral("Sheet 3 of 3");
    } else if (method == 3) {
        sheet = QStringLiteral("Sheet 4 of 4");
    } else {
        const QString n = QString::number(SheetCountForMeasureType(GetMeasureTypeID(iMeasID)));
        sheet = QStringLiteral("Sheet ") + n + QStringLiteral(" of ") + n;
    }
    OpenSheet(iProjID, iSponID, iSiteID, iMeasID, QStringLiteral("Peak Incentive Worksheet"), sheet);
    repaint();

    // In guided entry the sheet is walked through, the totals are shown and OK is pressed for the
    // user. The message takes its figures from the controls, so it must follow OpenSheet.
    if (EntryMethod == 1 && StepThroughSheet()) {
        MsgBox(QStringLiteral("Your total estimated savings and incentive are:\r\n")
                   + QStringLiteral("Qualified Demand Reduction : ") + m_ui->txtQualRed->text()
                   + QStringLiteral(" kW\r\n") + QStringLiteral("Incentive Rate : ") + m_ui->lblPeakRate->text()
                   + QStringLiteral("\r\n") + QStringLiteral("Total Incentive : ") + m_ui->lblTotalIncentive->text()
                   + QStringLiteral("\r\n\r\nPress OK to continue."),
               vbInformation | vbOKOnly, kAppTitle);
        OnOK();
    }
}

void frmPeak::ReloadSheet()
{
    m_ui->lblPeak->setText(QStringLiteral("Qualified demand savings must occur between 12:00 PM and 6:00 PM ")
                           + QStringLiteral("during the months of June through August.  For full incentive, ")
                           + QStringLiteral("equipment must be installed by June 1, ") + QString::number(ProgramYear)
                           + QStringLiteral("."));
    // A demand rate that cannot be read prices nothing, never at $0: the
    // sheet says so, and the stored demand incentive stays as it is.
    double rate = 0;
    // The page can be loaded again, so a reason left from an earlier load must not block a rate
    // that can now be read.
    m_rateReason.clear();
    const qint16 endUse = GetMeasureEndUse(m_measure.measID);
    // With a negative end use no rate is looked up and the reason stays empty: the sheet then
    // counts as priced, with a rate of 0.
    if (endUse >= 0)
        m_rateReason = ReadRate([endUse] { return GetDemandIncentiveRate(endUse, ProjectType); }, rate);
    m_rate = static_cast<float>(rate);
    m_ui->lblPeakRate->setText(m_rateReason.isEmpty() ? Format(static_cast<double>(m_rate), kMoney) : QString());

    const auto reduction = LookupDouble(QStringLiteral("PeakReduction"), QStringLiteral("MeasureDemand"),
                                        QStringLiteral("ID = ?"), 0, nullptr, {m_measure.measID});
    m_ui->txtQualRed->setText(NumberText(reduction));
    // Setting the box to the text it already has sends no signal, so the amount is worked out here
    // as well; otherwise a new rate could leave the old amount on show.
    RecalcIncentive();
    if (!m_rateReason.isEmpty())
        Warn(QStringLiteral("The peak demand incentive of this measure cannot be computed: ") + m_rateReason
             + QStringLiteral("\r\n\r\nThe stored peak demand incentive of the measure is unchanged."));
}

void frmPeak::RecalcIncentive()
{
    // A rate of 100 and a reduction of 12.5 kW give $1,250.00. An empty box counts as 0, and
    // without a rate the label stays blank instead of showing zero.
    const double incentive = static_cast<double>(m_rate) * ShownNumber(m_ui->txtQualRed->text());
    m_ui->lblTotalIncentive->setText(m_rateReason.isEmpty() ? Format(incentive, kMoney) : QString());
}

bool frmPeak::SaveSheet()
{
    const double reduction = ShownNumber(m_ui->txtQualRed->text());
    // The amount is taken from the label, so what is stored is what the user saw, to the cent.
    // Anything that changes the reduction must therefore go through RecalcIncentive before a save.
    const double incentive = ShownNumber(m_ui->lblTotalIncentive->text());
    const bool priced = m_rateReason.isEmpty();
    return SaveInOneTransaction(QStringLiteral("The peak demand incentive"), [&] {
        ado::Recordset rs;
        OpenRowToWrite(rs, QStringLiteral("MeasureDemand"), m_measure.measID);
        rs[QStringLiteral("PeakReduction")] = reduction;
        // Without a rate the label is blank and reads as 0; writing that would wipe out the stored
        // incentive.
        if (priced)
            rs[QStringLiteral("Incentive")] = incentive;
        rs.Update();
        rs.Close();
    });
}

void frmPeak::OnOK()
{
    // Entry is finished only after the required fields are filled and the save has succeeded;
    // otherwise the sheet stays open with the user's entries.
    if (!CheckRequiredFields(this) || !SaveSheet())
        return;
    SaveFormCenter(this, false);
    FinishMeasureEntry(this, m_measure.measID);
}
