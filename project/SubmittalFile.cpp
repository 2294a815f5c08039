#include "project/SubmittalFile.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/ReportFuncs.h"
#include "incentives/StageFigures.h"
#include "shell/OutputFiles.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "shell/frmStartScreen.h"
#include "sys/System.h"
#include "ui/CommonDialog.h"
#include "ui/MsgBox.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>

namespace {

// What a submittal needs on the chosen drive, in kilobytes.
constexpr double kRequiredFreeKB = 1200;

FreeSpaceProbe& Probe()
{
    static FreeSpaceProbe probe;
    return probe;
}

// The dialog kept on the start screen; one of our own when it is not loaded.
CommonDialog& SubmittalDialog()
{
    if (auto* start = qobject_cast<frmStartScreen*>(FindLoadedForm(QStringLiteral("frmStartScreen"))))
        return start->CommonDialog1;
    static CommonDialog fallback;
    return fallback;
}

bool AskOverwrite(const QString& question)
{
    return MsgBox(question, vbYesNo, kAppTitle) == vbYes;
}

// Why the submittal may not go to chosenPath: its database or its printed
// submittal would replace one of the program's own databases. Empty when it may.
QString SubmittalRefusal(const QString& chosenPath)
{
    const QString refusal = OwnFileRefusal(chosenPath);
    return refusal.isEmpty() ? OwnFileRefusal(PrintedSubmittalPath(chosenPath)) : refusal;
}

// The database at path handed out in rollback-journal mode, which a reader
// on a read-only medium can open (a database in write-ahead-log mode needs
// to write beside itself even to be read).
void UseRollbackJournal(ado::Connection& conn)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("PRAGMA journal_mode=DELETE"), conn, ado::adOpenForwardOnly, ado::adLockReadOnly);
    const QString mode = rs.Eof() ? QString() : rs.Fields(0).Value().toString();
    rs.Close();
    if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
        throw ado::DbError(0, QStringLiteral("The submittal file could not be given a rollback journal."));
}

} // namespace

QString ProposedSubmittalFileName(const QString& projectName, qint16 submittalLevel)
{
    return SafeFileName(projectName.trimmed()) + QLatin1Char('-') + SubmittalLevelName(submittalLevel)
           + QStringLiteral(".MDB");
}

QString PrintedSubmittalPath(const QString& chosenPath)
{
    if (chosenPath.right(4).compare(QLatin1String(".mdb"), Qt::CaseInsensitive) == 0)
        return chosenPath.left(chosenPath.size() - 4) + QStringLiteral(".htm");
    return chosenPath + QStringLiteral(".htm");
}

FreeSpaceProbe SetSubmittalFreeSpaceProbe(FreeSpaceProbe probe)
{
    FreeSpaceProbe previous = std::move(Probe());
    Probe() = std::move(probe);
    return previous;
}

double SubmittalFolderFreeKB(const QString& path)
{
    if (Probe())
        return Probe()(path);
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    if (!storage.isValid() || !storage.isReady() || storage.bytesAvailable() < 0)
        return -1;
    return static_cast<double>(storage.bytesAvailable()) / 1024.0;
}

QString ChooseSubmittalFile(const QString& proposedName)
{
    CommonDialog& dialog = SubmittalDialog();
    dialog.DialogTitle = QStringLiteral("Generate Submittal...");
    dialog.CancelError = true;
    dialog.FileName = proposedName;
    const QString year = ProgramYear == 2001   ? QStringLiteral("2001")
                         : ProgramYear == 2002 ? QStringLiteral("2002")
                                               : QStringLiteral("2003");
    dialog.Filter = QStringLiteral("Vorn") + year + QStringLiteral(" Database (*.mdb)|*.mdb|All Files (*.*)|*.*");
    if (dialog.DefaultExt.isEmpty())
        dialog.DefaultExt = QStringLiteral(".MDB");

    for (;;) {
        if (!dialog.ShowSave() || dialog.FileName.isEmpty())
            return QString();
        const QString chosen = dialog.FileName;
        const QString refusal = SubmittalRefusal(chosen);
        if (!refusal.isEmpty()) {
            Warn(refusal);
            // Offered again in the documents folder, away from the refused place.
            dialog.FileName = proposedName;
            continue;
        }
        if (QFileInfo::exists(chosen)) {
            if (!AskOverwrite(QStringLiteral("This file exists at this location.  Do you wish to overwrite?")))
                continue;
        } else {
            // A new database would otherwise replace an older printed
            // submittal without asking.
            const QString printed = PrintedSubmittalPath(chosen);
            if (QFileInfo::exists(printed)
                && !AskOverwrite(QStringLiteral("The printed submittal ") + QFileInfo(printed).fileName()
                                 + QStringLiteral(" exists at this location.  Do you wish to overwrite?")))
                continue;
        }
        const double freeKB = SubmittalFolderFreeKB(chosen);
        if (freeKB < 0 || freeKB >= kRequiredFreeKB)
            return chosen;
        MsgBox(QStringLiteral("Your disk requires an additional ")
                   + QLocale::c().toString(kRequiredFreeKB - freeKB, 'g', 15)
                   + QStringLiteral("k to generate a submittal.  Either insert a new disk, select a new destination, "
                                    "or erase files."),
               vbInformation | vbOKOnly, kAppTitle);
    }
}

