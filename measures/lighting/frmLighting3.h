#pragma once
// Sheet 4 of the lighting retrofit wizard, "Lighting - Savings Summary": the
// baseline and proposed kW, hours and kWh of every line item in use and of
// the measure, the savings and the incentive, computed from the stored line
// items and written into the measure's row. The project recalculation runs
// RecalcSavings with bUnload true without showing the page.

#include "VornEngineRecords.h"
#include "measures/lighting/LightingLineItems.h"
#include "shell/Page.h"

#include <memory>

namespace Ui {
class frmLighting3;
}

class frmLighting3 : public Page {
    Q_OBJECT
public:
    frmLighting3();
    ~frmLighting3() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    // Computes and stores the measure's savings. When the line items cannot
    // be read nothing is stored: the shown page says so, the unseen one (the
    // project recalculation, bUnload true) records the measure in the
    // savings notes. With bUnload true the page is unloaded afterwards.
    void RecalcSavings(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, bool bUnload) override;
    // Writes the computed savings again (closing the window with Yes).
    void SaveData() override;

    const CALC_RESULTS& Savings() const { return m_savings; }
    double IncentiveRate() const { return m_incentiveRate; }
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
    void SetupGrid();
    // A database failure passes on as a DbError before anything is stored.
    void CalcSavings();
    void AddSummaryRow(qint16 lineItem);
    void ShowSummaryTotals();
    void SaveSavings();
    void OnCompare();
    void SetRow(int row, const std::array<double, 9>& values);

    std::unique_ptr<Ui::frmLighting3> m_ui;
    qint16 m_iProjID = 0;
    qint16 m_iSponID = 0;
    qint16 m_iSiteID = 0;
    qint16 m_iMeasID = 0;
    LightingLineItems m_lineItems;
    double m_incentiveRate = 0;
    CALC_RESULTS m_savings{};
    bool m_calculated = false;
};
