// Project transfer: the object that runs one import or open, its clock and
// limits, and the report that its callers read after it.
#include "data/ProjectTransfer.h"

#include "data/Conversions.h"
#include "data/TransferUi.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

#include <optional>
#include <utility>

namespace transfer {

// The size in a declared column type such as "TEXT(100)"; 0 when it has none.
int SizeOfDeclaration(const QString& declaredType)
{
    static const QRegularExpression sized(QStringLiteral("^\\s*(?:N?VARCHAR|TEXT|CHAR)\\s*\\(\\s*(\\d+)\\s*\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto m = sized.match(declaredType);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString Num(qint64 value)
{
    return QString::number(value);
}

QString ProjectTransfer::ErrorText(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const ado::DbError*>(&e)) {
        if (db->LimitReached() && State.Stopped.isEmpty())
            State.Stopped = db->Description();
        return db->Description();
    }
    return QString::fromLocal8Bit(e.what());
}

// Notes something left out of the copy; the copy goes on.
void ProjectTransfer::LeftOut(const QString& what)
{
    ++State.FailedSteps;
    State.Problems << what;
}

// ---------------------------------------------------------------- the import's limits

std::function<qint64()>& ImportClockSetting()
{
    static std::function<qint64()> clock;
    return clock;
}

// Milliseconds on a monotonic clock (or the one a test gave).
qint64 ImportClockMs()
{
    if (const auto& clock = ImportClockSetting())
        return clock();
    static const QElapsedTimer* started = [] {
        auto* timer = new QElapsedTimer;
        timer->start();
        return timer;
    }();
    return started->elapsed();
}

void StartImportClock(ImportClock& clock)
{
    clock = ImportClock();
    clock.runningSinceMs = ImportClockMs();
}

// The name questions wait for the user: their time does not count.
void ProjectTransfer::PauseImportClock()
{
    ImportClock* clock = State.Clock;
    if (!clock)
        return;
    if (clock->runningSinceMs >= 0)
        clock->spentMs += ImportClockMs() - clock->runningSinceMs;
    clock->runningSinceMs = -1;
}

void ProjectTransfer::ResumeImportClock()
{
    if (State.Clock)
        State.Clock->runningSinceMs = ImportClockMs();
}

// Stops an import that its user cancelled, or that has run longer than the
// limit of outside work: reading the file, writing the store and everything
// between, for all of its projects together.
void ProjectTransfer::CheckImportTime()
{
    ImportClock* clock = State.Clock;
    if (!State.Importing || !clock || clock->runningSinceMs < 0)
        return;
    const qint64 limit = ado::OutsideQueryLimits().milliseconds;
    if (clock->cancelled)
        clock->stopped = QStringLiteral("The import was cancelled");
    else if (clock->spentMs + ImportClockMs() - clock->runningSinceMs > limit)
        clock->stopped = QStringLiteral("The import was stopped: it ran longer than %1 seconds")
                             .arg(QString::number(static_cast<double>(limit) / 1000.0, 'g', 4));
    if (!clock->stopped.isEmpty())
        throw ImportStopped{clock->stopped};
}

// How many rows of the table a statement of the import may still return
// (one more than are left, so that a table past the limit shows); -1, no
// limit, for other transfers.
qint64 ProjectTransfer::ReadLimit(const QString& table)
{
    return State.Importing ? kMostRowsPerTable - State.RowsRead.value(table) + 1 : -1;
}

// Counts rows read from the file; a table past the limit ends the import.
void ProjectTransfer::CountRowsRead(const QString& table, qint64 rows)
{
    if (!State.Importing)
        return;
    if ((State.RowsRead[table] += rows) > kMostRowsPerTable)
        throw ImportStopped{QStringLiteral("The file's table %1 holds more than %2 rows for this project, more than "
                                           "any project can have")
                                .arg(table)
                                .arg(kMostRowsPerTable)};
}

// A value of the file as a message shows it: "Null", or its text (a long one cut).
QString Shown(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QStringLiteral("Null");
    constexpr int kShownLength = 30;
    const QString text = value.toString();
    return CharacterCount(text) > kShownLength ? LeftCharacters(text, kShownLength) + QStringLiteral("...") : text;
}

// The most characters (or bytes) an import writes into each column of a
// target table, by lower-case column name, worked out once a transfer: a
// text column's declared size, a memo's, or the text a column of numbers takes.
const QHash<QString, int>& ProjectTransfer::TextSizes(const ado::ConnectionPtr& target, const QString& table)
{
    auto known = State.TextSizes.constFind(table);
    if (known != State.TextSizes.constEnd())
        return *known;
    if (State.TargetSchema.isEmpty())
        State.TargetSchema = ReadSchema(target);
    return *State.TextSizes.insert(table, TextSizesOf(State.TargetSchema.value(table.toLower())));
}

namespace {

// The columns read of databases: by connection and state of its tables, and
// by the text that declares the tables.
struct KeptSchemas {
    QHash<quint64, Schema> byStamp;
    QHash<QString, Schema> byText;
};

} // namespace

Schema ReadSchema(const ado::ConnectionPtr& conn)
{
    // The tables a project owns, by the description: a store's reference tables are never copied.
    static const QString owned = [] {
        QStringList names;
        for (const ProjectTable& table : ProjectTables())
            names << QStringLiteral("\"%1\"").arg(QLatin1String(table.name));
        return QLatin1Char('[') + names.join(QLatin1Char(',')) + QLatin1Char(']');
    }();
    // Read once for each connection and state of its tables, and once for
    // each text of their declarations: the columns follow from the text, so
    // that a file opened again for each import is described once.
    static KeptSchemas kept;
    const quint64 stamp = conn->SchemaStamp();
    if (const auto known = kept.byStamp.constFind(stamp); stamp != 0 && known != kept.byStamp.constEnd())
        return *known;
    QString declarations;
    {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name COLLATE NOCASE IN "
                               "(SELECT value FROM json_each(?)) ORDER BY name"),
                conn, ado::adOpenForwardOnly, ado::adLockReadOnly, {owned});
        for (; !rs.Eof(); rs.MoveNext())
            declarations += SafeCStr(rs.Fields(0).Value()) + QChar(QChar::Separator_Line)
                            + SafeCStr(rs.Fields(1).Value()) + QChar(QChar::Separator_Paragraph);
    }
    // Taken by value: a full cache is emptied before the schema goes in.
    auto keep = [&](Schema schema) {
        if (stamp != 0) {
            if (kept.byStamp.size() >= 16)
                kept.byStamp.clear();
            kept.byStamp.insert(stamp, schema);
        }
        if (kept.byText.size() >= 16)
            kept.byText.clear();
        kept.byText.insert(declarations, schema);
        return schema;
    };
    if (const auto known = kept.byText.constFind(declarations); known != kept.byText.constEnd())
        return keep(*known);
    Schema schema;
    ado::Recordset rs;
    rs.Open(
        QStringLiteral("SELECT m.name, p.name, p.type, p.pk FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
                       "WHERE m.type = 'table' AND m.name COLLATE NOCASE IN (SELECT value FROM json_each(?))"),
        conn, ado::adOpenForwardOnly, ado::adLockReadOnly, {owned});
    for (; !rs.Eof(); rs.MoveNext()) {
        TableColumns& table = schema[SafeCStr(rs.Fields(0).Value()).toLower()];
        table.names << SafeCStr(rs.Fields(1).Value());
        table.types << SafeCStr(rs.Fields(2).Value());
        if (SafeCLng(rs.Fields(3).Value()) > 0)
            table.keys << table.names.last();
    }
    return keep(schema);
}

void ProjectTransfer::Progress(qint16 percent)
{
    if (const auto& show = CurrentTransferUi().showProgress)
        show(percent, ProgressWindow.data());
}

void ProjectTransfer::ResetTransferState(qint32 projectID)
{
    State = TransferState();
    State.ProjectIDs() = {projectID, 0};
}

void ProjectTransfer::PauseAfterCopy()
{
    constexpr int kPauseMs = 250;
    if (const auto& pause = CurrentTransferUi().pause)
        pause(kPauseMs, ProgressWindow.data());
    else
        QThread::msleep(kPauseMs);
}

// The views and virtual tables of a file, each named for the user.
QStringList NonTableObjects(const ado::ConnectionPtr& file)
{
    QStringList found;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT type, name FROM sqlite_master WHERE type = 'view' OR (type = 'table' AND "
                           "(rootpage = 0 OR sql LIKE 'CREATE VIRTUAL%')) ORDER BY name LIMIT 20"),
            file);
    for (; !rs.Eof(); rs.MoveNext()) {
        const bool view = SafeCStr(rs.Fields(0).Value()).compare(QLatin1String("view"), Qt::CaseInsensitive) == 0;
        found << (view ? QStringLiteral("%1 is a view") : QStringLiteral("%1 is a virtual table"))
                     .arg(Shown(rs.Fields(1).Value()));
    }
    return found;
}

