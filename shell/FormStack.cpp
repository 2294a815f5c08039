#include "shell/FormStack.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/AppServices.h"
#include "shell/MeasureContext.h"
#include "shell/Page.h"
#include "shell/PageRegistry.h"
#include "shell/PageSave.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QStringList>

#include <array>

QPointer<Page> ProgressForm;

namespace {

constexpr int kStackSlots = 21;
constexpr qint16 kMaxTop = 19; // 20 entries: indices 0 to 19

// A stacked page: the page object while it stays loaded, and its form name so
// that a page that unloaded itself after pushing is loaded afresh when shown.
struct StackEntry {
    QPointer<Page> page;
    QString name;
};

std::array<StackEntry, kStackSlots> NavigationStack;
qint16 StackTop = -1;

const QString kStartScreen = QStringLiteral("frmStartScreen");

// Empties the stack, shows the start screen and unloads the page left.
void ReturnToStartScreen(Page* page);

} // namespace

void ResetFormStack()
{
    StackTop = -1;
}

qint16 NavigationStackTop()
{
    return StackTop;
}

QString StackedFormName(qint16 index)
{
    if (index < 0 || index > StackTop)
        return QString();
    return NavigationStack[static_cast<size_t>(index)].name;
}

bool PushForm(Page* page)
{
    if (StackTop >= kMaxTop)
        return false;
    ++StackTop;
    NavigationStack[static_cast<size_t>(StackTop)] = StackEntry{page, page ? page->FormName() : QString()};
    return true;
}

Page* PopForm()
{
    if (StackTop <= -1)
        return GetForm(kStartScreen);
    StackEntry entry = NavigationStack[static_cast<size_t>(StackTop)];
    NavigationStack[static_cast<size_t>(StackTop)] = StackEntry{};
    --StackTop;
    if (entry.page && !entry.page->IsUnloading())
        return entry.page;
    return GetForm(entry.name);
}

void UnloadFormsAbove(qint16 level)
{
    while (StackTop > level) {
        StackEntry entry = NavigationStack[static_cast<size_t>(StackTop)];
        NavigationStack[static_cast<size_t>(StackTop)] = StackEntry{};
        --StackTop;
        if (entry.page)
            UnloadForm(entry.page);
    }
}

void HandOver(Page* from, Page* to)
{
    ShowForm(to);
    PushForm(from);
    from->hide();
}

Page* HandOverTo(Page* from, const QString& formName, const MeasureContext& measure)
{
    Page* to = GetForm(formName);
    if (!to)
        return nullptr;
    HandOver(from, to);
    measure.DisplayOn(to);
    return to;
}

Page* OpenPeakWorksheet(Page* from, const MeasureContext& measure)
{
    const QString worksheet = PageForRole(PageRole::PeakWorksheet);
    if (worksheet.isEmpty())
        return nullptr;
    return HandOverTo(from, worksheet, measure);
}

void GoBack(Page* page)
{
    // Back past the oldest page is back to the start screen: the project's
    // pages go with it, as on Main Page. Back from the first sheet of a
    // calculator measure leaves the measure unsaved, as Cancel leaves a page,
    // and its holding project leaves the working database.
    if (StackTop <= -1) {
        if (AppMode == 3) {
            try {
                ClearWorkingDatabase();
            } catch (const ado::DbError&) {
                // The next start clears a holding project left in the working database.
            }
            DataChanged = false;
        }
        ReturnToStartScreen(page);
        return;
    }
    Page* previous = PopForm();
    if (previous)
        ShowForm(previous);
    if (page && page != previous) {
        page->hide();
        UnloadForm(page);
    }
}

namespace {

// Pages that show no project: the manual viewer, the About box and the
// wait panel may stay when the user leaves a project.
bool ShowsNoProject(const Page* page)
{
    static const QStringList names = {kStartScreen, QStringLiteral("frmHelpViewer"), QStringLiteral("frmAbout"),
                                      QStringLiteral("frmWait")};
    return names.contains(page->FormName());
}

void ReturnToStartScreen(Page* page)
{
    // Leaving the project ends what runs in it: the Express Edit chain, and
    // every page of the project, stacked or not (a hub still asking its
    // first questions is not stacked yet); a prompt waiting over one of
    // them closes as cancelled, and the code that asked shows nothing more.
    ExpressEditActive = false;
    UnloadFormsAbove(-1);
    for (Page* loaded : LoadedForms())
        if (loaded != page && !ShowsNoProject(loaded))
            UnloadForm(loaded);
    Page* start = PopForm();
    if (start)
        ShowForm(start);
    if (page && page != start)
        UnloadForm(page);
}

} // namespace

bool SaveProjectOrReport()
{
    try {
        SaveProject();
        return true;
    } catch (const ado::DbError& e) {
        ReportNotSaved(QStringLiteral("Your changes"), e,
                       QStringLiteral("The project stays open so that you can try again."));
        return false;
    }
}

