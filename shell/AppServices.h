#pragma once
// What the page framework needs of the measures and the reports above it,
// handed to it at start-up (RegisterApplicationServices in
// app/ApplicationWiring.h) the way pages are registered by name: from the
// measure route table of project/, the first sheet of a measure wizard, the
// rows a new measure needs and the sheet that recalculates a measure; from
// incentives/, the submittal report writer. The shell includes nothing of
// project/, incentives/ or measures/.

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

// Makes a new measure's type-specific rows for a measure type and calculation
// method in a programme year; nothing for a pair without a wizard.
using MeasureRowsMaker =
    std::function<void(qint32 measureTypeID, qint32 calcMethodID, qint16 programYear, qint16 measureID)>;
void SetMeasureRowsMaker(MeasureRowsMaker maker);
// Runs the registered maker; nothing when none is registered.
void MakeMeasureRows(qint32 measureTypeID, qint32 calcMethodID, qint16 programYear, qint16 measureID);

// The results sheet that recalculates a stored measure of a type and
// calculation method in a programme year before a submittal; empty for a
// measure that is passed over.
using RecalcSheetLookup = std::function<QString(qint32 measureTypeID, qint32 calcMethodID, qint16 programYear)>;
void SetRecalcSheetLookup(RecalcSheetLookup lookup);
// The registered lookup's answer; empty (nothing recalculated) when none is registered.
QString LookupRecalcSheet(qint32 measureTypeID, qint32 calcMethodID, qint16 programYear);

// The components' registration file, which no output of the program may
// replace; the activation layer that owns it names it. Empty when none is
// registered.
using RegistrationFileLookup = std::function<QString()>;
void SetRegistrationFileLookup(RegistrationFileLookup lookup);
QString LookupRegistrationFile();

// The pages of the layers above that the shell opens for their part in the
// program rather than by their name: the layer that owns such a page names it
// with its registration (RegisterProjectPages, RegisterStagePages,
// RegisterGeneralPages).
enum class PageRole {
    ProjectHub,         // the hub of the application level (and of any level without its own)
    InstallHub,         // the hub of the installation level
    Year1Hub,           // the hub of the first-year level
    ProjectMeasure,     // the measure page of the application levels
    InstallMeasure,     // the measure page of the installation level
    Year1Measure,       // the measure page of the first-year level
    MnVPlan,            // the first sheet of a measure's M&V plan
    CalculatorMeasures, // the chooser of the calculator's measures
    PeakWorksheet,      // the peak demand worksheet a results sheet hands over to
};
void SetPageForRole(PageRole role, const QString& formName);
// The form name registered for the role; empty when none is.
QString PageForRole(PageRole role);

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

// Hands the data layer the shell's transfer progress and questions
// (data/TransferUi.h); called at start-up with every layer's services.
void RegisterShellServices();
