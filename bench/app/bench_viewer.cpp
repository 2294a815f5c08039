// The submittal viewer with the application reports of the largest project
// the programme allows (50 measures) and of the same project four times over
// (200 measures), written once from the shipped 2003 templates, in this
// process on Qt's offscreen platform. The reference is Qt's own whole-file
// parse and layout of the same report: a text browser of the viewer's
// browser's size and wrapping reads the file, takes the whole HTML, lays the
// whole document out and paints its first screen. Beside it, in each round
// and in turns first, the viewer shows the report (a viewer of its own for
// each showing, loaded beforehand) and:
//   - the user presses End, Ctrl+End, or Page Down with the view at the end
//     of what the first screen's part holds, as soon as the first screen is
//     painted: the wait from the key to the paint that shows its result;
//   - the user presses Print as soon as the first screen is painted: the
//     wait from the press to the print dialog (cancelled);
//   - the user leaves the report alone: the time from its showing until the
//     whole report is in the document and laid out, and on the way the first
//     screen (from the showing to the end of its paint) and the longest
//     block after it (the longest turn of the event loop, in which a key or
//     a click would have waited).
// The waits are judged by the medians of the rounds' ratios to the reference
// (End, Ctrl+End, Page Down and Print within 1.1x, the report left alone,
// twice a round, within 1.2x), the 200-measure report's first screen and
// longest block by their 90th percentiles over all its showings left alone
// (within 100 ms and 50 ms). The
// viewer has no Find of its own (its browser finds nothing), so none is timed.
// Argument: the number of rounds.
#include "BenchProgramFolder.h"
#include "BenchProjects.h"

#include "data/GlobalVars.h"
#include "incentives/ReportFuncs.h"
#include "shell/PageLook.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "shell/frmSubmitViewer.h"
#include "ui/DocumentModule.h"
#include "ui/PrintDialog.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr double kWaitGoal = 1.1;
constexpr double kLeftAloneGoal = 1.2;
constexpr double kFirstScreenGoalMs = 100;
constexpr double kBlockGoalMs = 50;
// Showings of each report left alone in a round, each beside the whole-file
// parse: the first screens and blocks of all of them make the percentiles.
constexpr int kShowingsLeftAlone = 2;

QElapsedTimer& Clock()
{
    static QElapsedTimer clock;
    return clock;
}

double NowMs()
{
    return static_cast<double>(Clock().nsecsElapsed()) / 1e6;
}

// Notes the end of each paint of a widget: the paint event is handed on
// from inside the filter (to the widget's other filters and the widget), so
// that the time after it is the time the paint ended.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~PaintWatch() override
    {
        if (m_widget)
            m_widget->removeEventFilter(this);
    }
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;

    int paints = 0;
    double lastEndMs = -1;
    // Called after each paint, with the number of paints so far.
    std::function<void(int)> afterPaint;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::Paint || m_inside)
            return false;
        m_inside = true;
        QCoreApplication::sendEvent(watched, e);
        m_inside = false;
        lastEndMs = NowMs();
        ++paints;
        if (afterPaint)
            afterPaint(paints);
        return true;
    }

private:
    QPointer<QWidget> m_widget;
    bool m_inside = false;
};

// Notes when a key press reaches a widget (before the widget and its other
// filters see it).
class KeyWatch : public QObject {
public:
    explicit KeyWatch(QWidget* widget) { widget->installEventFilter(this); }
    double arrivedMs = -1;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && arrivedMs < 0)
            arrivedMs = NowMs();
        return false;
    }
};

// Turns of the event loop until done() answers true (at most a minute);
// answers the longest turn after `from` (ms on the clock), in ms.
double RunUntil(
    const std::function<bool()>& done, const std::function<double()>& from = [] { return 1e300; })
{
    double longest = 0;
    const double deadline = NowMs() + 60000;
    while (!done() && NowMs() < deadline) {
        const double start = NowMs();
        QCoreApplication::processEvents();
        const double end = NowMs();
        if (end > from())
            longest = std::max(longest, end - std::max(start, from()));
    }
    return longest;
}

// The viewer loaded, not yet shown; a new one for each showing.
frmSubmitViewer* FreshViewer()
{
    if (Page* open = FindLoadedForm(QStringLiteral("frmSubmitViewer")))
        UnloadForm(open);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return qobject_cast<frmSubmitViewer*>(GetForm(QStringLiteral("frmSubmitViewer")));
}

QTextBrowser* BrowserOf(frmSubmitViewer* viewer)
{
    return viewer->findChild<QTextBrowser*>(QStringLiteral("WB"));
}

