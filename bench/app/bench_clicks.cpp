// Click to paint: the program runs on an X display (a virtual one under
// scripts/bench.sh) in this process, in a program folder of its own, and a
// second thread uses it as a user would. Every click is real input, given
// through the XTEST extension at the centre of the button on the screen; the
// drawing that follows is seen through the DAMAGE extension on the root
// window, which reports every rectangle any window draws, and the windows'
// mapping through the root window's events. A step is timed from the click
// to two drawings: the first drawing inside the window the step brings, once
// that window is mapped (its first screen), and the last drawing before 700
// ms in which nothing is drawn (the quiet itself not counted). While a step
// runs, the user thread also asks the program's thread, again and again, to
// run an empty call, and notes how long each waits: the longest wait that
// begins after the first screen is the longest the program is blocked while
// it finishes what the step shows. The user thread finds where to click by
// asking the program's thread for the button's place on the screen, and types
// what it enters there the same way (the text is set in the box, not typed
// key by key: those inputs are not timed). Message boxes and prompts are the
// program's real windows, clicked like the rest; the file dialog of Generate
// Submittal is answered through its seam with a file of the run's folder.
//
// The steps: a new project's last prompt to its level page; Edit Measures
// on the hub of a new project, the first time and again; the "already
// completed" question's Yes to the hub; the measure page's question Yes to
// the first lighting sheet; the building page's OK to the economizer results;
// the second air-compressor sheet's OK to its results; Preview Application to
// the viewer; the project list's OK to the level page (the transfer's 0.25 s
// pause taken off); and on the largest project the programme allows (50
// measures of every type): Preview Application, the closing message's OK of
// Generate Submittal to the viewer, and the installation hub's View Incentive
// Calculation. Two projects of every measure type and the largest project
// are stored before the program starts, each but one submitted once. Prints
// the median and slowest time of each step to each drawing. The steps that
// show a report or the largest project's incentive lines are judged by their
// first screen (median within 100 ms) and by the longest block after it
// (median of the runs' longest within 50 ms); the others by their last
// drawing (median within 100 ms). Medians, since single clicks on a shared
// machine wait for a processor now and then.
#include "BenchProgramFolder.h"
#include "BenchProjects.h"
#include "ProjectFixture.h"

#include "data/GlobalVars.h"
#include "shell/PageLook.h"
#include "shell/PageRegistry.h"
#include "ui/CommonDialog.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>

namespace {

using Clock = std::chrono::steady_clock;

// The quiet that ends a step, and the shorter one after the clicks that
// only lead to the next timed click.
constexpr int kQuietMs = 700;
constexpr int kShortQuietMs = 150;
constexpr double kGoalMs = 100;
// The longest the program may be blocked while it finishes what a step shows.
constexpr double kBlockGoalMs = 50;
// The pause of the user thread between two calls it asks the program to run.
constexpr int kProbeGapMs = 2;
// The transfer's own pause after a project is copied to the working database.
constexpr double kTransferPauseMs = 250;

const QString kStart = QStringLiteral("frmStartScreen");
const QString kLevel = QStringLiteral("frmSubmittalLevel");
const QString kHub = QStringLiteral("frmApplicationScope");
const QString kMeasures = QStringLiteral("frmMeasureData1");
const QString kList = QStringLiteral("frmProjectSelection");
const QString kOptionPrompt = QStringLiteral("frmOptionInputPrompt");
const QString kViewer = QStringLiteral("frmSubmitViewer");
const QString kInstallHub = QStringLiteral("frmInstallScope");
const QString kInstallIncentive = QStringLiteral("frmInstallReport");
const QString kEveryMeasure = QStringLiteral("Bench Every Measure");
const QString kSubmitted = QStringLiteral("Bench Submitted Once");
const QString kLargest = QStringLiteral("Bench Largest");

double MsBetween(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// ---- the screen as the program's thread sees it --------------------------

// A shown top-level window: a page or a prompt by its object name, or a
// message box by a part of its text ("?part").
QWidget* ShownWindow(const QString& window)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        if (window.startsWith(QLatin1Char('?'))) {
            auto* text = w->findChild<QLabel*>(QStringLiteral("msgText"));
            if (text && text->text().simplified().contains(window.mid(1)))
                return w;
        } else if (w->objectName() == window) {
            return w;
        }
    }
    return nullptr;
}

// A control of the window: by object name, or a button by its caption ("=Yes").
QWidget* ControlOf(QWidget* window, const QString& control)
{
    if (!window)
        return nullptr;
    if (control.startsWith(QLatin1Char('='))) {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text().remove(QLatin1Char('&')) == control.mid(1))
                return b;
        return nullptr;
    }
    return window->findChild<QWidget*>(control);
}

// The shown top-level windows: object names, message boxes as "?" and their text.
QStringList Screen()
{
    QStringList shown;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        if (auto* text = w->findChild<QLabel*>(QStringLiteral("msgText")))
            shown << QLatin1Char('?') + text->text().simplified();
        else if (!w->objectName().isEmpty())
            shown << w->objectName();
    }
    return shown;
}

