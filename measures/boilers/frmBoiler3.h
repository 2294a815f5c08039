#pragma once
// Sheet 3 of the boiler wizard of programme years 2001 and 2002: the
// measure's baseline and proposed therms and run hours, by one engine run on
// the measure's building for space heating, or from the boilers' firing
// stages for domestic hot water; shows them with the savings and the
// incentive, stores them in the measure and ends the wizard. RecalcSavings
// also runs without the sheet being shown, for the project recalculation.
// A failed engine run stores nothing: the shown sheet says why, the
// recalculation is told which measure.

#include "shell/Page.h"

#include "VornEngineRecords.h"
#include "measures/building/modBuildingEngine.h"

#include <memory>

namespace Ui {
class frmBoiler3;
}

class frmBoiler3 : public Page {
    Q_OBJECT
public:
    frmBoiler3();
    ~frmBoiler3() override;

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
    void LoadBoilerModels();
    bool ComputeBoilerResults(EngineRunError& why);
    void CalcDhwBoilerSavings();
    bool SaveBoilerSavings(bool withPeakRow);

    std::unique_ptr<Ui::frmBoiler3> m_ui;
    qint16 m_projID = 0;
    qint16 m_sponID = 0;
    qint16 m_siteID = 0;
    qint16 m_measID = 0;
    qint16 m_application = 0;
    double m_rate = 0;
    BuildingRunInputs m_building;
    BOILER_MODEL m_existing{};
    BOILER_MODEL m_proposed{};
    CALC_RESULTS m_savings{};
    bool m_computed = false;
    bool m_shown = false;   // computing for DoFormDisplay, not for the recalculation
};
