#include "shell/frmImport.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "shell/FormStack.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "sys/System.h"
#include "ui/MsgBox.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <optional>

#include "ui_frmImport.h"

namespace {

constexpr int kProjectIdRole = Qt::UserRole;
constexpr int kProjectNameRole = Qt::UserRole + 1;

// A project's ID as the file holds it, when it is one a transfer can take:
// a whole number from 1 to the highest 16-bit record number.
std::optional<qint32> UsableProjectID(const QVariant& stored)
{
    bool ok = false;
    const double number = stored.toDouble(&ok);
    if (stored.isNull() || !ok || number < 1 || number > 32767
        || number != static_cast<double>(static_cast<qint32>(number)))
        return std::nullopt;
    return static_cast<qint32>(number);
}

// The problems of a transfer as lines of a message (the first few of them).
QString ProblemLines(const QStringList& problems)
{
    constexpr int kShown = 12;
    QString text;
    for (int i = 0; i < problems.size() && i < kShown; ++i)
        text += QStringLiteral("\n- ") + problems.at(i);
    if (problems.size() > kShown)
        text += QStringLiteral("\n- and %1 more").arg(problems.size() - kShown);
    return text;
}

// The name that the project imported as projectID has in the target; the
// file's name when it cannot be read.
QString ImportedName(const ado::ConnectionPtr& target, qint32 projectID, const QString& fileName)
{
    try {
        const QString stored = LookupString(QStringLiteral("Name"), QStringLiteral("Project"), QStringLiteral("ID = ?"),
                                            fileName, target, {projectID})
                                   .trimmed();
        return stored.isEmpty() ? fileName : stored;
    } catch (const std::exception&) {
        return fileName;
    }
}

} // namespace

