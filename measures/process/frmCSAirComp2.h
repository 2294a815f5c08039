#pragma once
// The results sheet of an air compressor measure computed by reference
// tables: the demand of one unit from the type's table, times the units and
// the annual hours of the shifts, stored in the measure's row.
//
// A missing table, demand row or hours row computes nothing: the figures of
// an earlier measure are never carried over and the stored savings stay.

#include "measures/EquipmentResultsSheet.h"
#include "measures/process/modCSAirComp.h"

#include <memory>

namespace Ui {
class frmCSAirComp2;
}

class frmCSAirComp2 : public EquipmentResultsSheet {
    Q_OBJECT
public:
    frmCSAirComp2();
    ~frmCSAirComp2() override;

protected:
    bool CalcSavings(CALC_RESULTS& savings, QString& reason) override;
    double ShownHours(const CALC_RESULTS& savings) const override { return savings.dBaselineHourMod; }
    QString SheetText() const override { return QStringLiteral("Sheet 2 of 3"); }
    void ShowSavings() override;
    double IncentiveToStore() const override;

private:
    std::unique_ptr<Ui::frmCSAirComp2> m_ui;
    CSAirCompRecord m_record;
};
