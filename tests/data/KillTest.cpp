// Kill test: a child process clears and loads, opens, saves or imports the
// largest project, or writes a submittal over an earlier one, while this
// test kills it (SIGKILL) at random moments; a submittal is also stopped
// right after each file it writes through to the disk (the record of the
// replacement, its note, the database, the report), and, stopped between
// the database and the report, has its note damaged or deleted before the
// program starts again. Afterwards every database passes SQLite's integrity
// check, the store holds its projects row for row as before the operation or
// as after it, and the working database holds the old project, nothing, or
// the whole new one. Once the program has started again, the submittal's
// names hold the earlier pair of files or the new one (the earlier pair
// where the note was damaged), and no temporary file of the program's is
// left beside them (only a damaged note, set aside).
//
// VORN_KILL_TRIALS sets the trials per operation (8 by default), VORN_KILL_SEED
// the seed of the kill moments (fixed by default, so a failure can be rerun).
#include "KillOperations.h"
#include "NoteDamages.h"
#include "ProjectFixture.h"

#include "TempProgramFolder.h"
#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/ProjectTables.h"
#include "sys/System.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const char* const kDatabases[] = {"working.mdb",  "vorn2001.mdb",    "working2002.mdb",
                                  "vorn2002.mdb", "working2003.mdb", "vorn2003.mdb"};

// The tables of project data, each once, as the tables' description gives them.
QStringList ProjectDataTables()
{
    QStringList tables;
    for (const ProjectTable& table : ProjectTables())
        if (!tables.contains(QLatin1String(table.name)))
            tables << QLatin1String(table.name);
    return tables;
}

int Setting(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

void CopyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files))
        QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name);
}

// Every row of every project table, as text, sorted: equal dumps mean equal data.
using Dump = QStringList;

ado::ConnectionPtr OpenFile(const QString& path)
{
    auto conn = ado::NewConnection();
    conn->Open(kJet40Provider + ado::QuoteDataSource(path) + kConnectionTail);
    return conn;
}

Dump DumpOf(const ado::ConnectionPtr& conn)
{
    Dump dump;
    for (const QString& table : ProjectDataTables()) {
        QStringList rows;
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM ") + table, conn);
        while (!rs.Eof()) {
            QStringList fields;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const QVariant v = rs.Fields(i).Value();
                fields << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            rows << table + QLatin1Char(':') + fields.join(QChar(0x1f));
            rs.MoveNext();
        }
        rs.Close();
        rows.sort();
        dump << rows;
    }
    return dump;
}

QString IntegrityOf(const ado::ConnectionPtr& conn)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("PRAGMA integrity_check"), conn);
    const QString result = rs.Eof() ? QString() : rs.Fields(0).Value().toString();
    rs.Close();
    return result;
}

struct States {
    Dump store;
    Dump working;
    Dump submittal; // the submittal's database and report
};

// The submittal's pair: the rows of its database (read only) and its report.
Dump SubmittalOf(const QString& folder)
{
    Dump dump;
    try {
        auto conn = ado::NewConnection();
        conn->Open(kJet40Provider + ado::QuoteDataSource(KillSubmittalFile(folder)) + kReadOnlyConnectionTail);
        dump << DumpOf(conn);
        conn->Close();
    } catch (const ado::DbError& e) {
        dump << QStringLiteral("no database: ") + e.Description();
    }
    QFile report(KillPrintedSubmittal(folder));
    dump << (report.open(QIODevice::ReadOnly) ? QString::fromUtf8(report.readAll()) : QStringLiteral("no report"));
    return dump;
}

States StatesOf(const QString& folder)
{
    auto store = OpenFile(folder + QStringLiteral("/vorn2003.mdb"));
    auto working = OpenFile(folder + QStringLiteral("/working2003.mdb"));
    States states{DumpOf(store), DumpOf(working), SubmittalOf(folder)};
    store->Close();
    working->Close();
    return states;
}