// Runs f in the program's thread and waits for it.
void OnMain(const std::function<void()>& f)
{
    QMetaObject::invokeMethod(qApp, f, Qt::BlockingQueuedConnection);
}

// ---- the X display: input through XTEST, drawing through DAMAGE ----------

class XDisplay {
public:
    ~XDisplay()
    {
        for (xcb_connection_t* c : {m_input, m_watch})
            if (c)
                xcb_disconnect(c);
    }

    // False, with the reason, when the display lacks an extension.
    bool Open(std::string& why)
    {
        int screenNumber = 0;
        m_input = xcb_connect(nullptr, &screenNumber);
        m_watch = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_input) || xcb_connection_has_error(m_watch)) {
            why = "cannot connect to the display";
            return false;
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_input));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&it);
        m_root = it.data->root;
        const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(m_input, &xcb_test_id);
        if (!xtest || !xtest->present) {
            why = "the display has no XTEST extension";
            return false;
        }
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(m_watch, &xcb_damage_id);
        if (!damage || !damage->present) {
            why = "the display has no DAMAGE extension";
            return false;
        }
        m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(
            m_watch, xcb_damage_query_version(m_watch, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
        // Damage on the root window reports each rectangle every window draws;
        // the root window's own events, the mapping of every window.
        xcb_damage_create(m_watch, xcb_generate_id(m_watch), m_root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_watch, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_watch);
        return true;
    }

    void MoveTo(QPoint at)
    {
        xcb_test_fake_input(m_input, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, static_cast<int16_t>(at.x()),
                            static_cast<int16_t>(at.y()), 0);
        xcb_flush(m_input);
    }

    // Presses and releases the left button where the pointer is.
    void Click()
    {
        xcb_test_fake_input(m_input, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_input, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(m_input);
    }

    // Waits until nothing has been drawn for quietMs (at most maxMs in all)
    // and answers the time of the last drawing after `since` (`since` when
    // nothing was drawn). timedOut tells whether the quiet never came. What
    // was drawn and mapped meanwhile is kept for FirstDrawingIn.
    Clock::time_point WaitForQuiet(Clock::time_point since, int quietMs, int maxMs, bool* timedOut = nullptr)
    {
        Clock::time_point last = since;
        const Clock::time_point deadline = since + std::chrono::milliseconds(maxMs);
        if (timedOut)
            *timedOut = false;
        m_drawn.clear();
        m_mapped.clear();
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_watch)) {
                const Clock::time_point now = Clock::now();
                const uint8_t type = event->response_type & 0x7f;
                if (type == m_damageEvent) {
                    last = std::max(last, now);
                    m_drawn.push_back({now, reinterpret_cast<xcb_damage_notify_event_t*>(event)->area});
                } else if (type == XCB_MAP_NOTIFY) {
                    m_mapped.push_back({now, reinterpret_cast<xcb_map_notify_event_t*>(event)->window});
                }
                std::free(event);
            }
            const Clock::time_point now = Clock::now();
            const Clock::time_point quietEnd = last + std::chrono::milliseconds(quietMs);
            if (now >= quietEnd)
                return last;
            if (now >= deadline || xcb_connection_has_error(m_watch)) {
                if (timedOut)
                    *timedOut = true;
                return last;
            }
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(std::min(quietEnd, deadline) - now);
            pollfd fd{xcb_get_file_descriptor(m_watch), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(std::max<long long>(1, wait.count() + 1)));
        }
    }

    // The first drawing of the last WaitForQuiet inside the area (on the
    // screen) that came after `since` and after the window was mapped, when
    // it was mapped meanwhile: the window's first screen.
    std::optional<Clock::time_point> FirstDrawingIn(xcb_window_t window, QRect area, Clock::time_point since) const
    {
        for (const Mapped& m : m_mapped)
            if (m.window == window)
                since = std::max(since, m.at);
        for (const Drawn& d : m_drawn)
            if (d.at >= since && area.intersects(QRect(d.area.x, d.area.y, d.area.width, d.area.height)))
                return d.at;
        return std::nullopt;
    }

private:
    struct Drawn {
        Clock::time_point at;
        xcb_rectangle_t area;
    };
    struct Mapped {
        Clock::time_point at;
        xcb_window_t window;
    };

    xcb_connection_t* m_input = nullptr;
    xcb_connection_t* m_watch = nullptr;
    xcb_window_t m_root = 0;
    uint8_t m_damageEvent = 0;
    std::vector<Drawn> m_drawn;
    std::vector<Mapped> m_mapped;
};

// Asks the program's thread to run an empty call, again and again, each
// after the last has run and a short pause, and notes when each was asked
// for and how long it waited: a wait is a time in which the program could
// not have answered a key or a click either.
class Probe {
public:
    struct Wait {
        Clock::time_point asked, answered;
    };

