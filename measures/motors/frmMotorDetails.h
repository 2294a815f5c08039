#pragma once
// The motor nameplate and field-measurement page: one motor's nameplate and,
// for a measured motor, one set of field measurements; every edit reruns the
// motor model and shows the motor's load, BHP and kW. The page that opened it
// hears of OK and Cancel through its UpdateMotorDisplay.

#include "measures/motors/modMotorDetails.h"
#include "shell/WizardSheet.h"

#include <QPointer>

#include <memory>

namespace Ui {
class frmMotorDetails;
}

class QComboBox;
class QLineEdit;

class frmMotorDetails : public WizardSheet {
    Q_OBJECT
public:
    frmMotorDetails();
    ~frmMotorDetails() override;

    // The load cap in percent that the opener sets before showing the page; 0 = none.
    qint16 iMaxPercent = 0;

    using WizardSheet::DoFormDisplay;
    // Shows the page for the MotorDetails row iDetailID; iExistID is the row of
    // the measured (existing) motor, equal to iDetailID when the page edits it.
    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iMeasID, qint16 iDetailID, qint16 iExistID,
                       qint16 iMeasurementID, bool bShowMeasurement, const QString& sTitle, const QString& sSheet,
                       Page* frmPar);
    // Recomputes and stores one motor without showing the page.
    void DoQuickUpdate(qint16 iProjID, qint16 iSponID, qint16 iMeasID, qint16 iDetailID, qint16 iExistID,
                       qint16 iMeasurementID, Page* frmPar);
    void ShowMeasurementInfo();
    void HideMeasurementInfo();
    void LoadData() override;
    void CalExistMotorLoad();
    bool bCheckMotorCoefficients();
    // Write the shown nameplate (with its results) or measurement straight
    // into the row of that ID.
    void UpdateMotorDetails(qint16 iID);
    void UpdateMotorFieldMeasurement(qint16 iID);

    // The records as the page holds them.
    const MotorNameplate& Motor() const { return m_motor; }
    const MotorMeasurement& Measurement() const { return m_measurement; }
    const MotorLoadResult& Result() const { return m_result; }

protected:
    void FormLoad() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSave() override;
    void OnMainPage() override;
    void OnPreviousPage() override;
    // The motor, its field measurement and its results in one transaction;
    // false (after telling the user) when it failed.
    bool SaveSheet() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    enum class KeyRule { Integer, Decimal, Efficiency };

    void ConnectHandlers();
    void WatchKeys(QLineEdit* box, KeyRule rule);
    // Sets a list's selection; when it stays as it was, its handler's
    // record step still runs, so the record always matches the list.
    void SelectListItem(QComboBox* combo, const QString& text, void (frmMotorDetails::*store)());
    void SelectListIndex(QComboBox* combo, int index, void (frmMotorDetails::*store)());
    // The record steps of the list handlers.
    void StoreRewound();
    void StoreHPsize();
    void StoreVolts();
    void StoreLetterCode();
    void StoreNemaClass();
    void StoreEnclosure();
    void StoreNormalLoad();
    // An edit: marks the project changed and recomputes unless filling.
    void Edited(bool recompute = true);
    bool CheckMotorLoadLimit() const;
    void ShowLoadTooHigh();
    // Keeps the measure, the motor's rows and the page that opened this one.
    void TakeMotor(qint16 iProjID, qint16 iSponID, qint16 iMeasID, qint16 iDetailID, qint16 iExistID,
                   qint16 iMeasurementID, Page* frmPar);

    std::unique_ptr<Ui::frmMotorDetails> m_ui;
    qint16 m_detailID = 0;
    qint16 m_existID = 0;
    qint16 m_measurementID = 0;
    QPointer<Page> m_parent;
    MotorNameplate m_existing;
    MotorNameplate m_motor;
    MotorMeasurement m_measurement;
    MotorLoadResult m_result;
    bool m_filling = false;
};
