// The end of every measure wizard.
#include "shell/FormStack.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/Page.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QCoreApplication>
#include <QEventLoop>

void ShowMnVNotice(qint32 approachID)
{
    if (approachID != 2)
        return;
    QString first;
    QString second;
    switch (SubmittalLevel) {
    case 2:
        first = QStringLiteral("an appropriate M&V plan to the application ");
        second = QStringLiteral("as specified ");
        break;
    case 3:
        first = QStringLiteral("the pre/post installation measurements as specified ");
        second = QStringLiteral("in the M&V plan and as required ");
        break;
    case 4:
        first = QStringLiteral("a detailed operational analysis of the equipment as ");
        second = QStringLiteral("specified in the M&V plan and as required ");
        break;
    default:
        break;
    }
    MsgBox(QStringLiteral("Attach ") + first + second
               + QStringLiteral("in Section 3. Measurement & Verification of the California's ")
               + QString::number(ProgramYear) + QStringLiteral(" Keldrane Procedures Manual."),
           vbInformation | vbOKOnly, kAppTitle);
}

void FinishMeasureEntry(Page* page, qint16 measureID)
{
    if (AppMode == 3) {
        FinishCalculatorMeasure(page);
        return;
    }
    ShowMnVNotice(GetMeasureApproach(measureID));
    switch (SubmittalLevel) {
    case 1:
    case 2:
        GoBackToForm(page, QStringLiteral("frmMeasureData1"));
        if (Page* measurePage = GetForm(QStringLiteral("frmMeasureData1")))
            measurePage->DoFormDisplayID(measureID);
        break;
    case 3:
        GoBackToForm(page, QStringLiteral("frmInstallMeasure"));
        break;
    case 4:
        GoBackToForm(page, QStringLiteral("frmYear1Measure"));
        break;
    default:
        break;
    }
}

void FinishCalculatorMeasure(Page* page)
{
    if (MsgBox(QStringLiteral("Would you like to view this Report?"), vbQuestion | vbYesNo, kAppTitle) == vbYes) {
        const bool shown =
            PreviewSubmittalReport(page, GetStoredProjectName(0).trimmed() + QStringLiteral(".html"), 0, 3);
        // The viewer and the other pages stay usable while the report is shown.
        while (Page* viewer = shown ? FindLoadedForm(QStringLiteral("frmSubmitViewer")) : nullptr) {
            if (!viewer->isVisible())
                break;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    if (MsgBox(QStringLiteral("Continue working on this measure?"), vbQuestion | vbYesNo, kAppTitle) == vbNo)
        GoMainPage(page);
}
