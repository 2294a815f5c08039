#pragma once
// The peak demand worksheet of programme year 2001: the qualified demand
// reduction of a measure, its demand rate and the demand incentive, kept in
// the measure's MeasureDemand row.

#include "shell/WizardSheet.h"

#include <memory>

namespace Ui {
class frmPeak;
}

class frmPeak : public WizardSheet {
    Q_OBJECT
public:
    frmPeak();
    ~frmPeak() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;

protected:
    void OnOK() override;
    void ReloadSheet() override;
    // Writes the measure's MeasureDemand row; false (the user told) when it fails.
    bool SaveSheet() override;

private:
    void RecalcIncentive();

    std::unique_ptr<Ui::frmPeak> m_ui;
    float m_rate = 0; // dollars per kW
    // Why the demand rate could not be read; empty when it was.
    QString m_rateReason;
};
