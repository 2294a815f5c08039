#pragma once
// The results sheet of the supply-fan drive measure: the measure's supply-fan
// motors at constant speed against the same motors on a variable-speed
// drive, on the measure's building and week, run through the engine; demand,
// energy, runtime hours and the incentive.

#include "measures/building/BuildingResultsSheet.h"

#include <memory>

namespace Ui {
class frmHvacVSD2;
}

class frmHvacVSD2 : public BuildingResultsSheet {
    Q_OBJECT
public:
    frmHvacVSD2();
    ~frmHvacVSD2() override;

    // The engine records as last loaded.
    const VSD_MODEL& Baseline() const { return m_baseline; }
    const VSD_MODEL& Proposed() const { return m_proposed; }

protected:
    QString Title() const override;
    EngineRunError ComputeSavings(CALC_RESULTS& savings, QString& reason) override;
    void ShowSavings(const CALC_RESULTS& savings) override;

private:
    void LoadVsdModels();

    std::unique_ptr<Ui::frmHvacVSD2> m_ui;
    BuildingRunInputs m_inputs;
    qint16 m_numMotors = 0; // the measure's fan motors
    double m_motorKW = 0;   // one motor's kW from the motor page
    VSD_MODEL m_baseline{};
    VSD_MODEL m_proposed{};
};
