#pragma once
// The results sheet of an injection molder measure: existing against
// proposed average demand and energy, both sides' annual hours and the
// incentive, stored in the measure's row.

#include "measures/EquipmentResultsSheet.h"
#include "measures/process/modCMInjMolder.h"

#include <memory>

namespace Ui {
class frmInjMolder2;
}

class frmInjMolder2 : public EquipmentResultsSheet {
    Q_OBJECT
public:
    frmInjMolder2();
    ~frmInjMolder2() override;

protected:
    bool CalcSavings(CALC_RESULTS& savings, QString& reason) override;
    double ShownHours(const CALC_RESULTS& savings) const override { return savings.dBaselineHourMod; }
    QString SheetText() const override { return QStringLiteral("Sheet 2 of 2"); }
    QString IncentiveDescription(double rate) const override;
    void ShowSavings() override;

private:
    std::unique_ptr<Ui::frmInjMolder2> m_ui;
    InjMolderRecord m_record;
};
