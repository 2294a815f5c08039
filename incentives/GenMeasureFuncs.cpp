/*
 * Stores general measures and takes a project through the steps before its submittal.
 * PrepareProjectForSubmittal drives the second part: it recalculates the project's measures
 * through their results sheets, stops if any failed, and then has the data checked for gaps, which
 * the user may choose to accept. Recalculation comes first because the sheets write into the
 * measures that the check then reads. Failures of single measures are gathered as text and shown
 * together, while a database error outside a sheet ends the preparation with its own message.
 */
#include "incentives/GenMeasureFuncs.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "data/SavingsNotes.h"
#include "incentives/IncentiveFuncs.h"
#include "shell/AppServices.h"
#include "shell/Page.h"
#include "shell/PageRegistry.h"
#include "shell/Utils.h"
#include "ui/MsgBox.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>

#include <exception>
#include <vector>

namespace {

// Adds a trailing space, so even an empty description is stored as one space. LoadGeneralMeasure
// trims it off again, so callers do not see it.
QString Stored(const QString& text)
{
    return text + QLatin1Char(' ');
}

const QString kCrLf = QStringLiteral("\r\n");

// The project's sponsor; a project without its row is a failure.
qint16 ProjectSponsorID(qint16 projectID)
{
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT SponsorID FROM Project WHERE ID = ?"), WorkingConnection, ado::adOpenForwardOnly,
            ado::adLockReadOnly, {projectID});
    if (rs.Eof()) {
        // Closed before the throw, as on the normal path. The error reaches the user through the
        // DbError handlers of PrepareProjectForSubmittal.
        rs.Close();
        throw ado::DbError(0, QStringLiteral("The project with ID ") + QString::number(projectID)
                                  + QStringLiteral(" is not in the working database."));
    }
    const qint16 sponsorID = SafeCInt(rs.Fields(0).Value());
    rs.Close();
    return sponsorID;
}

// The IDs of one of the project's link tables, in the order they were added.
QList<qint16> ProjectLinks(const QString& table, const QString& column, qint16 projectID)
{
    // Table and column names cannot be bound as parameters, so they are joined into the SQL text
    // and must come from fixed names in the code, as CheckProjectDataComplete passes them. The
    // project ID is bound. The order matters: a link's place in the list becomes its number in the
    // message, such as "Site #2".
    QList<qint16> ids;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table
                + QStringLiteral(" WHERE ProjectID = ? ORDER BY rowid"),
            WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {projectID});
    while (!rs.Eof()) {
        ids << SafeCInt(rs.Fields(0).Value());
        rs.MoveNext();
    }
    rs.Close();
    return ids;
}

// Holds copies of the values, so the recordset can be closed before a sheet runs.
struct ProjectMeasureRow {
    qint16 id = 0;
    qint16 siteID = 0;
    qint16 typeID = 0;
    qint16 methodID = 0;
    QString name;
};

// Runs the results sheet's recalculation of one measure; empty when it
// succeeded, else why it did not.
QString RecalcOneMeasure(const QString& sheetName, qint16 projectID, qint16 sponsorID, const ProjectMeasureRow& m)
{
    // The reasons are worded to follow "Measure #3 (name): " in MeasuresNotRecalculatedText, hence
    // the lower-case start.
    if (!IsPageRegistered(sheetName))
        return QStringLiteral("its results sheet ") + sheetName
               + QStringLiteral(" is not available in this version of the program");
    // The result is dropped on purpose: notes from earlier work must not be taken for notes of
    // this run, which are collected after the sheet is done.
    TakeSavingsNotComputed();
    // Has to be asked before GetForm, which may load the sheet. A sheet that was loaded already
    // may be in use elsewhere and must not be deleted below.
    const bool loadedBefore = FindLoadedForm(sheetName) != nullptr;
    // The sheet when it is loaded here for this measure alone.
    QPointer<Page> loadedHere;
    QString reason;
    try {
        Page* sheet = GetForm(sheetName);
        if (!sheet)
            return QStringLiteral("its results sheet ") + sheetName + QStringLiteral(" could not be loaded");
        if (!loadedBefore)
            loadedHere = sheet;
        // The sheet does the calculation and the saving; this function learns of trouble through
        // an exception or a note left behind.
        sheet->RecalcSavings(projectID, sponsorID, m.siteID, m.id, true);
    } catch (const ado::DbError& e) {
        // A database error is handled separately for its Description(); other standard exceptions
        // offer just what().
        reason = e.Description();
    } catch (const std::exception& e) {
        reason = QString::fromLocal8Bit(e.what());
    }
    // A sheet that failed half-way goes as a successful one does.
    if (Page* left = FindLoadedForm(sheetName); left && !left->isVisible()) {
        if (!loadedBefore)
            loadedHere = left;
        UnloadForm(left);
    }
    // Deleted now rather than by the event loop, which does not run until the
    // whole project is done: the pages of a large project would otherwise
    // pile up with their posted events, and each control deleted at the end
    // would search the events of all the others.
    DeleteUnloadedForm(loadedHere);
    // A sheet can give up without throwing and leave a note instead. Notes for other measures are
    // passed over, the first note for this one counts, and an exception's reason takes precedence
    // over any note.
    for (const SavingsNotComputed& note : TakeSavingsNotComputed()) {
        if (note.measureID == m.id && reason.isEmpty())
            reason = note.reason;
    }
    return reason;
}

