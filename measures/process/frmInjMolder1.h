#pragma once
// Sheet 1 of an injection molder measure: the existing and the proposed
// machines side by side (manufacturer, model, serial number, quantity, type,
// capacity, production rate and annual hours).

#include "measures/EquipmentInputSheet.h"
#include "measures/process/modCMInjMolder.h"

#include <memory>

namespace Ui {
class frmInjMolder1;
}

class QLineEdit;

class frmInjMolder1 : public EquipmentInputSheet {
    Q_OBJECT
public:
    frmInjMolder1();
    ~frmInjMolder1() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    void LoadData() override;

protected:
    void OnOK() override;
    bool SaveSheet() override;

private:
    std::unique_ptr<Ui::frmInjMolder1> m_ui;
    InjMolderRecord m_record;
};
