#pragma once
// Sheet 1 of the lighting retrofit wizard, "Lighting - Measure Information":
// the measure's 20 line items with their measure type, area description and
// usage group, a summary grid of both sides' equipment, and the ways on to
// the equipment sheets and the savings summary.

#include "measures/lighting/LightingMeasurePage.h"

#include <memory>

namespace Ui {
class frmLighting1;
}

class frmLighting1 : public LightingMeasurePage {
    Q_OBJECT
public:
    frmLighting1();
    ~frmLighting1() override;

protected:
    void ReadLineItems() override;
    void WriteLineItems() override;
    bool LineItemInUse(const LightingLineItem& item) const override;
    qint16 TypeOf(const LightingLineItem& item) const override { return item.MeasureType; }
    void StoreType(LightingLineItem& item, int position) const override;
    QString ShownText(const QString& stored) const override { return stored.trimmed(); }
    void TypeShown() override;
    void TextStored(const QString& text, const QString& otherText) override;
    QString NoLineItemMessage() const override;
    bool EquipmentComplete() const override { return RetrofitEquipmentComplete(m_measure.measID); }

private:
    std::unique_ptr<Ui::frmLighting1> m_ui;
};
