#pragma once
// What the results sheets of the cooling-unit and supply-fan drive measures
// share: they compute the measure's savings record through a building engine
// run, show it, price it at the measure's incentive rate and write it into
// the measure's Measure row; OK goes on to the peak demand worksheet in
// programme year 2001 and ends the measure in later years; in 2001 they offer
// the comparison with the reference-table method. RecalcSavings also runs
// without the sheet being shown, for the project-wide recalculation.
//
// Only a record from a successful run of this sheet is ever stored: after a
// failed run (or before any run) OK, Save, Main Page and Compare keep the
// measure's stored savings and say why; run unseen, the sheet notes the
// measure for the recalculation's report.

#include "measures/building/modBuildingEngine.h"

#include "shell/Page.h"

class QLabel;
class QPushButton;

class BuildingResultsSheet : public Page {
    Q_OBJECT
public:
    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    void RecalcSavings(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, bool bUnload) override;

    // The savings record of the last successful run, and whether there was one.
    const CALC_RESULTS& Savings() const { return m_savings; }
    bool SavingsComputed() const { return m_computed; }
    double Rate() const { return m_rate; }

protected:
    BuildingResultsSheet(const QString& formName);
    // Call once the form's controls exist (cmdDoComparison among them).
    void SetUpSheet();

    // The header of the sheet.
    virtual QString Title() const = 0;
    virtual QString SheetText(qint16 sheetCount) const = 0;
    // Loads the measure's rows into the engine records and runs the engine;
    // on success the record holds the answer and the result is None. When
    // inputs the run needs are missing or 0, it names them in missing and
    // makes no run.
    virtual EngineRunError RunEngine(CALC_RESULTS& savings, QStringList& missing) = 0;
    // Writes the value labels from the savings record.
    virtual void ShowSavings(const CALC_RESULTS& savings) = 0;

    void OnOK() override;
    void OnCancel() override;
    void OnSave() override;
    void OnMainPage() override;
    void OnCompare();

    QLabel* Label(const char* name) const;
    QPushButton* CompareButton() const;

    qint16 m_iProjID = 0;
    qint16 m_iSponID = 0;
    qint16 m_iSiteID = 0;
    qint16 m_iMeasID = 0;
    double m_rate = 0;

private:
    // Writes the savings record of this sheet's last successful run with its
    // incentive; without one, says why and writes nothing.
    bool SaveSavings();
    // Tells why the last run gave no record: in a message on the shown
    // sheet, in the recalculation's notes when it runs unseen.
    void ReportNotComputed(bool shown);

    CALC_RESULTS m_savings{};
    bool m_computed = false;
    qint16 m_computedFor = 0; // the measure the record was computed for
    EngineRunError m_lastError = EngineRunError::EngineUnavailable;
    QStringList m_lastMissing; // inputs the last run lacked; no run was made
    bool m_shown = false;      // interactive display, not the recalculation
};
