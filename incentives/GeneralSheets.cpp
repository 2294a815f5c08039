#include "incentives/GeneralSheets.h"

#include "data/DatabaseFuncs.h"
#include "shell/FormStack.h"
#include "shell/Page.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"

#include <QLabel>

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
    // The method's name and a type's name can be longer than the title's place.
    if (auto* label = page->findChild<QLabel*>(QStringLiteral("lblFormTitle")))
        FitLabelWidthToText(label);
}

void OpenNextGeneralSheet(Page* page, const QString& nextSheet, qint16 iProjID, qint16 iSponID, qint16 iSiteID,
                          qint16 iMeasID)
{
    Page* next = GetForm(nextSheet);
    if (!next)
        return;
    ShowForm(next);
    PushForm(page);
    page->hide();
    next->DoFormDisplay(iProjID, iSponID, iSiteID, iMeasID);
}

QString GeneralEndUseDescription(qint16 endUseID)
{
    return LookupString(QStringLiteral("Description"), QStringLiteral("EndUseType"),
                        QStringLiteral("ID = ?"), QStringLiteral("0"), nullptr, {endUseID});
}
