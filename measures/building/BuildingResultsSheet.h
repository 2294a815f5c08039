#pragma once
// What the results sheets of the building measures (cooling units, supply-fan
// drive, economizer, cool roof) share: they compute the measure's savings
// record, show it, price it at the measure's incentive rate and write it into
// the measure's Measure row; OK goes on to the peak demand worksheet where the
// sheet has one (the engine measures in programme year 2001) and ends the
// measure otherwise; in 2001 the sheets with a comparison button offer the
// comparison with the reference-table method. RecalcSavings also runs without
// the sheet being shown, for the project-wide recalculation.
//
// Only a record from a successful run of this sheet is ever stored: after a
// failed run (or before any run) OK, Save, Main Page and Compare keep the
// measure's stored savings (and, unless the sheet keeps quiet there, say
// why); run unseen, the sheet notes the measure for the recalculation's
// report, and a failed write passes on to the recalculation.

#include "measures/building/modBuildingEngine.h"

#include "shell/MeasureContext.h"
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
    // What OK and the other buttons do after a failed run: say why again, or
    // keep quiet (the sheet said why when it was shown).
    enum class WithoutRecord { SayWhy, Quiet };
    // The sheet's number in its measure's wizard ("Sheet n of" the measure's sheet count).
    BuildingResultsSheet(const QString& formName, int sheet, WithoutRecord withoutRecord = WithoutRecord::SayWhy);
    // Call once the form's controls exist (cmdDoComparison among them).
    void SetUpSheet();

    // The header title of the sheet.
    virtual QString Title() const = 0;
    // Computes the measure's savings record from its stored rows; on success
    // the record holds the answer and the result is None. When the inputs
    // are not enough for a run, reason says why (and no run is made);
    // otherwise a failed run answers its error.
    virtual EngineRunError ComputeSavings(CALC_RESULTS& savings, QString& reason) = 0;
    // Writes the value labels from the savings record.
    virtual void ShowSavings(const CALC_RESULTS& savings) = 0;
    // Empties the value labels after a failed run; nothing unless the sheet says otherwise.
    virtual void ClearSavings() {}
    // Writes the savings record with its incentive into the measure's row;
    // database errors pass on.
    virtual void StoreSavings();
    // The caption of the incentive's rate.
    virtual QString RateCaption() const;
    // The figures of the guided entry's summary, each after its line break.
    virtual QString SummaryFigures() const;
    // Tells the shown sheet's user why the savings were not computed.
    virtual void TellNotComputed(const QString& reason) const;
    // Whether OK goes on to the peak demand worksheet: in programme year 2001.
    virtual bool GoesOnToPeak() const;

    // The engine sheets' figures: baseline, proposed and saved kW (where the
    // sheet shows them) and kWh, the runtime hours and the incentive, each
    // as stored (savings below zero too).
    void ShowEngineSavings(const CALC_RESULTS& s, double hours);
    // The incentive the engine sheets store for a savings record: the kWh
    // saved at the rate, negative when the proposed equipment uses more.
    double StoredIncentive(const CALC_RESULTS& s) const;

    // OK, Save and Main Page write the savings record first; OK then goes on
    // to the peak demand worksheet or ends the wizard.
    void SaveFields() override { SaveSavings(); }
    void ProceedAfterOK() override;
    void OnCompare();

    QLabel* Label(const char* name) const;
    QPushButton* CompareButton() const;

    MeasureContext m_measure;
    double m_rate = 0;

    // Reads the measure's incentive rate into m_rate; when it cannot be read
    // (m_rate 0), why, as the reason the measure is not computed.
    virtual QString ReadRate(qint16 measID);

private:
    // Writes the savings record of this sheet's last successful run with its
    // incentive; without one (saying why unless the sheet keeps quiet) or
    // when the write failed (with a message), false and nothing written.
    bool SaveSavings();
    // Tells why the last run gave no record: in a message on the shown
    // sheet, in the recalculation's notes when it runs unseen.
    void ReportNotComputed(bool shown);

    int m_sheet;
    WithoutRecord m_withoutRecord;
    CALC_RESULTS m_savings{};
    bool m_computed = false;
    qint16 m_computedFor = 0; // the measure the record was computed for
    EngineRunError m_lastError = EngineRunError::EngineUnavailable;
    QString m_lastReason; // why the last run was not made
    bool m_shown = false; // interactive display, not the recalculation
};

// The results sheets whose runs take the measure's cooling equipment
// (cooling units, economizer): the engine records the runs were given and
// the runtime hours of the equipment's operation, full-load or modulated.
class CoolingResultsSheet : public BuildingResultsSheet {
    Q_OBJECT
public:
    // The engine records as last loaded.
    const HVAC_MODEL& Baseline() const { return m_baseline; }
    const HVAC_MODEL& Proposed() const { return m_proposed; }

protected:
    using BuildingResultsSheet::BuildingResultsSheet;
    // Takes the equipment's operation and names it in lblModOnOff.
    void ShowOperation(bool modulating);
    void ShowSavings(const CALC_RESULTS& savings) override;

    BuildingRunInputs m_inputs;
    HVAC_MODEL m_baseline{};
    HVAC_MODEL m_proposed{};
    bool m_modulating = false;
};
