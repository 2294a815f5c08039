#pragma once
// Sheet 3 of the boiler wizard of programme years 2001 and 2002: the
// measure's baseline and proposed therms and run hours, by one engine run on
// the measure's building for space heating, or from the boilers' firing
// stages for domestic hot water; shows them with the savings and the
// incentive, stores them in the measure and ends the wizard. A failed engine
// run stores nothing.

#include "measures/boilers/BoilerResultsSheet.h"

#include "VornEngineRecords.h"
#include "measures/building/modBuildingEngine.h"

#include <memory>

namespace Ui {
class frmBoiler3;
}

class frmBoiler3 : public BoilerResultsSheet {
    Q_OBJECT
public:
    frmBoiler3();
    ~frmBoiler3() override;

    const CALC_RESULTS& Savings() const { return m_savings; }

protected:
    bool ComputeSavings(QString& why) override;
    bool StoreSavings(bool onOK) override;
    void AfterSave() override { LoadBoilerModels(); }

private:
    void LoadBoilerModels();
    void CalcDhwBoilerSavings();
    // The inputs of a space-heating run that are missing or 0, by name.
    QStringList MissingSpaceHeatingInputs() const;

    std::unique_ptr<Ui::frmBoiler3> m_ui;
    qint16 m_application = 0;
    BuildingRunInputs m_building;
    BOILER_MODEL m_existing{};
    BOILER_MODEL m_proposed{};
    CALC_RESULTS m_savings{};
};