    Probe()
        : m_thread([this] {
              while (!m_stop) {
                  auto answered = std::make_shared<std::promise<Clock::time_point>>();
                  std::future<Clock::time_point> answer = answered->get_future();
                  const Clock::time_point asked = Clock::now();
                  QMetaObject::invokeMethod(
                      qApp, [answered] { answered->set_value(Clock::now()); }, Qt::QueuedConnection);
                  while (answer.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
                      if (m_stop)
                          return;
                  {
                      const std::lock_guard<std::mutex> lock(m_mutex);
                      m_waits.push_back({asked, answer.get()});
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(kProbeGapMs));
              }
          })
    {
    }
    ~Probe()
    {
        m_stop = true;
        m_thread.join();
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    // The longest time from `from` on in which a call waited: of a call
    // asked for before then, only what it waited after it.
    double LongestFrom(Clock::time_point from)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        double longest = 0;
        for (const Wait& w : m_waits)
            if (w.answered > from)
                longest = std::max(longest, MsBetween(std::max(w.asked, from), w.answered));
        return longest;
    }

private:
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::vector<Wait> m_waits;
    std::thread m_thread;
};

// ---- the user ------------------------------------------------------------

class User {
public:
    explicit User(XDisplay& display) : m_display(display) {}

    // Each step's runs: the milliseconds from the click to the first screen
    // and to the last drawing, and the longest block after the first screen.
    struct Times {
        std::vector<double> first, last, block;
    };
    std::map<std::string, Times> times;
    std::vector<std::string> problems;

    QStringList Shown()
    {
        QStringList shown;
        OnMain([&] { shown = Screen(); });
        return shown;
    }

    bool IsShown(const QString& window)
    {
        bool shown = false;
        OnMain([&] { shown = ShownWindow(window) != nullptr; });
        return shown;
    }

    // Waits (at most timeoutMs) until the window is shown.
    bool WaitFor(const QString& window, int timeoutMs = 20000)
    {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Clock::now() < deadline) {
            if (IsShown(window))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        Problem("waited in vain for " + window.toStdString());
        return false;
    }

    // Clicks the control in the centre, after the pointer has rested on it
    // and the window has drawn its hover; answers the milliseconds from the
    // click to the last drawing before quietMs of quiet (negative when the
    // control was not there).
    double Click(const QString& window, const QString& control, int quietMs = kShortQuietMs)
    {
        QPoint centre;
        bool found = false;
        QString hit;
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (!found && Clock::now() < deadline) {
            OnMain([&] {
                QWidget* target = ControlOf(ShownWindow(window), control);
                if (!target || !target->isVisible() || !target->isEnabled())
                    return;
                centre = target->mapToGlobal(target->rect().center());
                // Only a control that is on top where it is drawn can be clicked.
                QWidget* at = QApplication::widgetAt(centre);
                found = at && (at == target || target->isAncestorOf(at));
                if (!found && at)
                    hit = at->window()->objectName() + QLatin1Char('.') + at->objectName();
            });
            if (!found)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!found) {
            Problem("cannot click " + window.toStdString() + " " + control.toStdString()
                    + (hit.isEmpty() ? std::string() : " (covered by " + hit.toStdString() + ")")
                    + "; on the screen: " + Shown().join(QStringLiteral(" | ")).toStdString());
            return -1;
        }
        m_display.MoveTo(centre);
        m_display.WaitForQuiet(Clock::now(), kShortQuietMs, 5000);
        const Clock::time_point clicked = Clock::now();
        m_display.Click();
        bool timedOut = false;
        const Clock::time_point last = m_display.WaitForQuiet(clicked, quietMs, 60000, &timedOut);
        if (timedOut)
            Problem("no quiet within a minute after clicking " + window.toStdString() + " " + control.toStdString());
        m_clicked = clicked;
        m_painted = last;
        return MsBetween(clicked, last);
    }

