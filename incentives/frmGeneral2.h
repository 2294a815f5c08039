#pragma once
// Sheet 2 of the general (engineering-calculation) measure: the proposed
// load and operating hours, each with how it was worked out. The load type
// and units come from the stored record.

#include "incentives/GenMeasureFuncs.h"
#include "shell/Page.h"

#include <memory>

namespace Ui {
class frmGeneral2;
}

class frmGeneral2 : public Page {
    Q_OBJECT
public:
    frmGeneral2();
    ~frmGeneral2() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    void SaveData() override;

protected:
    void OnOK() override;
    void OnSave() override;
    void OnMainPage() override;

private:
    void LoadPage();
    bool SavePage();

    std::unique_ptr<Ui::frmGeneral2> m_ui;
    qint16 m_projID = 0;
    qint16 m_sponID = 0;
    qint16 m_siteID = 0;
    qint16 m_measID = 0;
    GeneralMeasureRecord m_record;
};
