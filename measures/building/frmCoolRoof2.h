#pragma once
// Sheet 2 of the cool-roof measure: the cool-roof model's baseline and
// proposed kWh and therms, the savings (none counted below zero, no therms
// where the utility is Halvor), the kWh and therm incentives and their
// total; the model's figures and the total incentive are stored in the
// measure. When the model cannot compute (an input missing, a city without
// climate data) nothing is stored and the user is told why, once.

#include "measures/building/BuildingResultsSheet.h"
#include "measures/building/CoolRoofFuncs.h"

#include <memory>

namespace Ui {
class frmCoolRoof2;
}

class frmCoolRoof2 : public BuildingResultsSheet {
    Q_OBJECT
public:
    frmCoolRoof2();
    ~frmCoolRoof2() override;

protected:
    QString Title() const override;
    // The cool-roof model, not the engine; every calculation marks the project changed.
    EngineRunError ComputeSavings(CALC_RESULTS& savings, QString& reason) override;
    void ShowSavings(const CALC_RESULTS& savings) override;
    void ClearSavings() override;
    void StoreSavings() override;
    QString RateCaption() const override;
    QString SummaryFigures() const override;
    void TellNotComputed(const QString& reason) const override;
    bool GoesOnToPeak() const override { return false; }
    // The kWh rate and the therm rate (the gas end use's); either unread
    // leaves the measure not computed.
    QString ReadRate(qint16 measID) override;

private:
    std::unique_ptr<Ui::frmCoolRoof2> m_ui;
    double m_thermRate = 0;
    double m_savedKWh = 0;
    double m_savedTherms = 0;
    double m_totalIncentive = 0;
};
