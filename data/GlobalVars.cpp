#include "data/GlobalVars.h"

#include "sys/System.h"
#include "ui/MsgBox.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QStringList>
#include <QTextStream>

#include <cerrno>
#include <cmath>
#include <future>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

qint32 AppMode = 1;
qint32 ProjectType = 0;
qint32 SubmittalLevel = 0;
qint32 EntryMethod = 2;
bool ExpressEditActive = false;
qint16 CalculatorMeasureID = 0;
bool DataChanged = false;
qint16 FormCenterX = 0;
qint16 FormCenterY = 0;
qint16 PromptCenterX = 0;
qint16 PromptCenterY = 0;
QString AppPath;

ado::ConnectionPtr Working2001Connection;
ado::ConnectionPtr Store2001Connection;
ado::ConnectionPtr Working2002Connection;
ado::ConnectionPtr Store2002Connection;
ado::ConnectionPtr Working2003Connection;
ado::ConnectionPtr Store2003Connection;
ado::ConnectionPtr WorkingConnection;
ado::ConnectionPtr StoreConnection;

qint16 ProgramYear = 0;
QString TemplateFolder;
QString ManualPath = QStringLiteral("Manual2003\\Vorn2003.pdf");
QString BlankDatabaseName = QStringLiteral("Blank2003.MDB");
QString YearCaption = QStringLiteral("Default");