void StampApplicationTotals(qint16 projectID)
{
    const QString date = QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy"));
    // The Totals row of the application's measure summary, and the measures'
    // peak demand incentives with their incentives.
    const StageTotals totals = GetApplicationFigures(projectID).totals;
    WorkingConnection->Execute(QStringLiteral("UPDATE Project SET AppSubmitDate = ?, AppSavedKW = ?, AppSavedKWh = ?, "
                                              "AppSavedTherm = ?, AppIncentive = ? WHERE ID = ?"),
                               {date, totals.kW, totals.kWh, totals.therms,
                                ShownNumber(totals.incentive + totals.demandIncentive, kStageMoney), projectID});
}

bool WriteSubmittalFiles(const QString& chosenPath, qint16 projectID, QString& failure, bool& copyFailed)
{
    copyFailed = false;
    const QFileInfo chosen(chosenPath);
    const QString folder = chosen.absolutePath();
    const QString target = chosen.absoluteFilePath();
    const QString printed = PrintedSubmittalPath(target);

    failure = SubmittalRefusal(target);
    if (!failure.isEmpty()) {
        copyFailed = true;
        return false;
    }
    // What an interrupted run left here goes first.
    RemoveStaleTemporaryOutputs(folder);

    // The database: the blank copied under a temporary name, the project saved into it.
    const QString blankPath = AppPath + BlankDatabaseName;
    // Read only from a regular file: whatever else stands under its name is not waited on.
    QFile blank;
    QString unreadable;
    if (!sys::OpenRegularFile(blank, blankPath, QIODevice::ReadOnly, true, &unreadable)) {
        failure = QStringLiteral("The blank database ") + QDir::toNativeSeparators(blankPath)
                  + QStringLiteral(" could not be read: ") + unreadable;
        copyFailed = true;
        return false;
    }
    const QString tempDb = MakeTemporaryOutput(folder, chosen.fileName());
    if (tempDb.isEmpty()) {
        failure =
            QStringLiteral("A file could not be created in ") + QDir::toNativeSeparators(folder) + QStringLiteral(".");
        copyFailed = true;
        return false;
    }
    QString tempReport;
    auto discard = [&] {
        DiscardTemporaryOutput(tempDb);
        if (!tempReport.isEmpty())
            DiscardTemporaryOutput(tempReport);
    };
    auto fail = [&](const QString& what) {
        failure = what;
        discard();
        return false;
    };
    {
        // The file made empty for it a moment ago, opened again only as that
        // regular file: never through a link put in its place, never truncated.
        QFile copy;
        QString refused;
        const QByteArray bytes = blank.readAll();
        if (!sys::OpenRegularFile(copy, tempDb, QIODevice::WriteOnly, false, &refused) || !sys::WriteAll(copy, bytes)
            || !copy.flush()) {
            failure = QStringLiteral("The blank database could not be copied to ") + QDir::toNativeSeparators(target)
                      + QStringLiteral(": ") + (refused.isEmpty() ? sys::FileErrorText(copy) : refused);
            copy.close();
            discard();
            copyFailed = true;
            return false;
        }
        copy.setPermissions(copy.permissions() | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    }

    {
        const ado::ConnectionPtr conn = ado::NewConnection();
        if (!ReopenConnection(*conn, tempDb)) {
            failure = QStringLiteral("An error has occurred while attempting to create the application submittal "
                                     "file.  Please try again.");
            discard();
            return false;
        }
        try {
            SaveProject(conn);
            UseRollbackJournal(*conn);
            conn->Close();
        } catch (const ado::DbError& e) {
            conn->Close();
            return fail(QStringLiteral("The project could not be written into the submittal file:\r\n")
                        + e.Description());
        }
    }

    // The printed submittal, under a temporary name too.
    tempReport = MakeTemporaryOutput(folder, QFileInfo(printed).fileName());
    if (tempReport.isEmpty())
        return fail(QStringLiteral("The printed submittal could not be created in ") + QDir::toNativeSeparators(folder)
                    + QStringLiteral("."));
    QString reportFailure;
    try {
        WriteSubmittalReport(tempReport, projectID, 1);
    } catch (const ReportError& e) {
        reportFailure = e.Message();
    } catch (const ado::DbError& e) {
        reportFailure = e.Description();
    } catch (const std::exception& e) {
        reportFailure = QString::fromLocal8Bit(e.what());
    }
    if (!reportFailure.isEmpty())
        return fail(QStringLiteral("The printed submittal could not be written:\r\n") + reportFailure);

    // Both complete: into place together, or neither.
    QString placeFailure;
    if (!ReplaceFilesTogether({{tempDb, target}, {tempReport, printed}}, placeFailure))
        return fail(placeFailure);
    // The report's pages show the logo from beside it; without it they still read.
    CopyReportLogo(printed);
    return true;
}
