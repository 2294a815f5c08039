/*
 * Assembles a report as one HTML file by sending templates, each filled for one record ID, through
 * a single ReportFile in a fixed order. The project's customers, sites and measures each get a
 * numbered section, while the submittal level and programme year choose the bill tables,
 * statements and footers that follow. The page refers to its logo under a name picked from what
 * already stands in the folder, and CopyReportLogo picks the name again by the same test, so both
 * agree as long as the folder's logo files stay unchanged in between.
 */
#include "incentives/ReportFuncs.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "incentives/MeasureReport.h"
#include "shell/AppServices.h"
#include "sys/System.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The document's head: each line followed by an empty one.
const char* const kHeadLines[] = {
    "<html>",          "<head>",  "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">",
    "<title></title>", "</head>", "<body>",
};

const QString kLogoName = QStringLiteral("VornLogo.gif");
// The other names a logo may take beside a report, at most.
constexpr int kMostLogoNames = 100;
// No logo is larger.
constexpr qint64 kLargestLogo = 1024 * 1024;

// The programme year's logo; empty when it cannot be read.
QByteArray ProgramLogo()
{
    QByteArray logo;
    // A failed read may leave some bytes behind, so they are dropped; callers take an empty array
    // to mean that there is no logo.
    if (!sys::ReadRegularFile(TemplatePath(kLogoName), kLargestLogo, logo, true))
        logo.clear();
    return logo;
}

// Whether a file, a folder or a link (also one leading nowhere) is at path.
bool StandsAt(const QString& path)
{
    const QFileInfo info(path);
    // exists() follows links and is false for a broken one, so the second test is what keeps such
    // a name from counting as free.
    return info.exists() || info.isSymLink();
}

// Whether the file at path (a regular file, no link followed) holds the logo.
bool IsProgramLogo(const QString& path, const QByteArray& logo)
{
    QByteArray bytes;
    // Without the empty test, an empty file would match a logo that could not be read. The logo's
    // own size is limit enough, since a longer file cannot be equal to it.
    return !logo.isEmpty() && sys::ReadRegularFile(path, logo.size(), bytes) && bytes == logo;
}

void WriteSectionHeading(ReportFile& report, const QString& caption, qint16 number)
{
    report.Write(QStringLiteral("<p align='center'><font size='3'>"));
    // The caption ends in "#", so the number follows directly: "CUSTOMER #" with 2 gives "CUSTOMER
    // #2 SUMMARY INFORMATION". The caption goes out unescaped and must be valid HTML.
    report.Write(QStringLiteral("<b>") + caption + QString::number(number)
                 + QStringLiteral(" SUMMARY INFORMATION</b>"));
    report.WriteLine(QStringLiteral("</font></p>"));
}

} // namespace

void WriteReportHeader(ReportFile& report, qint16 projectID)
{
    WriteTemplate(report, QStringLiteral("ReportHeader.html"), projectID);
}

void WriteReportFooter(ReportFile& report, qint16 projectID)
{
    WriteTemplate(report, QStringLiteral("ReportFooter.html"), projectID);
}

void WriteSponsorSection(ReportFile& report, qint16 sponsorID)
{
    // The ID must be of the kind the template's tokens look up, here the sponsor's and not the
    // project's, because it becomes their "ID=n" condition.
    WriteTemplate(report, QStringLiteral("SponInfo.html"), sponsorID);
}

void WriteMeasureSummary(ReportFile& report, qint16 projectID)
{
    const bool first = ProgramYear == 2001 || SubmittalLevel == 2;
    WriteTemplate(report, first ? QStringLiteral("MeasureSummary.html") : QStringLiteral("MeasureSummary_2.html"),
                  projectID);
}

void WriteAffidavit(ReportFile& report, qint16 customerID)
{
    WriteTemplate(report, QStringLiteral("Affidavit.html"), customerID);
}

void WriteCustomerSection(ReportFile& report, qint16 number, qint16 customerID)
{
    WriteSectionHeading(report, QStringLiteral("CUSTOMER #"), number);
    WriteTemplate(report, QStringLiteral("CustInfo.html"), customerID);
}

void WriteSiteSection(ReportFile& report, qint16 number, qint16 siteID)
{
    WriteSectionHeading(report, QStringLiteral("PROJECT SITE #"), number);
    WriteTemplate(report, QStringLiteral("SiteInfo.html"), siteID);
}

void WritePageBreak(ReportFile& report)
{
    report.WriteLine(QStringLiteral("<div align='center' style='page-break-after: always'>"));
    report.WriteLine(QStringLiteral("</div>"));
}

QString GetAttachmentText(qint32 level)
{
    switch (level) {
    case 2: return QStringLiteral("Attach the M and V Plan here to this application");
    case 3:
        return QStringLiteral("Attach a summary of the pre/post installation measurements, as specified in the M and V "
                              "plan, here in this application");
    case 4: return QStringLiteral("Attach a summary of the operational data, as specified in the approved M&V plan.");
    default: return QString();
    }
}

