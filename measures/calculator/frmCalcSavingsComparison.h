#pragma once
// The comparison of a lighting retrofit, cooling-unit or supply-fan drive
// measure entered on its own pages with what the reference tables give for
// the same equipment: the measure turned into calculator line items, one grid
// row per line and a totals row. Convert stores those line items as the
// measure's calculator record, its figures as the measure's savings and
// switches the measure to the reference-table method for good. Opened from
// the measure's results page in programme year 2001.
//
// The comparison's figures become the measure's savings only once the
// measure has been converted: OK, Save and Main Page of an unconverted
// comparison leave the savings its own results page stored.

#include "measures/calculator/CalcSummarySheet.h"

#include <memory>

namespace Ui {
class frmCalcSavingsComparison;
}

class frmCalcSavingsComparison : public CalcSummarySheet {
    Q_OBJECT
public:
    frmCalcSavingsComparison();
    ~frmCalcSavingsComparison() override;

    // Shows the comparison and returns true; false, after the message that
    // says why (none when the building type prompt was cancelled), when the
    // measure cannot be turned into line items: the page is then unloaded.
    bool Display(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID);
    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;

    void FormLoad() override;
    void FormActivate() override;

    bool Converted() const { return m_converted; }

protected:
    void ProceedAfterOK() override;
    // Writes the comparison's figures into the measure, once it is converted.
    void SaveSheetSavings() override;

private:
    bool BuildComparison();
    void OnConvert();
    // The code text of one side of a line, shifted to the next reference
    // entries when the measure's unit is more efficient than the line's entry.
    QString CodeText(int lineItem, int side) const;
    // The COP of the measure's cooling unit; 0 without one.
    double UnitCOP() const;

    std::unique_ptr<Ui::frmCalcSavingsComparison> m_ui;
    double m_unitCOP = 0;
    bool m_converted = false;
};
