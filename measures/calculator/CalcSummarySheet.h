#pragma once
// The summary sheets of the reference-table calculator (its results sheet and
// the comparison of a measure with the reference tables): the measure, its
// calculator record, rate and totals, a grid of one row per line item and a
// Total row (hours, each side's code, quantity and kWh, the savings and the
// incentive), the way on to the peak demand worksheet, and Cancel, Save and
// Main Page around the sheet's own save of the savings.

#include "VornEngineRecords.h"
#include "data/Conversions.h"
#include "measures/calculator/CalcSavingsFuncs.h"
#include "shell/MeasureContext.h"
#include "shell/Page.h"

#include <QList>

class QTableWidget;

class CalcSummarySheet : public Page {
    Q_OBJECT
public:
    const CALC_RESULTS& Savings() const { return m_savings; }
    const CalcRecord& Record() const { return m_record; }

protected:
    // How the grid shows its figures: the hours and energy patterns, and
    // whether a demand reduction column stands before the savings.
    struct GridLayout {
        QString hours;
        QString energy;
        bool demand;
    };
    CalcSummarySheet(const QString& formName, const GridLayout& layout);
    // Call once the form's controls exist: the frame and the grid (gridSummary)
    // with its column widths in twips.
    void SetUpSheet(const QList<int>& widths);
    QTableWidget* Grid() const;

    // The quantity heading of the measure's type over both quantity columns.
    void ShowHeadings();
    // The Total row adds the figures of the line items' rows as they show:
    // StartTotals, ShowLineItemRow for every row, then ShowTotals.
    void StartTotals();
    // Inserts the row of a line item with its codes and figures above the Total row.
    void ShowLineItemRow(int lineItem, const QString& codeE, const QString& codeP);
    // The Total row of the rows' figures; m_savings (hours, kWh and, where
    // the grid shows it, the demand reduction) and the incentive take the
    // figures it shows.
    void ShowTotals();
    // The incentive the Total row shows.
    double Incentive() const { return m_incentive; }

    // OK's way on after the sheet's save: the peak demand worksheet, or the
    // message when it is not part of this build.
    void ShowPeakWorksheet();
    // Writes the savings as the sheet stores them (OK, Save and Main Page).
    virtual void SaveSheetSavings() = 0;
    void SaveFields() override { SaveSheetSavings(); }

    MeasureContext m_measure;
    CalcRecord m_record;
    double m_rate = 0;
    CALC_RESULTS m_savings{};
    QString m_prefix;
    QString m_letter;

private:
    // The grid columns of the hours, both kWh, the demand reduction (-1
    // without it), the saving and the incentive.
    QList<int> FigureColumns() const;

    GridLayout m_layout;
    QList<ShownTotal> m_totals; // the figures in the order of FigureColumns
    double m_incentive = 0;
};
