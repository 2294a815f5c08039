#pragma once
// The results sheet of a high-efficiency motor measure: the existing motors
// against the proposed motors, each group at its own hours.

#include "measures/EquipmentResultsSheet.h"
#include "measures/motors/modMotorDetails.h"

#include <memory>

namespace Ui {
class frmCMMotors2;
}

class frmCMMotors2 : public EquipmentResultsSheet {
    Q_OBJECT
public:
    frmCMMotors2();
    ~frmCMMotors2() override;

    void LoadData() override;

protected:
    bool CalcSavings(CALC_RESULTS& savings, QString& reason) override;
    double ShownHours(const CALC_RESULTS& savings) const override { return savings.dProposedHourFL; }

private:
    std::unique_ptr<Ui::frmCMMotors2> m_ui;
    qint16 m_quantityE = 0;
    qint16 m_quantityP = 0;
    qint16 m_detailIDE = 0;
    qint16 m_detailIDP = 0;
    MotorHours m_hoursE;
    MotorHours m_hoursP;
    MotorLoadResult m_resultE;
    MotorLoadResult m_resultP;
};
