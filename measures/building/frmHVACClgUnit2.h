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

class frmHVACClgUnit2 : public CoolingResultsSheet {
    Q_OBJECT
public:
    frmHVACClgUnit2();
    ~frmHVACClgUnit2() override;

protected:
    QString Title() const override;
    EngineRunError ComputeSavings(CALC_RESULTS& savings, QString& reason) override;

private:
    void LoadCoolingUnitModels();

    std::unique_ptr<Ui::frmHVACClgUnit2> m_ui;
    qint16 m_econoCycExist = 0;
    qint16 m_econoCycNew = 0;
    qint16 m_unitType = 0;
};
