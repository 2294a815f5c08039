#pragma once
// The results sheet of the equipment wizards (high-efficiency motors,
// process drives, compressed air, dairy pumps, injection molders): it
// computes the measure's savings record from the stored rows, shows
// baseline, proposed and saved demand and energy, the runtime hours and the
// incentive at the measure's rate, writes the record into the measure's
// Measure row and ends the wizard. RecalcSavings also runs without
// the sheet being shown, for the project-wide recalculation.
//
// The motor sheets use the defaults below; the other wizards supply their
// own figures, formats and incentive.
//
// When a row the computation needs is missing, nothing is written: the
// measure keeps its stored savings; a shown sheet says why, a sheet run
// without being shown notes the measure for the recalculation's report.

#include "shell/MeasureContext.h"
#include "shell/Page.h"

#include <QList>

#include "VornEngineRecords.h"

class QLabel;

class EquipmentResultsSheet : public Page {
    Q_OBJECT
public:
    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    void RecalcSavings(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, bool bUnload) override;

    // The savings record as last computed, and whether the computation succeeded.
    const CALC_RESULTS& Savings() const { return m_savings; }
    bool SavingsComputed() const { return m_computed; }
    double Rate() const { return m_rate; }

protected:
    EquipmentResultsSheet(const QString& formName, const QString& title, const QString& sheetPrefix);
    // Call once the form's controls exist: the standard frame with its
    // footer at footerTop on a page heightTwips high.
    void SetUpSheet(int footerTop = 5640, int heightTwips = 6300);

    // Reads the measure's rows and fills savings; false with the reason when
    // a row it needs is missing.
    virtual bool CalcSavings(CALC_RESULTS& savings, QString& reason) = 0;
    // The hours shown as the motor runtime.
    virtual double ShownHours(const CALC_RESULTS& savings) const = 0;

    // What differs between the results sheets that share this frame; the
    // defaults are the motor sheets'.
    // The header's sheet text.
    virtual QString SheetText() const;
    // The caption of lblIncentiveDesc at the rate.
    virtual QString IncentiveDescription(double rate) const;
    // Shows the computed savings in the sheet's labels.
    virtual void ShowSavings();
    // The incentive written with the savings; the sheet shows it.
    virtual double IncentiveToStore() const;
    // The guided entry's summary of the shown savings.
    virtual QString SavingsSummary() const;
    // Runs before every display, ahead of the calculation.
    virtual void PrepareDisplay() {}

    // One motor of the measure: its MotorDetails row, how the messages name
    // it, and the motor page's entry in the measure's missing-data list.
    struct MeasureMotor {
        qint16 detailID;
        QString whose;
        QString entry;
    };
    // False, with the reason, when a motor's stored kW cannot be used (see
    // MotorNotComputedReason); that motor's entry then goes back into the
    // measure's missing-data list.
    bool MotorsComputed(const QList<MeasureMotor>& motors, qint16 measuredID, QString& reason) const;

    QLabel* Label(const char* name) const;
    const CALC_RESULTS& Results() const { return m_savings; }
    // The savings the measure stores (SaveMeasureSavings) and the sheet
    // shows: baseline less proposed, a loss below zero with its sign.
    double SavedKW() const { return m_savings.dBaselineKW - m_savings.dProposedKW; }
    double SavedKWh() const { return m_savings.dBaselineKWH - m_savings.dProposedKWH; }

    // OK, Save and Main Page write the record first; OK then goes on to the
    // peak demand worksheet in programme year 2001, else ends the wizard.
    void SaveFields() override { SaveSavings(); }
    void ProceedAfterOK() override;

    MeasureContext m_measure;

    // Writes the record when it was computed; false when it was not.
    virtual bool SaveSavings();

private:
    void ClearShownSavings();

    QString m_title;
    QString m_sheetPrefix;
    CALC_RESULTS m_savings{};
    double m_rate = 0;
    bool m_computed = false;
    bool m_shown = false; // interactive display (DoFormDisplay), not the recalculation
};
