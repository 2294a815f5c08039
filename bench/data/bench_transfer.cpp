// Transfers the largest project the programme allows: imported from a
// project file (opened read only, as the import page opens it) into a store
// that holds 50 projects (new IDs, every key remapped), and opened from the
// store into a cleared working database (IDs kept). Each transfer ends with
// its fixed closing pause of 250 ms after showing 100 %, so the copy (up to
// 100 %) and the whole transfer are timed apart, with the processor time the
// pause takes. Prints the medians and the ratio of each copy to a raw copy of
// the same rows between the same files (INSERT ... SELECT), measured in the
// same rounds: the import's raw copy reads the project's rows from the same
// file, attached read only to the program's store connection, and writes
// them into the same store (their keys raised past the stored ones, nothing
// remapped); the open's reads them (and every custom building
// definition, as the open takes them) from the same store into an empty
// database at the working database's setting. The goals: the import within
// 3x of its raw copy (it checks the file's rows, gives new IDs and remaps
// every key in the same statements), the open within 20x.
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

Timing TimeTransfer(ProgressPage& page, const std::function<void()>& transfer)
{
    QElapsedTimer clock;
    clock.start();
    const double startCpu = CpuMs();
    page.Start(&clock);
    transfer();
    const double total = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const double cpu = CpuMs();
    const Timing timing{page.DoneMs(), total, cpu - page.DoneCpuMs(), page.DoneCpuMs() - startCpu};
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
    source->Open(kJet40Provider + file + kReadOnlyConnectionTail);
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
    std::vector<double> importCopy, importTotal, importPauseCpu, openCopy, openTotal, openPauseCpu, rawImports,
        rawOpens, importCpu, openCpu, rawImportCpu, rawOpenCpu;
    for (int r = 0; r < rounds; ++r) {
        // Earlier copies step aside, so that no name asks the user.
        const QString suffix = QStringLiteral(" %1").arg(r + 1);
        for (const char* table : {"Project", "Sponsor", "BuildingDef"})
            StoreConnection->Execute(
                QStringLiteral("UPDATE %1 SET Name = Name || ? WHERE Name LIKE 'Imported%' AND ID > 0").arg(table),
                {suffix});
        const Timing imported = TimeTransfer(page, [&] {
            importedID = Note(TransferProject(fileProject, 2003, source, StoreConnection, &page, false));
        });
        importCopy.push_back(imported.copy);
        importTotal.push_back(imported.total);
        importPauseCpu.push_back(imported.pauseCpu);
        importCpu.push_back(imported.copyCpu);

        ClearWorkingDatabase();
        const Timing opened = TimeTransfer(
            page, [&] { Note(TransferProject(largest, 2003, StoreConnection, WorkingConnection, &page, true)); });
        openCopy.push_back(opened.copy);
        openTotal.push_back(opened.total);
        openPauseCpu.push_back(opened.pauseCpu);
        openCpu.push_back(opened.copyCpu);

        rawImports.push_back(rawImport.RunMs());
        rawImportCpu.push_back(rawImport.LastCpuMs());
        rawOpens.push_back(rawOpen.RunMs());
        rawOpenCpu.push_back(rawOpen.LastCpuMs());
    }
    source->Close();
    // Both copies of each pair move the same rows.
    const qint64 importedRows = ProjectRows(StoreConnection, QStringLiteral("main"), importedID);
    const qint64 openedRows = ProjectRowCount(WorkingConnection, QStringLiteral("main"));

    auto report = [](const char* what, const std::vector<double>& copy, const std::vector<double>& total,
                     const std::vector<double>& pauseCpu, double raw, double goal) {
        const double c = Median(copy), t = Median(total), pause = t - c, cpu = Median(pauseCpu);
        const bool copyMet = c / raw <= goal;
        std::printf("%s: copy %.1f ms, %.2fx raw copy (goal within %.0fx): %s; whole transfer %.1f ms\n", what, c,
                    c / raw, goal, Verdict(copyMet), t);
        const bool met = pause >= 245 && cpu <= 0.1 * pause;
        std::printf("  closing pause %.1f ms using %.1f ms of processor time (goal: 250 ms, waiting without "
                    "using the processor): %s\n",
                    pause, cpu, Verdict(met));
        return met && copyMet;
    };
    const double rawImported = Median(rawImports), rawOpened = Median(rawOpens);
    const bool importMet = report("import into a store of 50 projects (new IDs, keys remapped)", importCopy,
                                  importTotal, importPauseCpu, rawImported, kImportGoal);
    const bool openMet = report("open into a cleared working database (IDs kept)", openCopy, openTotal, openPauseCpu,
                                rawOpened, kOpenGoal);
    if (notCopied)
        std::printf("%d transfer(s) did not copy the whole project: %s: goal missed\n", notCopied, qPrintable(said));
    std::printf(
        "raw copies of the same rows (INSERT ... SELECT): the import's %.2f ms, from the same file into the same "
        "store, %lld rows (the program's import %lld); the open's %.2f ms, from the same store, %lld rows (the "
        "program's open %lld)\n",
        rawImported, static_cast<long long>(rawImport.RowsCopied()), static_cast<long long>(importedRows), rawOpened,
        static_cast<long long>(rawOpen.RowsCopied()), static_cast<long long>(openedRows));
    const double ic = Median(importCpu), ric = Median(rawImportCpu), oc = Median(openCpu), roc = Median(rawOpenCpu);
    std::printf("for comparison, processor time: import %.2f ms against its raw copy's %.2f ms (%.2fx), open %.2f ms "
                "against %.2f ms (%.2fx)\n",
                ic, ric, ic / ric, oc, roc, oc / roc);
    const bool sameRows = rawImport.RowsCopied() == importedRows && rawOpen.RowsCopied() == openedRows;
    if (!sameRows)
        std::printf("a raw copy and the program moved different rows: goal missed\n");
    std::printf("peak memory: %.1f MB\n", PeakMemoryMB());
    return importMet && openMet && sameRows && notCopied == 0 ? 0 : 1;
}