// A program folder with the report templates and the folder of the
// submittal beside it.
void CopyTree(const QString& from, const QString& to)
{
    CopyFolder(from, to);
    for (const QString& name : QDir(from).entryList({QStringLiteral("Template*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        CopyFolder(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name);
        CopyFolder(from + QLatin1Char('/') + name + QStringLiteral("/Blocks"),
                   to + QLatin1Char('/') + name + QStringLiteral("/Blocks"));
    }
    CopyFolder(KillOutputFolder(from), KillOutputFolder(to));
}

// Runs the program's start on a folder, gives f the open databases, closes them.
template <typename F>
void WithGlobals(const QString& folder, F&& f)
{
    sys::SetProgramFolder(folder);
    InitGlobals();
    f();
    TempProgramFolder::CloseGlobals();
}

class KillTest : public ::testing::TestWithParam<const char*> {
protected:
    // The folder each trial starts from: the store holds "Old" and "Largest",
    // the working database "Old" (or the changed "Largest" for a save), and
    // the import file a largest project of its own names.
    void Prepare(const QString& operation)
    {
        m_template = m_dir.path() + QStringLiteral("/template");
        CopyTree(m_program.Path(), m_template);
        WithGlobals(m_template, [&] {
            SetYearValues(2003);
            AppMode = 2;
            BuildProject(StoreConnection, 1, ProjectShape(), QStringLiteral("Old"));
            BuildProject(StoreConnection, 2, LargestProject(), QStringLiteral("Largest"));
            ClearWorkingDatabase();
            if (operation == QLatin1String("save")) {
                LoadStoredProject(QStringLiteral("Largest"));
                Working2003Connection->Execute(QStringLiteral("UPDATE Measure SET Cost = Cost + 1"));
                Working2003Connection->Execute(QStringLiteral("DELETE FROM LightingDetail WHERE LineItem > 10"));
                Working2003Connection->Execute(QStringLiteral("UPDATE Site SET Name = Name || ' (changed)'"));
                Working2003Connection->Execute(
                    QStringLiteral("INSERT INTO Meter (ID, SiteID, UtilityMeterNum) SELECT 9, ID, 'new' FROM Site"));
                // Rows the user removed: a meter and an energy-use row of
                // every site, a lighting measure's type row with its lines.
                Working2003Connection->Execute(QStringLiteral("DELETE FROM Meter WHERE ID = 2"));
                Working2003Connection->Execute(QStringLiteral("DELETE FROM SiteEnergyUse WHERE ID = 3"));
                for (const char* table : {"LightingDetail", "LightingDetailCustom", "LightingMeasure"})
                    Working2003Connection->Execute(
                        QStringLiteral("DELETE FROM ") + QLatin1String(table)
                        + QStringLiteral(" WHERE ID = (SELECT MIN(ID) FROM LightingMeasure)"));
            } else {
                LoadStoredProject(QStringLiteral("Old"));
            }
        });
        const QString import = KillImportFile(m_template);
        QFile::copy(m_template + QStringLiteral("/Blank2003.MDB"), import);
        auto file = OpenFile(import);
        BuildProject(file, 1, LargestProject(), QStringLiteral("Imported"));
        file->Close();
        // An earlier submittal where the new one goes.
        QDir().mkpath(KillOutputFolder(m_template));
        QFile::copy(m_template + QStringLiteral("/Blank2003.MDB"), KillSubmittalFile(m_template));
        auto earlier = OpenFile(KillSubmittalFile(m_template));
        BuildProject(earlier, 1, ProjectShape(), QStringLiteral("Earlier"));
        earlier->Close();
        QFile report(KillPrintedSubmittal(m_template));
        ASSERT_TRUE(report.open(QIODevice::WriteOnly));
        report.write("<html>the earlier report</html>");
        report.close();

        m_before = StatesOf(m_template);
        // The state after the operation, and how long it takes here.
        const QString reference = m_dir.path() + QStringLiteral("/reference");
        CopyTree(m_template, reference);
        WithGlobals(reference, [&] {
            QElapsedTimer timer;
            timer.start();
            RunKillOperation(operation, reference);
            m_duration = qMax<qint64>(timer.elapsed(), 20);
        });
        m_after = StatesOf(reference);
        ASSERT_NE(m_before.store + m_before.working + m_before.submittal,
                  m_after.store + m_after.working + m_after.submittal);
        sys::SetProgramFolder(m_program.Path());
    }

    // Runs the child on folder: killed after `delay` ms of its operation, or,
    // with stopAt, left to stop itself at that folder flush (or to finish).
    QByteArray RunChild(const QString& operation, const QString& folder, qint64 delay, int stopAt)
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (stopAt > 0) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("VORN_KILL_AT_FOLDER_SYNC"), QString::number(stopAt));
            child.setProcessEnvironment(environment);
        }
        child.start(QStringLiteral(VORN_KILL_CHILD), {operation, folder});
        EXPECT_TRUE(child.waitForStarted(30000));
        // Wait for "go": the databases are open and the operation starts.
        QByteArray out;
        while (!out.contains("go\n") && child.state() == QProcess::Running) {
            child.waitForReadyRead(100);
            out += child.readAllStandardOutput();
        }
        EXPECT_TRUE(out.contains("go\n")) << operation.toStdString();
        if (delay >= 0) {
            QThread::msleep(static_cast<unsigned long>(delay));
            child.kill();
        }
        child.waitForFinished(delay >= 0 ? 30000 : 600000);
        out += child.readAllStandardOutput();
        return out;
    }

    // One trial: the child is killed after `delay` ms of its operation (or
    // stops itself at flush stopAt, delay -1); the note of the replacement is
    // damaged when asked; the program starts again.
    void Trial(const QString& operation, int trial, qint64 delay, int stopAt = 0, const NoteDamage* damage = nullptr)
    {
        const QString folder = m_dir.path() + QStringLiteral("/trial%1").arg(trial);
        CopyTree(m_template, folder);
        const QByteArray out = RunChild(operation, folder, delay, stopAt);
        if (HasFatalFailure())
            return;
        if (out.contains("done\n"))
            ++m_finished;
        if (damage) {
            const QString note = NoteIn(KillOutputFolder(folder));
            ASSERT_FALSE(note.isEmpty()) << "no note after flush " << stopAt;
            DamageNote(note, *damage);
        }
        // The next start makes whole what a submittal left half replaced.
        if (operation == QLatin1String("submittal")) {
            EXPECT_TRUE(RunChild(QStringLiteral("startup"), folder, -1, 0).contains("done\n")) << "trial " << trial;
        }

        QStringList files;
        for (const char* db : kDatabases)
            files << folder + QLatin1Char('/') + QString::fromLatin1(db);
        files << KillImportFile(folder);
        for (const QString& file : files) {
            auto conn = OpenFile(file);
            EXPECT_EQ(IntegrityOf(conn), QStringLiteral("ok")) << file.toStdString() << " trial " << trial;
            conn->Close();
        }
        const States now = StatesOf(folder);
        const bool storeBefore = now.store == m_before.store;
        const bool storeAfter = now.store == m_after.store;
        EXPECT_TRUE(storeBefore || storeAfter) << operation.toStdString() << " trial " << trial << " after " << delay
                                               << " ms: the store is neither as before nor as after";
        EXPECT_TRUE(now.working == m_before.working || now.working == m_after.working || now.working == m_empty)
            << operation.toStdString() << " trial " << trial << " after " << delay
            << " ms: the working database holds a part of a project";
        EXPECT_TRUE(now.submittal == m_before.submittal || now.submittal == m_after.submittal)
            << operation.toStdString() << " trial " << trial << " after " << delay << " ms, stopped at flush " << stopAt
            << ": the submittal's names hold neither the earlier pair nor the new one";
        if (damage) {
            EXPECT_TRUE(now.submittal == m_before.submittal)
                << "stopped at flush " << stopAt << ", the note " << damage->name << ": the earlier pair is not whole";
        }
        // Beside the pair, at most the logo, and a damaged note set aside.
        const QStringList left =
            QDir(KillOutputFolder(folder)).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString& name : left)
            EXPECT_TRUE(name == QLatin1String("Plant.MDB") || name == QLatin1String("Plant.htm")
                        || name == QLatin1String("VornLogo.gif")
                        || (damage && name.endsWith(QLatin1String(".set-aside"))))
                << name.toStdString() << " trial " << trial << " after " << delay << " ms, stopped at flush " << stopAt;
        QDir(folder).removeRecursively();
        QDir(KillOutputFolder(folder)).removeRecursively();
    }

    TempProgramFolder m_program;
    QTemporaryDir m_dir;
    QString m_template;
    Dump m_empty; // a working database without a project
    States m_before;
    States m_after;
    qint64 m_duration = 0;
    int m_finished = 0;
};

