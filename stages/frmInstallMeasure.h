#pragma once
// frmInstallMeasure: the installation verification page. For each measure
// of the project the sponsor records whether its installation was verified,
// describes the load verification and, in programme year 2001, whether its
// peak-demand reduction was verified; the page shows the measure's current
// savings and keeps one InstallMeasure row per listed measure.

#include "stages/StageMeasurePage.h"

#include <memory>

namespace Ui {
class frmInstallMeasure;
}

// The installation record of one listed measure.
struct InstallMeasureRecord {
    qint32 ID = 0;
    qint32 CalcMethodID = 0;
    double Incentive = 0;
    qint16 Verified = 0;
    double SavedKW = 0;
    double SavedKWh = 0;
    double SavedTherm = 0;
    qint32 UnitType = 0;
    QString Verification;
    qint16 PeakVerified = 0;
    double PeakReduction = 0;
};

class frmInstallMeasure : public StageRecordPage<InstallMeasureRecord> {
    Q_OBJECT
public:
    frmInstallMeasure();
    ~frmInstallMeasure() override;

    // True when every named measure of the working database has its
    // installation row marked verified (also when there is no measure).
    // Reads the database only: the page's records and unsaved edits play no
    // part, so the hub asks it without loading the page. A measure without
    // a name cannot be listed on the page, so it is left out here
    // (UnnamedMeasureIDs lists those).
    static bool isLoadVerified();

    void FormLoad() override;

protected:
    void AppendRecord(ado::Recordset& measure) override;
    void ShowRecord(int position) override;
    void SaveRecord(int position) override;
    void AfterShownLoad() override;

private:
    void VerifiedChanged(bool checked);
    void PeakVerifiedChanged(bool checked);
    void VerificationChanged();
    // Sets the savings label; the number it shows becomes the record's savings.
    void SetSavingsText(const QString& text);

    std::unique_ptr<Ui::frmInstallMeasure> m_ui;
    bool m_unnamedReported = false;
};
