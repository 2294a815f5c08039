#pragma once
// Sheet 2 of a custom building definition: doors, internal loads and the
// definition's HVAC system. OK saves, has the building description page
// select the definition and returns to it along the navigation stack.

#include "measures/building/CustomBuildingPage.h"

#include "VornEngineRecords.h"

#include <QHash>
#include <QPointer>

#include <memory>

namespace Ui {
class frmCustomBldg2;
}

class QLineEdit;

class frmCustomBldg2 : public CustomBuildingPage {
    Q_OBJECT
public:
    frmCustomBldg2();
    ~frmCustomBldg2() override;

    using CustomBuildingPage::DoFormDisplay;
    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iMeasID, qint16 iDetailID, Page* frmPar);
    void LoadData() override;

protected:
    void OnOK() override;
    bool SaveSheet() override;

private:
    void PresetEconomizerType();

    void RememberShownTexts();
    bool Edited(QLineEdit* box) const;

    std::unique_ptr<Ui::frmCustomBldg2> m_ui;
    QList<QPair<QLineEdit*, double*>> m_loads;
    // The text each box showed when the page filled it (or last saved it):
    // a box whose text is still that text keeps its stored value, which its
    // rounded display would otherwise change.
    QHash<QLineEdit*, QString> m_shownTexts;
    DOOR_MODEL m_doors{};
    BLDG_HVAC_MODEL m_hvac{};
};
