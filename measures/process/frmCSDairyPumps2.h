#pragma once
// The results sheet of a dairy vacuum pump measure: existing against
// proposed demand and energy, the demand reductions of the milking and the
// wash cycle, the hours and the incentive, stored in the measure's row with
// the reductions in the pump record.

#include "measures/EquipmentResultsSheet.h"
#include "measures/process/modCSDairyPumps.h"

#include <memory>

namespace Ui {
class frmCSDairyPumps2;
}

class frmCSDairyPumps2 : public EquipmentResultsSheet {
    Q_OBJECT
public:
    frmCSDairyPumps2();
    ~frmCSDairyPumps2() override;

    const DairyPumpRecord& Record() const { return m_record; }

protected:
    bool CalcSavings(CALC_RESULTS& savings, QString& reason) override;
    double ShownHours(const CALC_RESULTS& savings) const override { return savings.dBaselineHourMod; }
    QString SheetText() const override { return QStringLiteral("Sheet 2 of 3"); }
    QString IncentiveDescription(double rate) const override;
    void PrepareDisplay() override;
    void ShowSavings() override;
    QString SavingsSummary() const override;
    bool SaveSavings() override;

private:
    std::unique_ptr<Ui::frmCSDairyPumps2> m_ui;
    DairyPumpRecord m_record;
};
