#pragma once
// Sheet 1 of the general (engineering-calculation) measure: the process, its
// end use, the load type and the baseline load and operating hours, each
// with how it was worked out.

#include "measures/general/GeneralSheets.h"

#include <memory>

namespace Ui {
class frmGeneral1;
}

class frmGeneral1 : public GeneralSheet {
    Q_OBJECT
public:
    frmGeneral1();
    ~frmGeneral1() override;

    void FormLoad() override;
    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;

protected:
    void OnOK() override;
    void ReloadSheet() override;

private:
    void FillEndUseList();
    void OnEndUseChosen();
    void OnLoadTypeChosen();

    std::unique_ptr<Ui::frmGeneral1> m_ui;
};
