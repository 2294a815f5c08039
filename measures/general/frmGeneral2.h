#pragma once
// Sheet 2 of the general (engineering-calculation) measure: the proposed
// load and operating hours, each with how it was worked out. The load type
// and units come from the stored record.

#include "measures/general/GeneralSheets.h"

#include <memory>

namespace Ui {
class frmGeneral2;
}

class frmGeneral2 : public GeneralSheet {
    Q_OBJECT
public:
    frmGeneral2();
    ~frmGeneral2() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;

protected:
    void OnOK() override;
    void ReloadSheet() override;

private:
    std::unique_ptr<Ui::frmGeneral2> m_ui;
};
