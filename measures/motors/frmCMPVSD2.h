#pragma once
// The results sheet of a process drive measure: the motors under their
// existing control against the same motors with the drive, over twenty
// speed bins.

#include "measures/EquipmentResultsSheet.h"
#include "measures/motors/modMotorDetails.h"

#include <memory>

namespace Ui {
class frmCMPVSD2;
}

class frmCMPVSD2 : public EquipmentResultsSheet {
    Q_OBJECT
public:
    frmCMPVSD2();
    ~frmCMPVSD2() override;

    void LoadData() override;

protected:
    bool CalcSavings(CALC_RESULTS& savings, QString& reason) override;
    double ShownHours(const CALC_RESULTS& savings) const override { return savings.dProposedHourMod; }

private:
    std::unique_ptr<Ui::frmCMPVSD2> m_ui;
    qint16 m_quantity = 0;
    qint16 m_strategy = 0;
    qint16 m_detailID = 0;
    qint16 m_opPercentageIDE = 0;
    qint16 m_opPercentageIDP = 0;
    MotorHours m_hours;
    MotorLoadResult m_result;
    SpeedProfile m_profileE{};
    SpeedProfile m_profileP{};
};