// What makes a file one that cannot be imported at all, one line each: a
// view or virtual table of it (an import reads tables only: one could
// compute or return without bound, or change as it is read), or a table
// without a column that each of its rows needs.
QStringList ImportFileRefusals(const ado::ConnectionPtr& file)
{
    QStringList refusals;
    for (const QString& what : NonTableObjects(file))
        refusals << QStringLiteral("The file's %1, not a table: a project file holds tables only").arg(what);
    // Nothing else of a file that holds something other than tables is read.
    return refusals.isEmpty() ? MissingRequiredColumns(file) : refusals;
}

TransferOutcome ProjectTransfer::Run(qint32 projectID, const ado::ConnectionPtr& source,
                                     const ado::ConnectionPtr& target, bool keepIDs, const ado::QueryBudget* budget,
                                     ImportClock& clock)
{
    if (!keepIDs) {
        QStringList refusals;
        try {
            refusals = ImportFileRefusals(source);
        } catch (const std::exception& e) {
            refusals = QStringList{QStringLiteral("The file could not be read: ") + ErrorText(e)};
        }
        if (!refusals.isEmpty()) {
            State = TransferState();
            State.Problems = refusals;
            return TransferOutcome::Failed;
        }
    }
    ResetTransferState(projectID);
    State.Importing = !keepIDs;
    // A project that is not in the source is not copied: reporting a copy
    // would open an empty project.
    try {
        // The source's columns, read once: its keys are read as the record numbers they stand for.
        State.SourceSchema = ReadSchema(source);
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT 1 FROM Project WHERE %1 = ?").arg(FileKey("Project", "ID")), source,
                ado::adOpenForwardOnly, ado::adLockReadOnly, {projectID});
        if (rs.Eof()) {
            State = TransferState();
            return TransferOutcome::NotCopied;
        }
    } catch (const std::exception& e) {
        State = TransferState();
        State.Problems << QStringLiteral("The project could not be read: ") + ErrorText(e);
        return TransferOutcome::Failed;
    }
    State.Clock = &clock;
    TransferOutcome outcome = TransferOutcome::Failed;
    try {
        outcome = CopyTransfer(source, target, keepIDs, budget);
    } catch (const ImportStopped& stopped) {
        // Nothing of the import was kept (the copy's transaction was undone).
        State.Problems = QStringList{stopped.why};
        outcome = TransferOutcome::Failed;
    }
    if (outcome == TransferOutcome::Copied || outcome == TransferOutcome::CopiedIncompletely) {
        // The other projects of the import with this sponsor take the record it now has in the target.
        const IdPair& sponsor = State.SponsorIDs();
        if (State.Importing && sponsor.OldID > 0 && sponsor.NewID > 0 && WasWritten(RecordKind::Sponsor, sponsor.OldID))
            clock.sponsors.insert(sponsor.OldID, sponsor.NewID);
    }
    State.Clock = nullptr;
    if (outcome == TransferOutcome::Copied || outcome == TransferOutcome::CopiedIncompletely)
        PauseAfterCopy();
    return outcome;
}

