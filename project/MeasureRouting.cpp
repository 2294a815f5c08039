#include "project/MeasureRouting.h"

#include "data/DatabaseFuncs.h"
#include "project/CalcMethodMemory.h"
#include "project/frmMeasureData1.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QComboBox>

void EnterMeasureDetails(frmMeasureData1* page)
{
    const auto* type = page->findChild<QComboBox*>(QStringLiteral("cmbMeasureType"));
    const auto* method = page->findChild<QComboBox*>(QStringLiteral("cmbCalcMethod"));
    const QString typeName = type ? type->currentText() : QString();
    const qint16 calcMethod = GetCalcMethodCode(method ? method->currentText() : QString());

    // A changed method rebuilds the measure's missing-data list first.
    const qint16 measureID = page->MeasureIDAt(page->CurrentMeasure());
    if (page->CurrentMeasure() > 0 && measureID > 0)
        RebuildMissingDataOnMethodChange(measureID, calcMethod);
    if (!page->SaveMeasureData())
        return;
    SaveFormCenter(page, false);

    if (page->CurrentMeasure() < 1 || page->CurrentSite() < 1) {
        MsgBox(QStringLiteral("Please enter all data before editing measure."), vbExclamation | vbOKOnly, kAppTitle);
        return;
    }
    // The measure wizards are opened from here once they are part of the program.
    MsgBox(QStringLiteral("The details of the measure type ") + typeName.trimmed()
               + QStringLiteral(" are not available yet."),
           vbOKOnly, kAppTitle);
}