void GoMainPage(Page* page)
{
    if (DataChanged) {
        const QString question =
            AppMode == 3
                ? QStringLiteral("Would you like to save your changes to this energy savings calculator measure?")
                : QStringLiteral("Would you like to save your changes to this project?");
        const int answer = MsgBox(question, vbQuestion | vbYesNoCancel, kAppTitle);
        if (answer == vbCancel)
            return;
        if (answer == vbYes) {
            // A page without a save of its own is skipped; its failures are ignored.
            if (page) {
                try {
                    page->SaveData();
                } catch (...) {
                }
            }
            // When the project cannot be written into the store, the unsaved
            // work stays in the working database and the user stays here.
            if (!SaveProjectOrReport())
                return;
        } else {
            DataChanged = false;
        }
    }
    ClearWorkingDatabase();
    ReturnToStartScreen(page);
}

void GoBackToForm(Page* page, const QString& formName)
{
    if (formName == kStartScreen) {
        ReturnToStartScreen(page);
        return;
    }
    for (qint16 i = 0; i <= StackTop; ++i) {
        if (NavigationStack[static_cast<size_t>(i)].name != formName)
            continue;
        UnloadFormsAbove(i);
        Page* found = PopForm();
        if (found)
            ShowForm(found);
        if (page && page != found)
            UnloadForm(page);
        return;
    }
}

QString MeasureEntryFormName(qint16 measureTypeID, qint16 calcMethodID)
{
    if (measureTypeID == 0)
        return QString();
    // The first sheets of Reference Tables and Estimation Software come from
    // the measure route table.
    if (calcMethodID == 1 || calcMethodID == 2)
        return LookupMeasureFirstSheet(measureTypeID, calcMethodID, ProgramYear);
    return QString();
}

Page* GetMeasureEntryForm(qint16 measureTypeID, qint16 calcMethodID)
{
    const QString name = MeasureEntryFormName(measureTypeID, calcMethodID);
    if (name.isEmpty() || !IsPageRegistered(name))
        return nullptr;
    return GetForm(name);
}

void SetProgressPercent(qint16 percentage, QWidget* progressForm)
{
    if (!progressForm)
        return;
    if (auto* bar = progressForm->findChild<QWidget*>(QStringLiteral("imgPercent")))
        bar->resize(2 * percentage, bar->height());
    if (auto* label = progressForm->findChild<QLabel*>(QStringLiteral("lblPercent")))
        label->setText(QString::number(percentage) + QLatin1Char('%'));
    // The screen repaints and the user's input is taken at the start and the
    // end of a progress, and in between once a frame at most: a transfer
    // reports its steps faster than anyone can see them.
    constexpr qint64 kRepaintEveryMs = 16;
    static QElapsedTimer sinceRepaint;
    if (sinceRepaint.isValid() && sinceRepaint.elapsed() < kRepaintEveryMs && percentage > 0 && percentage < 100)
        return;
    QCoreApplication::processEvents();
    sinceRepaint.start();
}

void UpdateProgress(qint16 percent, Page* page)
{
    if (!page)
        page = ProgressForm.data();
    if (page)
        SetProgressPercent(percent, page);
    else
        QCoreApplication::processEvents();
}

void LoadStepTooltips(Page* page)
{
    if (!page || !WorkingConnection)
        return;
    qint16 formID = 0;
    try {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT ID FROM Forms WHERE Name = ?"), WorkingConnection, ado::adOpenForwardOnly,
                ado::adLockReadOnly, {page->FormName()});
        if (!rs.Eof())
            formID = SafeCInt(rs[QStringLiteral("ID")].Value());
        rs.Close();
    } catch (const ado::DbError&) {
    }
    try {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT Name, Prompt FROM StepByStep WHERE FormID = ?"), WorkingConnection,
                ado::adOpenForwardOnly, ado::adLockReadOnly, {formID});
        while (!rs.Eof()) {
            const QString name = SafeCStr(rs[QStringLiteral("Name")].Value());
            const QString prompt = SafeCStr(rs[QStringLiteral("Prompt")].Value());
            const QList<QWidget*> elements = page->ArrayElements(name);
            if (!elements.isEmpty()) {
                for (QWidget* element : elements) {
                    QString tip = ExpandPromptTokens(prompt, static_cast<qint16>(Page::ElementIndex(element)));
                    element->setToolTip(tip.replace(QStringLiteral("&&"), QStringLiteral("&")));
                }
            } else if (QWidget* control = page->Control(name)) {
                control->setToolTip(QString(prompt).replace(QStringLiteral("&&"), QStringLiteral("&")));
            }
            rs.MoveNext();
        }
        rs.Close();
    } catch (const ado::DbError&) {
    }
}
