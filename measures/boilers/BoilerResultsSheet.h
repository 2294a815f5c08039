#pragma once
// What the results sheets of both boiler wizards share: the incentive label
// at the measure's rate, computing and storing on display, the guided-entry
// summary, the recalculation run without the sheet being shown, and the
// buttons. A computation that fails stores nothing: the shown sheet says
// why in one message, the recalculation is told which measure.
//
// The sheet's form names its labels lblIncentiveDesc, lblSaveInput and lblIncentive.

#include "shell/MeasureContext.h"
#include "shell/Page.h"

class BoilerResultsSheet : public Page {
    Q_OBJECT
public:
    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    void RecalcSavings(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, bool bUnload) override;

    bool SavingsComputed() const { return m_computed; }

protected:
    explicit BoilerResultsSheet(const QString& formName);

    // Computes and shows the savings; false, with the reason (one sentence
    // in lower case), when they cannot be computed.
    virtual bool ComputeSavings(QString& why) = 0;
    // Stores what was computed (nothing when it was not); false when a
    // write failed (reported). OK passes true for its extra rows.
    virtual bool StoreSavings(bool onOK) = 0;
    // After Save: the sheet's own refresh.
    virtual void AfterSave() = 0;

    void OnOK() override;
    void OnSave() override;
    // Main Page stores what was computed first.
    void SaveFields() override { StoreSavings(false); }

    MeasureContext m_measure;
    double m_rate = 0;
    bool m_computed = false;

private:
    bool m_shown = false; // computing for DoFormDisplay, not for the recalculation
};