// The pages of a missing-data list by their captions (the reference
// messages 'PageCaption.' and the entry; an entry without one by its own
// name), as " (pages: first; second)".
QString MissingPagesText(const QString& missing)
{
    // Captions keep the order in which their entries first appear.
    QStringList captions;
    for (const QString& part : missing.split(QLatin1Char(','))) {
        const QString entry = part.trimmed();
        // Skips the blank pieces that an empty list or a doubled comma produces.
        if (entry.isEmpty())
            continue;
        QString caption = LookupString(QStringLiteral("Message"), QStringLiteral("Messages"), QStringLiteral("Code=?"),
                                       QString(), nullptr, {QStringLiteral("PageCaption.") + entry})
                              .trimmed();
        if (caption.isEmpty())
            caption = entry;
        // Compared by caption, not by entry, so two entries that share a caption are named once.
        if (!captions.contains(caption))
            captions << caption;
    }
    if (captions.isEmpty())
        return QString();
    return QStringLiteral(" (pages: ") + captions.join(QStringLiteral("; ")) + QLatin1Char(')');
}

// Ties the wait cursor to a scope, so it is restored on an exception too. Qt keeps override
// cursors on a stack, and a copied object would pop it twice; that is why copying is disabled.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

void InitGeneralMeasure(GeneralMeasureRecord& record)
{
    record = GeneralMeasureRecord();
}

// The record is reset before the row is read, so a false return leaves defaults in it and not the
// values of a measure loaded earlier.
bool LoadGeneralMeasure(qint16 measureID, GeneralMeasureRecord& record)
{
    InitGeneralMeasure(record);
    ado::Recordset rs;
    OpenRowToRead(rs, QStringLiteral("GeneralMeasure"), measureID);
    if (rs.Eof()) {
        rs.Close();
        return false;
    }
    // Trimming here undoes the space that Stored adds on saving.
    const auto text = [&rs](const char* column) { return SafeCStr(rs.Value(QLatin1String(column))).trimmed(); };
    const auto number = [&rs](const char* column) { return SafeCDbl(rs.Value(QLatin1String(column))); };
    record.LoadType = SafeCInt(rs.Value(QStringLiteral("LoadType")));
    record.LoadUnits = SafeCInt(rs.Value(QStringLiteral("LoadUnits")));
    record.EndUseID = SafeCInt(rs.Value(QStringLiteral("EndUseID")));
    record.ProcessDescription = text("ProcessDescription");
    record.BaseLoadDescription = text("BaseLoadDescription");
    record.BaseLoad = number("BaseLoad");
    record.BaseHourDescription = text("BaseHourDescription");
    record.BaseHour = number("BaseHour");
    record.PropLoadDescription = text("PropLoadDescription");
    record.PropLoad = number("PropLoad");
    record.PropHourDescription = text("PropHourDescription");
    record.PropHour = number("PropHour");
    record.BaseUsage = number("BaseUsage");
    record.PropUsage = number("PropUsage");
    rs.Close();
    return true;
}

