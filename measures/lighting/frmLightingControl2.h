#pragma once
// Sheet 2 of the lighting controls wizard, "Lighting Controls - Equipment
// Specification": for every line item in use the fixtures the control serves
// (number, catalogue or custom fixture, watts per fixture), the previous
// hours and, by the stored control type, the typed new hours or the space
// type whose usage factor gives them (occupancy sensors).

#include "measures/lighting/LightingEquipmentPage.h"

#include <memory>

namespace Ui {
class frmLightingControl2;
}

class frmLightingControl2 : public LightingEquipmentPage {
    Q_OBJECT
public:
    frmLightingControl2();
    ~frmLightingControl2() override;

    // Reads side 1 of the line items, their hours and space types, and the custom fixtures.
    void LoadData() override;
    void UpdateGridRow(qint16 lineItem) override;

protected:
    bool LineItemInUse(const LightingLineItem& item) const override;
    void ShowLineItemFields(const LightingLineItem& item) override;
    bool SaveSide() override;

private:
    // The New Op Hours box, or the Space Type list for control type 3.
    void ShowNewHoursInput(qint16 controlType);
    void FillSpaceTypeList();
    void OnSpaceTypePicked();

    std::unique_ptr<Ui::frmLightingControl2> m_ui;
    // The stored control type of the line item shown (0 none).
    qint16 m_iControlType = 0;
};
