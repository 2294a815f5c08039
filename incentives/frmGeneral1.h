#pragma once
// Sheet 1 of the general (engineering-calculation) measure: the process, its
// end use, the load type and the baseline load and operating hours, each
// with how it was worked out.

#include "incentives/GeneralSheets.h"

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
    void OnCancel() override;
    void LoadSheet() override;
    // Stores the record and the page's missing-data mark; false (the user
    // told) when the write failed.
    bool SaveSheet() override;

private:
    void FillEndUseList();
    void OnEndUseChosen();
    void OnLoadTypeChosen();

    std::unique_ptr<Ui::frmGeneral1> m_ui;
};
