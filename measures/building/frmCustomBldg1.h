#pragma once
// Sheet 1 of a custom building definition: its name and envelope (area,
// roof, ground floor, skylight, walls and windows). OK goes on to the loads
// and HVAC sheet with the same definition and the page that opened it.

#include "measures/building/CustomBuildingPage.h"
#include "measures/building/frmBuildingDef1.h"

#include "VornEngineRecords.h"

#include <QPointer>

#include <memory>

namespace Ui {
class frmCustomBldg1;
}

class QLineEdit;

class frmCustomBldg1 : public CustomBuildingPage, public CustomBuildingSheet {
    Q_OBJECT
public:
    frmCustomBldg1();
    ~frmCustomBldg1() override;

    using CustomBuildingPage::DoFormDisplay;
    // Shows definition iDetailID; -1 first creates a blank custom definition.
    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iMeasID, qint16 iDetailID, Page* frmPar) override;
    void LoadData() override;

    qint16 DetailID() const { return m_iDetailID; }

protected:
    void OnOK() override;
    bool SaveSheet() override;
    bool SaveAllowed() override;

private:
    std::unique_ptr<Ui::frmCustomBldg1> m_ui;
    WALL_MODEL m_walls{};
    WINDOW_MODEL m_windows{};
};
