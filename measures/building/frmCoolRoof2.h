#pragma once
// Sheet 2 of the cool-roof measure: the cool-roof model's baseline and
// proposed kWh and therms, the savings (none counted below zero, no therms
// where the utility is Halvor), the kWh and therm incentives and their
// total; the model's figures and the total incentive are stored in the
// measure. RecalcSavings also runs without the sheet being shown (project
// recalculation). When the model cannot compute (an input missing, a city
// without climate data) nothing is stored and the user is told why.

#include "measures/building/CoolRoofFuncs.h"

#include "shell/Page.h"

#include <memory>

namespace Ui {
class frmCoolRoof2;
}

class frmCoolRoof2 : public Page {
    Q_OBJECT
public:
    frmCoolRoof2();
    ~frmCoolRoof2() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    void RecalcSavings(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, bool bUnload) override;

    const CALC_RESULTS& Savings() const { return m_results; }
    bool SavingsComputed() const { return m_computed; }
    double TotalIncentive() const { return m_totalIncentive; }

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnSave() override;
    void OnMainPage() override;

private:
    void LoadCoolRoofRecord();
    // Computes and shows the results; false, with the reason, when the model
    // could not compute them.
    bool ShowCoolRoofResults(QString& reason);
    // Stores the shown figures and the total incentive when they were
    // computed; database errors pass on to the caller.
    void StoreCoolRoofSavings();
    // The same for the buttons: a failed write is reported in a message.
    void SaveCoolRoofSavings();
    void ClearResultLabels();

    std::unique_ptr<Ui::frmCoolRoof2> m_ui;
    qint16 m_projID = 0;
    qint16 m_sponID = 0;
    qint16 m_siteID = 0;
    qint16 m_measID = 0;
    double m_kwhRate = 0;
    double m_thermRate = 0;
    CoolRoofInputs m_inputs;
    CALC_RESULTS m_results{};
    double m_savedKWh = 0;
    double m_savedTherms = 0;
    double m_totalIncentive = 0;
    bool m_computed = false;
    bool m_interactive = false;
};