    // A timed click, counted for its step when it ends with `expected` on
    // the screen (a problem when it must and does not); `takeOff` is a
    // pause of the program's own that is not counted.
    bool TimedClick(const std::string& step, const QString& window, const QString& control, const QString& expected,
                    double takeOff = 0, bool mustArrive = true)
    {
        Probe probe;
        const double ms = Click(window, control, kQuietMs);
        if (ms < 0)
            return false;
        xcb_window_t shown = 0;
        QRect area;
        OnMain([&] {
            if (QWidget* w = ShownWindow(expected)) {
                shown = static_cast<xcb_window_t>(w->winId());
                area = QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
            }
        });
        if (!shown) {
            if (mustArrive)
                Problem(step + ": " + expected.toStdString() + " is not on the screen after the click; on the screen: "
                        + Shown().join(QStringLiteral(" | ")).toStdString());
            return false;
        }
        const std::optional<Clock::time_point> first = m_display.FirstDrawingIn(shown, area, m_clicked);
        if (!first) {
            Problem(step + ": nothing was drawn in " + expected.toStdString());
            return false;
        }
        Times& t = times[step];
        t.first.push_back(MsBetween(m_clicked, *first) - takeOff);
        t.last.push_back(ms - takeOff);
        t.block.push_back(probe.LongestFrom(*first));
        Note(step + ": first screen " + std::to_string(t.first.back()) + " ms, last drawing "
             + std::to_string(t.last.back()) + " ms, longest block after the first screen "
             + std::to_string(t.block.back()) + " ms");
        // For a profile of the steps alone: each step's span on the
        // monotonic clock (perf record -k CLOCK_MONOTONIC gives its samples
        // the same times; perf report --time takes the spans).
        if (const char* spans = std::getenv("BENCH_CLICKS_SPANS")) {
            if (FILE* f = std::fopen(spans, "a")) {
                const auto seconds = [](Clock::time_point at) {
                    return std::chrono::duration<double>(at.time_since_epoch()).count();
                };
                std::fprintf(f, "%.6f,%.6f %s\n", seconds(m_clicked), seconds(m_painted), step.c_str());
                std::fclose(f);
            }
        }
        return true;
    }

    // Answers every message box on the screen as someone who goes on would
    // (No to the offers of more editing, else Yes or OK) until none is left
    // but one whose text holds `leave`, when given.
    void AnswerMessageBoxes(const QString& leave = QString())
    {
        for (int i = 0; i < 10; ++i) {
            QString box;
            for (const QString& w : Shown())
                if (w.startsWith(QLatin1Char('?')) && (leave.isEmpty() || !w.contains(leave)))
                    box = w;
            if (box.isEmpty())
                return;
            const bool declines =
                box.contains(QStringLiteral("Would you like to edit")) || box.contains(QStringLiteral("M&V plan"));
            QString button = declines ? QStringLiteral("=No") : QStringLiteral("=Yes");
            bool hasButton = false;
            OnMain([&] { hasButton = ControlOf(ShownWindow(box.left(40)), button) != nullptr; });
            if (!hasButton)
                button = QStringLiteral("=OK");
            Note("answered " + button.mid(1).toStdString() + " to: " + box.mid(1).left(100).toStdString());
            Click(box.left(40), button);
        }
    }

    // Sets a line box, a list or an option of a window as typed or chosen.
    void SetText(const QString& window, const QString& control, const QString& text)
    {
        OnMain([&] {
            if (auto* box = qobject_cast<QLineEdit*>(ControlOf(ShownWindow(window), control))) {
                box->setFocus();
                box->setText(text);
            }
        });
    }
    // Chooses the list's first entry that starts with `start` (the first
    // entry that is not blank when `start` is empty).
    void Choose(const QString& window, const QString& control, const QString& start)
    {
        bool chosen = false;
        OnMain([&] {
            auto* list = qobject_cast<QComboBox*>(ControlOf(ShownWindow(window), control));
            if (!list)
                return;
            for (int i = 0; i < list->count(); ++i) {
                if (start.isEmpty() ? !list->itemText(i).trimmed().isEmpty() : list->itemText(i).startsWith(start)) {
                    list->setCurrentIndex(i);
                    chosen = true;
                    return;
                }
            }
        });
        if (!chosen)
            Problem("no entry \"" + start.toStdString() + "\" in " + window.toStdString() + " "
                    + control.toStdString());
    }
    void Check(const QString& window, const QString& control)
    {
        OnMain([&] {
            if (auto* option = qobject_cast<QAbstractButton*>(ControlOf(ShownWindow(window), control)))
                option->setChecked(true);
        });
    }

