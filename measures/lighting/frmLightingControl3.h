#pragma once
// Sheet 3 of the lighting controls wizard, "Lighting Controls- Savings
// Summary": the connected load of every line item in use at its previous and
// at its new hours, the kWh saved and the incentive, per line item and in
// total, computed from the stored line items and written into the measure's
// row. The project recalculation runs RecalcSavings with bUnload true
// without showing the page.

#include "measures/lighting/LightingSummaryPage.h"

#include <memory>

namespace Ui {
class frmLightingControl3;
}

class frmLightingControl3 : public LightingSummaryPage {
    Q_OBJECT
public:
    frmLightingControl3();
    ~frmLightingControl3() override;

protected:
    void CalcSavings() override;
    // Tells which occupancy sensors save nothing for want of a space type.
    void AfterShownCalculation() override;
    QStringList GuidedTotals(const QTableWidget* grid, int totalRow) const override;

private:
    void AddSummaryRow(qint16 lineItem);
    // Tells the user which occupancy sensors save nothing for want of a space type.
    void ReportSensorsWithoutSpaceType();

    std::unique_ptr<Ui::frmLightingControl3> m_ui;
};
