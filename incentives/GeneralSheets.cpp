#include "incentives/GeneralSheets.h"

#include "data/DatabaseFuncs.h"
#include "shell/FormStack.h"
#include "shell/Page.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"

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
