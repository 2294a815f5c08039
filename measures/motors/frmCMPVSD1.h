#pragma once
// The first sheet of a process drive measure: the equipment, the number of
// motors, the operating strategy that the drive replaces, the duty schedule
// and the percent of time at 17 speeds (20 % to 100 %) under the existing
// control and with the drive; the motor page opens from here.

#include "measures/motors/MotorDetailsParent.h"
#include "measures/motors/MotorSheet.h"

#include <QList>

#include <memory>

namespace Ui {
class frmCMPVSD1;
}

class QLineEdit;

class frmCMPVSD1 : public MotorSheet, public MotorDetailsParent {
    Q_OBJECT
public:
    frmCMPVSD1();
    ~frmCMPVSD1() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    void LoadPVSDData();
    void LoadData() override { LoadPVSDData(); }
    void UpdateMotorDisplay() override;
    void UpdateMotorParams();
    void UpdateTotHours();
    void CalOpHours();

    // The records as the sheet holds them.
    const MotorHours& Hours() const { return m_hours; }
    const SpeedProfile& ExistingProfile() const { return m_profileE; }
    const SpeedProfile& DriveProfile() const { return m_profileP; }
    qint16 Quantity() const { return m_quantity; }

protected:
    void FormLoad() override;
    void OnOK() override;
    bool SaveSheet() override;

private:
    void StrategyChanged(int index);
    void OpenMotorPage();

    std::unique_ptr<Ui::frmCMPVSD1> m_ui;
    QList<QLineEdit*> m_pctEx; // elements 1 to 17 at positions 0 to 16
    QList<QLineEdit*> m_pctPro;
    qint16 m_quantity = 0;
    qint16 m_detailID = 0;
    qint16 m_opPercentageIDE = 0;
    qint16 m_opPercentageIDP = 0;
    MotorHours m_hours;
    MotorLoadResult m_result;
    SpeedProfile m_profileE{};
    SpeedProfile m_profileP{};
};