TransferReport ProjectTransfer::RunTransfer(qint32 projectID, const ado::ConnectionPtr& source,
                                            const ado::ConnectionPtr& target, bool keepIDs,
                                            const ado::QueryBudget* budget, ImportClock& clock)
{
    const TransferOutcome outcome = Run(projectID, source, target, keepIDs, budget, clock);
    const IdPair& project = State.ProjectIDs();
    TransferReport report{outcome, State.Problems, State.Notes, project.NewID != 0 ? project.NewID : project.OldID};
    if (!budget || !budget->Exceeded())
        return report;
    const QString why = State.Stopped.isEmpty() ? QStringLiteral("it took too long or held too much") : State.Stopped;
    report.Outcome = TransferOutcome::Failed;
    report.Problems = QStringList{QStringLiteral("Reading the file was stopped: ") + why};
    return report;
}

namespace {

// The report of a transfer that failed before it began.
TransferReport NotBegun(const QString& why)
{
    return {TransferOutcome::Failed, QStringList{why}, {}, 0};
}

} // namespace

} // namespace transfer

using namespace transfer;

qint32 DeclaredTextSize(const ado::ConnectionPtr& conn, const QString& table, const QString& column)
{
    try {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"), conn,
                ado::adOpenForwardOnly, ado::adLockReadOnly, {table, column});
        return rs.Eof() ? 0 : SizeOfDeclaration(SafeCStr(rs.Fields(0).Value()));
    } catch (const ado::DbError&) {
        return 0;
    }
}

