#pragma once
// Sheets 2 and 3 of the lighting retrofit wizard, "Lighting - Existing
// Equipment Specification" and "Lighting - Proposed Equipment
// Specification": one page that edits one side of every line item in use
// (number of fixtures, the fixture from the catalogue or a custom one, watts
// per fixture and, on the existing side, the hours), with a grid of the side.
// The proposed hours are the existing ones, shown locked.

#include "measures/lighting/FixtureCatalogue.h"
#include "measures/lighting/LightingSheets.h"
#include "shell/Page.h"

#include <QList>

#include <memory>

namespace Ui {
class frmLighting2;
}

class frmLighting2 : public Page, public FixtureSheet, public LightingEquipmentSheet {
    Q_OBJECT
public:
    frmLighting2();
    ~frmLighting2() override;

    using Page::DoFormDisplay;
    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iMeasID, bool bProposed, const QString& sTitle,
                       const QString& sSheet) override;
    // Reads both sides of the line items and the edited side's custom fixtures.
    void LoadData() override;
    // Writes the edited side (also when the window is closed with Yes).
    void SaveData() override;

    // The rules on proposed equipment, as the page offers them.
    static bool LampTypeID2ComprehensiveLighting(qint16 iLampTypeE, qint16 iLampTypeP);
    static bool LampTypeStr2ComprehensiveLighting(const QString& sLampTypeE, const QString& sLampTypeP);

    // FixtureSheet
    void SetGridCell(qint16 lineItem, int column, const QString& text) override;
    void UpdateGridRow(qint16 lineItem) override;
    void ShowLineItem() override;
    qint16 ListedLineItem() const override;

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnSave() override;
    void OnMainPage() override;
    void OnPreviousPage() override;
    void OnNextPage() override;

private:
    void SetupGrid();
    void SetColumnWidths();
    // The grid row of a line item in use; 0 for one that is not.
    int RowOf(qint16 lineItem) const;
    // The page's save; false (after a message) when the database refused it.
    bool SaveSide();
    void SelectFirstLineItem();
    void OnEnterCell(int row);
    void OnLeaveCell(int row);
    void PaintRow(int row, bool highlighted);
    void ReturnToMeasureSheet();

    std::unique_ptr<Ui::frmLighting2> m_ui;
    FixtureCascade* m_cascade = nullptr;
    qint16 m_iMeasID = 0;
    QList<qint16> m_rows;   // the line item of grid row r at index r - 1
    bool m_bGridBusy = false;
};
