#pragma once
// The measure page: the common data of the open project's measures, one at a
// time (name, site, meter, type, approach in 2001, calculation method, cost,
// life and description), and the way into each measure's detail pages.

#include "shell/Page.h"

#include <QStringList>
#include <QVector>

#include <memory>

namespace Ui {
class frmMeasureData1;
}

class frmMeasureData1 : public Page {
    Q_OBJECT
public:
    frmMeasureData1();
    ~frmMeasureData1() override;

    void FormLoad() override;
    void FormActivate() override;

    // Fills the lists and the page state from the working database.
    void InitMeasureData();
    // Shows the page on the measure at list position iMeasure (1-based); 0 or
    // a position past the end selects nothing.
    void DoFormDisplay(qint16 iMeasure);
    // The page interface: the first argument is the list position.
    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    // Shows the page on the measure with that Measure.ID; nothing when it is not listed.
    void DoFormDisplayID(qint16 iMeasureID) override;
    void SaveData() override;
    // Loads the measure at that position and returns its empty required fields.
    QString CheckRequiredData(qint16 iMeasureIndex);

    // Writes the shown measure into the working database (nothing when none
    // is shown). False, with the stored row unchanged and the user told, when
    // the write fails.
    bool SaveMeasureData();

    // The page state that the measure details route reads.
    qint16 ProjectID() const { return iProjectID; }
    qint16 SponsorID() const { return iSponsorID; }
    qint16 CurrentMeasure() const { return iCurMeasure; }
    qint16 CurrentSite() const { return iCurSite; }
    // Measure.ID at a list position (1-based); 0 outside the list.
    qint16 MeasureIDAt(qint16 position) const;
    // Site.ID at a site list position (1-based); 0 outside the list.
    qint16 SiteIDAt(qint16 position) const;
    // The boiler meter question of Save, OK and Enter Measure Details; false
    // when the user declines.
    bool ConfirmBoilerMeter();
    // Selects that method in the page's calculation-method list (no selection
    // when the list does not offer it), which marks the data as changed.
    void SelectCalcMethod(qint32 calcMethodID);

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnSave() override;
    void OnMainPage() override;
    void OnPreviousPage() override;
    void OnNextPage() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadMeasureDisplay();
    void LoadProjectMeasures();
    void FillMeasureList();
    void FillSiteList();
    void FillMeterList();
    void FillMeasureTypeList();
    qint16 FindSitePosition(const QVariant& siteID) const;
    void SelectMeterByID(qint16 meterID);
    qint16 GetSelectedMeterID() const;

    void OnMeasureSelected();
    void OnSiteSelected();
    void OnMeasureTypeSelected();
    void OnMeasureDetails();
    void OnCostEditingFinished();
    // A cost the guided prompt wrote, shown in the page's grouped format.
    void ShowAnsweredCost();
    // Back to the hub that opened the page.
    void ReturnToHub();

    std::unique_ptr<Ui::frmMeasureData1> m_ui;

    qint16 iProjectID = 0;
    qint16 iSponsorID = 0;
    qint16 iNumMeasures = 0;
    QVector<qint16> iMeasureIDs; // positions 1..iNumMeasures
    QStringList sMeasureNames;   // positions 1..iNumMeasures (index 0 unused)
    qint16 iCurMeasure = 0;
    qint16 iNumSites = 0;
    QVector<qint16> iSiteIDs;
    QStringList sSiteNames;
    qint16 iCurSite = 0;
    bool bLoading = false;
    bool bEnteringDetails = false;
    // Counts the displays; a display run within another one (the end of a
    // measure wizard opened from it) ends the outer one's part.
    quint64 m_displays = 0;
    qint16 iMeasureApproach = 0;
};