// The mode sets how much is written: 1 the base fields, 2 the proposed load and hours as well, any
// other value also both usages. Fields outside the mode are not assigned, so a caller with a
// half-filled record must pick the mode that matches it.
void SaveGeneralMeasure(qint16 measureID, const GeneralMeasureRecord& record, qint16 mode)
{
    ado::Recordset rs;
    OpenRowToWrite(rs, QStringLiteral("GeneralMeasure"), measureID);
    rs[QStringLiteral("LoadUnits")] = record.LoadUnits;
    rs[QStringLiteral("ProcessDescription")] = Stored(record.ProcessDescription);
    rs[QStringLiteral("LoadType")] = record.LoadType;
    rs[QStringLiteral("EndUseID")] = record.EndUseID;
    rs[QStringLiteral("BaseLoadDescription")] = Stored(record.BaseLoadDescription);
    rs[QStringLiteral("BaseLoad")] = record.BaseLoad;
    rs[QStringLiteral("BaseHourDescription")] = Stored(record.BaseHourDescription);
    rs[QStringLiteral("BaseHour")] = record.BaseHour;
    if (mode != 1) {
        rs[QStringLiteral("PropLoadDescription")] = Stored(record.PropLoadDescription);
        rs[QStringLiteral("PropLoad")] = record.PropLoad;
        rs[QStringLiteral("PropHourDescription")] = Stored(record.PropHourDescription);
        rs[QStringLiteral("PropHour")] = record.PropHour;
        if (mode != 2) {
            rs[QStringLiteral("BaseUsage")] = record.BaseUsage;
            rs[QStringLiteral("PropUsage")] = record.PropUsage;
        }
    }
    // The assignments above go to the row as one update, after the last of them.
    rs.Update();
    rs.Close();
}

// Measure type 0 marks a general measure.
bool IsGeneralMeasure(qint16 measureID)
{
    return GetMeasureTypeID(measureID) == 0;
}

// Two lookups: the measure decides which rate column applies, and the end use then picks the rate
// within it.
double GetGeneralMeasureRate(qint16 measureID, qint16 endUseID)
{
    return ReadEndUseRate(GetIncentiveRateColumn(measureID), endUseID);
}

// An empty list means that nothing failed. One failing measure does not stop the others, so the
// user gets the whole list at once. A missing project row throws before any sheet is run.
QList<MeasureNotRecalculated> RecalcProjectMeasures(qint16 projectID)
{
    const qint16 sponsorID = ProjectSponsorID(projectID);
    // The rows are read first: the sheets write into the measures while they run.
    std::vector<ProjectMeasureRow> measures;
    {
        ado::Recordset rs;
        // Ordered by the link's rowid, as in ProjectLinks, so that measures are numbered the same
        // way in both messages.
        rs.Open(QStringLiteral("SELECT m.ID, m.SiteID, m.MeasureTypeID, m.CalcMethodID, m.Name "
                               "FROM Measure m INNER JOIN ProjectMeasure p ON m.ID = p.MeasureID "
                               "WHERE p.ProjectID = ? ORDER BY p.rowid"),
                WorkingConnection, ado::adOpenForwardOnly, ado::adLockReadOnly, {projectID});
        while (!rs.Eof()) {
            ProjectMeasureRow row;
            row.id = SafeCInt(rs[QStringLiteral("ID")].Value());
            row.siteID = SafeCInt(rs[QStringLiteral("SiteID")].Value());
            row.typeID = SafeCInt(rs[QStringLiteral("MeasureTypeID")].Value());
            row.methodID = SafeCInt(rs[QStringLiteral("CalcMethodID")].Value());
            row.name = SafeCStr(rs[QStringLiteral("Name")].Value()).trimmed();
            measures.push_back(row);
            rs.MoveNext();
        }
        rs.Close();
    }

    QList<MeasureNotRecalculated> failed;
    qint16 position = 0;
    for (const ProjectMeasureRow& m : measures) {
        // Counted before the sheet lookup, so a measure without a sheet still takes a number. If
        // the second of three has none, the third is still reported as #3.
        ++position;
        const QString sheetName = LookupRecalcSheet(m.typeID, m.methodID, ProgramYear);
        // Having no recalculation sheet is not a failure; the measure keeps its stored savings.
        if (sheetName.isEmpty())
            continue;
        const QString reason = RecalcOneMeasure(sheetName, projectID, sponsorID, m);
        if (!reason.isEmpty())
            failed.append({m.id, position, m.name, reason});
    }
    return failed;
}

