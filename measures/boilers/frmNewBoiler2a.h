#pragma once
// Sheet 2 of the 2003 boiler wizard for a process boiler replacement: the
// existing and proposed efficiencies, the average annual load and the annual
// operating hours; shows the efficiency type of the proposed boiler and a
// note when the existing efficiency is below its Title 24 standard.

#include "measures/boilers/BoilerSheet.h"

#include <memory>

namespace Ui {
class frmNewBoiler2a;
}

class frmNewBoiler2a : public BoilerSheet {
    Q_OBJECT
public:
    frmNewBoiler2a();
    ~frmNewBoiler2a() override;

protected:
    void OnOK() override { GoToNextSheet(QStringLiteral("frmNewBoiler3")); }
    bool SaveSheet() override;
    void ReloadSheet() override;

private:
    void ShowTitle24Note();

    std::unique_ptr<Ui::frmNewBoiler2a> m_ui;
    double m_inputP = 0;
    qint16 m_outputTypeP = 0;
    double m_standard = 0;
};
