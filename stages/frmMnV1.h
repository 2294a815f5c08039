#pragma once
// The first sheet of a measure's M&V plan: who is responsible for the M&V,
// and the approaches of the load verification and of the verification of
// hours, each a default approach of the measure's type and method or the
// user's own text, with a notes line.

#include "stages/MnVSheet.h"

#include <memory>

namespace Ui {
class frmMnV1;
}

class frmMnV1 : public MnVSheet {
    Q_OBJECT
public:
    frmMnV1();
    ~frmMnV1() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    void LoadCombos() override;
    void LoadData() override;

protected:
    bool SaveSheet() override;
    void OnOK() override;

private:
    std::unique_ptr<Ui::frmMnV1> m_ui;
    Section m_load;
    Section m_hours;
};