namespace {

constexpr int kTwipsPerPixel = 15;

qint16 HalfInTwips(int pixels)
{
    return static_cast<qint16>(std::nearbyint(pixels * kTwipsPerPixel / 2.0));
}

// The support desk's lines of the fatal message, from the program folder.
QString SupportLines()
{
    QFile file;
    if (!sys::OpenRegularFile(file, sys::ProgramFolder() + QStringLiteral("/Support.txt"),
                              QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    QStringList lines;
    while (!in.atEnd() && lines.size() < 3)
        lines << in.readLine();
    return lines.join(QLatin1Char('\n'));
}

// Opens one database, first with the 4.0 provider, then with 3.51. Returns
// the error of the last failed attempt, or an empty text.
QString OpenWithFallback(ado::Connection& conn, const QString& path)
{
    const QString source = ado::QuoteDataSource(path);
    QString error;
    try {
        conn.Open(kJet40Provider + source + kConnectionTail);
        return QString();
    } catch (const ado::DbError& e) {
        error = e.Description();
    }
    try {
        conn.Open(kJet351Provider + source + kConnectionTail);
        return QString();
    } catch (const ado::DbError& e) {
        error = e.Description();
    }
    return error;
}

// The six databases of the program folder, in the order they are opened.
struct Database {
    ado::ConnectionPtr* global;
    const char* file;
    bool durable;
};
// The stores commit durably (a save reported done survives a power cut); the
// working databases, written row by row as the user types, do not wait for
// the disk.
const Database kDatabases[] = {
    {&Working2001Connection, "working.mdb", false},     {&Store2001Connection, "vorn2001.mdb", true},
    {&Working2002Connection, "working2002.mdb", false}, {&Store2002Connection, "vorn2002.mdb", true},
    {&Working2003Connection, "working2003.mdb", false}, {&Store2003Connection, "vorn2003.mdb", true},
};

// The program folder whose databases InitGlobals opened, and which of them
// it checked through.
QString& OpenedFolder()
{
    static QString folder;
    return folder;
}

QStringList& CheckedDatabases()
{
    static QStringList files;
    return files;
}

// Where a clean end notes how it left the databases of a program folder: in
// the user's data folder, one note per program folder (six lines, read back
// only up to kCleanEndNoteLimit bytes).
constexpr qint64 kCleanEndNoteLimit = 64 * 1024;
QString CleanEndNotePath(const QString& folder)
{
    const QByteArray key = QCryptographicHash::hash(QFile::encodeName(folder), QCryptographicHash::Sha1).toHex();
    return sys::UserDataFolder() + QStringLiteral("/closed-") + QString::fromLatin1(key.left(16))
           + QStringLiteral(".txt");
}

// What tells a file as the program left it from one changed since: its size,
// its times of change and its inode. Empty when the file cannot be seen.
QString FileStamp(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QString();
    return QStringLiteral("%1 %2.%3 %4.%5 %6")
        .arg(static_cast<qint64>(st.st_size))
        .arg(static_cast<qint64>(st.st_mtim.tv_sec))
        .arg(static_cast<qint64>(st.st_mtim.tv_nsec))
        .arg(static_cast<qint64>(st.st_ctim.tv_sec))
        .arg(static_cast<qint64>(st.st_ctim.tv_nsec))
        .arg(static_cast<quint64>(st.st_ino));
}

// The databases of the folder that the last run closed cleanly and that no
// one has changed since, as its note (CleanEndNotePath) tells. The note is
// taken away at once: should this run end uncleanly, the next start checks
// every database again.
QSet<QString> DatabasesLeftClean(const QString& folder, const QString& notePath)
{
    QSet<QString> clean;
    // Only a regular file is read: a pipe under the name would hold the start.
    QByteArray text;
    if (!sys::ReadRegularFile(notePath, kCleanEndNoteLimit, text))
        return clean;
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!QFile::remove(notePath))
        return clean;
    for (const QString& line : lines) {
        const QString file = line.section(QLatin1Char('\t'), 0, 0);
        const QString stamp = line.section(QLatin1Char('\t'), 1);
        const QString path = folder + QLatin1Char('/') + file;
        // A write-ahead log beside the file is work that was not closed.
        if (!stamp.isEmpty() && stamp == FileStamp(path) && !QFileInfo::exists(path + QStringLiteral("-wal")))
            clean.insert(file);
    }
    return clean;
}

// Why an opened database cannot serve the program, or empty text: a damaged
// file, or one that lacks the tables the start-up reads (a file of 0 bytes
// opens as a database without any).
QString CheckOpenedDatabase(ado::Connection& conn)
{
    try {
        ado::Recordset rs;
        rs.Open(QStringLiteral("PRAGMA quick_check(1)"), conn, ado::adOpenForwardOnly, ado::adLockReadOnly);
        const QString verdict = rs.Eof() ? QString() : rs.Fields(0).Value().toString();
        rs.Close();
        if (verdict.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0)
            return QStringLiteral("The database is damaged (%1).").arg(verdict);
        rs.Open(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND lower(name) IN "
                               "('forms', 'messages', 'stepbystep', 'project')"),
                conn, ado::adOpenForwardOnly, ado::adLockReadOnly);
        const int found = rs.Fields(0).Value().toInt();
        rs.Close();
        if (found < 4)
            return QStringLiteral("The database does not hold the program's tables.");
    } catch (const ado::DbError& e) {
        return e.Description();
    }
    return QString();
}

// Has SQLite read the database's schema, which it does before the first
// statement on a connection. A schema that cannot be read is left for that
// statement to report.
void ReadSchema(ado::Connection& conn)
{
    try {
        ado::Recordset rs;
        rs.Open(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"), conn, ado::adOpenForwardOnly,
                ado::adLockReadOnly);
        rs.Close();
    } catch (const ado::DbError&) {
    }
}

QString SetCommitsNotDurable(ado::Connection& conn)
{
    try {
        conn.SetDurableCommits(false);
    } catch (const ado::DbError& e) {
        return e.Description();
    }
    return QString();
}

// The error with the file it concerns in front, unless it names the file already.
QString WithFileName(const QString& file, const QString& error)
{
    const QString shown = QDir::toNativeSeparators(file);
    if (file.isEmpty() || error.contains(file) || error.contains(shown))
        return error;
    return shown + QStringLiteral(": ") + error;
}

// What opening the six databases of a folder gave: a connection for each, in
// the order of kDatabases (closed when it cannot serve), the files checked
// through, and a line for each database that cannot serve, naming it and
// what went wrong.
struct OpenedDatabases {
    QString folder;
    ado::ConnectionPtr connections[std::size(kDatabases)];
    QStringList checked;
    QStringList failures;
};

// Opens and looks at the databases of the folder. A database is checked
// through for damage unless the last run closed it cleanly and it has not
// changed since (the note of a clean end). Touches no global: it may run on
// a thread of its own.
OpenedDatabases OpenDatabases(const QString& folder, const QString& cleanEndNote)
{
    OpenedDatabases opened;
    opened.folder = folder;
    const QSet<QString> leftClean = DatabasesLeftClean(folder, cleanEndNote);
    for (size_t i = 0; i < std::size(kDatabases); ++i) {
        const Database& db = kDatabases[i];
        ado::ConnectionPtr conn = ado::NewConnection();
        opened.connections[i] = conn;
        const QString file = QString::fromLatin1(db.file);
        const QString path = folder + QLatin1Char('/') + file;
        QString error = OpenWithFallback(*conn, path);
        if (error.isEmpty() && conn->State() == ado::adStateOpen) {
            // One left clean was checked at an earlier start and is as that run left it.
            if (!leftClean.contains(file)) {
                opened.checked << file;
                error = CheckOpenedDatabase(*conn);
            } else if (db.global == &Working2003Connection) {
                // The start screen's texts come from it: its schema is read
                // here (the check reads a checked one's), not by the screen's
                // first statement.
                ReadSchema(*conn);
            }
            if (error.isEmpty() && !db.durable)
                error = SetCommitsNotDurable(*conn);
            if (!error.isEmpty())
                conn->Close();
        } else if (error.isEmpty()) {
            error = QStringLiteral("The database could not be opened.");
        }
        if (!error.isEmpty())
            opened.failures << WithFileName(path, error);
    }
    return opened;
}

// The opening StartOpeningDatabases began, until InitGlobals takes it.
std::future<OpenedDatabases>& EarlyOpening()
{
    static std::future<OpenedDatabases> opening;
    return opening;
}

} // namespace

