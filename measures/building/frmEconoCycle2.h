#pragma once
// Sheet 3 of the economizer measure: the engine runs the measure's building
// and cooling equipment once without an economizer and once with the new
// one; the sheet shows the energy without and with it, the savings, the
// runtime hours and the incentive, and stores the savings in the measure.
// RecalcSavings also runs without the sheet being shown (project
// recalculation). Only a successful run's figures are ever stored: after a
// failed run the measure keeps its stored savings.

#include "measures/building/modBuildingEngine.h"

#include "shell/Page.h"

#include <memory>

namespace Ui {
class frmEconoCycle2;
}

class frmEconoCycle2 : public Page {
    Q_OBJECT
public:
    frmEconoCycle2();
    ~frmEconoCycle2() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    void RecalcSavings(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, bool bUnload) override;

    // The savings record of the last run, and whether that run succeeded.
    const CALC_RESULTS& Savings() const { return m_savings; }
    bool SavingsComputed() const { return m_computed; }
    // The equipment records the runs were given.
    const HVAC_MODEL& Baseline() const { return m_baseline; }
    const HVAC_MODEL& Proposed() const { return m_proposed; }
    double Rate() const { return m_rate; }

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnSave() override;
    void OnMainPage() override;

private:
    // Reads the measure into the page's fields; false with the reason when
    // the rows the runs need are missing.
    bool LoadEconoModels(QString& reason);
    // The two engine runs and the result labels.
    bool RunEconoEngine(EngineRunError& why);
    // Writes the savings record and the incentive when the last run
    // succeeded; database errors pass on to the caller.
    void StoreEconoSavings();
    // The same for the buttons: a failed write is reported in a message.
    void SaveEconoSavings();
    void ClearResultLabels();

    std::unique_ptr<Ui::frmEconoCycle2> m_ui;
    qint16 m_projID = 0;
    qint16 m_sponID = 0;
    qint16 m_siteID = 0;
    qint16 m_measID = 0;
    qint16 m_econoType = 0;
    bool m_modulating = false;
    double m_rate = 0;
    BuildingRunInputs m_inputs;
    HVAC_MODEL m_baseline{};
    HVAC_MODEL m_proposed{};
    CALC_RESULTS m_savings{};
    bool m_computed = false;
    bool m_interactive = false;
};