// Qt's own whole-file parse and layout: the file read and decoded as a
// browser reads a page, the whole HTML set, the whole document laid out and
// its first screen painted, in a browser of the viewer's browser's size.
double WholeFileMs(const QString& report, QSize size)
{
    auto browser = std::make_unique<QTextBrowser>();
    browser->setWordWrapMode(QTextOption::WordWrap);
    browser->resize(size);
    browser->show();
    QCoreApplication::processEvents();
    const double start = NowMs();
    QFile file(report);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    const QString html = decoder(bytes);
    browser->document()->setBaseUrl(QUrl::fromLocalFile(report));
    browser->setHtml(html);
    browser->document()->documentLayout()->documentSize();
    browser->viewport()->repaint();
    return NowMs() - start;
}

// The viewer's browser size, for the reference.
QSize ViewerBrowserSize()
{
    frmSubmitViewer* viewer = FreshViewer();
    viewer->show();
    QCoreApplication::processEvents();
    const QSize size = BrowserOf(viewer)->size();
    UnloadForm(viewer);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return size;
}

enum class Input { End, CtrlEnd, PageDownPastShown, Print };

// The report shown, and the input given as soon as its first screen is
// painted: the wait from the input to its result (the paint after the key,
// the print dialog).
double WaitAtFirstScreen(const QString& report, Input input, int& printDialogs)
{
    frmSubmitViewer* viewer = FreshViewer();
    QTextBrowser* browser = BrowserOf(viewer);
    PaintWatch paints(browser->viewport());
    KeyWatch keys(browser);
    double asked = -1, answered = -1;
    SetPrintDialogHandler([&](QPrinter&, QWidget*) {
        answered = NowMs();
        ++printDialogs;
        return false;
    });
    paints.afterPaint = [&](int n) {
        if (n == 1) {
            // As soon as the first screen is painted: the user's input comes next.
            QMetaObject::invokeMethod(
                browser,
                [&, browser, viewer] {
                    if (input == Input::Print) {
                        asked = NowMs();
                        viewer->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
                        return;
                    }
                    if (input == Input::PageDownPastShown)
                        browser->verticalScrollBar()->setValue(browser->verticalScrollBar()->maximum());
                    const int key = input == Input::PageDownPastShown ? Qt::Key_PageDown : Qt::Key_End;
                    const Qt::KeyboardModifiers modifiers =
                        input == Input::CtrlEnd ? Qt::ControlModifier : Qt::NoModifier;
                    asked = NowMs();
                    QCoreApplication::postEvent(browser, new QKeyEvent(QEvent::KeyPress, key, modifiers));
                },
                Qt::QueuedConnection);
        } else if (input != Input::Print && keys.arrivedMs >= 0 && answered < 0) {
            answered = NowMs();
        }
    };
    ShowSubmittalFile(nullptr, report);
    RunUntil([&] { return answered >= 0; });
    SetPrintDialogHandler(nullptr);
    paints.afterPaint = nullptr;
    return answered >= 0 && asked >= 0 ? answered - asked : -1;
}

struct LeftAlone {
    double firstScreenMs = -1;
    double longestBlockMs = -1;
    double wholeMs = -1;
};

// The report shown and left alone until the whole of it is in the document and laid out.
LeftAlone ShowLeftAlone(const QString& report)
{
    frmSubmitViewer* viewer = FreshViewer();
    QTextBrowser* browser = BrowserOf(viewer);
    PaintWatch paints(browser->viewport());
    LeftAlone run;
    const double start = NowMs();
    paints.afterPaint = [&](int n) {
        if (n == 1)
            run.firstScreenMs = paints.lastEndMs - start;
    };
    ShowSubmittalFile(nullptr, report);
    const double longest = RunUntil([&] { return viewer->WholeShown() && paints.paints > 0; },
                                    [&] { return paints.paints > 0 ? paints.lastEndMs : 1e300; });
    if (!viewer->WholeShown() || paints.paints == 0)
        return run;
    // What layout the viewer has left for later is still to be done.
    viewer->ShownSoFar()->documentLayout()->documentSize();
    run.wholeMs = NowMs() - start;
    run.longestBlockMs = longest;
    paints.afterPaint = nullptr;
    return run;
}

struct Figures {
    std::vector<double> reference[4], wait[4];
    std::vector<double> aloneReference, alone, firstScreen, block;
};

