#pragma once
// Sheet 3 of the lighting controls wizard, "Lighting Controls- Savings
// Summary": the connected load of every line item in use at its previous and
// at its new hours, the kWh saved and the incentive, per line item and in
// total, computed from the stored line items and written into the measure's
// row. The project recalculation runs RecalcSavings with bUnload true
// without showing the page.

#include "VornEngineRecords.h"
#include "measures/lighting/LightingLineItems.h"
#include "shell/Page.h"

#include <memory>

namespace Ui {
class frmLightingControl3;
}

class frmLightingControl3 : public Page {
    Q_OBJECT
public:
    frmLightingControl3();
    ~frmLightingControl3() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    // Computes and stores the measure's savings. When the line items cannot
    // be read nothing is stored: the shown page says so, the unseen one (the
    // project recalculation) records the measure in the savings notes.
    void RecalcSavings(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, bool bUnload) override;
    // Writes the computed savings again (closing the window with Yes).
    void SaveData() override;

    const CALC_RESULTS& Savings() const { return m_savings; }
    // True once a calculation has succeeded on this page.
    bool HasSavings() const { return m_calculated; }

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnSave() override;
    void OnMainPage() override;
    void OnPreviousPage() override;
    void OnNextPage() override;

private:
    void CalcSavings();
    void AddSummaryRow(qint16 lineItem);
    // Tells the user which occupancy sensors save nothing for want of a space type.
    void ReportSensorsWithoutSpaceType();
    void ShowSummaryTotals();
    void SaveSavings();

    std::unique_ptr<Ui::frmLightingControl3> m_ui;
    qint16 m_iProjID = 0;
    qint16 m_iSponID = 0;
    qint16 m_iSiteID = 0;
    qint16 m_iMeasID = 0;
    LightingLineItems m_lineItems;
    double m_incentiveRate = 0;
    CALC_RESULTS m_savings{};
    bool m_calculated = false;
};
