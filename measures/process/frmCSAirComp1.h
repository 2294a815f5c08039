#pragma once
// Sheet 1 of an air compressor measure computed by reference tables: units,
// compressor type, control method, motor size, operating pressure and the
// work shifts of a typical week with their annual hours.

#include "measures/EquipmentInputSheet.h"
#include "measures/process/modCSAirComp.h"

#include <memory>

namespace Ui {
class frmCSAirComp1;
}

class frmCSAirComp1 : public EquipmentInputSheet {
    Q_OBJECT
public:
    frmCSAirComp1();
    ~frmCSAirComp1() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    void LoadData() override { LoadSheet(); }

    const CSAirCompRecord& Record() const { return m_record; }

protected:
    void OnOK() override;
    bool SaveSheet() override;

private:
    void LoadSheet();
    void OnTypeSelected();
    void FillMotorSizeList(qint16 typeID);
    void ShowShiftHours();

    std::unique_ptr<Ui::frmCSAirComp1> m_ui;
    CSAirCompRecord m_record;
};
