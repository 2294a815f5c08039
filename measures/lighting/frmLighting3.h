#pragma once
// Sheet 4 of the lighting retrofit wizard, "Lighting - Savings Summary": the
// baseline and proposed kW, hours and kWh of every line item in use and of
// the measure, the savings and the incentive, computed from the stored line
// items and written into the measure's row. The project recalculation runs
// RecalcSavings with bUnload true without showing the page.

#include "measures/lighting/LightingSummaryPage.h"

#include <memory>

namespace Ui {
class frmLighting3;
}

class frmLighting3 : public LightingSummaryPage {
    Q_OBJECT
public:
    frmLighting3();
    ~frmLighting3() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;

protected:
    void CalcSavings() override;
    QStringList GuidedTotals(const QTableWidget* grid, int totalRow) const override;
    // In 2001 the peak demand worksheet follows this sheet.
    bool OpenFollowingSheet() override;

private:
    void SetupGrid();
    void AddSummaryRow(qint16 lineItem);
    void OnCompare();

    std::unique_ptr<Ui::frmLighting3> m_ui;
};
