// Starts the real program on an X display (a virtual one under
// scripts/bench.sh) again and again, in a copy of the built program folder,
// and times each start from the exec to the first paint of its start screen
// after the screen is mapped (what the user sees first), and each end from
// the Exit command (the window's close, which the start screen handles as its
// Exit button) to the end of the process. In each round, beside the program,
// a Qt window built with the same Qt that shows one label (Qt's own first
// text: the font database, the first font) and the same window empty are
// started and closed the same way, in turns first from round to round: the
// one-label window is the reference the program's start is judged against,
// the empty window the one its end is judged against and, for the start,
// printed beside it. The display reports the mapping and the drawing itself
// (the bench watches the root window's children and, through the DAMAGE
// extension, what is drawn on the screen: the first drawing inside a window
// after its map is its first paint), so nothing in the program is there for
// the bench. Prints the median, 90th percentile and slowest of each, the time
// to the map for comparison, the peak memory of the program and the empty
// window at their first window, and judges the median of the rounds' ratios.
// Arguments: the number of rounds (30) and the program folder to copy (the
// build's own by default), e.g. an earlier build's to compare.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
// The most the program's first paint may take, in times the one-label
// window's (the median of the rounds' ratios): the program opens its six
// databases and builds its start screen before the screen shows, and paints
// its texts; the libraries of the viewers and of printing are not mapped
// until they are used.
constexpr double kMaxStartRatio = 1.5;
// The most the program's end may take, in times the empty window's (the
// median of the rounds' ratios): it closes its databases and notes a clean end.
constexpr double kMaxExitRatio = 3.0;

const char* Verdict(bool met)
{
    return met ? "goal met" : "goal missed";
}

double MsBetween(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double Percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size())));
    return values[std::min(values.size(), std::max<size_t>(rank, 1)) - 1];
}

bool CopyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            return false;
        QFile::setPermissions(target, QFileInfo(file).permissions());
    }
    return true;
}

class Display {
public:
    Display()
    {
        int screenNumber = 0;
        m_conn = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(m_conn))
            return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_conn));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&it);
        m_root = it.data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_conn, m_root, XCB_CW_EVENT_MASK, &mask);
        m_protocols = Atom("WM_PROTOCOLS");
        m_delete = Atom("WM_DELETE_WINDOW");
        // Every rectangle drawn on the screen, by any window.
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(m_conn, &xcb_damage_id);
        if (!damage || !damage->present)
            return;
        m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(
            m_conn, xcb_damage_query_version(m_conn, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
        xcb_damage_create(m_conn, xcb_generate_id(m_conn), m_root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(m_conn);
        m_ok = true;
    }
    ~Display()
    {
        if (m_conn)
            xcb_disconnect(m_conn);
    }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    bool Ok() const { return m_ok; }

    // Reads and drops every event that has come: what the windows of an
    // earlier start drew or did is no part of the next.
    void Drain()
    {
        Sync();
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_conn))
            std::free(event);
    }

    // Waits (at most timeoutMs) for a top-level window whose name starts with
    // the prefix to be mapped; 0 when none is. Drawing reported before then
    // is noted in m_drawn, as it would belong to the window only after its map.
    xcb_window_t WaitForMapped(const char* prefix, int timeoutMs)
    {
        m_drawn.clear();
        xcb_window_t found = 0;
        Wait(timeoutMs, [&](xcb_generic_event_t* event) {
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY)
                return false;
            const xcb_window_t mapped = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            if (NameOf(mapped).rfind(prefix, 0) != 0)
                return false;
            found = mapped;
            return true;
        });
        return found;
    }

    // Waits (at most timeoutMs) for the first drawing inside the mapped
    // window, as the window's first paint; false when none comes.
    bool WaitForFirstPaint(xcb_window_t window, int timeoutMs)
    {
        const xcb_rectangle_t area = AreaOf(window);
        const auto inside = [&area](const xcb_rectangle_t& r) {
            return r.x < area.x + area.width && area.x < r.x + r.width && r.y < area.y + area.height
                   && area.y < r.y + r.height;
        };
        // Drawn while the window's place was asked for.
        for (const xcb_rectangle_t& r : m_drawn)
            if (inside(r))
                return true;
        return Wait(timeoutMs, [&](xcb_generic_event_t* event) {
            return (event->response_type & 0x7f) == m_damageEvent
                   && inside(reinterpret_cast<xcb_damage_notify_event_t*>(event)->area);
        });
    }

    // Asks the window to close, as its close box does.
    void Close(xcb_window_t window)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = m_protocols;
        message.data.data32[0] = m_delete;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_conn, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(m_conn);
    }