const char* NameOf(Input input)
{
    switch (input) {
    case Input::End: return "End";
    case Input::CtrlEnd: return "Ctrl+End";
    case Input::PageDownPastShown: return "Page Down past what is shown";
    case Input::Print: return "Print";
    }
    return "";
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Clock().start();
    InstallPageLook();
    documents::SetModuleFile(QStringLiteral(VORN_DOCUMENT_MODULE));
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    BenchProgramFolder folder;
    const BenchProjects projects = SetUpBenchProjects(folder);
    AppMode = 2;
    SubmittalLevel = 2;

    // The application reports of the 50- and 200-measure projects.
    struct Report {
        QString path;
        int measures;
        qint64 kb;
    };
    std::vector<Report> reports;
    for (const BenchProject& project : projects.bySize) {
        if (project.measures < 50)
            continue;
        OpenBenchProject(project.id);
        const QString path = folder.Path() + QStringLiteral("/Report-%1.html").arg(project.measures);
        WriteSubmittalReport(path, project.id, 1);
        reports.push_back({path, project.measures, QFileInfo(path).size() / 1024});
    }
    const QSize size = ViewerBrowserSize();
    // The print module is opened once, before any timing.
    int printDialogs = 0;
    WaitAtFirstScreen(reports.front().path, Input::Print, printDialogs);

    std::vector<Figures> figures(reports.size());
    const Input inputs[] = {Input::End, Input::CtrlEnd, Input::PageDownPastShown, Input::Print};
    for (int r = 0; r < rounds; ++r) {
        for (const qsizetype i : TurnOrder(r, static_cast<qsizetype>(reports.size()))) {
            const Report& report = reports[static_cast<size_t>(i)];
            Figures& f = figures[static_cast<size_t>(i)];
            for (const Input input : inputs) {
                const int k = static_cast<int>(input);
                InRoundOrder(
                    r, [&] { f.wait[k].push_back(WaitAtFirstScreen(report.path, input, printDialogs)); },
                    [&] { f.reference[k].push_back(WholeFileMs(report.path, size)); });
            }
            for (int showing = 0; showing < kShowingsLeftAlone; ++showing)
                InRoundOrder(
                    r,
                    [&] {
                        const LeftAlone run = ShowLeftAlone(report.path);
                        f.alone.push_back(run.wholeMs);
                        f.firstScreen.push_back(run.firstScreenMs);
                        f.block.push_back(run.longestBlockMs);
                    },
                    [&] { f.aloneReference.push_back(WholeFileMs(report.path, size)); });
        }
    }
    if (Page* open = FindLoadedForm(QStringLiteral("frmSubmitViewer")))
        UnloadForm(open);

    bool allMet = true;
    const auto judge = [&](bool met) {
        allMet = allMet && met;
        return Verdict(met);
    };
    for (size_t i = 0; i < reports.size(); ++i) {
        const Report& report = reports[i];
        const Figures& f = figures[i];
        for (const Input input : inputs) {
            const int k = static_cast<int>(input);
            const double ratio = MedianRatio(f.wait[k], f.reference[k]);
            const bool measured = std::none_of(f.wait[k].begin(), f.wait[k].end(), [](double ms) { return ms < 0; });
            std::printf("viewer, %d-measure report (%lld KB): %s at the first screen waits %.1f ms, Qt's whole-file "
                        "parse and layout %.1f ms: ratio %.2f, median of %d rounds' ratios (goal: at most %.1f%s): "
                        "%s\n",
                        report.measures, static_cast<long long>(report.kb), NameOf(input), Median(f.wait[k]),
                        Median(f.reference[k]), ratio, rounds, kWaitGoal, measured ? "" : ", every wait measured",
                        judge(measured && ratio > 0 && ratio <= kWaitGoal));
        }
        const double ratio = MedianRatio(f.alone, f.aloneReference);
        const bool measured = std::none_of(f.alone.begin(), f.alone.end(), [](double ms) { return ms < 0; });
        std::printf("viewer, %d-measure report left alone: the whole report laid out after %.1f ms, Qt's whole-file "
                    "parse and layout %.1f ms: ratio %.2f, median of %zu pairs' ratios (goal: at most %.1f%s): %s\n",
                    report.measures, Median(f.alone), Median(f.aloneReference), ratio, f.alone.size(), kLeftAloneGoal,
                    measured ? "" : ", every showing ending whole",
                    judge(measured && ratio > 0 && ratio <= kLeftAloneGoal));
        const double first = Percentile(f.firstScreen, 0.9), block = Percentile(f.block, 0.9);
        const bool shown = std::none_of(f.firstScreen.begin(), f.firstScreen.end(), [](double ms) { return ms < 0; });
        if (report.measures == reports.back().measures)
            std::printf("viewer, %d-measure report left alone, 90th percentiles of %zu showings: first screen %.1f "
                        "ms, longest block after it %.1f ms (medians %.1f and %.1f ms; goal: first screen within %.0f "
                        "ms, no block over %.0f ms): %s\n",
                        report.measures, f.firstScreen.size(), first, block, Median(f.firstScreen), Median(f.block),
                        kFirstScreenGoalMs, kBlockGoalMs,
                        judge(shown && first <= kFirstScreenGoalMs && block <= kBlockGoalMs));
        else
            std::printf("for comparison, viewer, %d-measure report left alone, 90th percentiles of %zu showings: "
                        "first screen %.1f ms, longest block after it %.1f ms\n",
                        report.measures, f.firstScreen.size(), first, block);
    }
    std::printf("peak memory: %.1f MB\n", PeakMemoryMB());
    return allMet ? 0 : 1;
}
