// Transfers the largest project the programme allows: imported from a
// project file into a store that holds 50 projects (new IDs, every key
// remapped), and opened from the store into a cleared working database
// (IDs kept). Each transfer ends with its fixed closing pause of 250 ms
// after showing 100 %, so the copy (up to 100 %) and the whole transfer are
// timed apart, with the processor time the pause takes. Prints the medians
// and the ratio of each copy to a raw copy of the same rows (INSERT ...
// SELECT over ATTACH), measured in the same rounds: the goal is a copy within
// 20x of the raw one (the transfer reads and writes row by row, remaps every
// key and reports its progress; the raw copy does none of that).
#include "BenchProgramFolder.h"
#include "ProjectFixture.h"

#include "app/ApplicationWiring.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/Page.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QResizeEvent>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

constexpr double kCopyGoal = 20.0;

double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A shown progress page whose bar notes when the transfer shows 100 %: the
// page's own bar when its form has one, else one of its own.
class ProgressPage : public Page {
public:
    ProgressPage() : Page(QStringLiteral("frmProjectSelection"))
    {
        QWidget* bar = findChild<QWidget*>(QStringLiteral("imgPercent"));
        if (!bar) {
            bar = new QWidget(this);
            bar->setObjectName(QStringLiteral("imgPercent"));
            auto* label = new QLabel(this);
            label->setObjectName(QStringLiteral("lblPercent"));
        }
        bar->installEventFilter(&m_watch);
        show();
    }
    // Times (ms since `clock` started, processor ms) when 100 % was shown.
    void Start(const QElapsedTimer* clock) { m_watch.Start(clock); }
    double DoneMs() const { return m_watch.doneMs; }
    double DoneCpuMs() const { return m_watch.doneCpuMs; }

private:
    class Watch : public QObject {
    public:
        void Start(const QElapsedTimer* clock)
        {
            m_clock = clock;
            doneMs = doneCpuMs = -1;
        }
        double doneMs = -1;
        double doneCpuMs = -1;

    protected:
        bool eventFilter(QObject* watched, QEvent* e) override
        {
            if (e->type() == QEvent::Resize && m_clock && doneMs < 0
                && static_cast<QResizeEvent*>(e)->size().width() == 200) {
                doneMs = static_cast<double>(m_clock->nsecsElapsed()) / 1e6;
                doneCpuMs = CpuMs();
            }
            return QObject::eventFilter(watched, e);
        }

    private:
        const QElapsedTimer* m_clock = nullptr;
    };
    Watch m_watch;
};

struct Timing {
    double copy;
    double total;
    double pauseCpu;
};

Timing TimeTransfer(ProgressPage& page, const std::function<void()>& transfer)
{
    QElapsedTimer clock;
    clock.start();
    page.Start(&clock);
    transfer();
    const double total = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const double cpu = CpuMs();
    const Timing timing{page.DoneMs(), total, cpu - page.DoneCpuMs()};
    page.Start(nullptr);
    return timing;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 9;
    BenchProgramFolder folder;
    // The transfer shows its progress on the page as in the program.
    RegisterApplicationServices();
    SetYearValues(2003);

    // The store: the largest project and 49 ordinary ones.
    BuildProject(StoreConnection, 1, LargestProject(), QStringLiteral("Largest"));
    for (int n = 2; n <= 50; ++n)
        BuildProject(StoreConnection, n, ProjectShape(), QStringLiteral("Stored %1").arg(n));

    // The project file to import: the largest project alone.
    const QString blank = folder.Path() + QStringLiteral("/Blank2003.MDB");
    const QString file = folder.Path() + QStringLiteral("/import.mdb");
    QFile::copy(blank, file);
    auto source = ado::NewConnection();
    source->Open(kJet40Provider + file + kConnectionTail);
    BuildProject(source, 1, LargestProject(), QStringLiteral("Imported"));
    // The raw copy reads the same rows from a copy of its own.
    source->Close();
    RawCopy rawCopy(file, blank, folder.Path() + QStringLiteral("/raw-target.db"));
    source->Open(kJet40Provider + file + kConnectionTail);

    ProgressPage page;
    // Transfers that did not copy the whole project, with what the last one said.
    int notCopied = 0;
    QString said;
    auto Note = [&](TransferOutcome outcome) {
        if (outcome != TransferOutcome::Copied) {
            ++notCopied;
            said = LastTransferProblems().join(QLatin1Char(' '));
        }
    };
    std::vector<double> importCopy, importTotal, importPauseCpu, openCopy, openTotal, openPauseCpu, raws;
    for (int r = 0; r < rounds; ++r) {
        // Earlier copies step aside, so that no name asks the user.
        const QString suffix = QStringLiteral(" %1").arg(r + 1);
        for (const char* table : {"Project", "Sponsor", "BuildingDef"})
            StoreConnection->Execute(
                QStringLiteral("UPDATE %1 SET Name = Name || ? WHERE Name LIKE 'Imported%' AND ID > 0").arg(table),
                {suffix});
        const Timing imported =
            TimeTransfer(page, [&] { Note(TransferProject(1, source, StoreConnection, &page, false)); });
        importCopy.push_back(imported.copy);
        importTotal.push_back(imported.total);
        importPauseCpu.push_back(imported.pauseCpu);

        ClearWorkingDatabase();
        const Timing opened =
            TimeTransfer(page, [&] { Note(TransferProject(1, StoreConnection, WorkingConnection, &page, true)); });
        openCopy.push_back(opened.copy);
        openTotal.push_back(opened.total);
        openPauseCpu.push_back(opened.pauseCpu);

        raws.push_back(rawCopy.RunMs());
    }
    source->Close();

    const double raw = Median(raws);
    auto report = [raw](const char* what, const std::vector<double>& copy, const std::vector<double>& total,
                        const std::vector<double>& pauseCpu) {
        const double c = Median(copy), t = Median(total), pause = t - c, cpu = Median(pauseCpu);
        const bool copyMet = c / raw <= kCopyGoal;
        std::printf("%s: copy %.1f ms, %.1fx raw copy (goal within %.0fx): %s; whole transfer %.1f ms\n", what, c,
                    c / raw, kCopyGoal, Verdict(copyMet), t);
        const bool met = pause >= 245 && cpu <= 0.1 * pause;
        std::printf("  closing pause %.1f ms using %.1f ms of processor time (goal: 250 ms, waiting without "
                    "using the processor): %s\n",
                    pause, cpu, Verdict(met));
        return met && copyMet;
    };
    const bool importMet =
        report("import into a store of 50 projects (new IDs, keys remapped)", importCopy, importTotal, importPauseCpu);
    const bool openMet = report("open into a cleared working database (IDs kept)", openCopy, openTotal, openPauseCpu);
    if (notCopied)
        std::printf("%d transfer(s) did not copy the whole project: %s: goal missed\n", notCopied, qPrintable(said));
    std::printf("raw copy of the same rows (INSERT ... SELECT): %.2f ms\n", raw);
    std::printf("peak memory: %.1f MB\n", PeakMemoryMB());
    return importMet && openMet && notCopied == 0 ? 0 : 1;
}