    void Problem(const std::string& what)
    {
        problems.push_back(what);
        std::printf("  problem: %s\n", what.c_str());
        std::fflush(stdout);
    }
    void Note(const std::string& what)
    {
        if (std::getenv("BENCH_CLICKS_VERBOSE"))
            std::printf("  %s\n", what.c_str());
    }

private:
    XDisplay& m_display;
    Clock::time_point m_clicked;
    Clock::time_point m_painted;
};

const std::string kCreate = "new project, its last prompt's OK to the level page";
const std::string kFirstEdit = "Edit Measures of a new project, the first visit";
const std::string kLaterEdit = "Edit Measures of a new project, a later visit";
const std::string kCompleted = "\"already completed\" Yes to the hub";
const std::string kLighting = "the measure page's question Yes to lighting sheet 1";
const std::string kEconomizer = "building page OK to the economizer results";
const std::string kAirCompressor = "air-compressor sheet 2 OK to its results";
const std::string kPreview = "Preview Application to the viewer";
const std::string kOpen = "project list OK to the level page (the 0.25 s pause not counted)";
const std::string kPreviewLargest = "50 measures: Preview Application to the viewer";
const std::string kGenerateLargest = "50 measures: Generate Submittal's closing OK to the viewer";
const std::string kIncentiveLargest = "50 measures: View Incentive Calculation of the installation";

// New Project from the start screen, its prompts answered one by one; the
// OK of each is timed, and the one that brings the level page is the step.
void CreateProject(User& user, int number, std::string& lastPrompt)
{
    user.Click(kStart, QStringLiteral("cmdCreateEditApp"));
    if (!user.WaitFor(kOptionPrompt))
        return;
    user.Check(kOptionPrompt, QStringLiteral("optUserInput1")); // Create a New Project Application
    user.Click(kOptionPrompt, QStringLiteral("cmdOK"));
    for (int i = 0; i < 8 && !user.IsShown(kLevel); ++i) {
        QString prompt;
        for (int wait = 0; wait < 500 && prompt.isEmpty(); ++wait) {
            for (const QString& w : user.Shown())
                if (w.endsWith(QLatin1String("Prompt")))
                    prompt = w;
            if (prompt.isEmpty())
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (prompt.isEmpty()) {
            user.Problem("new project: no prompt and no level page; on the screen: "
                         + user.Shown().join(QStringLiteral(" | ")).toStdString());
            return;
        }
        QString label;
        OnMain([&] {
            if (auto* l = qobject_cast<QLabel*>(ControlOf(ShownWindow(prompt), QStringLiteral("lblPrompt"))))
                label = l->text();
        });
        if (prompt == QLatin1String("frmTextInputPrompt"))
            user.SetText(prompt, QStringLiteral("txtUserInput"),
                         QStringLiteral("Bench New Project %1 %2").arg(number).arg(QCoreApplication::applicationPid()));
        else if (prompt == kOptionPrompt)
            user.Check(prompt, QStringLiteral("optUserInput2")); // a large customer
        else if (prompt.startsWith(QLatin1String("frmCombo")))
            user.Choose(prompt, QStringLiteral("cmbUserInput"), QString());
        lastPrompt = label.toStdString();
        if (user.TimedClick(kCreate, prompt, QStringLiteral("cmdOK"), kLevel, 0, false))
            return;
        user.AnswerMessageBoxes();
    }
}

// From the level page to the hub (the application, Screen Edit).
bool ToTheHub(User& user)
{
    user.Click(kLevel, QStringLiteral("cmdOK"));
    user.AnswerMessageBoxes();
    return user.WaitFor(kHub);
}

// From the hub back to the start screen.
void BackToTheStart(User& user)
{
    user.Click(kHub, QStringLiteral("cmdMainPage"));
    user.AnswerMessageBoxes();
    user.WaitFor(kStart);
}

// New projects: the last prompt to the level page, then the first and a
// later Edit Measures on the hub (one customer, one site, one measure).
void NewProjects(User& user, int runs)
{
    std::string lastPrompt;
    for (int r = 0; r < runs; ++r) {
        CreateProject(user, r, lastPrompt);
        if (!user.WaitFor(kLevel) || !ToTheHub(user))
            return;
        for (const char* list : {"cmbNumCust", "cmbNumSite", "cmbNumMeasure"})
            user.Choose(kHub, QLatin1String(list), QStringLiteral("1"));
        // Save applies one kind of count at a time: the customers, then the
        // sites; Edit Measures adds the measure itself.
        for (int i = 0; i < 2; ++i) {
            user.Click(kHub, QStringLiteral("cmdSave"));
            user.AnswerMessageBoxes();
        }
        user.TimedClick(kFirstEdit, kHub, QStringLiteral("cmdEditMeasure"), kMeasures);
        user.AnswerMessageBoxes();
        user.Click(kMeasures, QStringLiteral("cmdCancel"));
        user.AnswerMessageBoxes();
        if (!user.WaitFor(kHub))
            return;
        user.TimedClick(kLaterEdit, kHub, QStringLiteral("cmdEditMeasure"), kMeasures);
        user.AnswerMessageBoxes();
        user.Click(kMeasures, QStringLiteral("cmdCancel"));
        user.AnswerMessageBoxes();
        if (!user.WaitFor(kHub))
            return;
        BackToTheStart(user);
    }
    std::printf("  the last new-project prompt: \"%s\"\n", lastPrompt.c_str());
}

// Edit an Existing Project Application: the project chosen in the list,
// its OK timed to the level page.
bool OpenFromTheList(User& user, const QString& name)
{
    user.Click(kStart, QStringLiteral("cmdCreateEditApp"));
    if (!user.WaitFor(kOptionPrompt))
        return false;
    user.Check(kOptionPrompt, QStringLiteral("optUserInput2"));
    user.Click(kOptionPrompt, QStringLiteral("cmdOK"));
    if (!user.WaitFor(kList))
        return false;
    bool chosen = false;
    OnMain([&] {
        auto* list = qobject_cast<QListWidget*>(ControlOf(ShownWindow(kList), QStringLiteral("lstProjects")));
        for (int i = 0; list && i < list->count(); ++i) {
            if (list->item(i)->text().startsWith(name)) {
                list->setCurrentRow(i);
                chosen = true;
            }
        }
    });
    if (!chosen) {
        user.Problem("the project list has no " + name.toStdString());
        return false;
    }
    user.TimedClick(kOpen, kList, QStringLiteral("cmdOK"), kLevel, kTransferPauseMs);
    return user.WaitFor(kLevel);
}

// The submitted project: its application again, Yes to "already completed".
void SubmittedProject(User& user, int runs)
{
    for (int r = 0; r < runs; ++r) {
        if (!OpenFromTheList(user, kSubmitted))
            return;
        for (int k = 0; k < 2; ++k) {
            user.Click(kLevel, QStringLiteral("cmdOK"));
            const QString question = QStringLiteral("?You have already completed this section.");
            if (!user.WaitFor(question))
                return;
            user.TimedClick(kCompleted, question, QStringLiteral("=Yes"), kHub);
            user.AnswerMessageBoxes();
            if (!user.WaitFor(kHub))
                return;
            user.Click(kHub, QStringLiteral("cmdCancel"));
            user.AnswerMessageBoxes();
            if (!user.WaitFor(kLevel))
                return;
        }
        user.Click(kLevel, QStringLiteral("cmdMainPage"));
        user.AnswerMessageBoxes();
        user.WaitFor(kStart);
    }
}

// A timed click on the window's control that brings `shown`, and back to
// the window (or to `back`) with the shown window's `close` button, every
// question answered.
bool TimedVisit(User& user, const std::string& step, const QString& window, const QString& control,
                const QString& shown, const QString& close, const QString& back = QString())
{
    user.TimedClick(step, window, control, shown);
    user.AnswerMessageBoxes();
    user.Click(shown, close);
    user.AnswerMessageBoxes();
    return user.WaitFor(back.isEmpty() ? window : back);
}

// Measure Details of the measure at `position` on the measure page, every
// question answered; the Yes that brings `sheet` is timed as `step` when one is given.
bool OpenMeasureSheet(User& user, int position, const QString& sheet, const std::string& step = std::string())
{
    user.Choose(kMeasures, QStringLiteral("cmbSelMeasure"), QStringLiteral("%1 - ").arg(position));
    user.AnswerMessageBoxes();
    user.Click(kMeasures, QStringLiteral("cmdMeasureDetails"));
    for (int i = 0; i < 6 && !user.IsShown(sheet); ++i) {
        QString box;
        for (const QString& w : user.Shown())
            if (w.startsWith(QLatin1Char('?')))
                box = w.left(40);
        if (box.isEmpty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        if (step.empty())
            user.Click(box, QStringLiteral("=Yes"));
        else
            user.TimedClick(step, box, QStringLiteral("=Yes"), sheet, 0, false);
    }
    return user.WaitFor(sheet);
}

// Back to the measure page from a sheet (OK on a results sheet, Cancel on the others).
bool BackToTheMeasurePage(User& user, const QString& sheet, const QString& button)
{
    user.Click(sheet, button);
    user.AnswerMessageBoxes();
    return user.WaitFor(kMeasures);
}

// The project of every measure type: its sheets, and the preview of its application.
void EveryMeasureProject(User& user, int runs)
{
    // Positions on the measure page: the types follow one another from 0.
    constexpr int kLightingMeasure = 2, kAirCompressorMeasure = 9, kEconomizerMeasure = 10;
    for (int r = 0; r < runs; ++r) {
        if (!OpenFromTheList(user, kEveryMeasure) || !ToTheHub(user))
            return;
        for (int k = 0; k < 2; ++k)
            if (!TimedVisit(user, kPreview, kHub, QStringLiteral("cmdGenReport"), kViewer, QStringLiteral("cmdOK")))
                return;
        user.Click(kHub, QStringLiteral("cmdEditMeasure"));
        user.AnswerMessageBoxes();
        if (!user.WaitFor(kMeasures))
            return;
        for (int k = 0; k < 2; ++k) {
            if (!OpenMeasureSheet(user, kLightingMeasure, QStringLiteral("frmLighting1"), kLighting)
                || !BackToTheMeasurePage(user, QStringLiteral("frmLighting1"), QStringLiteral("cmdCancel")))
                return;
        }
        for (int k = 0; k < 2; ++k) {
            if (!OpenMeasureSheet(user, kEconomizerMeasure, QStringLiteral("frmEconoCycle1")))
                return;
            user.Click(QStringLiteral("frmEconoCycle1"), QStringLiteral("cmdOK"));
            user.AnswerMessageBoxes();
            if (!user.WaitFor(QStringLiteral("frmBuildingDef1")))
                return;
            user.TimedClick(kEconomizer, QStringLiteral("frmBuildingDef1"), QStringLiteral("cmdOK"),
                            QStringLiteral("frmEconoCycle2"));
            user.AnswerMessageBoxes();
            if (!BackToTheMeasurePage(user, QStringLiteral("frmEconoCycle2"), QStringLiteral("cmdOK")))
                return;
        }
        for (int k = 0; k < 2; ++k) {
            if (!OpenMeasureSheet(user, kAirCompressorMeasure, QStringLiteral("frmCMAirComp1")))
                return;
            // A brake horsepower the stored 5 hp motor can give.
            user.SetText(QStringLiteral("frmCMAirComp1"), QStringLiteral("txtBHP"), QStringLiteral("4"));
            user.Click(QStringLiteral("frmCMAirComp1"), QStringLiteral("cmdOK"));
            user.AnswerMessageBoxes();
            if (!user.WaitFor(QStringLiteral("frmCMAirComp2")))
                return;
            // The input the stored measure lacks.
            user.Choose(QStringLiteral("frmCMAirComp2"), QStringLiteral("cboServFactor"), QString());
            user.TimedClick(kAirCompressor, QStringLiteral("frmCMAirComp2"), QStringLiteral("cmdOK"),
                            QStringLiteral("frmCMAirComp3"));
            user.AnswerMessageBoxes();
            if (!BackToTheMeasurePage(user, QStringLiteral("frmCMAirComp3"), QStringLiteral("cmdOK")))
                return;
        }
        user.Click(kMeasures, QStringLiteral("cmdCancel"));
        user.AnswerMessageBoxes();
        if (!user.WaitFor(kHub))
            return;
        BackToTheStart(user);
    }
}

// The largest project: its application's preview and submittal, and the
// incentive calculation of its installation.
void LargestProjectSteps(User& user, int runs, const QString& submittalFolder)
{
    for (int r = 0; r < runs; ++r) {
        if (!OpenFromTheList(user, kLargest))
            return;
        user.Click(kLevel, QStringLiteral("cmdOK"));
        const QString completed = QStringLiteral("?You have already completed this section.");
        if (!user.WaitFor(completed))
            return;
        user.Click(completed, QStringLiteral("=Yes"));
        user.AnswerMessageBoxes();
        if (!user.WaitFor(kHub))
            return;
        for (int k = 0; k < 2; ++k)
            if (!TimedVisit(user, kPreviewLargest, kHub, QStringLiteral("cmdGenReport"), kViewer,
                            QStringLiteral("cmdOK")))
                return;
        // Generate Submittal: every question answered on the way; its
        // closing message's OK, which brings the printed submittal, is timed.
        QDir(submittalFolder).removeRecursively();
        QDir().mkpath(submittalFolder);
        user.Click(kHub, QStringLiteral("cmdGenSubmittal"));
        const QString closing = QStringLiteral("You should print three copies");
        const auto deadline = Clock::now() + std::chrono::minutes(2);
        while (!user.IsShown(QLatin1Char('?') + closing) && Clock::now() < deadline) {
            user.AnswerMessageBoxes(closing);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!user.WaitFor(QLatin1Char('?') + closing))
            return;
        if (!TimedVisit(user, kGenerateLargest, QLatin1Char('?') + closing, QStringLiteral("=OK"), kViewer,
                        QStringLiteral("cmdOK"), kHub))
            return;
        BackToTheStart(user);

        // The installation: its hub, and its incentive calculation.
        if (!OpenFromTheList(user, kLargest))
            return;
        user.Check(kLevel, QStringLiteral("optSubmittal_3"));
        user.Click(kLevel, QStringLiteral("cmdOK"));
        user.AnswerMessageBoxes();
        if (!user.WaitFor(kInstallHub))
            return;
        for (int k = 0; k < 2; ++k)
            if (!TimedVisit(user, kIncentiveLargest, kInstallHub, QStringLiteral("cmdCalc"), kInstallIncentive,
                            QStringLiteral("cmdCancel")))
                return;
        user.Click(kInstallHub, QStringLiteral("cmdMainPage"));
        user.AnswerMessageBoxes();
        user.WaitFor(kStart);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::printf("click to paint: no X display (scripts/bench.sh starts a virtual one): goal missed\n");
        return 1;
    }
    // The rounds of each part: argv[1] (3 when not given); the parts run:
    // argv[2], some of "new", "submitted", "every" and "largest" (all when
    // not given).
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const QString parts = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("new,submitted,every,largest");
    QTemporaryDir scratch;
    // The user's folders of this run: the notes of a clean end, the files written.
    qputenv("XDG_DATA_HOME", (scratch.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (scratch.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (scratch.path() + QStringLiteral("/runtime")).toLocal8Bit());
    qputenv("HOME", scratch.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorn2003"));
    // A blinking text cursor would draw every half second and leave no quiet.
    QApplication::setCursorFlashTime(0);
    InstallPageLook();
    QApplication::setQuitOnLastWindowClosed(false);

    XDisplay display;
    std::string why;
    if (!display.Open(why)) {
        std::printf("click to paint: %s: goal missed\n", why.c_str());
        return 1;
    }

    // The stored projects: every measure type each, one of them submitted once.
    BenchProgramFolder folder;
    RegisterProgramAndEngine(folder);
    SetYearValues(2003);
    BuildProject(StoreConnection, 7, ProjectShape(), kEveryMeasure);
    const qint16 submitted = BuildProject(StoreConnection, 8, ProjectShape(), kSubmitted);
    const qint16 largest = BuildProject(StoreConnection, 9, LargestProject(), kLargest);
    // The stage dates as the program leaves them in a project it creates
    // (blank until the stage is submitted), the application's submitted.
    StoreConnection->Execute(QStringLiteral("UPDATE Project SET AppSubmitDate = ' ', InstallSubmitDate = ' ', "
                                            "Year1SubmitDate = ' '"));
    for (const qint16 id : {submitted, largest})
        StoreConnection->Execute(QStringLiteral("UPDATE Project SET AppSubmitDate = '03-14-2003' WHERE ID = ?"), {id});
    // Generate Submittal's file dialog: a file of the run's own folder,
    // another for each submittal.
    const QString submittals = scratch.path() + QStringLiteral("/submittals");
    int submittal = 0;
    CommonDialog::SetHandler([&](CommonDialog& dialog, CommonDialog::Kind) {
        dialog.FileName = QStringLiteral("%1/Largest-%2.mdb").arg(submittals).arg(++submittal);
        dialog.FileTitle = QFileInfo(dialog.FileName).fileName();
        return true;
    });
    CompleteForRecalculation(StoreConnection);
    // The program opens its databases afresh as it starts.
    BenchProgramFolder::CloseDatabases();
    if (!GetForm(QStringLiteral("frmStartScreen"))) {
        std::printf("click to paint: the start screen did not load: goal missed\n");
        return 1;
    }

    User user(display);
    std::thread userThread([&] {
        user.WaitFor(kStart);
        display.WaitForQuiet(Clock::now(), kQuietMs, 30000);
        if (parts.contains(QLatin1String("new")))
            NewProjects(user, runs + 2);
        if (parts.contains(QLatin1String("submitted")))
            SubmittedProject(user, runs);
        if (parts.contains(QLatin1String("every")))
            EveryMeasureProject(user, runs);
        if (parts.contains(QLatin1String("largest")))
            LargestProjectSteps(user, runs, submittals);
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    });
    app.exec();
    userThread.join();
    EndGlobals();

    bool allMeasured = true;
    bool allMet = true;
    // The steps judged by their first screen and the blocks after it: those
    // that show a report, and the largest project's incentive lines.
    const std::vector<std::string> byFirstScreen = {kPreview, kPreviewLargest, kGenerateLargest, kIncentiveLargest};
    for (const std::string& step : {kCreate, kFirstEdit, kLaterEdit, kCompleted, kLighting, kEconomizer, kAirCompressor,
                                    kPreview, kOpen, kPreviewLargest, kGenerateLargest, kIncentiveLargest}) {
        const User::Times& t = user.times[step];
        const bool firstScreen = std::find(byFirstScreen.begin(), byFirstScreen.end(), step) != byFirstScreen.end();
        if (t.last.empty() && argc > 2)
            continue;
        if (t.last.empty()) {
            std::printf("%s: not measured (goal %.0f ms) goal missed\n", step.c_str(), kGoalMs);
            allMeasured = false;
            continue;
        }
        const auto slowest = [](const std::vector<double>& ms) { return *std::max_element(ms.begin(), ms.end()); };
        const std::string figures = "first screen median " + std::to_string(std::lround(Median(t.first)))
                                    + " ms, slowest " + std::to_string(std::lround(slowest(t.first)))
                                    + " ms; last drawing median " + std::to_string(std::lround(Median(t.last)))
                                    + " ms, slowest " + std::to_string(std::lround(slowest(t.last))) + " ms; of "
                                    + std::to_string(t.last.size());
        bool met = false;
        if (firstScreen) {
            met = Median(t.first) <= kGoalMs && Median(t.block) <= kBlockGoalMs;
            std::printf("%s: %s; longest block after the first screen median %.0f ms, slowest %.0f ms (goal: first "
                        "screen within %.0f ms, longest block within %.0f ms) %s\n",
                        step.c_str(), figures.c_str(), Median(t.block), slowest(t.block), kGoalMs, kBlockGoalMs,
                        Verdict(met));
        } else {
            met = Median(t.last) <= kGoalMs;
            std::printf("%s: %s (goal: last drawing within %.0f ms) %s\n", step.c_str(), figures.c_str(), kGoalMs,
                        Verdict(met));
        }
        allMet = allMet && met;
    }
    if (!user.problems.empty())
        std::printf("click to paint: %zu problems on the way (listed above)\n", user.problems.size());
    return allMeasured && allMet && user.problems.empty() ? 0 : 1;
}