private:
    // Hands each event to `done` until it answers true (true then) or
    // timeoutMs pass (false).
    bool Wait(int timeoutMs, const std::function<bool(xcb_generic_event_t*)>& done)
    {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_conn)) {
                const bool found = done(event);
                std::free(event);
                if (found)
                    return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0 || xcb_connection_has_error(m_conn))
                return false;
            pollfd fd{xcb_get_file_descriptor(m_conn), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(left));
        }
    }

    void Sync() { std::free(xcb_get_input_focus_reply(m_conn, xcb_get_input_focus(m_conn), nullptr)); }

    // The window's place on the screen. Drawing reported while the answer
    // is awaited is kept in m_drawn.
    xcb_rectangle_t AreaOf(xcb_window_t window)
    {
        xcb_rectangle_t area{0, 0, 0, 0};
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(m_conn, xcb_get_geometry(m_conn, window), nullptr);
        xcb_translate_coordinates_reply_t* origin =
            xcb_translate_coordinates_reply(m_conn, xcb_translate_coordinates(m_conn, window, m_root, 0, 0), nullptr);
        if (geometry && origin)
            area = {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
        std::free(geometry);
        std::free(origin);
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_conn)) {
            if ((event->response_type & 0x7f) == m_damageEvent)
                m_drawn.push_back(reinterpret_cast<xcb_damage_notify_event_t*>(event)->area);
            std::free(event);
        }
        return area;
    }

    xcb_atom_t Atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_conn, xcb_intern_atom(m_conn, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    std::string NameOf(xcb_window_t window)
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_conn, xcb_get_property(m_conn, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
        std::string name;
        if (reply) {
            name.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                        static_cast<size_t>(xcb_get_property_value_length(reply)));
            std::free(reply);
        }
        return name;
    }

    xcb_connection_t* m_conn = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_protocols = XCB_ATOM_NONE;
    xcb_atom_t m_delete = XCB_ATOM_NONE;
    uint8_t m_damageEvent = 0;
    std::vector<xcb_rectangle_t> m_drawn;
    bool m_ok = false;
};

struct Run {
    double mapMs = -1;   // exec to the mapped window
    double startMs = -1; // exec to the first paint after the map
    double exitMs = -1;
    double peakMB = 0;
};

