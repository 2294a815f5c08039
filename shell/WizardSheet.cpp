/*
 * Carries one measure through a series of entry sheets: it opens a sheet for a set of IDs, loads
 * and saves it, and moves to the next sheet, back or to the main page. The IDs are kept in
 * m_measure and handed to the next page when it is displayed. Moving on and saving go through
 * SaveLoadedSheet(), which skips the write after a failed load. DataChanged is shared with the
 * rest of the program, so its value is put back after each load made here.
 */
#include "shell/WizardSheet.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/AppServices.h"
#include "shell/FormStack.h"
#include "shell/GuidedEntry.h"
#include "shell/PageRegistry.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QPointer>

void MeasureContext::DisplayOn(Page* page) const
{
    page->DoFormDisplay(projID, sponID, siteID, measID);
}

WizardSheet::WizardSheet(const QString& formName, SheetKind kind) : Page(formName), m_kind(kind) {}

void WizardSheet::SaveData()
{
    SaveLoadedSheet();
}

// After a failed load it reports success without writing, so the user can still leave, and
// controls that were never filled do not replace the stored measure.
bool WizardSheet::SaveLoadedSheet()
{
    return m_loadFailed || SaveSheet();
}

void WizardSheet::Reload()
{
    // Cleared before the load, so that a LoadFailed() during ReloadSheet() stays in force.
    m_loadFailed = false;
    ReloadSheet();
}

void WizardSheet::LoadFailed(const QString& what, const QString& why)
{
    m_loadFailed = true;
    Warn(what + QStringLiteral(" could not be read:\r\n") + why
         + QStringLiteral("\r\n\r\nNothing on this sheet is saved until the measure can be read."));
}

void WizardSheet::TakeMeasure(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID)
{
    m_measure = MeasureContext{iProjID, iSponID, iSiteID, iMeasID};
}

QString WizardSheet::SheetOf(int sheet) const
{
    return QStringLiteral("Sheet ") + QString::number(sheet) + QStringLiteral(" of ")
           + QString::number(SheetCountForMeasureType(GetMeasureTypeID(m_measure.measID)));
}

void WizardSheet::OpenSheet(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, const QString& title,
                            const QString& sheetText)
{
    // Filling the controls may touch DataChanged. Restoring it keeps earlier unsaved edits marked
    // and does not count the opening itself as an edit.
    const bool changed = DataChanged;
    TakeMeasure(iProjID, iSponID, iSiteID, iMeasID);
    SetFormHeader(this, title, sheetText);
    Reload();
    DataChanged = changed;
    ShowForm(this);
}

void WizardSheet::ShowSheet(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, const QString& title,
                            const QString& sheetText, QWidget* firstBox)
{
    OpenSheet(iProjID, iSponID, iSiteID, iMeasID, title, sheetText);
    // Paints the sheet at once, before guided entry takes over.
    repaint();
    if (firstBox)
        firstBox->setFocus();
    RunGuidedEntry();
}

void WizardSheet::RunGuidedEntry()
{
    if (EntryMethod == 1 && StepThroughSheet())
        OnOK();
}

bool WizardSheet::StepThroughSheet()
{
    // The sheet may be destroyed while the user steps through it. The QPointer then turns null,
    // and it is tested before IsUnloading() touches the object.
    QPointer<WizardSheet> self(this);
    return StepThroughForm(this) == 1 && self && !IsUnloading();
}

bool WizardSheet::SaveMeasureRows(const QString& what, const std::function<void()>& writes)
{
    // Worked out before the transaction, since the check runs its own query and may briefly show
    // the page.
    const bool missing = !GetMissingRequiredFields(this).isEmpty();
    return SaveInOneTransaction(what, [this, missing, &writes] {
        writes();
        UpdateMissingData(FormName(), m_measure.measID, 5, missing);
    });
}

Page* WizardSheet::LeaveFor(const QString& formName)
{
    // Null means either that the save failed or that there is no such form; in both cases nothing
    // is handed over.
    if (!SaveLoadedSheet())
        return nullptr;
    SaveFormCenter(this, false);
    Page* next = GetForm(formName);
    if (next)
        HandOver(this, next);
    return next;
}

void WizardSheet::ShowNextSheet(const QString& formName)
{
    if (Page* next = LeaveFor(formName))
        m_measure.DisplayOn(next);
}

void WizardSheet::GoToNextSheet(const QString& formName)
{
    if (CheckRequiredFields(this))
        ShowNextSheet(formName);
}

// Leaves without saving. From a first sheet at submittal level 1 or 2 it also displays the measure
// page, if one is registered, for the same measure.
void WizardSheet::OnCancel()
{
    const qint16 measID = m_measure.measID;
    SaveFormCenter(this, false);
    GoBack(this);
    const QString measurePageName = PageForRole(PageRole::ProjectMeasure);
    if (m_kind == SheetKind::First && (SubmittalLevel == 1 || SubmittalLevel == 2) && !measurePageName.isEmpty()
        && IsPageRegistered(measurePageName)) {
        if (Page* measurePage = GetForm(measurePageName))
            measurePage->DoFormDisplayID(measID);
    }
}

void WizardSheet::OnMainPage()
{
    if (!SaveLoadedSheet())
        return;
    SaveFormCenter(this, false);
    GoMainPage(this);
}

void WizardSheet::OnSave()
{
    // The project is saved only after the sheet succeeds. After a failed load the sheet's save
    // passes without writing, so the Reload() below tries the read again.
    if (!SaveLoadedSheet() || !SaveProjectOrReport())
        return;
    const bool changed = DataChanged;
    Reload();
    DataChanged = changed;
}
