// The end of every measure wizard.
#include "shell/FormStack.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/AppServices.h"
#include "shell/Page.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace {

// The first sheet of a measure's M&V plan.
QString PlanSheetName()
{
    return PageForRole(PageRole::MnVPlan);
}

// The page a measure's wizard or plan returns to at the current level.
QString MeasurePageName()
{
    switch (SubmittalLevel) {
    case 1:
    case 2: return PageForRole(PageRole::ProjectMeasure);
    case 3: return PageForRole(PageRole::InstallMeasure);
    case 4: return PageForRole(PageRole::Year1Measure);
    // Any other level gives an empty name, which ReturnToMeasurePage takes as nowhere to go: it
    // leaves the current page as it is.
    default: return QString();
    }
}

} // namespace

bool ShowMnVNotice(qint32 approachID)
{
    // Approaches other than 2 show no message, and the false result keeps FinishMeasureEntry from
    // opening a plan.
    if (approachID != 2)
        return false;
    QString first;
    QString second;
    // The two parts are joined into one sentence, so each ends in a space. Level 3 reads "Attach
    // the pre/post installation measurements as specified in the M&V plan and as required in
    // Section 3. ...".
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
    default: break;
    }
    const QString notice = QStringLiteral("Attach ") + first + second
                           + QStringLiteral("in Section 3. Measurement & Verification of the California's ")
                           + QString::number(ProgramYear) + QStringLiteral(" Keldrane Procedures Manual.");
    // The plan is written on its own two sheets; where they exist the notice offers them.
    if (!IsPageRegistered(PlanSheetName())) {
        MsgBox(notice, vbInformation | vbOKOnly, kAppTitle);
        return false;
    }
    // Yes only reports the wish: the caller opens the plan later, once the measure page is back on
    // screen.
    return MsgBox(notice + QStringLiteral("\n\nWould you like to write the M&V plan of this measure now?"),
                  vbInformation | vbYesNo, kAppTitle)
           == vbYes;
}

void ReturnToMeasurePage(Page* page, qint16 measureID)
{
    const QString name = MeasurePageName();
    if (name.isEmpty())
        return;
    // Here the page comes back first and is then told the measure, the reverse of the order used
    // for levels 3 and 4 below.
    if (SubmittalLevel == 1 || SubmittalLevel == 2) {
        GoBackToForm(page, name);
        if (Page* measurePage = GetForm(name))
            measurePage->DoFormDisplayID(measureID);
        return;
    }
    // A stage measure page reloads as it comes back: told first which
    // measure was edited, it shows that one rather than its first.
    if (Page* measurePage = FindLoadedForm(name))
        measurePage->DoFormDisplayID(measureID);
    GoBackToForm(page, name);
}

bool OpenMnVPlan(qint16 measureID)
{
    // The plan opens only from a measure page that is loaded and visible, so ReturnToMeasurePage
    // has to run before this.
    Page* opener = FindLoadedForm(MeasurePageName());
    if (!opener || !opener->isVisible() || !IsPageRegistered(PlanSheetName()))
        return false;
    const qint16 projectID = GetMeasureProjectID(measureID);
    const qint16 sponsorID = GetProjectSponsorID(projectID);
    const qint16 siteID = LookupInt(QStringLiteral("SiteID"), QStringLiteral("Measure"), QStringLiteral("ID = ?"), 0,
                                    nullptr, {QVariant(measureID)});
    Page* plan = GetForm(PlanSheetName());
    // PushForm runs only when there is a plan page. If either step fails, nothing has been shown
    // or hidden yet and the measure page stays in view.
    if (!plan || !PushForm(opener))
        return false;
    // The plan is shown before the opener is hidden, so the two are not both off screen in
    // between.
    ShowForm(plan);
    opener->hide();
    plan->DoFormDisplay(projectID, sponsorID, siteID, measureID);
    return true;
}

void FinishMeasureEntry(Page* page, qint16 measureID)
{
    if (AppMode == 3) {
        FinishCalculatorMeasure(page);
        return;
    }
    // The answer is held across the return, because OpenMnVPlan refuses while the measure page is
    // not visible.
    const bool openPlan = ShowMnVNotice(GetMeasureApproach(measureID));
    ReturnToMeasurePage(page, measureID);
    if (openPlan)
        OpenMnVPlan(measureID);
}

void FinishCalculatorMeasure(Page* page)
{
    if (MsgBox(QStringLiteral("Would you like to view this Report?"), vbQuestion | vbYesNo, kAppTitle) == vbYes) {
        const bool shown =
            PreviewSubmittalReport(page, GetStoredProjectName(0).trimmed() + QStringLiteral(".html"), 0, 3);
        // The viewer and the other pages stay usable while the report is shown.
        while (Page* viewer = shown ? FindLoadedForm(QStringLiteral("frmSubmitViewer")) : nullptr) {
            // The viewer is looked up afresh on each pass, since the events handled below may
            // close or unload it; a hidden or unloaded viewer ends the wait.
            if (!viewer->isVisible())
                break;
            // Sleeps until an event arrives, so the wait does not spin the processor.
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    // Asked whether or not a report was shown; Yes leaves the current page open.
    if (MsgBox(QStringLiteral("Continue working on this measure?"), vbQuestion | vbYesNo, kAppTitle) == vbNo)
        GoMainPage(page);
}