// One start and end of the program; negative times when it did not get there.
Run StartAndExit(Display& display, const std::string& program, const char* title,
                 const std::vector<std::string>& environment, const char* argument = nullptr)
{
    std::vector<char*> env;
    for (const std::string& e : environment)
        env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    char* args[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    Run run;
    display.Drain();
    const auto started = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, args, env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    const xcb_window_t window = display.WaitForMapped(title, 20000);
    if (window) {
        run.mapMs = MsBetween(started, Clock::now());
        if (display.WaitForFirstPaint(window, 20000))
            run.startMs = MsBetween(started, Clock::now());
    }
    // The rest of the start-up runs before a user could press Exit.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const auto exitAsked = Clock::now();
    if (window)
        display.Close(window);
    int status = 0;
    rusage usage{};
    pid_t ended = 0;
    while ((ended = wait4(pid, &status, WNOHANG, &usage)) == 0) {
        if (MsBetween(exitAsked, Clock::now()) > 20000) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return run;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (run.startMs >= 0 && ended == pid && WIFEXITED(status))
        run.exitMs = MsBetween(exitAsked, Clock::now());
    run.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 30;
    Display display;
    if (!display.Ok()) {
        std::printf("start-up and exit: no X display (set DISPLAY, or run scripts/bench.sh, which starts a "
                    "virtual one): goal missed\n");
        return 1;
    }
    const QString source =
        argc > 2 ? QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath() : QStringLiteral(VORN_PROGRAM_DIR);
    QTemporaryDir scratch;
    const QString folder = scratch.path() + QStringLiteral("/program");
    if (!CopyTree(source, folder)) {
        std::printf("start-up and exit: cannot copy the program folder %s: goal missed\n", qPrintable(source));
        return 1;
    }
    // The user's folders of the runs: the single-instance lock and the notes of a clean end.
    QDir().mkpath(scratch.path() + QStringLiteral("/data"));
    QDir().mkpath(scratch.path() + QStringLiteral("/runtime"));
    QFile::setPermissions(scratch.path() + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && entry.rfind("XDG_DATA_HOME=", 0) != 0
            && entry.rfind("XDG_RUNTIME_DIR=", 0) != 0)
            environment.push_back(entry);
    }
    environment.push_back("QT_QPA_PLATFORM=xcb");
    environment.push_back("XDG_DATA_HOME=" + (scratch.path() + QStringLiteral("/data")).toStdString());
    environment.push_back("XDG_RUNTIME_DIR=" + (scratch.path() + QStringLiteral("/runtime")).toStdString());
    const std::string program = (folder + QStringLiteral("/Vorn2003")).toStdString();
    const std::string reference = VORN_EMPTY_WINDOW;

    // The first start after installing: no earlier end to go by.
    const Run first = StartAndExit(display, program, "Vorn2003", environment);
    struct Series {
        std::vector<Run> rounds; // a failed run is kept with negative times, so that rounds stay paired
        double peak = 0;
        int failed = 0;
        void Add(const Run& run)
        {
            rounds.push_back(run);
            if (run.startMs < 0 || run.exitMs < 0)
                ++failed;
            else
                peak = std::max(peak, run.peakMB);
        }
        std::vector<double> Of(double Run::*figure) const
        {
            std::vector<double> ms;
            for (const Run& run : rounds)
                if (run.startMs >= 0 && run.exitMs >= 0)
                    ms.push_back(run.*figure);
            return ms;
        }
    } ours, empty, labelled;
    for (int i = 0; i < runs; ++i) {
        const auto startProgram = [&] { ours.Add(StartAndExit(display, program, "Vorn2003", environment)); };
        const auto startReferences = [&] {
            labelled.Add(StartAndExit(display, reference, "Window with one label", environment, "--label"));
            empty.Add(StartAndExit(display, reference, "Empty window", environment));
        };
        if (i % 2 == 0) {
            startProgram();
            startReferences();
        } else {
            startReferences();
            startProgram();
        }
    }
    ours.peak = std::max(ours.peak, first.peakMB);
    // The median of the rounds' ratios of one series' figure to another's.
    const auto medianRatio = [](const Series& a, const Series& b, double Run::*figure = &Run::startMs) {
        std::vector<double> ratios;
        for (size_t i = 0; i < a.rounds.size() && i < b.rounds.size(); ++i)
            if (a.rounds[i].*figure > 0 && b.rounds[i].*figure > 0)
                ratios.push_back(a.rounds[i].*figure / b.rounds[i].*figure);
        return ratios.empty() ? -1.0 : Percentile(ratios, 0.5);
    };
    if (ours.Of(&Run::startMs).empty() || labelled.Of(&Run::startMs).empty() || empty.Of(&Run::startMs).empty()) {
        std::printf("start-up and exit: the program (%d failed runs), the one-label window (%d) or the empty window "
                    "(%d) did not start, paint or end: goal missed\n",
                    ours.failed, labelled.failed, empty.failed);
        return 1;
    }
    std::printf("first start in a new program folder (every database checked): mapped at %.0f ms, first paint at "
                "%.0f ms\n",
                first.mapMs, first.startMs);
    const auto show = [](const char* what, const char* who, const std::vector<double>& ms) {
        if (!ms.empty())
            std::printf("%s of %s, %zu runs: median %.0f ms, 90th percentile %.0f ms, slowest %.0f ms\n", what, who,
                        ms.size(), Percentile(ms, 0.5), Percentile(ms, 0.9), Percentile(ms, 1.0));
    };
    const char* const paint = "start-up (exec to the first paint after the map)";
    const char* const map = "start-up (exec to the mapped window, for comparison)";
    show(paint, "the program", ours.Of(&Run::startMs));
    show(paint, "an empty Qt window", empty.Of(&Run::startMs));
    show(paint, "a Qt window with one label", labelled.Of(&Run::startMs));
    show(map, "the program", ours.Of(&Run::mapMs));
    show(map, "an empty Qt window", empty.Of(&Run::mapMs));
    show(map, "a Qt window with one label", labelled.Of(&Run::mapMs));
    show("exit (close to the end of the process)", "the program", ours.Of(&Run::exitMs));
    show("exit (close to the end of the process)", "an empty Qt window", empty.Of(&Run::exitMs));
    const bool ran =
        ours.failed == 0 && labelled.failed == 0 && empty.failed == 0 && first.startMs >= 0 && first.exitMs >= 0;
    const double startRatio = medianRatio(ours, labelled);
    const double exitRatio = medianRatio(ours, empty, &Run::exitMs);
    std::printf("start-up against a Qt window with one label, first paints, median of the %d rounds' ratios: ratio "
                "%.2f (goal: at most %.1f, every run started, painted and ended): %s\n",
                runs, startRatio, kMaxStartRatio, Verdict(startRatio > 0 && startRatio <= kMaxStartRatio && ran));
    // Beside the goal, not instead of it: what the program and the one-label
    // window each pay over a window that shows nothing.
    std::printf("for comparison, first paints, medians of the rounds' ratios: the program against the empty Qt "
                "window, ratio %.2f; the window with one label against the empty window, ratio %.2f\n",
                medianRatio(ours, empty), medianRatio(labelled, empty));
    std::printf("exit against an empty Qt window, median of the %d rounds' ratios: ratio %.2f (goal: at most %.1f, "
                "every run started and ended): %s\n",
                runs, exitRatio, kMaxExitRatio, Verdict(exitRatio > 0 && exitRatio <= kMaxExitRatio && ran));
    if (!ran)
        std::printf("  %d run(s) of the program, %d of the one-label window and %d of the empty window did not "
                    "start, paint or end\n",
                    ours.failed + (first.startMs < 0 || first.exitMs < 0 ? 1 : 0), labelled.failed, empty.failed);
    std::printf(
        "peak memory, started and closed at the first window: the program %.1f MB, an empty Qt window %.1f MB\n",
        ours.peak, empty.peak);
    return startRatio > 0 && startRatio <= kMaxStartRatio && exitRatio > 0 && exitRatio <= kMaxExitRatio && ran ? 0 : 1;
}
