#pragma once
// Sheet 3 of the 2003 boiler wizard: computes the measure's baseline and
// proposed therms for its application from the BoilerDetail row, shows them
// with the savings, the incentive and, for a small space-heating boiler, a
// warning; stores them in the row and the measure, and ends the wizard.
// When a reference row is missing nothing is stored.

#include "measures/boilers/BoilerResultsSheet.h"

#include "VornEngineRecords.h"

#include <memory>

namespace Ui {
class frmNewBoiler3;
}

class frmNewBoiler3 : public BoilerResultsSheet {
    Q_OBJECT
public:
    frmNewBoiler3();
    ~frmNewBoiler3() override;

    const CALC_RESULTS& Savings() const { return m_savings; }

protected:
    bool ComputeSavings(QString& why) override;
    bool StoreSavings(bool onOK) override;
    void AfterSave() override;

private:
    bool ShowBoilerResults(QString& why);

    std::unique_ptr<Ui::frmNewBoiler3> m_ui;
    CALC_RESULTS m_savings{};
    double m_baseline = 0;
    double m_proposed = 0;
    double m_saved = 0;
    double m_incentive = 0;
};