void StartOpeningDatabases()
{
    if (EarlyOpening().valid())
        return;
    // The files are held exclusively: connections of an earlier start let go of them first.
    for (const Database& db : kDatabases)
        db.global->reset();
    const QString folder = sys::ProgramFolder();
    EarlyOpening() = std::async(std::launch::async, OpenDatabases, folder, CleanEndNotePath(folder));
}

void EndWithDatabaseError(const QString& file, const QString& description)
{
    const QString detail = WithFileName(file, description);
    MsgBox(QStringLiteral("There was a problem accessing the database.  Please try again.\n") + SupportLines()
               + QStringLiteral("\n\n") + detail,
           vbCritical | vbOKOnly, kAppTitle);
    sys::EndProgram(1);
}

void InitGlobals()
{
    AppMode = 1;
    ProjectType = 0;
    SubmittalLevel = 0;
    EntryMethod = 2;
    DataChanged = false;
    ExpressEditActive = false;
    CalculatorMeasureID = 0;

    QSize screen(1024, 768);
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (QScreen* primary = gui->primaryScreen())
            screen = primary->size();
    FormCenterX = HalfInTwips(screen.width());
    FormCenterY = HalfInTwips(screen.height());
    PromptCenterX = FormCenterX;
    PromptCenterY = FormCenterY;

    ProgramYear = 0;
    TemplateFolder.clear();
    ManualPath = QStringLiteral("Manual2003\\Vorn2003.pdf");
    BlankDatabaseName = QStringLiteral("Blank2003.MDB");

    const QString folder = sys::ProgramFolder();
    QDir::setCurrent(folder); // a failure leaves the current folder as it was
    AppPath = QDir::currentPath();
    if (!AppPath.endsWith(QLatin1Char('/')))
        AppPath += QLatin1Char('/');

    // Every database is opened, then looked at (InitGlobals' own opening or
    // the one StartOpeningDatabases began for this folder).
    OpenedFolder() = folder;
    CheckedDatabases().clear();
    OpenedDatabases opened;
    std::future<OpenedDatabases>& early = EarlyOpening();
    if (early.valid())
        opened = early.get();
    if (opened.folder != folder) {
        opened = OpenedDatabases(); // an opening of another folder lets go of its files first
        for (const Database& db : kDatabases)
            db.global->reset();
        opened = OpenDatabases(folder, CleanEndNotePath(folder));
    }
    for (size_t i = 0; i < std::size(kDatabases); ++i)
        *kDatabases[i].global = opened.connections[i];
    CheckedDatabases() = opened.checked;
    const QStringList failures = opened.failures;

    YearCaption = QStringLiteral("Default");
    WorkingConnection = Working2003Connection;
    StoreConnection = Store2003Connection;

    if (failures.isEmpty())
        return;
    // A folder the program cannot write fails every database alike; the
    // folder is the one thing to name then.
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0 && (errno == EROFS || errno == EACCES))
        EndWithDatabaseError(QString(), QStringLiteral("The program folder ") + QDir::toNativeSeparators(folder)
                                            + QStringLiteral(" is read-only.  The program keeps its databases there "
                                                             "and must be able to write to it."));
    EndWithDatabaseError(QString(), failures.join(QLatin1Char('\n')));
}

