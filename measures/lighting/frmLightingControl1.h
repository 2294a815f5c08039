#pragma once
// Sheet 1 of the lighting controls wizard, "Lighting Controls - Measure
// Information": the measure's 20 line items with their control type, area
// description and usage group, a summary grid of the fixtures each control
// serves and their previous hours, and the ways on to the equipment sheet
// and the savings summary.

#include "measures/lighting/LightingMeasurePage.h"

#include <memory>

namespace Ui {
class frmLightingControl1;
}

class frmLightingControl1 : public LightingMeasurePage {
    Q_OBJECT
public:
    frmLightingControl1();
    ~frmLightingControl1() override;

protected:
    void ReadLineItems() override;
    void WriteLineItems() override;
    bool EquipmentComplete() const override { return ControlEquipmentComplete(m_measure.measID); }
    bool LineItemInUse(const LightingLineItem& item) const override;
    qint16 TypeOf(const LightingLineItem& item) const override { return item.ControlType; }
    void StoreType(LightingLineItem& item, int position) const override;
    QString NoLineItemMessage() const override;

private:
    std::unique_ptr<Ui::frmLightingControl1> m_ui;
};
