#pragma once
// Sheet 2 of the 2003 boiler wizard for a process boiler economizer: the
// economizer's flue gas and water temperatures, flows and energy
// transferred, and the boiler's average annual load and operating hours.
// OK requires both flue gas temperatures within 260 to 2560 F.

#include "measures/boilers/BoilerSheet.h"

#include <memory>

namespace Ui {
class frmNewBoiler2b;
}

class frmNewBoiler2b : public BoilerSheet {
    Q_OBJECT
public:
    frmNewBoiler2b();
    ~frmNewBoiler2b() override;

protected:
    void OnOK() override;
    bool SaveSheet() override;
    void ReloadSheet() override;

private:
    bool CheckFlueGasTemps();

    std::unique_ptr<Ui::frmNewBoiler2b> m_ui;
};
