#pragma once
// Sheet 2 of an air compressor measure computed by the estimation worksheet:
// the drive motor (with the standard's minimum efficiency for it), the
// operating pressure and each month's operating hours of one unit; on OK the
// compressor's horsepower is checked against the motor and the operating
// pressure against the compressor type.

#include "measures/EquipmentInputSheet.h"
#include "measures/process/modAirCompWrkSht.h"

#include <memory>

namespace Ui {
class frmCMAirComp2;
}

class QLineEdit;

class frmCMAirComp2 : public EquipmentInputSheet {
    Q_OBJECT
public:
    frmCMAirComp2();
    ~frmCMAirComp2() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;

    const AirCompRecord& Record() const { return m_record; }

protected:
    void OnOK() override;
    bool SaveSheet() override;
    void ReloadSheet() override { LoadMotorSheet(); }

private:
    void LoadMotorSheet();
    void FillMotorHpList(qint16 compType);
    bool CheckBhpForMotor() const;
    bool CheckOperatingPressure() const;
    void ShowStandardCaption();
    void ShowEPACT();
    void ShowAnnualHours();

    std::unique_ptr<Ui::frmCMAirComp2> m_ui;
    QList<QLineEdit*> m_hours; // January ... December
    AirCompRecord m_record;
};
