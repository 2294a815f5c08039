#pragma once
// Sheet 3 of the general (engineering-calculation) measure: the baseline and
// proposed load, hours and yearly energy use, the savings, the end use, the
// incentive rate and amount. For a variable load the user enters the yearly
// energy uses here. RecalcSavings also runs without showing the page (the
// project recalculation before a submittal).

#include "measures/general/GeneralSheets.h"

#include <memory>

namespace Ui {
class frmGeneral3;
}

class frmGeneral3 : public GeneralSheet {
    Q_OBJECT
public:
    frmGeneral3();
    ~frmGeneral3() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    void RecalcSavings(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, bool bUnload) override;
    // LoadUnits of the measure's GeneralMeasure row; -1 without a row.
    qint16 GenMeasLoadUnits() const;

protected:
    void OnOK() override;
    // Computes and shows the results again.
    void ReloadSheet() override;
    // SaveResults for the buttons: false, after telling the user, when it failed.
    bool SaveSheet() override;

private:
    void ComputeResults();
    void UpdateIncentive();
    void OnUsageEdited(bool baseline);
    // Writes the record, the measure's results and its missing-data mark in
    // one transaction; a failure passes to the caller.
    void SaveResults();

    std::unique_ptr<Ui::frmGeneral3> m_ui;
    double m_rate = 0;
    // Why the rate could not be read; empty when it was.
    QString m_rateReason;
    // The sheet's rows could not be read when it was shown.
    bool m_rowsUnread = false;
    double m_incentive = 0;
};
