#pragma once
// The results sheet of an air compressor measure computed by the estimation
// worksheet: the worksheet's baseline and proposed columns with their
// estimated savings, and the measure's savings against the compressor
// library's baseline, stored in the measure's row.
//
// When no library rows bracket the operating pressure the baseline cannot
// be computed: the sheet says so, stores nothing, and the recalculation
// reports the measure.

#include "measures/EquipmentResultsSheet.h"
#include "measures/process/modAirCompWrkSht.h"

#include <memory>

namespace Ui {
class frmCMAirComp3;
}

class frmCMAirComp3 : public EquipmentResultsSheet {
    Q_OBJECT
public:
    frmCMAirComp3();
    ~frmCMAirComp3() override;

    const AirCompRecord& Record() const { return m_record; }

protected:
    bool CalcSavings(CALC_RESULTS& savings, QString& reason) override;
    double ShownHours(const CALC_RESULTS& savings) const override { return savings.dProposedHourMod; }
    void ShowSavings() override;
    double IncentiveToStore() const override;
    void OnSave() override;

private:
    void ShowWorksheet(const CALC_RESULTS& worksheet, float epactEfficiency);
    // The savings and incentive the sheet shows and the measure stores.
    AirCompSavings ShownSavings() const;

    std::unique_ptr<Ui::frmCMAirComp3> m_ui;
    AirCompRecord m_record;
    AirWorksheetColumn m_base;
    AirWorksheetColumn m_prop;
};