// Returns vbYes without asking when nothing is missing, otherwise the user's answer to the
// question. The second argument of GetMissingData selects the kind of record: 1 project, 2
// sponsor, 3 customer, 4 site, 5 measure.
qint16 CheckProjectDataComplete(qint16 projectID)
{
    const qint16 sponsorID = ProjectSponsorID(projectID);
    QStringList sections;
    if (!GetMissingData(projectID, 1).isEmpty())
        sections << QStringLiteral("Project Information");
    if (!GetMissingData(sponsorID, 2).isEmpty())
        sections << QStringLiteral("Sponsor Information");
    struct Links {
        const char* table;
        const char* column;
        qint32 entity;
        const char* caption;
    };
    // The order of these rows is the order of the sections in the message.
    const Links links[] = {
        {"ProjectCustomer", "CustomerID", 3, "Customer #"},
        {"ProjectSite", "SiteID", 4, "Site #"},
        {"ProjectMeasure", "MeasureID", 5, "Measure #"},
    };
    for (const Links& link : links) {
        const QList<qint16> ids = ProjectLinks(QLatin1String(link.table), QLatin1String(link.column), projectID);
        // Numbers count from 1 over all links, not just the incomplete ones: if only the second
        // site has gaps, the line reads "Site #2 Information".
        for (int n = 0; n < ids.size(); ++n) {
            const QString missing = GetMissingData(ids.at(n), link.entity);
            if (missing.isEmpty())
                continue;
            QString section = QLatin1String(link.caption) + QString::number(n + 1) + QStringLiteral(" Information");
            // A measure's data lies on many pages: the line says on which.
            if (link.entity == 5)
                section += MissingPagesText(missing);
            sections << section;
        }
    }
    if (sections.isEmpty())
        return vbYes;
    QString question = QStringLiteral("Data is incomplete in the following sections:");
    for (const QString& section : sections)
        question += kCrLf + QLatin1Char('\t') + section;
    question += kCrLf
                + QStringLiteral(
                    "If you continue, your application may be delayed or rejected. Would you like to continue anyway?");
    // MsgBox waits for the answer, so this function needs a user present whenever data is missing.
    return static_cast<qint16>(MsgBox(question, vbQuestion | vbYesNo, kAppTitle));
}

QString MeasuresNotRecalculatedText(const QList<MeasureNotRecalculated>& measures)
{
    QString text = QStringLiteral("The savings of these measures could not be recalculated:");
    for (const MeasureNotRecalculated& m : measures) {
        text += kCrLf + QLatin1Char('\t') + QStringLiteral("Measure #") + QString::number(m.position);
        // An unnamed measure is identified by its number alone, without empty brackets.
        if (!m.name.isEmpty())
            text += QStringLiteral(" (") + m.name + QLatin1Char(')');
        text += QStringLiteral(": ") + m.reason;
    }
    text += kCrLf + kCrLf
            + QStringLiteral("The submittal has not been made. Correct these measures, or calculate them again on "
                             "their pages, and generate the submittal again.");
    return text;
}

// True means that the submittal may go ahead. On every false return but one the user has seen a
// warning; the exception is a No to the incomplete-data question.
bool PrepareProjectForSubmittal(qint16 projectID)
{
    QList<MeasureNotRecalculated> failed;
    try {
        // Lives inside the try block, so the normal cursor is back before either warning below is
        // shown.
        WaitCursor wait;
        failed = RecalcProjectMeasures(projectID);
    } catch (const ado::DbError& e) {
        Warn(QStringLiteral("The measures of this project could not be recalculated:") + kCrLf + e.Description());
        return false;
    }
    // Failed recalculations cannot be waved through, unlike missing data: there is no question
    // here, just the warning and a stop.
    if (!failed.isEmpty()) {
        Warn(MeasuresNotRecalculatedText(failed));
        return false;
    }
    try {
        // Anything other than Yes holds the submittal back.
        return CheckProjectDataComplete(projectID) == vbYes;
    } catch (const ado::DbError& e) {
        Warn(QStringLiteral("The project's data could not be checked:") + kCrLf + e.Description());
        return false;
    }
}