TEST_P(KillTest, DatabasesHoldTheStateBeforeOrAfter)
{
    const QString operation = QString::fromLatin1(GetParam());
    ASSERT_TRUE(m_dir.isValid());
    m_empty = StatesOf(m_program.Path()).working; // a new program folder's working database
    Prepare(operation);
    if (HasFatalFailure())
        return;

    const int trials = Setting("VORN_KILL_TRIALS", 8);
    QRandomGenerator random(static_cast<quint32>(Setting("VORN_KILL_SEED", 14))
                            ^ static_cast<quint32>(qHash(operation)));
    for (int trial = 0; trial < trials && !HasFailure(); ++trial) {
        // Moments spread over the whole operation, a few past its end.
        const qint64 delay = random.bounded(static_cast<int>(m_duration * 5 / 4) + 1);
        Trial(operation, trial, delay);
    }
    // A submittal stopped right after each file it writes through to the
    // disk: the record of the replacement in the user's data folder, the
    // note in the submittal's folder, the database, the report.
    if (operation == QLatin1String("submittal")) {
        for (int stopAt = 1; stopAt <= 4 && !HasFailure(); ++stopAt)
            Trial(operation, trials + stopAt, -1, stopAt);
        // Stopped between the database and the report, its note then damaged.
        int trial = trials + 5;
        for (const NoteDamage& damage : kNoteDamages)
            if (!HasFailure())
                Trial(operation, trial++, -1, 3, &damage);
    }
    RecordProperty("finished", m_finished);
}

INSTANTIATE_TEST_SUITE_P(Operations, KillTest, ::testing::Values("load", "open", "save", "import", "submittal"),
                         [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

} // namespace
