#pragma once
// What the page framework needs of the measures and the reports above it,
// handed to it at start-up (RegisterApplicationServices in
// shell/ApplicationPages.h) the way pages are registered by name: the first
// sheet of a measure wizard and the submittal report writer. The shell
// includes nothing of project/, incentives/ or measures/.

#include <QString>

#include <functional>
#include <stdexcept>
#include <utility>

// The first sheet of the wizard of a measure type and calculation method in a
// programme year; empty when the pair has no wizard.
using MeasureFirstSheetLookup = std::function<QString(qint32 measureTypeID, qint32 calcMethodID, qint16 programYear)>;
void SetMeasureFirstSheetLookup(MeasureFirstSheetLookup lookup);
// The registered lookup's answer; empty when none is registered.
QString LookupMeasureFirstSheet(qint32 measureTypeID, qint32 calcMethodID, qint16 programYear);

// A report that cannot be written: its file, or a template it needs, cannot
// be opened or written. The writing stops there; what was written stays.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message);
    const QString& Message() const { return m_message; }

private:
    QString m_message;
};

// The submittal report writer.
struct SubmittalReportWriter {
    // Writes the whole report into a file (created, or replaced); a failure
    // (ReportError or a database error) passes to the caller.
    std::function<void(const QString& filePath, qint16 projectID, qint32 reportMode)> write;
    // Where a preview of a report under a file name is written.
    std::function<QString(const QString& fileName)> previewPath;
    // Copies the logo beside a report; false when it could not be copied.
    std::function<bool(const QString& reportPath)> copyLogo;
};
void SetSubmittalReportWriter(SubmittalReportWriter writer);
// The registered writer. Without one, writing fails with a ReportError (the
// preview path is the file name as given, no logo is copied).
const SubmittalReportWriter& RegisteredReportWriter();
