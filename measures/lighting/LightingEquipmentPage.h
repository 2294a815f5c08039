#pragma once
// What the two lighting equipment sheets (frmLighting2, frmLightingControl2)
// have in common: one grid row and one line-item list entry per line item in
// use, the fixture catalogue cascade on the line item shown, the grid's row
// highlight, and the buttons that save the side and return to the measure
// sheet. Each sheet adds its own hours, its last grid columns and its save.

#include "measures/lighting/FixtureCatalogue.h"
#include "measures/lighting/LightingSheets.h"
#include "shell/WizardSheet.h"

#include <QList>
#include <QStringList>

class QComboBox;
class QTableWidget;

class LightingEquipmentPage : public WizardSheet, public FixtureSheet, public LightingEquipmentSheet {
    Q_OBJECT
public:
    using Page::DoFormDisplay;
    // Fills and shows the sheet for one side of the measure.
    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iMeasID, bool bProposed, const QString& sTitle,
                       const QString& sSheet) override;

    // FixtureSheet
    void SetGridCell(qint16 lineItem, int column, const QString& text) override;
    // Columns 1 to 8 of a line item's row from the side's fields.
    void UpdateGridRow(qint16 lineItem) override;
    void ShowLineItem() override;
    qint16 ListedLineItem() const override;

protected:
    LightingEquipmentPage(const QString& formName, const QString& measureSheet);
    // Called once the form's controls exist: the grid with the line item's
    // and the fixture's columns, then the sheet's hours columns (a CR LF
    // breaks a header's line), and the cascade with its options.
    void SetUpEquipmentSheet(const QStringList& hoursHeaders, FixtureCascade::Options options);

    virtual bool LineItemInUse(const LightingLineItem& item) const = 0;
    // The side's own boxes before DoFormDisplay loads the line items.
    virtual void PrepareSide() {}
    // The fields of the shown line item that the cascade does not show
    // (hours and the like), put into their boxes while bFillingControls is set.
    virtual void ShowLineItemFields(const LightingLineItem& item) = 0;
    // The page's save of the side; false (after a message) when the database refused it.
    virtual bool SaveSide() = 0;
    bool SaveSheet() override { return SaveSide(); }
    void ReloadSheet() override;

    void OnOK() override;
    // Back to the measure sheet, refreshed.
    void OnCancel() override;
    void OnPreviousPage() override;
    void OnNextPage() override;

    // The grid row of a line item in use; 0 for one that is not.
    int RowOf(qint16 lineItem) const;
    QTableWidget* Grid() const { return m_grid; }

    FixtureCascade* m_cascade = nullptr;

private:
    void SelectFirstLineItem();

    QString m_measureSheet;
    QComboBox* m_cmbLineItem = nullptr;
    QTableWidget* m_grid = nullptr;
    QList<qint16> m_rows; // the line item of grid row r at index r - 1
    bool m_bGridBusy = false;
};
