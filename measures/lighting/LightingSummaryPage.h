#pragma once
// The savings summary sheet of the lighting wizards (retrofit and controls):
// the summary grid of the stored line items, the measure's savings and
// incentive computed from them and written into the measure's row, and the
// buttons that end the wizard. The project recalculation runs RecalcSavings
// with bUnload true without showing the page.

#include "VornEngineRecords.h"
#include "data/Conversions.h"
#include "measures/lighting/LightingLineItems.h"
#include "shell/MeasureContext.h"
#include "shell/Page.h"

#include <QStringList>

class QTableWidget;

// The summary grids' number patterns: kW, whole numbers (hours, kWh), dollars.
// The kW show to the hundredth: the stored kW, the sum of the lines as shown,
// stays within half a watt per line of the saving.
inline const QString kSummaryKW = QStringLiteral("#,##0.00");
inline const QString kSummaryWhole = QStringLiteral("#,##0");
inline const QString kSummaryDollars = QStringLiteral("$#,##0.00");

class LightingSummaryPage : public Page {
    Q_OBJECT
public:
    // Computes the savings, shows the page and, in guided entry, tells the
    // totals and presses OK.
    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    // Computes and stores the measure's savings. When the line items cannot
    // be read nothing is stored: the shown page says so, the unseen one (the
    // project recalculation, bUnload true) records the measure in the
    // savings notes. With bUnload true the page is unloaded afterwards.
    void RecalcSavings(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, bool bUnload) override;
    // Writes the computed savings again (closing the window with Yes).
    void SaveData() override;

    const CALC_RESULTS& Savings() const { return m_savings; }
    // True once a calculation has succeeded on this page.
    bool HasSavings() const { return m_calculated; }

protected:
    // title: the header's title; sheet: its sheet number in the wizard.
    LightingSummaryPage(const QString& formName, const QString& title, int sheet);

    // The standard frame, Previous and Next off, and the page's summary grid.
    void SetUpSummarySheet(QTableWidget* grid);
    // The grid's columns: the line item, the baseline and the proposed kW,
    // hours and kWh, then the savings columns; widths in twips.
    void SetUpSummaryColumns(const QStringList& savingsCaptions, const QList<int>& widths);
    // Fills the grid and m_savings from the stored line items and sets
    // m_calculated; a database failure passes on as a DbError before
    // anything is stored.
    virtual void CalcSavings() = 0;
    // After a calculation that succeeded on the shown page.
    virtual void AfterShownCalculation() {}
    // The totals told in guided entry, one line each, from the grid's total row.
    virtual QStringList GuidedTotals(const QTableWidget* grid, int totalRow) const = 0;
    // The Total row adds the figures of the line items' rows as they show:
    // StartTotals with the display patterns of the columns 1 and on, then
    // AddLine for every line item shown; ColumnTotal is a column's sum.
    void StartTotals(const QStringList& patterns);
    void AddLine(qint16 lineItem, const QList<double>& values);
    double ColumnTotal(int column) const;
    // Ends a calculation: the measure's totals (the Total row's sums) into
    // m_savings, the grid's Total row, and the savings stored with the
    // incentive the Total row shows (a database failure passes on).
    void FinishCalculation(double baselineKW, double proposedKW, const BySide<double>& hours, const BySide<double>& kWh,
                           double incentive);
    // OK after saving: true when it opened a further sheet instead of ending the wizard.
    virtual bool OpenFollowingSheet() { return false; }

    // OK, Save and Main Page write the savings first; OK then opens the
    // following sheet or ends the wizard.
    void SaveFields() override { SaveData(); }
    void ProceedAfterOK() override;
    void OnPreviousPage() override;
    void OnNextPage() override;

    // The page's summary grid (set by the page once its form is set up).
    QTableWidget* m_summaryGrid = nullptr;
    MeasureContext m_measure;
    LightingLineItems m_lineItems;
    double m_incentiveRate = 0;
    CALC_RESULTS m_savings{};
    bool m_calculated = false;

private:
    // Stores the figures of a finished calculation; a database failure passes on.
    void SaveSavings();
    // The Total row: "Total" and the columns' sums.
    void ShowSummaryTotals();

    QList<ShownTotal> m_totals; // the Total row's sums, columns 1 and on
    double m_incentive = 0;     // the incentive the Total row shows

    QString m_title;
    int m_sheet;
};
