#pragma once
// Sheet 1 of the lighting retrofit wizard, "Lighting - Measure Information":
// the measure's 20 line items with their measure type, area description and
// usage group, a summary grid of both sides' equipment, and the ways on to
// the equipment sheets and the savings summary.

#include "measures/lighting/LightingLineItems.h"
#include "shell/Page.h"

#include <memory>

class QComboBox;
class QTableWidget;

namespace Ui {
class frmLighting1;
}

class frmLighting1 : public Page {
    Q_OBJECT
public:
    frmLighting1();
    ~frmLighting1() override;

    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    // Reloads the line items and the grid from the working database.
    void UpdateFormDisplay() override;
    // Saves the line items (also when the window is closed with Yes).
    void SaveData() override;
    void FormActivate() override;

    const LightingLineItems& LineItems() const { return m_lineItems; }
    qint16 CurLineItem() const { return m_iCurLineItem; }

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnSave() override;
    void OnMainPage() override;
    void OnPreviousPage() override;
    void OnNextPage() override;

private:
    void LoadLineItems();
    // The page's save; false (after a message) when the database refused it.
    bool SaveLineItems();
    void UpdateGridRow(qint16 n);
    QString GetMeasureTypeText(const LightingLineItem& item) const;
    void SetupGrid();

    void OnLineItemChosen();
    void OnMeasureTypeChosen();
    void OnTextChanged(bool description);
    // Selects a list position and runs its handler once, changed or not.
    void ChooseMeasureType(int position);
    void OnEnterCell(int row);
    void OnLeaveCell(int row);
    void PaintRow(int row, bool highlighted);
    void OpenEquipmentSheet(bool proposed);
    QString SheetText(int sheet) const;

    std::unique_ptr<Ui::frmLighting1> m_ui;
    qint16 m_iProjID = 0;
    qint16 m_iSponID = 0;
    qint16 m_iSiteID = 0;
    qint16 m_iMeasID = 0;
    qint16 m_iCurLineItem = 0;
    LightingLineItems m_lineItems;
    bool m_bGridBusy = false;
};
