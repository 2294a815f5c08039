#pragma once
// Sheets 2 and 3 of the lighting retrofit wizard, "Lighting - Existing
// Equipment Specification" and "Lighting - Proposed Equipment
// Specification": one page that edits one side of every line item in use
// (number of fixtures, the fixture from the catalogue or a custom one, watts
// per fixture and, on the existing side, the hours), with a grid of the side.
// The proposed hours are the existing ones, shown locked.

#include "measures/lighting/LightingEquipmentPage.h"

#include <memory>

namespace Ui {
class frmLighting2;
}

class frmLighting2 : public LightingEquipmentPage {
    Q_OBJECT
public:
    frmLighting2();
    ~frmLighting2() override;

    // Reads both sides of the line items and the edited side's custom fixtures.
    void LoadData() override;

protected:
    bool LineItemInUse(const LightingLineItem& item) const override;
    void PrepareSide() override;
    void ShowLineItemFields(const LightingLineItem& item) override;
    bool SaveSide() override;

private:
    std::unique_ptr<Ui::frmLighting2> m_ui;
};
