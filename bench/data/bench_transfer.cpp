// Transfers the largest project the programme allows: imported from a
// project file into a store that holds 50 projects (new IDs, every key
// remapped), the file opened for each import as the import page opens it
// (read only, a connection of its own, the import's run committed at its
// end), and opened from the store into a cleared working database (IDs
// kept). Each transfer ends with its fixed closing pause of 250 ms after
// showing 100 %, so the copy (up to 100 %, with the import's commit) and the
// whole transfer are timed apart, with the processor time the pause takes.
// Each round runs the program's transfer and its raw copy side by side, in
// turns first: the bare INSERT ... SELECT of the same rows between the same
// files, the rows found beforehand (no IDs gathered in the copy). The
// import's raw copy opens the same file (attached read only to the
// program's store connection) and writes its rows into the same store
// (their keys raised past the stored ones, nothing remapped), and then
// removes what it wrote; the open's reads them (and every custom building
// definition, as the open takes them) from the same store into an empty
// database at the working database's setting. Prints the medians, both row
// counts of each pair, and judges the median of the rounds' ratios: the
// import within 3x of its raw copy (it checks the file's rows, gives new IDs
// and remaps every key in the same statements), the open within 20x.
// Argument: the number of rounds.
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

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr double kImportGoal = 3.0;
constexpr double kOpenGoal = 20.0;
// The raw import's keys are raised by this much: above every stored one.
constexpr int kRawShift = 20000;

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
    double copyCpu;
};

// Times a transfer: `transfer` runs it and then `finish` what follows its
// pause (an import's commit and the file's close), which counts to the copy.
Timing TimeTransfer(
    ProgressPage& page, const std::function<void()>& transfer, const std::function<void()>& finish = [] {})
{
    QElapsedTimer clock;
    clock.start();
    const double startCpu = CpuMs();
    page.Start(&clock);
    transfer();
    const double transferred = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const double transferredCpu = CpuMs();
    finish();
    const double total = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const double finishing = total - transferred, finishingCpu = CpuMs() - transferredCpu;
    const Timing timing{page.DoneMs() + finishing, total, transferredCpu - page.DoneCpuMs(),
                        page.DoneCpuMs() - startCpu + finishingCpu};
    page.Start(nullptr);
    return timing;
}

