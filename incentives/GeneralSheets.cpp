/*
 * Carries a general measure through its wizard sheets, holding the edits in one record until they
 * are stored. ShowSheet takes the IDs and has the derived sheet fill its boxes; from then on the
 * watchers copy each edit into m_record and set DataChanged. Saving goes through the derived
 * sheet's SaveSheet, for which SaveRecordPart does the database work. Moving on requires complete
 * fields and a successful write, then hands the same four IDs to the next sheet.
 */
#include "incentives/GeneralSheets.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/GuidedEntry.h"
#include "shell/Page.h"
#include "shell/PageRegistry.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

void SetGeneralSheetHeader(Page* page, qint16 measureID, int sheet)
{
    const qint16 type = GetMeasureTypeID(measureID);
    const QString typeName = GetMeasureTypeName(type);
    QString title = GetCalcMethodName(3);
    if (!typeName.isEmpty())
        title += QStringLiteral(" - ") + typeName;
    SetFormHeader(page, title,
                  QStringLiteral("Sheet ") + QString::number(sheet) + QStringLiteral(" of ")
                      + QString::number(SheetCountForMeasureType(type)));
}

void OpenNextGeneralSheet(Page* page, const QString& nextSheet, qint16 iProjID, qint16 iSponID, qint16 iSiteID,
                          qint16 iMeasID)
{
    Page* next = GetForm(nextSheet);
    // Leaves before anything is pushed or hidden, so the current sheet stays usable when the next
    // one is not found.
    if (!next)
        return;
    ShowForm(next);
    PushForm(page);
    page->hide();
    next->DoFormDisplay(iProjID, iSponID, iSiteID, iMeasID);
}

GeneralSheet::GeneralSheet(const QString& formName, int sheet) : Page(formName), m_sheet(sheet) {}

void GeneralSheet::SaveData()
{
    SaveSheet();
}

void GeneralSheet::SetUpSheet(int footerTop)
{
    BuildStandardFrame(footerTop);
    SetCancelButton(m_cmdCancel);
    SetDefaultButton(m_cmdOK);
    m_cmdPreviousPage->setEnabled(false);
    m_cmdNextPage->setEnabled(false);
}

void GeneralSheet::ShowSheet(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, QWidget* firstBox)
{
    // Filling the boxes fires the watchers, which set DataChanged. Putting the earlier value back
    // keeps loading from counting as an edit, while an edit already pending elsewhere stays
    // marked.
    const bool changed = DataChanged;
    m_projID = iProjID;
    m_sponID = iSponID;
    m_siteID = iSiteID;
    m_measID = iMeasID;
    SetGeneralSheetHeader(this, iMeasID, m_sheet);
    LoadSheet();
    DataChanged = changed;
    ShowForm(this);
    repaint();
    firstBox->setFocus();
    // The click runs the OK handler before ShowSheet returns, so another sheet may be showing by
    // then; code added after it could not rely on this one being visible.
    if (EntryMethod == 1 && StepThroughForm(this) == 1)
        m_cmdOK->click();
}

void GeneralSheet::WatchText(QPlainTextEdit* box, QString GeneralMeasureRecord::*field)
{
    connect(box, &QPlainTextEdit::textChanged, this, [this, box, field] {
        DataChanged = true;
        // Also runs when code sets the text, so the record follows the box during loading too.
        m_record.*field = box->toPlainText();
    });
}

void GeneralSheet::WatchNumber(QLineEdit* box, double GeneralMeasureRecord::*field)
{
    connect(box, &QLineEdit::textChanged, this, [this, box, field] {
        DataChanged = true;
        m_record.*field = SafeCDbl(box->text());
    });
}

bool GeneralSheet::SaveRecordPart()
{
    const bool missing = !GetMissingRequiredFields(this).isEmpty();
    return SaveInOneTransaction(QStringLiteral("The general measure"), [&] {
        // The sheet number doubles as the save mode: sheet 1 leaves the stored proposed load and
        // hours alone, sheet 2 writes them as well.
        SaveGeneralMeasure(m_measID, m_record, static_cast<qint16>(m_sheet));
        UpdateMissingData(FormName(), m_measID, 5, missing);
    });
}

void GeneralSheet::GoToNextSheet(const QString& nextSheet)
{
    if (!CheckRequiredFields(this))
        return;
    if (!SaveSheet())
        return;
    SaveFormCenter(this, false);
    OpenNextGeneralSheet(this, nextSheet, m_projID, m_sponID, m_siteID, m_measID);
}

void GeneralSheet::OnSave()
{
    if (!SaveSheet())
        return;
    if (!SaveProjectOrReport())
        return;
    // Reloading shows the values as stored, and its box changes must not alter the edit mark.
    const bool changed = DataChanged;
    LoadSheet();
    DataChanged = changed;
}

void GeneralSheet::OnMainPage()
{
    SaveSheet();
    SaveFormCenter(this, false);
    GoMainPage(this);
}

QString GeneralEndUseDescription(qint16 endUseID)
{
    return LookupString(QStringLiteral("Description"), QStringLiteral("EndUseType"), QStringLiteral("ID = ?"),
                        QStringLiteral("0"), nullptr, {endUseID});
}
