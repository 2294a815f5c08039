#pragma once
// Sheet 2 of the 2003 boiler wizard for a space-heating boiler replacement:
// the existing and proposed efficiencies, building type, size and
// construction year, setback, occupancy schedule and city; shows the
// proposed boiler's efficiency type, the Title 24 note and the occupied
// hours of the building type and schedule.

#include "measures/boilers/BoilerSheet.h"

#include <memory>

namespace Ui {
class frmNewBoiler2c;
}

class frmNewBoiler2c : public BoilerSheet {
    Q_OBJECT
public:
    frmNewBoiler2c();
    ~frmNewBoiler2c() override;

    void FormLoad() override;

protected:
    void OnOK() override { GoToNextSheet(QStringLiteral("frmNewBoiler3")); }
    bool SaveSheet() override;
    void ReloadSheet() override;

private:
    void FillOccupancyList();
    void ShowOccupiedHours();
    void ShowTitle24Note();
    qint16 OccupancyCode() const;

    std::unique_ptr<Ui::frmNewBoiler2c> m_ui;
    double m_inputP = 0;
    qint16 m_outputTypeP = 0;
    double m_standard = 0;
    bool m_loading = false;
};