std::function<qint64()> SetImportClock(std::function<qint64()> clock)
{
    std::swap(ImportClockSetting(), clock);
    return clock;
}

// The import that is open, with its programme year, its file's limits, its
// clock and the transaction that keeps or undoes all that it writes.
struct ImportRun::Data {
    Data(const ado::ConnectionPtr& fileConnection, const ado::ConnectionPtr& storeConnection, qint16 importYear)
        : file(fileConnection), store(storeConnection), year(importYear), budget(*file), transaction(*store)
    {
        StartImportClock(clock);
    }
    ado::ConnectionPtr file;
    ado::ConnectionPtr store;
    qint16 year;
    ado::QueryBudget budget;
    ado::Transaction transaction;
    // The file is read in one transaction: every check and copy of the import sees one state of it.
    ado::Transaction snapshot{*file};
    ImportClock clock;
};

ImportRun::ImportRun(const ado::ConnectionPtr& file, const ado::ConnectionPtr& store, qint16 year)
    : m_data(std::make_unique<Data>(file, store, year))
{
}

// Without Commit, the transaction's end undoes what the import wrote.
ImportRun::~ImportRun() = default;

void ImportRun::Cancel()
{
    m_data->clock.cancelled = true;
}

QString ImportRun::Stopped() const
{
    if (!m_data->clock.stopped.isEmpty())
        return m_data->clock.stopped;
    return m_data->clock.cancelled ? QStringLiteral("The import was cancelled") : QString();
}

void ImportRun::Commit()
{
    m_data->transaction.Commit();
}

TransferReport ImportRun::Import(qint32 projectID, QObject* progressWindow)
{
    if (projectID <= 0)
        return {};
    Data& run = *m_data;
    if (!run.clock.stopped.isEmpty())
        return NotBegun(run.clock.stopped);
    ProjectTransfer transfer(progressWindow, run.year);
    TransferReport report = transfer.RunTransfer(projectID, run.file, run.store, false, &run.budget, run.clock);
    // The file's limits are spent: nothing more of it can be read.
    if (run.budget.Exceeded())
        run.clock.stopped = report.Problems.constFirst();
    return report;
}

TransferReport TransferProject(qint32 projectID, qint16 year, const ado::ConnectionPtr& source,
                               const ado::ConnectionPtr& target, QObject* progressWindow, bool keepIDs)
{
    if (projectID <= 0)
        return {};
    // An imported file's statements run under the outside limits: a table or
    // view of it that never ends, or returns without end, fails the import.
    std::optional<ado::QueryBudget> budget;
    if (!keepIDs && source)
        budget.emplace(*source);
    ImportClock clock;
    // An import reads its file in one transaction, so that its checks and its copy see one state of it.
    std::optional<ado::Transaction> snapshot;
    if (!keepIDs) {
        StartImportClock(clock);
        try {
            if (source)
                snapshot.emplace(*source);
        } catch (const ado::DbError& e) {
            return NotBegun(QStringLiteral("The file could not be read: ") + e.Description());
        }
    }
    ProjectTransfer transfer(progressWindow, year);
    return transfer.RunTransfer(projectID, source, target, keepIDs, budget ? &*budget : nullptr, clock);
}

QStringList ImportFileNonTables(const ado::ConnectionPtr& file)
{
    return NonTableObjects(file);
}

QStringList ImportFileMissingColumns(const ado::ConnectionPtr& file)
{
    return MissingRequiredColumns(file);
}