frmImport::frmImport() : Page(QStringLiteral("frmImport"))
{
    Ui::frmImport ui;
    ui.setupUi(this);
    BuildStandardFrame();
    m_label1 = ui.Label1;
    m_lstImport = ui.lstImport;
    connect(m_lstImport, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
    m_picMessage = ui.picMessage;
    m_lblMessage = ui.lblMessage;
    m_imgPercent = ui.imgPercent;
    m_lblPercent = ui.lblPercent;

    for (QPushButton* b : {m_cmdSave, m_cmdPreviousPage, m_cmdNextPage})
        if (b)
            b->setEnabled(false);
    SetCancelButton(m_cmdCancel);
}

void frmImport::FormLoad()
{
    CenterForm(this, false);
    SetFormHeader(this, QStringLiteral("Import Project"), QString());
    // No project is open while projects are imported: the header names none
    // and no submittal level, whatever the last project left behind, and the
    // caption is the start screen's.
    for (QLabel* label : {m_lblProjName, m_lblProjSponsor, m_lblSubmitLevel})
        if (label)
            label->clear();
    if (Page* start = FindLoadedForm(QStringLiteral("frmStartScreen")))
        setWindowTitle(start->windowTitle());
}

void frmImport::CloseFile()
{
    try {
        if (m_file && m_file->State() == ado::adStateOpen)
            m_file->Close();
    } catch (const std::exception&) {
    }
    m_file.reset();
}

void frmImport::FormUnload()
{
    // During an import the file stays open for it; OK closes it afterwards.
    if (!m_transferring)
        CloseFile();
    QDir::setCurrent(sys::ProgramFolder()); // the file dialog may have moved it
}

bool frmImport::getImportFile()
{
    CD.Filter = QStringLiteral("Vorn Database File (*.mdb)|*.mdb|All Files(*.*)|*.*");
    CD.DialogTitle = QStringLiteral("Select project file to import...");
    if (!CD.ShowOpen())
        return false;

    CloseFile();
    m_file = ado::NewConnection();
    try {
        // Read only: the user's file is never changed by importing from it.
        m_file->Open(kJet40Provider + ado::QuoteDataSource(CD.FileName) + kReadOnlyConnectionTail);
    } catch (const ado::DbError& e) {
        m_file.reset();
        MsgBox(QStringLiteral("Error opening project file: ") + e.Description(), vbCritical | vbOKOnly, kAppTitle);
        return false;
    }

    auto stopped = [](const ado::DbError& e) {
        if (!e.LimitReached())
            return false;
        MsgBox(QStringLiteral("The project file could not be read: ") + e.Description(), vbCritical | vbOKOnly,
               kAppTitle);
        return true;
    };
    m_lstImport->clear();
    // The file's statements run under a limit: a table of the file that
    // returns more than the limit allows is stopped and said so.
    ado::QueryBudget budget(*m_file);
    // An import reads tables only, and none without a column that each of
    // its rows needs.
    QStringList nonTables;
    QStringList missing;
    try {
        nonTables = ImportFileNonTables(m_file);
        if (nonTables.isEmpty())
            missing = ImportFileMissingColumns(m_file);
    } catch (const ado::DbError& e) {
        if (stopped(e))
            return false;
    }
    if (!nonTables.isEmpty()) {
        MsgBox(QStringLiteral("This file cannot be imported: ") + nonTables.join(QStringLiteral(", "))
                   + QStringLiteral(", where a project file holds a table."),
               vbCritical | vbOKOnly, kAppTitle);
        return false;
    }
    if (!missing.isEmpty()) {
        MsgBox(QStringLiteral("This file cannot be imported:") + ProblemLines(missing) + QLatin1Char('.'),
               vbCritical | vbOKOnly, kAppTitle);
        return false;
    }
    // Counted whole: a file may hold more projects than a 16-bit count.
    qint64 count = 0;
    try {
        ado::Recordset projects;
        projects.Open(QStringLiteral("SELECT COUNT(*) FROM Project WHERE ID > 0"), m_file);
        count = projects.Eof() ? 0 : projects.Fields(0).Value().toLongLong();
    } catch (const ado::DbError& e) {
        if (stopped(e))
            return false;
        count = 0;
    } catch (const std::exception&) {
        count = 0;
    }
    if (count <= 0) {
        MsgBox(QStringLiteral("No projects found in file"), vbCritical | vbOKOnly, kAppTitle);
        return false;
    }

    enum class Verdict { NotVerified, Accepted, Refused };
    Verdict verdict = Verdict::NotVerified;
    m_fileYear = 0;
    bool yearQueryRan = false;
    bool yearRowFound = false;
    try {
        ado::Recordset year;
        year.Open(QStringLiteral("SELECT Message FROM Messages WHERE Code ='Year'"), m_file);
        yearQueryRan = true;
        if (!year.Eof()) {
            yearRowFound = true;
            // A fraction is no year, as it is no record number: never rounded to one.
            m_fileYear = SafeCIntOfWhole(year.Fields(0).Value());
        }
        year.Close();
    } catch (const ado::DbError& e) {
        if (stopped(e))
            return false;
        yearQueryRan = false;
    } catch (const std::exception&) {
        yearQueryRan = false;
    }
    if (!yearQueryRan || yearRowFound) {
        if (m_fileYear > 2003) {
            // No programme year after 2003 exists for this program; File Open refuses such files too.
            MsgBox(QStringLiteral("This database is from a year after 2003 and cannot be imported with this version "
                                  "of the program."),
                   vbCritical | vbOKOnly, kAppTitle);
            verdict = Verdict::Refused;
        } else if (m_fileYear >= 2001) {
            verdict = Verdict::Accepted;
        } else if (m_fileYear != 0) {
            MsgBox(QStringLiteral("This database is from a year prior to 2001.  Due to changes in the database "
                                  "structure, these projects cannot be imported."),
                   vbCritical | vbOKOnly, kAppTitle);
            verdict = Verdict::Refused;
        } else {
            MsgBox(QStringLiteral("This database is not a valid Vorn database and cannot be imported."),
                   vbCritical | vbOKOnly, kAppTitle);
            verdict = Verdict::Refused;
        }
    }
    if (verdict == Verdict::Refused)
        return false;
    if (verdict == Verdict::NotVerified
        && MsgBox(QStringLiteral("This database could not be verified.  Importing this database may damage your "
                                 "program and you may lose data.  Continue?"),
                  vbYesNo | vbQuestion, kAppTitle)
               == vbNo)
        return false;

    // Each line keeps its project's ID, so that projects of the same name
    // are imported one by one. A name shows as the import stores it: cut to
    // the size of the store's column. Only projects that can be chosen are
    // listed; a line at the end names the others.
    const qint32 nameSize =
        DeclaredTextSize(StoreOfYear(StoreYear()), QStringLiteral("Project"), QStringLiteral("Name"));
    try {
        ado::Recordset projects;
        if (nameSize > 0)
            projects.Open(QStringLiteral("SELECT ID, SUBSTR(Name, 1, ?) AS Name FROM Project WHERE ID > 0"), m_file,
                          ado::adOpenForwardOnly, ado::adLockReadOnly, {nameSize});
        else
            projects.Open(QStringLiteral("SELECT ID, Name FROM Project WHERE ID > 0"), m_file);
        QStringList unusable;
        qint64 unusableCount = 0;
        while (!projects.Eof()) {
            const QString name = SafeCStr(projects["Name"].Value());
            // A rounded number would name another project of the file, or none.
            if (const auto id = UsableProjectID(projects["ID"].Value())) {
                auto* item = new QListWidgetItem(name + YearSuffix());
                item->setData(kProjectNameRole, name);
                item->setData(kProjectIdRole, *id);
                m_lstImport->addItem(item);
            } else {
                constexpr int kNamed = 5;
                constexpr int kShownLength = 30;
                if (++unusableCount <= kNamed)
                    unusable << LeftCharacters(name, kShownLength);
            }
            projects.MoveNext();
        }
        projects.Close();
        if (unusableCount > 0) {
            const QString names = unusable.join(QStringLiteral(", "))
                                  + (unusableCount > unusable.size() ? QStringLiteral(", ...") : QString());
            auto* item = new QListWidgetItem(
                unusableCount == 1
                    ? QStringLiteral("Not listed: 1 project of the file whose record number is not a whole number "
                                     "from 1 to 32767 (%1)")
                          .arg(names)
                    : QStringLiteral("Not listed: %1 projects of the file whose record numbers are not whole numbers "
                                     "from 1 to 32767 (%2)")
                          .arg(unusableCount)
                          .arg(names));
            item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
            m_lstImport->addItem(item);
        }
    } catch (const ado::DbError& e) {
        if (stopped(e))
            return false;
    } catch (const std::exception&) {
    }
    return true;
}

QString frmImport::YearSuffix() const
{
    // A file without a year mark goes into the 2003 store.
    if (m_fileYear == 0)
        return QStringLiteral(" - year not marked, imported as 2003");
    return QStringLiteral(" - ") + SafeCStr(m_fileYear);
}

qint16 frmImport::StoreYear() const
{
    return m_fileYear == 2001 || m_fileYear == 2002 ? m_fileYear : qint16(2003);
}

void frmImport::SetTransferring(bool transferring)
{
    m_transferring = transferring;
    for (QPushButton* b : {m_cmdOK, m_cmdMainPage})
        if (b)
            b->setEnabled(!transferring);
    m_lstImport->setEnabled(!transferring);
}

void frmImport::OnCancel()
{
    if (m_transferring) {
        // Stops the running import; it then writes nothing.
        if (m_run) {
            m_run->Cancel();
            m_lblMessage->setText(QStringLiteral("Cancelling..."));
        }
        return;
    }
    Page::OnCancel();
}

void frmImport::closeEvent(QCloseEvent* e)
{
    if (m_transferring) {
        e->ignore();
        return;
    }
    Page::closeEvent(e);
}

void frmImport::OnOK()
{
    if (m_transferring)
        return;
    QList<QListWidgetItem*> chosen;
    for (int i = 0; i < m_lstImport->count(); ++i) {
        QListWidgetItem* item = m_lstImport->item(i);
        if (item->isSelected() && item->data(kProjectIdRole).isValid())
            chosen << item;
    }
    if (chosen.isEmpty()) {
        Warn(QStringLiteral("Please select a project to import."));
        return;
    }
    // The transfers yield to the event loop: nothing may leave or delete the
    // page under them.
    PageDeletionHold hold;
    SetTransferring(true);
    m_lblMessage->setText(QStringLiteral("Importing..."));
    UpdateProgress(0);
    m_picMessage->show();

    // The projects go into the store of the file's year (the copy walk
    // takes the tables that projects of that year hold), all as one import.
    const qint16 storeYear = StoreYear();
    const ado::ConnectionPtr store = StoreOfYear(storeYear);
    QStringList incomplete; // each a name followed by its problems
    QStringList failed;
    QStringList done;  // imported whole, or left out at the user's word
    QStringList notes; // of the file as a whole, each once
    QString stopped;
    std::optional<ImportRun> run;
    try {
        run.emplace(m_file, store, storeYear);
    } catch (const ado::DbError& e) {
        failed << QStringLiteral("Nothing could be imported: ") + e.Description();
    }
    m_run = run ? &*run : nullptr;
    for (QListWidgetItem* item : std::as_const(chosen)) {
        if (!run)
            break;
        QCoreApplication::processEvents();
        if (!(stopped = run->Stopped()).isEmpty())
            break;
        const QString name = item->data(kProjectNameRole).toString();
        m_lblMessage->setText(QStringLiteral("Importing ") + name + QStringLiteral("..."));
        UpdateProgress(0);

        const TransferReport report = run->Import(item->data(kProjectIdRole).toInt(), this);
        const TransferOutcome outcome = report.Outcome;
        if (!(stopped = run->Stopped()).isEmpty())
            break;
        const auto importedAs = [&] {
            return QStringLiteral(" as \"") + ImportedName(store, report.ProjectID, name) + QLatin1Char('"');
        };
        if (outcome == TransferOutcome::Copied)
            done << name + QStringLiteral(" was imported") + importedAs() + QLatin1Char('.');
        else if (outcome == TransferOutcome::CopiedIncompletely)
            incomplete << name + QStringLiteral(" was imported incompletely") + importedAs() + QLatin1Char(':')
                              + ProblemLines(report.Problems);
        else if (outcome == TransferOutcome::Failed)
            failed << name + QStringLiteral(" could not be imported; nothing of it was written:")
                          + ProblemLines(report.Problems);
        else // a name prompt was cancelled
            done << QStringLiteral("Nothing of ") + name + QStringLiteral(" was imported: its import was cancelled.");
        if (outcome == TransferOutcome::Copied || outcome == TransferOutcome::CopiedIncompletely)
            for (const QString& note : report.Notes)
                if (!notes.contains(note))
                    notes << note;
    }
    if (run && stopped.isEmpty()) {
        try {
            run->Commit();
        } catch (const ado::DbError& e) {
            stopped = QStringLiteral("The import could not be written: ") + e.Description();
        }
    }
    m_run = nullptr;
    run.reset(); // without its commit, nothing of it stays
    m_picMessage->hide();
    if (!stopped.isEmpty()) {
        if (stopped.endsWith(QLatin1Char('.')))
            stopped.chop(1);
        MsgBox(stopped + QStringLiteral("; nothing of it was written."), vbCritical | vbOKOnly, kAppTitle);
    } else {
        for (const QString& text : failed)
            MsgBox(text, vbCritical | vbOKOnly, kAppTitle);
        for (const QString& text : incomplete)
            Warn(text);
        // What was left out of the file as a whole is named once, after what came in.
        for (const QString& note : std::as_const(notes))
            done << note + QLatin1Char('.');
        if (!done.isEmpty())
            MsgBox(done.join(QLatin1Char('\n')), vbInformation | vbOKOnly, kAppTitle);
    }

    SetTransferring(false);
    CloseFile();
    if (!IsUnloading())
        GoBack(this);
}

void frmImport::OnMainPage()
{
    if (m_transferring)
        return;
    GoMainPage(this);
    SaveFormCenter(this, false);
}
