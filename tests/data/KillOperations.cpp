/*
 * Picks one database or file operation by its name and runs it to the end in the calling process.
 * A failed transfer or submittal leaves as an exception, which the child's main turns into exit
 * code 1 without printing "done".
 */
#include "KillOperations.h"

#include "data/DatabaseFuncs.h"
#include "data/GlobalVars.h"
#include "project/SubmittalFile.h"
#include "shell/OutputFiles.h"

#include <stdexcept>

void RunKillOperation(const QString& operation, const QString& folder)
{
    // The child starts fresh, so it repeats the year and mode that KillTest::Prepare set when
    // building the data.
    SetYearValues(2003);
    AppMode = 2;
    if (operation == QLatin1String("load")) {
        ClearWorkingDatabase();
        LoadStoredProject(QStringLiteral("Largest"));
    } else if (operation == QLatin1String("open")) {
        ClearWorkingDatabase();
        if (TransferProject(GetStoredProjectID(QStringLiteral("Largest")), 2003, StoreConnection, WorkingConnection,
                            nullptr, true)
                .Outcome
            != TransferOutcome::Copied)
            throw std::runtime_error("the project was not opened");
    } else if (operation == QLatin1String("save")) {
        // Nothing is loaded first: Prepare already left the changed project in the working
        // database.
        SaveProject();
    } else if (operation == QLatin1String("import")) {
        auto file = ado::NewConnection();
        file->Open(kJet40Provider + ado::QuoteDataSource(KillImportFile(folder)) + kReadOnlyConnectionTail);
        const TransferOutcome outcome = TransferProject(1, 2003, file, StoreConnection, nullptr, false).Outcome;
        // Closed before the outcome is checked, so the throw below cannot skip it.
        file->Close();
        if (outcome != TransferOutcome::Copied)
            throw std::runtime_error("the project was not imported");
    } else if (operation == QLatin1String("submittal")) {
        QString failure;
        bool copyFailed = false;
        if (!WriteSubmittalFiles(KillSubmittalFile(folder), 1, failure, copyFailed))
            throw std::runtime_error(failure.toStdString());
    } else if (operation == QLatin1String("startup")) {
        FinishInterruptedOutputs();
    } else {
        throw std::runtime_error("unknown operation");
    }
}
