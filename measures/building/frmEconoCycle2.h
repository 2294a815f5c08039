#pragma once
// Sheet 3 of the economizer measure: the engine runs the measure's building
// and cooling equipment once without an economizer and once with the new
// one; the sheet shows the energy without and with it, the savings, the
// runtime hours and the incentive, and stores the savings in the measure.
// After a failed run the buttons keep the stored savings without a word.

#include "measures/building/BuildingResultsSheet.h"

#include <memory>

namespace Ui {
class frmEconoCycle2;
}

class frmEconoCycle2 : public CoolingResultsSheet {
    Q_OBJECT
public:
    frmEconoCycle2();
    ~frmEconoCycle2() override;

protected:
    QString Title() const override;
    EngineRunError ComputeSavings(CALC_RESULTS& savings, QString& reason) override;
    void ClearSavings() override;
    QString SummaryFigures() const override;
    bool GoesOnToPeak() const override { return false; }

private:
    // Reads the measure into the page's fields; false with the reason when
    // the rows the runs need are missing.
    bool LoadEconoModels(QString& reason);

    std::unique_ptr<Ui::frmEconoCycle2> m_ui;
    qint16 m_econoType = 0;
};
