#pragma once
// The building description page of the measures that the building energy
// engine computes (cooling units, supply-fan drive, economizer and the
// space-heating boiler of 2001 and 2002): the building definition, location,
// conditioned area and weekly schedule of one measure, with its annual hours.
// Its OK goes on to the measure's results sheet; Edit Custom Building opens
// the two custom building sheets, which come back through UpdateBuildingType.

#include "measures/building/BuildingTypeParent.h"
#include "shell/WizardSheet.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace Ui {
class frmBuildingDef1;
}

class QComboBox;

// The first custom building sheet as the description page calls it.
class CustomBuildingSheet {
public:
    virtual ~CustomBuildingSheet() = default;
    virtual void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iMeasID, qint16 iDetailID, Page* frmPar) = 0;
};

class frmBuildingDef1 : public WizardSheet, public BuildingTypeParent {
    Q_OBJECT
public:
    frmBuildingDef1();
    ~frmBuildingDef1() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    void LoadData() override;
    void UpdateAnnualHours();
    void UpdateBuildingType(qint16 iBldgID) override;

    // The rows the page works on; -1 when it has none.
    qint16 BuildingDetailID() const { return m_iBldgDetailID; }
    qint16 StartStopTimesID() const { return m_iStartStopID; }

    // The time lists of the week, Monday (0) to Sunday (6).
    QComboBox* OnTime(int day) const { return m_onTimes.value(day); }
    QComboBox* OffTime(int day) const { return m_offTimes.value(day); }

protected:
    void FormLoad() override;
    void OnOK() override;
    void OnSave() override;
    bool SaveSheet() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void OnBuildingTypeSelected();
    void On24HourSelected();
    void OnEditCustomBuilding();
    void OnTimeSelected();
    bool IsNewCustomSelected() const;
    // "New Building (Custom)" is no building to save: the message, and true.
    bool RefusedNewBuilding() const;
    // What the results sheet cannot compute the measure without, named for
    // the user: the building type, the location, the conditioned area and
    // a week with operating hours. Empty when nothing is missing.
    QStringList MissingForEstimate() const;
    // The definition ID of the selected entry; 0 for none or "New Building (Custom)".
    qint16 SelectedBuildingDefID() const;
    // A new custom definition for "New Building (Custom)", on the base the user chooses.
    qint16 CreateNewCustomDefinition();
    static void SelectByID(QComboBox* combo, qint16 id);

    std::unique_ptr<Ui::frmBuildingDef1> m_ui;
    QList<QComboBox*> m_onTimes;
    QList<QComboBox*> m_offTimes;
    qint16 m_iMeasType = 0;
    QString m_sMeasTable;
    qint16 m_iBldgDetailID = -1;
    qint16 m_iStartStopID = -1;
};
