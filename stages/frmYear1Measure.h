#pragma once
// frmYear1Measure: the first-year measure savings page. For each measure of
// the project the sponsor enters the actual annual kWh savings after the
// first year of operation and describes the load verification; the page
// shows the estimated savings and incentive and scales the incentive by the
// actual savings, warns when the project's actual incentives pass 110 % of
// the application incentive, and keeps one Year1Measure row per listed measure.

#include "stages/StageMeasurePage.h"

#include <memory>

namespace Ui {
class frmYear1Measure;
}

// The first-year record of one listed measure.
struct Year1MeasureRecord {
    qint32 ID = 0;
    qint32 CalcMethodID = 0;
    qint32 ApproachID = 0;
    double BaselineKWh = 0;
    double ProposedKWh = 0;
    double ActualKWh = 0;
    double SavedKW = 0;
    double EstimatedSavedKWh = 0;
    double ActualSavedKWh = 0;
    double SavedTherm = 0;
    QString Verification;
    double ActualIncentive = 0;
    qint32 UnitType = 0;
    double EstimatedIncentive = 0;
};

class frmYear1Measure : public StageRecordPage<Year1MeasureRecord> {
    Q_OBJECT
public:
    frmYear1Measure();
    ~frmYear1Measure() override;

    // The actual energy-savings incentive of a record: the estimated
    // incentive scaled by actual over estimated kWh savings. A gas measure
    // is paid by its therm savings, which this page carries over unchanged,
    // so it keeps its estimated incentive.
    static double CalcActualIncentive(const Record& r);
    // The sum of CalcActualIncentive over the page's records.
    double GetTotalActualIncentive() const;
    // True when the total actual incentive plus one dollar passes 110 % of
    // the project's application incentive.
    bool IsOverIncentiveCap(qint16 projectID) const;

protected:
    void BeginLoad() override;
    void AppendRecord(ado::Recordset& measure) override;
    void EndLoad() override;
    void ShowRecord(int position) override;
    void SaveRecord(int position) override;

private:
    void ActualSavingsChanged();
    // Shows the selected measure's actual savings in the box, grouped.
    void ShowActualSavings();
    void VerificationChanged();
    // Sets the actual incentive label; the amount it shows becomes the record's.
    void SetActualIncentiveText(const QString& text);
    void ShowCapLabel(const Record& r);

    std::unique_ptr<Ui::frmYear1Measure> m_ui;
    bool m_changedBeforeLoad = false;
    bool m_estimatesTaken = false;
};