void EndGlobals()
{
    for (const Database& db : kDatabases) {
        if (*db.global)
            (*db.global)->Close();
        db.global->reset();
    }
    WorkingConnection.reset();
    StoreConnection.reset();
    const QString folder = OpenedFolder();
    if (folder.isEmpty())
        return;
    QString text;
    for (const Database& db : kDatabases) {
        const QString file = QString::fromLatin1(db.file);
        const QString stamp = FileStamp(folder + QLatin1Char('/') + file);
        if (!stamp.isEmpty())
            text += file + QLatin1Char('\t') + stamp + QLatin1Char('\n');
    }
    const QString notePath = CleanEndNotePath(folder);
    QDir().mkpath(QFileInfo(notePath).absolutePath());
    // A note that cannot be written only means full checks at the next start.
    sys::WriteFileInPlaceOf(notePath, text.toUtf8(), false);
}

QStringList DatabasesCheckedAtStart()
{
    return CheckedDatabases();
}

void SetYearValues(qint16 year)
{
    ProgramYear = year;
    switch (year) {
    case 0:
        TemplateFolder.clear();
        ManualPath = QStringLiteral("Manual2003\\Vorn2003.pdf");
        BlankDatabaseName = QStringLiteral("Blank2003.MDB");
        YearCaption = QStringLiteral("Default");
        StoreConnection.reset();
        break;
    case 2001:
        TemplateFolder = QStringLiteral("Template2001\\");
        ManualPath = QStringLiteral("Manual2001\\5.0 Software Instructions.pdf");
        BlankDatabaseName = QStringLiteral("Blank.MDB");
        YearCaption = QStringLiteral("Project Year 2001");
        WorkingConnection = Working2001Connection;
        StoreConnection = Store2001Connection;
        break;
    case 2002:
        TemplateFolder = QStringLiteral("Template2002\\");
        ManualPath = QStringLiteral("Manual2002\\Vorn2002.pdf");
        BlankDatabaseName = QStringLiteral("Blank2002.MDB");
        YearCaption = QStringLiteral("Project Year 2002");
        WorkingConnection = Working2002Connection;
        StoreConnection = Store2002Connection;
        break;
    default:
        TemplateFolder = QStringLiteral("Template2003\\");
        ManualPath = QStringLiteral("Manual2003\\Vorn2003.pdf");
        BlankDatabaseName = QStringLiteral("Blank2003.MDB");
        YearCaption = QStringLiteral("Project Year 2003");
        WorkingConnection = Working2003Connection;
        StoreConnection = Store2003Connection;
        break;
    }
}

const ado::ConnectionPtr& StoreOfYear(qint16 year)
{
    if (year == 2001)
        return Store2001Connection;
    if (year == 2002)
        return Store2002Connection;
    return Store2003Connection;
}

const ado::ConnectionPtr& WorkingOfYear(qint16 year)
{
    if (year == 2001)
        return Working2001Connection;
    if (year == 2002)
        return Working2002Connection;
    return Working2003Connection;
}

QString AppFile(const QString& relative)
{
    return AppPath + sys::NativeRelativePath(relative);
}
