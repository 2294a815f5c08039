#pragma once
// Sheet 2 of the reference-table calculator: the hours, existing and proposed
// energy, demand reduction, savings and incentive of every line item and of
// the measure, computed from the stored calculator record and written into
// the measure's row. The project recalculation runs RecalcSavings with
// bUnload true without showing the page.

#include "measures/calculator/CalcSummarySheet.h"

#include <memory>

namespace Ui {
class frmCalcSavings2;
}

class frmCalcSavings2 : public CalcSummarySheet {
    Q_OBJECT
public:
    frmCalcSavings2();
    ~frmCalcSavings2() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    // Computes, shows and stores the measure's savings. When the rows cannot
    // be read nothing is stored: the shown page says so, the unseen one (the
    // project recalculation) records the measure in the savings notes. A
    // measure type without reference tables (lighting controls) is refused
    // the same way, and so is a measure without line items (also one whose
    // lines were removed because its type changed).
    void RecalcSavings(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, bool bUnload) override;

protected:
    void ProceedAfterOK() override;
    void SaveSheetSavings() override;

private:
    // Loads, sums, shows and stores; the reason when there are no line items
    // to compute (removed with a change of the measure type, or never entered).
    QString CalcReferenceSavings();
    QString CodeText(qint16 code) const;

    std::unique_ptr<Ui::frmCalcSavings2> m_ui;
    bool m_calculated = false;
};
