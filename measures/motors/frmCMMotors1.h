#pragma once
// The first sheet of a high-efficiency motor measure: the equipment, the
// existing and proposed motor groups with their load types and duty
// schedules, and the motor page for each side; shows each side's load, BHP
// and kW per motor and per group.

#include "measures/motors/MotorDetailsParent.h"
#include "measures/motors/MotorSheet.h"

#include <memory>

namespace Ui {
class frmCMMotors1;
}

class QLineEdit;

class frmCMMotors1 : public MotorSheet, public MotorDetailsParent {
    Q_OBJECT
public:
    frmCMMotors1();
    ~frmCMMotors1() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    void LoadData() override;
    void UpdateMotorMeasure();
    void UpdateMotorDisplay() override;

    // True from opening the existing motor's page until the proposed motor was recomputed.
    bool bNeedProposedUpdate = false;

    // The records as the sheet holds them.
    const MotorHours& HoursE() const { return m_hoursE; }
    const MotorHours& HoursP() const { return m_hoursP; }
    qint16 QuantityE() const { return m_quantityE; }
    qint16 QuantityP() const { return m_quantityP; }

protected:
    void FormLoad() override;
    void OnOK() override;
    bool SaveSheet() override;

private:
    void ConnectSide(QLineEdit* qty, QLineEdit* duty, QLineEdit* hoursBox, QLineEdit* days, QLineEdit* weeks,
                     qint16& quantity, MotorHours& hours);
    void ShowMotorParams();
    void OpenMotorPage(bool existing);

    std::unique_ptr<Ui::frmCMMotors1> m_ui;
    qint16 m_quantityE = 0;
    qint16 m_quantityP = 0;
    qint16 m_detailIDE = 0;
    qint16 m_detailIDP = 0;
    qint16 m_loadTypeE = 0;
    qint16 m_loadTypeP = 0;
    MotorHours m_hoursE;
    MotorHours m_hoursP;
    MotorLoadResult m_resultE;
    MotorLoadResult m_resultP;
};
