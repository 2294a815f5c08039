#pragma once
// What the two lighting measure sheets (frmLighting1, frmLightingControl1)
// have in common: the list of the measure's 20 line items, the type list,
// area description and usage group of the line item shown, the summary grid
// of every line item with its row highlight, the ways on to the equipment
// and summary sheets, and the save of the line items. Each sheet adds its
// type list, its grid columns, its line items' reads and writes and the
// buttons that open its equipment sheet.

#include "measures/lighting/LightingLineItems.h"
#include "shell/WizardSheet.h"

#include <QList>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class LightingMeasurePage : public WizardSheet {
    Q_OBJECT
public:
    void DoFormDisplay(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID) override;
    // Reloads the line items and the grid from the working database.
    void UpdateFormDisplay() override { LoadLineItems(); }
    void FormActivate() override;

    const LightingLineItems& LineItems() const { return m_lineItems; }
    qint16 CurLineItem() const { return m_iCurLineItem; }

protected:
    // The form's controls that the common part drives.
    struct SheetControls {
        QComboBox* cmbLineItem = nullptr;
        QComboBox* cmbType = nullptr;
        QLineEdit* txtDescription = nullptr;
        QLineEdit* txtUsageGroup = nullptr;
        QTableWidget* gridSummary = nullptr;
        QLabel* lblSiteName = nullptr;
        QLabel* lblMeasureName = nullptr;
        // Pressed in turn by the guided walk, each waiting for its sheet.
        QList<QPushButton*> equipmentButtons;
    };
    // The controls of a form whose common controls have the usual names;
    // type is its type list, equipmentButtons as above.
    template <class Form>
    static SheetControls ControlsOf(const Form& ui, QComboBox* type, const QList<QPushButton*>& equipmentButtons)
    {
        return {ui.cmbLineItem, type,           ui.txtDescription, ui.txtUsageGroup,
                ui.gridSummary, ui.lblSiteName, ui.lblMeasureName, equipmentButtons};
    }

    LightingMeasurePage(const QString& formName, const QString& title, const QString& equipmentSheet,
                        const QString& summarySheet);
    // Called once the form's controls exist and the type list is filled: the
    // line-item list, the grid (captions and widths in twips of every column,
    // column 0 the line item's number; each group of the top row spans three
    // columns from column 1 on) and the handlers of the common controls.
    void SetUpMeasureSheet(const SheetControls& controls, const QStringList& captions, const QList<int>& widths,
                           const QStringList& groups);

    // The sheet's line items from the working database into m_lineItems.
    virtual void ReadLineItems() = 0;
    // Writes m_lineItems; throws ado::DbError when the database refuses.
    virtual void WriteLineItems() = 0;
    // True when every stored line item is described on the equipment sheet.
    // A save that leaves one undescribed (a line item added here) puts the
    // equipment sheet back into the measure's missing-data list.
    virtual bool EquipmentComplete() const = 0;
    virtual bool LineItemInUse(const LightingLineItem& item) const = 0;
    // The stored position of the line item's type in the type list, and the
    // position chosen in the list stored in the line item.
    virtual qint16 TypeOf(const LightingLineItem& item) const = 0;
    virtual void StoreType(LightingLineItem& item, int position) const = 0;
    // Texts as the shown line item puts them into their boxes.
    virtual QString ShownText(const QString& stored) const { return stored; }
    // After the type of the line item being shown is chosen.
    virtual void TypeShown() {}
    // After one of the shown line item's texts changed (text), the other one
    // being otherText.
    virtual void TextStored(const QString& text, const QString& otherText)
    {
        Q_UNUSED(text)
        Q_UNUSED(otherText)
    }
    // The message when the equipment sheet is asked for before line item 1 is in use.
    virtual QString NoLineItemMessage() const = 0;

    // Saves, then shows the equipment sheet for one side with its title and sheet number.
    void OpenEquipmentSheet(bool proposed, const QString& title, int sheet);
    // Selects a type list position and runs its handler once, changed or not.
    void ChooseType(int position);

    // The page's save: the line items, then the missing-data entries; false
    // (after a message) when the database refused it.
    bool SaveSheet() override;
    void ReloadSheet() override { LoadLineItems(); }

    void OnOK() override;
    void OnPreviousPage() override;
    void OnNextPage() override;

    qint16 m_iCurLineItem = 0;
    LightingLineItems m_lineItems;

private:
    void SetupGrid(const QStringList& captions, const QList<int>& widths, const QStringList& groups);
    void LoadLineItems();
    void UpdateGridRow(qint16 n);
    QString GetTypeText(const LightingLineItem& item) const;

    void OnLineItemChosen();
    void OnTypeChosen();
    void OnTextChanged(bool description);

    QString m_title;
    QString m_equipmentSheet;
    QString m_summarySheet;
    SheetControls m_controls;
    bool m_bGridBusy = false;
};
