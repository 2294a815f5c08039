#pragma once
// Sheet 1 of the supply-fan variable-speed-drive measure: the drive to be
// installed, how many identical supply-fan motors it serves, and the motor
// figures that the shared motor sheet computed, per motor and in total. Edit
// Motor Details opens the motor sheet, which reports back through
// UpdateMotorDisplay; OK goes on to the building description page.

#include "measures/motors/MotorDetailsParent.h"
#include "measures/motors/modMotorDetails.h"
#include "shell/WizardSheet.h"

#include <memory>

namespace Ui {
class frmHvacVSD1;
}

class frmHvacVSD1 : public WizardSheet, public MotorDetailsParent {
    Q_OBJECT
public:
    frmHvacVSD1();
    ~frmHvacVSD1() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    void LoadData() override;
    void UpdateMotorDisplay() override;

    qint16 Quantity() const { return m_quantity; }

protected:
    void OnOK() override;
    bool SaveSheet() override;

private:
    // The per-motor figures, the quantity box and the totals.
    void ShowMotorFigures();
    void ShowTotals();
    void OpenMotorSheet();
    // Guided entry: the motor question, then the motor sheet (Yes) or OK (No).
    void AskForMotorDetails();

    std::unique_ptr<Ui::frmHvacVSD1> m_ui;
    qint16 m_quantity = 0;
    qint16 m_detailID = 0;
    qint16 m_measurementID = 0;
    MotorLoadResult m_result;
    QString m_quantityText; // the quantity box's last accepted text
};