void WriteSubmittalReport(const QString& FilePath, qint16 ProjID, qint32 ReportMode)
{
    QVector<qint16> customers;
    QVector<qint16> sites;
    QVector<qint16> measures;
    // The lists are filled before the report file is opened, because opening empties an existing
    // file; a query that throws here leaves the old report intact.
    GetProjectCustomerIDs(ProjID, customers);
    GetProjectSiteIDs(ProjID, sites);
    GetProjectMeasureIDs(ProjID, measures);

    ReportFile report(FilePath);
    // Must come before the first template is written: the logo's name is replaced in each text as
    // it is written, not afterwards.
    report.ReferToLogoAs(ReportLogoName(QFileInfo(FilePath).absolutePath()));
    for (const char* line : kHeadLines)
        report.WriteLine(QString::fromLatin1(line) + QStringLiteral("\r\n"));

    const bool calculator = ReportMode == 3;
    if (calculator) {
        WriteTemplate(report, QStringLiteral("QCalcHeader.html"), ProjID);
        WriteMeasureSection(report, 1, CalculatorMeasureID);
    } else {
        WriteReportHeader(report, ProjID);
        WriteMeasureSummary(report, ProjID);
        WriteSponsorSection(report, GetProjectSponsorID(ProjID));
        // Entry 0 is skipped in all three lists, so the index is also the printed number: a list
        // of size 3 gives sections 1 and 2.
        for (qsizetype i = 1; i < customers.size(); ++i)
            WriteCustomerSection(report, static_cast<qint16>(i), customers.at(i));
        for (qsizetype i = 1; i < sites.size(); ++i)
            WriteSiteSection(report, static_cast<qint16>(i), sites.at(i));
        for (qsizetype i = 1; i < measures.size(); ++i)
            WriteMeasureSection(report, static_cast<qint16>(i), measures.at(i));
    }

    if (SubmittalLevel == 3) {
        WriteBillTable(report, QStringLiteral("InstBillTbl.html"), ProjID);
        WriteTemplate(report, QStringLiteral("InstBill.html"), ProjID);
    } else if (SubmittalLevel == 4) {
        WriteBillTable(report, QStringLiteral("Y1BillTbl.html"), ProjID);
        WriteTemplate(report, QStringLiteral("Y1Bill.html"), ProjID);
    }

    // A calculator's report at level 2 fails this test and the next one too, so it ends without
    // any statement, affidavit or footer.
    if (!calculator && SubmittalLevel == 2) {
        WritePageBreak(report);
        WriteTemplate(report, QStringLiteral("ApplicationStatement.html"), ProjID);
        // In 2001 the statement has a footer of its own, besides the one after each affidavit;
        // with two customers that makes three footers.
        if (ProgramYear == 2001)
            WriteReportFooter(report, ProjID);
        for (qsizetype i = 1; i < customers.size(); ++i) {
            WriteAffidavit(report, customers.at(i));
            WriteReportFooter(report, ProjID);
        }
    } else if (SubmittalLevel == 3 || SubmittalLevel == 4) {
        WritePageBreak(report);
        WriteTemplate(report,
                      SubmittalLevel == 3 ? QStringLiteral("InstallationStatement.html")
                                          : QStringLiteral("OperatingStatement.html"),
                      ProjID);
        WriteReportFooter(report, ProjID);
    }

    // Let the window repaint once while the caller keeps the hourglass up.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    report.WriteLine(QStringLiteral("</body>"));
    report.WriteLine(QStringLiteral("</html>"));
    // Close is what reports a failed flush, for instance on a full disk; leaving it to the
    // destructor would lose that error.
    report.Close();
}

QString ReportPreviewPath(const QString& fileName)
{
    QString folder = sys::UserDataFolder();
    if (folder.isEmpty())
        folder = QDir::tempPath();
    // The result is not checked: if the folder cannot be made, opening the report file there fails
    // and gives the error.
    QDir().mkpath(folder);
    return QDir(folder).filePath(SafeFileName(fileName));
}

QString ReportLogoName(const QString& folder)
{
    const QByteArray logo = ProgramLogo();
    // Try 0 is the plain name, then come numbers 1 to 99. If "VornLogo.gif" is some other picture
    // and "VornLogo-1.gif" is free, the latter is returned. When the logo cannot be read nothing
    // matches it, so only a free name will do.
    for (int n = 0; n < kMostLogoNames; ++n) {
        const QString name = n == 0 ? kLogoName : QStringLiteral("VornLogo-%1.gif").arg(n);
        const QString path = QDir(folder).filePath(name);
        if (!StandsAt(path) || IsProgramLogo(path, logo))
            return name;
    }
    // With all hundred names taken by other files the plain name is returned, and CopyReportLogo
    // then finds a foreign file there and gives false.
    return kLogoName;
}

bool CopyReportLogo(const QString& reportPath)
{
    const QByteArray logo = ProgramLogo();
    if (logo.isEmpty())
        return false;
    const QString folder = QFileInfo(reportPath).absolutePath();
    const QString target = QDir(folder).filePath(ReportLogoName(folder));
    // A logo left by an earlier report counts as success without being written again.
    if (StandsAt(target))
        return IsProgramLogo(target, logo);
    // Made anew: never through a link, never over a file that came meanwhile.
    const int fd =
        ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // This includes the case where something took the name after the check above, as O_EXCL
    // refuses an existing entry.
    if (fd < 0)
        return false;
    QFile file;
    // The flush belongs to the test, since buffered bytes may fail to reach the disk only then.
    // The file object takes over the descriptor and closes it.
    const bool written =
        file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) && sys::WriteAll(file, logo) && file.flush();
    file.close();
    // A partial logo would block its name for later reports. The exclusive open proves that this
    // call made the file, so nothing of the user's is removed.
    if (!written)
        QFile::remove(target);
    return written;
}

void RegisterIncentiveServices()
{
    SetSubmittalReportWriter({WriteSubmittalReport, ReportPreviewPath, CopyReportLogo});
}
