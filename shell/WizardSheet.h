#pragma once
// The base of every sheet of a measure wizard: the measure it works on, its
// display (header, load without marking the project changed, the focus on
// its first input and, in guided entry, the walk over its prompts that ends
// with OK), the hand-off to the next sheet, one save of its rows and its
// missing-data entry in one transaction, and the Cancel, Save and Main Page
// buttons. A sheet adds its controls, its load and its save.

#include "shell/MeasureContext.h"
#include "shell/Page.h"

#include <functional>

class WizardSheet : public Page {
    Q_OBJECT
public:
    // The measure the sheet was last displayed for.
    const MeasureContext& Measure() const { return m_measure; }
    // The sheet's own save (also Main Page's and the window's save question answered Yes).
    void SaveData() override;

protected:
    // A first sheet reopens the measure page on Cancel at submittal levels 1 and 2.
    enum class SheetKind { First, Later };
    WizardSheet(const QString& formName, SheetKind kind);

    // Keeps the measure the sheet is displayed for.
    void TakeMeasure(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID);
    // "Sheet n of " and the sheet count of the measure's type.
    QString SheetOf(int sheet) const;
    // The start of a display: keeps the measure, sets the header, loads the
    // sheet (ReloadSheet; loading is no edit) and shows it.
    void OpenSheet(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, const QString& title,
                   const QString& sheetText);
    // The whole display of a sheet: OpenSheet, the focus in firstBox, and in
    // guided entry the walk and then OK.
    void ShowSheet(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, const QString& title,
                   const QString& sheetText, QWidget* firstBox);
    // In guided entry: walks the prompts and presses OK when the walk ended
    // with OK and the sheet is still there to go on.
    void RunGuidedEntry();
    // Guided entry over the sheet: true when it ended with OK and the sheet is still there.
    bool StepThroughSheet();

    // The sheet's rows (writes) and its entry in the measure's missing-data
    // list in one transaction; false, after the message naming what could
    // not be saved, when the database refused.
    bool SaveMeasureRows(const QString& what, const std::function<void()>& writes);
    // Saves the sheet and hands over to the named page; null when the save
    // failed or there is no such page.
    Page* LeaveFor(const QString& formName);
    // Saves the sheet and displays the named page for the measure.
    void ShowNextSheet(const QString& formName);
    // OK of a sheet that goes on: the required fields, then ShowNextSheet.
    void GoToNextSheet(const QString& formName);

    // Writes the sheet; false (the user told) when nothing was saved.
    virtual bool SaveSheet() = 0;
    // Fills the sheet from the stored rows; LoadData unless the sheet says otherwise.
    virtual void ReloadSheet() { LoadData(); }
    // Called by a sheet whose load failed (what: its data in the user's
    // words, why: the database's message): the user is told, and the sheet
    // saves nothing over the stored rows until a later load succeeds. Its
    // buttons go on as after a save.
    void LoadFailed(const QString& what, const QString& why);

    void OnCancel() override;
    void OnMainPage() override;
    void OnSave() override;

    MeasureContext m_measure;

private:
    // SaveSheet, unless the sheet's load failed: then nothing is written.
    bool SaveLoadedSheet();
    // ReloadSheet, noting whether it failed.
    void Reload();

    SheetKind m_kind;
    bool m_loadFailed = false;
};
