#pragma once
// The results sheet of the cooling-unit measure: the standard-efficiency
// plant of the chosen cooling system type with the existing economizer
// against the new units with the new economizer, both on the measure's
// building and week, run through the engine; baseline, proposed and saved
// demand and energy, the runtime hours and the incentive.

#include "measures/building/BuildingResultsSheet.h"

#include <memory>

namespace Ui {
class frmHVACClgUnit2;
}

class frmHVACClgUnit2 : public BuildingResultsSheet {
    Q_OBJECT
public:
    frmHVACClgUnit2();
    ~frmHVACClgUnit2() override;

    // The engine records as last loaded.
    const HVAC_MODEL& Baseline() const { return m_baseline; }
    const HVAC_MODEL& Proposed() const { return m_proposed; }

protected:
    QString Title() const override;
    QString SheetText(qint16 sheetCount) const override;
    EngineRunError RunEngine(CALC_RESULTS& savings, QStringList& missing) override;
    void ShowSavings(const CALC_RESULTS& savings) override;

private:
    void LoadCoolingUnitModels();

    std::unique_ptr<Ui::frmHVACClgUnit2> m_ui;
    BuildingRunInputs m_inputs;
    HVAC_MODEL m_baseline{};
    HVAC_MODEL m_proposed{};
    bool m_modulating = false;
    qint16 m_econoCycExist = 0;
    qint16 m_econoCycNew = 0;
    qint16 m_unitType = 0;
};
