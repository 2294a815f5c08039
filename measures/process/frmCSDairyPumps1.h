#pragma once
// Sheet 1 of a dairy vacuum pump measure: the existing and the proposed
// primary vacuum pump motor (size, motor type, pump type, drive, hours) and
// the additional motors with what becomes of them.

#include "measures/EquipmentInputSheet.h"
#include "measures/process/modCSDairyPumps.h"

#include <memory>

namespace Ui {
class frmCSDairyPumps1;
}

class QLineEdit;

class frmCSDairyPumps1 : public EquipmentInputSheet {
    Q_OBJECT
public:
    frmCSDairyPumps1();
    ~frmCSDairyPumps1() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    void LoadData() override;

protected:
    void OnOK() override;
    bool SaveSheet() override;

private:
    std::unique_ptr<Ui::frmCSDairyPumps1> m_ui;
    DairyPumpRecord m_record;
};