// One kind of transfer, round by round, beside its raw copy.
struct Series {
    std::vector<double> copy, total, pauseCpu, copyCpu, raw, rawCpu;
    // The program's transfer and its raw copy, in the round's order.
    template <typename Raw>
    void Round(int round, const std::function<Timing()>& transfer, Raw& rawCopy)
    {
        InRoundOrder(
            round,
            [&] {
                const Timing t = transfer();
                copy.push_back(t.copy);
                total.push_back(t.total);
                pauseCpu.push_back(t.pauseCpu);
                copyCpu.push_back(t.copyCpu);
            },
            [&] {
                raw.push_back(rawCopy.RunMs());
                rawCpu.push_back(rawCopy.LastCpuMs());
            });
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    BenchProgramFolder folder;
    // The transfer shows its progress on the page as in the program.
    RegisterApplicationServices();
    SetYearValues(2003);

    // The store: the largest project and 49 ordinary ones.
    const qint16 largest = BuildProject(StoreConnection, 1, LargestProject(), QStringLiteral("Largest"));
    for (int n = 2; n <= 50; ++n)
        BuildProject(StoreConnection, n, ProjectShape(), QStringLiteral("Stored %1").arg(n));

    // The project file to import: the largest project alone, read only.
    const QString blank = folder.Path() + QStringLiteral("/Blank2003.MDB");
    const QString file = folder.Path() + QStringLiteral("/import.mdb");
    QFile::copy(blank, file);
    auto source = ado::NewConnection();
    source->Open(kJet40Provider + file + kConnectionTail);
    const qint16 fileProject = BuildProject(source, 1, LargestProject(), QStringLiteral("Imported"));
    source->Close();
    source.reset();
    RawImport rawImport(StoreConnection, file, fileProject, kRawShift);
    RawCopy rawOpen(StoreConnection, largest, blank, folder.Path() + QStringLiteral("/raw-open.db"),
                    QStringLiteral("NORMAL"), true);

    ProgressPage page;
    // Transfers that did not copy the whole project, with what the last one
    // said, and the project the last import wrote.
    int notCopied = 0;
    QString said;
    qint32 importedID = 0;
    auto Note = [&](const TransferReport& report) {
        if (report.Outcome != TransferOutcome::Copied) {
            ++notCopied;
            said = report.Problems.join(QLatin1Char(' '));
        }
        return report.ProjectID;
    };
    // The import as the import page runs it: the file opened read only on a
    // connection of its own, one run around the transfer, committed, closed.
    const QString fileConnection = kJet40Provider + ado::QuoteDataSource(file) + kReadOnlyConnectionTail;
    const auto import = [&] {
        ado::ConnectionPtr opened;
        std::optional<ImportRun> run;
        return TimeTransfer(
            page,
            [&] {
                opened = ado::NewConnection();
                opened->Open(fileConnection);
                run.emplace(opened, StoreConnection, 2003);
                importedID = Note(run->Import(fileProject, &page));
            },
            [&] {
                run->Commit();
                run.reset();
                opened->Close();
            });
    };
    Series imports, opens;
    for (int r = 0; r < rounds; ++r) {
        // Earlier copies step aside, so that no name asks the user.
        const QString suffix = QStringLiteral(" %1").arg(r + 1);
        for (const char* table : {"Project", "Sponsor", "BuildingDef"})
            StoreConnection->Execute(
                QStringLiteral("UPDATE %1 SET Name = Name || ? WHERE Name LIKE 'Imported%' AND ID > 0").arg(table),
                {suffix});
        imports.Round(r, import, rawImport);
        ClearWorkingDatabase();
        opens.Round(
            r,
            [&] {
                return TimeTransfer(page, [&] {
                    Note(TransferProject(largest, 2003, StoreConnection, WorkingConnection, &page, true));
                });
            },
            rawOpen);
    }
    // Both copies of each pair move the same rows.
    const qint64 importedRows = ProjectRows(StoreConnection, QStringLiteral("main"), importedID);
    const qint64 openedRows = ProjectRowCount(WorkingConnection, QStringLiteral("main"));

    auto report = [rounds](const char* what, const Series& series, double goal) {
        const double c = Median(series.copy), t = Median(series.total), pause = t - c, cpu = Median(series.pauseCpu);
        const double ratio = MedianRatio(series.copy, series.raw);
        const bool copyMet = ratio > 0 && ratio <= goal;
        std::printf("%s: copy %.1f ms, %.2fx its raw copy, median of %d rounds' ratios (goal within %.0fx): %s; "
                    "whole transfer %.1f ms\n",
                    what, c, ratio, rounds, goal, Verdict(copyMet), t);
        const bool met = pause >= 245 && cpu <= 0.1 * pause;
        std::printf("  closing pause %.1f ms using %.1f ms of processor time (goal: 250 ms, waiting without "
                    "using the processor): %s\n",
                    pause, cpu, Verdict(met));
        return met && copyMet;
    };
    const bool importMet =
        report("import into a store of 50 projects (new IDs, keys remapped, the file opened for the import)", imports,
               kImportGoal);
    const bool openMet = report("open into a cleared working database (IDs kept)", opens, kOpenGoal);
    if (notCopied)
        std::printf("%d transfer(s) did not copy the whole project: %s: goal missed\n", notCopied, qPrintable(said));
    std::printf("raw copies of the same rows (bare INSERT ... SELECT, no IDs gathered): the import's %.2f ms, "
                "opening the same file, into the same store, %lld rows (the program's import %lld); the open's "
                "%.2f ms, from the same store, %lld rows (the program's open %lld)\n",
                Median(imports.raw), static_cast<long long>(rawImport.RowsCopied()),
                static_cast<long long>(importedRows), Median(opens.raw), static_cast<long long>(rawOpen.RowsCopied()),
                static_cast<long long>(openedRows));
    std::printf("for comparison, processor time, medians of the rounds' ratios: import %.2f ms against its raw "
                "copy's %.2f ms (%.2fx), open %.2f ms against %.2f ms (%.2fx)\n",
                Median(imports.copyCpu), Median(imports.rawCpu), MedianRatio(imports.copyCpu, imports.rawCpu),
                Median(opens.copyCpu), Median(opens.rawCpu), MedianRatio(opens.copyCpu, opens.rawCpu));
    const bool sameRows = rawImport.RowsCopied() == importedRows && rawOpen.RowsCopied() == openedRows;
    if (!sameRows)
        std::printf("a raw copy and the program moved different rows: goal missed\n");
    std::printf("peak memory: %.1f MB\n", PeakMemoryMB());
    return importMet && openMet && sameRows && notCopied == 0 ? 0 : 1;
}
