#pragma once
// Sheet 1 of the boiler wizard of programme years 2001 and 2002: identifies
// the existing and the proposed boiler and chooses the application, the
// output type and the control method of each. Edits the shared boiler
// record and stores it without the stage values of sheet 2.

#include "measures/boilers/BoilerSheet.h"

#include <memory>

namespace Ui {
class frmBoiler1;
}

class frmBoiler1 : public BoilerSheet {
    Q_OBJECT
public:
    frmBoiler1();
    ~frmBoiler1() override;

protected:
    void OnOK() override { GoToNextSheet(QStringLiteral("frmBoiler2")); }
    bool SaveSheet() override;
    void ReloadSheet() override;

private:
    std::unique_ptr<Ui::frmBoiler1> m_ui;
};
