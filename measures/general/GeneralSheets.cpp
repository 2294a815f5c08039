/*
 * Gives the general measure's wizard sheets one way to move data between boxes, record and
 * database. Each sheet object holds its own m_record, and the watchers copy edits into it as they
 * happen, so a save only has to hand the record over with the sheet number. The derived sheet
 * loads the record and fills the boxes in ReloadSheet.
 */
#include "measures/general/GeneralSheets.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/Utils.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

QString GeneralSheetTitle(qint16 measureID)
{
    const QString typeName = GetMeasureTypeName(GetMeasureTypeID(measureID));
    QString title = GetCalcMethodName(3);
    if (!typeName.isEmpty())
        title += QStringLiteral(" - ") + typeName;
    return title;
}

GeneralSheet::GeneralSheet(const QString& formName, int sheet)
    : WizardSheet(formName, sheet == 1 ? SheetKind::First : SheetKind::Later), m_sheet(sheet)
{
}

void GeneralSheet::SetUpSheet(int footerTop)
{
    BuildStandardFrame(footerTop);
    SetCancelButton(m_cmdCancel);
    SetDefaultButton(m_cmdOK);
    m_cmdPreviousPage->setEnabled(false);
    m_cmdNextPage->setEnabled(false);
}

void GeneralSheet::ShowGeneralSheet(qint16 iProjID, qint16 iSponID, qint16 iSiteID, qint16 iMeasID, QWidget* firstBox)
{
    TakeMeasure(iProjID, iSponID, iSiteID, iMeasID);
    ShowSheet(iProjID, iSponID, iSiteID, iMeasID, GeneralSheetTitle(iMeasID), SheetOf(m_sheet), firstBox);
}

void GeneralSheet::WatchText(QPlainTextEdit* box, QString GeneralMeasureRecord::*field)
{
    // The signal also comes when code fills the box, not just when the user types, so loading a
    // sheet sets DataChanged and writes the record too.
    connect(box, &QPlainTextEdit::textChanged, this, [this, box, field] {
        DataChanged = true;
        m_record.*field = box->toPlainText();
    });
}

void GeneralSheet::WatchNumber(QLineEdit* box, double GeneralMeasureRecord::*field)
{
    // Because the number is read back from the text, filling the box with a rounded value leaves
    // that rounded value in the record.
    connect(box, &QLineEdit::textChanged, this, [this, box, field] {
        DataChanged = true;
        m_record.*field = SafeCDbl(box->text());
    });
}

bool GeneralSheet::SaveSheet()
{
    return SaveMeasureRows(QStringLiteral("The general measure"),
                           [this] { SaveGeneralMeasure(m_measure.measID, m_record, static_cast<qint16>(m_sheet)); });
}

QString GeneralEndUseDescription(qint16 endUseID)
{
    return LookupString(QStringLiteral("Description"), QStringLiteral("EndUseType"), QStringLiteral("ID = ?"),
                        QStringLiteral("0"), nullptr, {endUseID});
}
