// Sheet 2 of the reference-table calculator: the savings summary.
#include "measures/calculator/frmCalcSavings2.h"

#include "measures/lighting/LightingSave.h"
#include "measures/lighting/LightingSummaryGrid.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "incentives/IncentiveFuncs.h"
#include "project/MeasureRouteTable.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include "ui_frmCalcSavings2.h"

#include <QPushButton>
#include <QTableWidget>

namespace {

// The message of a measure type that the reference tables do not cover: the
// route table's refusal where it has one.
QString ReferenceTableRefusalText(qint32 measureTypeID)
{
    const MeasureRoute route = LookupMeasureRoute(measureTypeID, 1, ProgramYear);
    if (route.kind == MeasureRoute::Refusal)
        return route.refusal;
    return GetCalcMethodName(1) + QStringLiteral(" can not be used for this measure type.");
}

// The columns of the savings that the guided entry's summary reads.
enum Column { ColKW = 8, ColSavedKWh, ColIncentive, ColumnCount };

} // namespace

frmCalcSavings2::frmCalcSavings2()
    : CalcSummarySheet(QStringLiteral("frmCalcSavings2"), {kShowTwoDecimals, kShowTwoDecimals, true}),
      m_ui(std::make_unique<Ui::frmCalcSavings2>())
{
    m_ui->setupUi(this);
    SetUpSheet({600, 1000, 900, 800, 1050, 900, 800, 1050, 1150, 1150, 1100});
}

frmCalcSavings2::~frmCalcSavings2() = default;

QString frmCalcSavings2::CodeText(qint16 code) const
{
    return m_prefix + m_letter + GetEquipmentCode(code, m_record.MeasureTypeID);
}

void frmCalcSavings2::DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    RecalcSavings(iProjID, iSponID, iSiteID, iMeasID, false);
    ShowForm(this);
    repaint();
    if (EntryMethod != 1 || !m_calculated)
        return;
    QTableWidget* grid = m_ui->gridSummary;
    const int total = grid->rowCount() - 1;
    const QString crlf = QStringLiteral("\r\n");
    MsgBox(QStringLiteral("Your total estimated savings and incentive are:") + crlf + QLatin1Char('\t')
               + grid->item(total, ColKW)->text() + QStringLiteral(" kW") + crlf + QLatin1Char('\t')
               + grid->item(total, ColSavedKWh)->text() + QStringLiteral(" kWh/year") + crlf + QLatin1Char('\t')
               + grid->item(total, ColIncentive)->text() + crlf + crlf + QStringLiteral("Press OK to continue."),
           vbInformation | vbOKOnly, kAppTitle);
    if (!IsUnloading() && isVisible())
        m_cmdOK->click();
}

void frmCalcSavings2::RecalcSavings(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, bool bUnload)
{
    m_measure = MeasureContext{iProjID, iSponID, iSiteID, iMeasID};
    QString refusal;
    QString reason;
    const bool computed = ComputeSavingsOrReport(iMeasID, bUnload, [this, iMeasID, &refusal, &reason] {
        m_record = CalcRecord();
        m_record.MeasureTypeID = GetMeasureTypeID(iMeasID);
        const QString method = GetCalcMethodName(1);
        const QString sheet = QStringLiteral("Sheet 2 of 3");
        m_prefix.clear();
        switch (m_record.MeasureTypeID) {
        case 1: SetFormHeader(this, method + QStringLiteral(" - Lighting Retrofit"), sheet); break;
        case 2:
            SetFormHeader(this,
                          method + QStringLiteral(" - ") + CoolingLabelForYear(ProgramYear)
                              + QStringLiteral(" Replacement"),
                          sheet);
            m_prefix = QStringLiteral("A");
            break;
        case 3:
            SetFormHeader(this, method + QStringLiteral(" - HVAC VSDs"), sheet);
            m_prefix = QStringLiteral("V");
            break;
        default:
            // The reference tables price lighting, cooling units and drives
            // only: any other type is refused and keeps its stored savings.
            ClearSummaryRows(m_ui->gridSummary);
            refusal = ReferenceTableRefusalText(m_record.MeasureTypeID);
            return;
        }
        // Savings whose rate cannot be read are not priced, never at $0.
        reason = ReadRate([iMeasID] { return GetMeasureIncentiveRate(iMeasID); }, m_rate);
        if (reason.isEmpty())
            reason = CalcReferenceSavings();
        else
            ClearSummaryRows(m_ui->gridSummary);
    });
    if (!computed || !refusal.isEmpty() || !reason.isEmpty())
        m_calculated = false;
    if (!reason.isEmpty())
        ReportSavingsNotComputed(iMeasID, reason, !bUnload);
    if (!refusal.isEmpty()) {
        if (bUnload)
            NoteSavingsNotComputed(iMeasID, refusal);
        else
            Warn(refusal
                 + QStringLiteral("\r\n\r\nThe savings of this measure were not calculated; its stored "
                                  "savings are unchanged."));
    }
    if (bUnload)
        UnloadForm(this);
}

QString frmCalcSavings2::CalcReferenceSavings()
{
    // Every calculation starts from the totals row alone, so a repeated one
    // never shows a line item twice.
    QTableWidget* grid = m_ui->gridSummary;
    ClearSummaryRows(grid);
    m_calculated = false;
    // The quantity heading names the measure's units also when its savings
    // cannot be computed.
    ShowHeadings();
    const CalcLinesRemoved removed = LoadCalcMeasure(m_measure.measID, m_record);
    // Without line items there are no savings to store, not zero savings.
    QString reason;
    if (removed.count > 0)
        reason = CalcLinesRemovedReason(removed, m_record.MeasureTypeID);
    else if (!CalcRecordHasLines(m_record))
        reason = QStringLiteral("no line items are entered on the first sheet.");
    if (!reason.isEmpty()) {
        for (int column = 1; column < ColumnCount; ++column)
            grid->item(grid->rowCount() - 1, column)->setText(QString());
        return reason;
    }
    m_letter = m_record.MeasureTypeID == 1 ? QString() : GetBuildingLetterCode(m_record.BuildingType);

    // Every line with equipment on either side has its row: the Total row
    // adds the rows as shown.
    StartTotals();
    const auto code = [this](qint16 id) { return id > 0 ? CodeText(id) : QString(); };
    for (int n = 1; n <= kCalcLineItems; ++n) {
        const CalcLineItem& item = m_record.LineItems[n];
        if (item.EquipCode[kCalcExisting] > 0 || item.EquipCode[kCalcProposed] > 0)
            ShowLineItemRow(n, code(item.EquipCode[kCalcExisting]), code(item.EquipCode[kCalcProposed]));
    }
    m_savings = TotalCalcRecord(m_record);
    m_calculated = true;
    ShowTotals();
    SaveSheetSavings();
    return QString();
}

void frmCalcSavings2::SaveSheetSavings()
{
    // Only figures of a finished calculation are ever stored.
    if (!m_calculated)
        return;
    SaveMeasureSavings(m_measure.measID, m_savings, Incentive());
}

void frmCalcSavings2::ProceedAfterOK()
{
    if (GetMeasureEndUse(m_measure.measID) >= 0 && ProgramYear == 2001)
        ShowPeakWorksheet();
    else
        FinishMeasureEntry(this, m_measure.measID);
}
