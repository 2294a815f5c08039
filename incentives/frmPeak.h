#pragma once
// The peak demand worksheet of programme year 2001: the qualified demand
// reduction of a measure, its demand rate and the demand incentive, kept in
// the measure's MeasureDemand row.

#include "shell/Page.h"

#include <memory>

namespace Ui {
class frmPeak;
}

class frmPeak : public Page {
    Q_OBJECT
public:
    frmPeak();
    ~frmPeak() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    void SaveData() override;

protected:
    void OnOK() override;
    void OnSave() override;
    void OnMainPage() override;

private:
    void LoadWorksheet();
    void RecalcIncentive();
    // Writes the measure's MeasureDemand row; false (the user told) when it fails.
    bool SaveWorksheet();

    std::unique_ptr<Ui::frmPeak> m_ui;
    qint16 m_projID = 0;
    qint16 m_sponID = 0;
    qint16 m_siteID = 0;
    qint16 m_measID = 0;
    float m_rate = 0; // dollars per kW
};
