#pragma once
// Sheet 1 of a dairy vacuum pump measure: the existing and the proposed
// primary vacuum pump motor (size, motor type, pump type, drive, hours) and
// the additional motors with what becomes of them.

#include "measures/motors/MotorInputSheet.h"
#include "measures/process/modCSDairyPumps.h"

#include <memory>

namespace Ui {
class frmCSDairyPumps1;
}

class QLineEdit;

class frmCSDairyPumps1 : public MotorInputSheet {
    Q_OBJECT
public:
    frmCSDairyPumps1();
    ~frmCSDairyPumps1() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    void LoadData() override;
    void SaveData() override;

protected:
    void OnOK() override;
    bool SaveSheet() override;
    void ReloadSheet() override;

private:
    void WarnAbove24Hours(QLineEdit* box);

    std::unique_ptr<Ui::frmCSDairyPumps1> m_ui;
    DairyPumpRecord m_record;
};
