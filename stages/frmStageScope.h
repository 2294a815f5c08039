#pragma once
// The two stage hubs: frmInstallScope, the home page of the installation
// report, and frmYear1Scope, that of the first-year operating report. Both
// show the project's name, number and sponsor, let the user edit the name
// and number, lower the customer and site counts (StageCounts) and open the
// sponsor, customer and site pages; the installation hub also sets the
// measurement approach of the whole project.

#include "shell/Page.h"
#include "stages/StageCounts.h"

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;

class StageScope : public Page {
    Q_OBJECT
public:
    // True while the hub generates its submittal.
    bool isSubmitting = false;

    void FormLoad() override;
    void FormActivate() override;
    void ReturnFromForm(const QString& sFormName) override;
    // The hub holds no data of its own.
    void SaveData() override {}

    qint16 ProjectID() const { return iProjectID; }
    const StageCounts& Counts() const { return *m_counts; }

protected:
    StageScope(const QString& formName, StageHubKind kind);
    // Called by the constructor of each page once its form is set up.
    void Connect();

    void OnOK() override;
    void OnSave() override;
    void OnMainPage() override;
    // Shown again (a page it opened went back to it): the stage's incentive
    // as the stage page would store it now.
    void showEvent(QShowEvent* e) override;

    StageHubKind m_kind;
    std::unique_ptr<StageCounts> m_counts;

private:
    bool Installation() const { return m_kind == StageHubKind::Installation; }
    QComboBox* List(const char* name) const;
    QLabel* Label(const char* name) const;
    QPushButton* Button(const char* name) const;

    void LoadProjectSummary();
    void EditProjectName();
    void EditProjectNumber();
    void EditApproach();
    void EditSponsor();
    void EditCustomers();
    void EditSites();
    void OpenRecordPage(const QString& formName, const char* prepare, qint16 position);
    void ExpressEntry();
    // The stage's incentive amount in lblIncentive: the total of the stage's
    // incentive page as it would show and store it now.
    void ShowStageIncentive();
    // The same, leaving the amount shown when the project cannot be read.
    void RefreshStageIncentive();
    // The stage's measure page and incentive page, by form name.
    QString StageMeasurePage() const;
    QString StageIncentivePage() const;
    void EditStageMeasures();
    void ViewStageIncentive();
    void PreviewReport();
    // Recalculates and checks the project, brings the stage rows up to
    // date, stamps the stage totals, saves, and writes the submittal file,
    // the printed report and the logo into the chosen place.
    void GenerateSubmittal();
    // Loads the stage page of that name hidden, lets it write its rows and
    // unloads it; nothing when the page is not part of this build.
    void RefreshStagePage(const QString& formName);
    // First-year hub, on load: brings every measure's first-year row and the
    // project's first-year report row up to date, with a progress message.
    void InitYear1Data();
    // Installation hub: lblLoadVer from the stored installation rows.
    void ShowLoadVerification();
    // First-year hub: Express Edit only in guided entry, Previous and Next off.
    void EnableYear1Buttons();

    // True while the page loads.
    bool m_loading = false;

    qint16 iProjectID = 0;
    qint16 iSponsorID = 0;
    QString sProjectName;
};

namespace Ui {
class frmInstallScope;
class frmYear1Scope;
} // namespace Ui

class frmInstallScope : public StageScope {
    Q_OBJECT
public:
    frmInstallScope();
    ~frmInstallScope() override;

private:
    std::unique_ptr<Ui::frmInstallScope> m_ui;
};

class frmYear1Scope : public StageScope {
    Q_OBJECT
public:
    frmYear1Scope();
    ~frmYear1Scope() override;

private:
    std::unique_ptr<Ui::frmYear1Scope> m_ui;
};
