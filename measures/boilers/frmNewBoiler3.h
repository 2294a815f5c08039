#pragma once
// Sheet 3 of the 2003 boiler wizard: computes the measure's baseline and
// proposed therms for its application from the BoilerDetail row, shows them
// with the savings, the incentive and, for a small space-heating boiler, a
// warning; stores them in the row and the measure, and ends the wizard.
// RecalcSavings also runs without the sheet being shown, for the project
// recalculation. When a reference row is missing nothing is stored: the
// shown sheet says why, the recalculation is told which measure.

#include "shell/Page.h"

#include "VornEngineRecords.h"

#include <memory>

namespace Ui {
class frmNewBoiler3;
}

class frmNewBoiler3 : public Page {
    Q_OBJECT
public:
    frmNewBoiler3();
    ~frmNewBoiler3() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    void RecalcSavings(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, bool bUnload) override;

    const CALC_RESULTS& Savings() const { return m_savings; }
    bool SavingsComputed() const { return m_computed; }

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnSave() override;
    void OnMainPage() override;

private:
    void ShowBoilerResults();
    bool SaveBoilerResults();

    std::unique_ptr<Ui::frmNewBoiler3> m_ui;
    qint16 m_projID = 0;
    qint16 m_sponID = 0;
    qint16 m_siteID = 0;
    qint16 m_measID = 0;
    double m_rate = 0;
    CALC_RESULTS m_savings{};
    double m_baseline = 0;
    double m_proposed = 0;
    double m_saved = 0;
    double m_incentive = 0;
    bool m_computed = false;
    bool m_shown = false;   // computing for DoFormDisplay, not for the recalculation
    QString m_reason;
};
