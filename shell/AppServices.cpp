#include "shell/AppServices.h"

#include "data/TransferUi.h"
#include "shell/ApplicationPages.h"
#include "shell/FormStack.h"
#include "shell/InputBoxFuncs.h"
#include "shell/Page.h"

namespace {

MeasureFirstSheetLookup& FirstSheetLookup()
{
    static MeasureFirstSheetLookup lookup;
    return lookup;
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

void SetMeasureFirstSheetLookup(MeasureFirstSheetLookup lookup)
{
    FirstSheetLookup() = std::move(lookup);
}

QString LookupMeasureFirstSheet(qint32 measureTypeID, qint32 calcMethodID, qint16 programYear)
{
    const MeasureFirstSheetLookup& lookup = FirstSheetLookup();
    return lookup ? lookup(measureTypeID, calcMethodID, programYear) : QString();
}

ReportError::ReportError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}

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
    if (!registered.write)
        SetSubmittalReportWriter({});
    return registered;
}

void RegisterShellServices()
{
    // A transfer shows its progress on its page and asks in front of it.
    SetTransferUi({
        [](qint16 percent, QWidget* window) { UpdateProgress(percent, qobject_cast<Page*>(window)); },
        [](const QString& prompt, qint16 maxLength, QWidget* owner, QString& typed) {
            return PromptText(prompt, QString(), owner, QString(), typed, maxLength) == 1;
        },
    });
}
