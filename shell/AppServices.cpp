/*
 * Holds the functions and page names that higher layers register, so that shell code can call them
 * without including those layers. Each Set function replaces the stored value, and the matching
 * lookup reads it at the moment of the call, so registration must come before first use. Without a
 * registration the lookups answer with an empty string or do nothing, while writing a report
 * throws. RegisterShellServices works the other way and hands the shell's progress, prompt and
 * wait functions to the data layer.
 */
#include "shell/AppServices.h"

#include "data/TransferUi.h"
#include "shell/FormStack.h"
#include "shell/InputBoxFuncs.h"

#include <QEventLoop>
#include <QHash>
#include <QTimer>
#include <QWidget>

namespace {

// A local static is built at the first call, so a registration works whatever the initialisation
// order of the source files. The accessors below follow the same pattern.
MeasureFirstSheetLookup& FirstSheetLookup()
{
    static MeasureFirstSheetLookup lookup;
    return lookup;
}

RegistrationFileLookup& RegistrationLookup()
{
    static RegistrationFileLookup lookup;
    return lookup;
}

MeasureRowsMaker& RowsMaker()
{
    static MeasureRowsMaker maker;
    return maker;
}

RecalcSheetLookup& RecalcLookup()
{
    static RecalcSheetLookup lookup;
    return lookup;
}

QHash<int, QString>& RolePages()
{
    static QHash<int, QString> pages;
    return pages;
}

[[noreturn]] void NoReportWriter()
{
    throw ReportError(QStringLiteral("No report writer is registered."));
}

SubmittalReportWriter& ReportWriter()
{
    static SubmittalReportWriter writer;
    return writer;
}

} // namespace

void SetRegistrationFileLookup(RegistrationFileLookup lookup)
{
    RegistrationLookup() = std::move(lookup);
}

QString LookupRegistrationFile()
{
    const RegistrationFileLookup& lookup = RegistrationLookup();
    return lookup ? lookup() : QString();
}

void SetMeasureFirstSheetLookup(MeasureFirstSheetLookup lookup)
{
    FirstSheetLookup() = std::move(lookup);
}

QString LookupMeasureFirstSheet(qint32 measureTypeID, qint32 calcMethodID, qint16 programYear)
{
    const MeasureFirstSheetLookup& lookup = FirstSheetLookup();
    return lookup ? lookup(measureTypeID, calcMethodID, programYear) : QString();
}

void SetMeasureRowsMaker(MeasureRowsMaker maker)
{
    RowsMaker() = std::move(maker);
}

void MakeMeasureRows(qint32 measureTypeID, qint32 calcMethodID, qint16 programYear, qint16 measureID)
{
    // An empty std::function throws when called, so it is tested first.
    if (const MeasureRowsMaker& maker = RowsMaker())
        maker(measureTypeID, calcMethodID, programYear, measureID);
}

void SetRecalcSheetLookup(RecalcSheetLookup lookup)
{
    RecalcLookup() = std::move(lookup);
}

QString LookupRecalcSheet(qint32 measureTypeID, qint32 calcMethodID, qint16 programYear)
{
    const RecalcSheetLookup& lookup = RecalcLookup();
    return lookup ? lookup(measureTypeID, calcMethodID, programYear) : QString();
}

void SetPageForRole(PageRole role, const QString& formName)
{
    // A second registration for a role replaces the first.
    RolePages().insert(static_cast<int>(role), formName);
}

QString PageForRole(PageRole role)
{
    return RolePages().value(static_cast<int>(role));
}

// The base class keeps a UTF-8 copy for what(), while Message() returns the text as a QString.
ReportError::ReportError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}

// Fills the members the caller left empty with defaults, one by one, so users of the writer can
// call all three without testing them. A writer that sets only write, for example, gets its
// preview path from the file name unchanged and reports every logo as not copied.
void SetSubmittalReportWriter(SubmittalReportWriter writer)
{
    SubmittalReportWriter& registered = ReportWriter();
    registered = std::move(writer);
    if (!registered.write)
        registered.write = [](const QString&, qint16, qint32) { NoReportWriter(); };
    if (!registered.previewPath)
        registered.previewPath = [](const QString& fileName) { return fileName; };
    if (!registered.copyLogo)
        registered.copyLogo = [](const QString&) { return false; };
}

const SubmittalReportWriter& RegisteredReportWriter()
{
    SubmittalReportWriter& registered = ReportWriter();
    // After any registration write is set, so an empty one means that none has taken place.
    // Registering an empty writer installs the defaults in the same static object that is
    // returned.
    if (!registered.write)
        SetSubmittalReportWriter({});
    return registered;
}

void RegisterShellServices()
{
    // A transfer or a project load shows its progress on its window (a
    // transfer without one on ProgressForm) and asks in front of it.
    SetTransferUi({
        [](qint16 percent, QObject* window) {
            if (auto* page = qobject_cast<QWidget*>(window))
                SetProgressPercent(percent, page);
            else
                UpdateProgress(percent);
        },
        [](const QString& prompt, qint16 maxLength, QObject* owner, QString& typed) {
            return PromptText(prompt, QString(), qobject_cast<QWidget*>(owner), QString(), typed, maxLength) == 1;
        },
        // An event loop that a (monotonic) timer ends: the windows repaint
        // meanwhile, and nothing polls.
        [](int milliseconds, QObject*) {
            QEventLoop loop;
            // The quit is delivered only once the loop runs, so even a wait of 0 milliseconds ends
            // properly.
            QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
            loop.exec();
        },
    });
}
