#pragma once
// The operations of the kill test, run to their end by the test itself (for
// the state "after") and by the child process that the test kills.

#include <QString>

// Names of the operations: "load" (clear and load the largest project),
// "open" (clear and open it through the transfer), "save" (save the changed
// largest project into the store), "import" (import it from a project file),
// "submittal" (write the submittal of the working project over an earlier
// one), "startup" (what the start does with files left half replaced).
// The program folder's databases must be open (InitGlobals).
void RunKillOperation(const QString& operation, const QString& folder);

// The project file that "import" reads, in the program folder.
inline QString KillImportFile(const QString& folder)
{
    return folder + QStringLiteral("/import.mdb");
}

// The folder beside the program folder that "submittal" writes into, the
// electronic submittal there and the printed one beside it.
inline QString KillOutputFolder(const QString& folder)
{
    return folder + QStringLiteral("-out");
}
inline QString KillSubmittalFile(const QString& folder)
{
    return KillOutputFolder(folder) + QStringLiteral("/Plant.MDB");
}
inline QString KillPrintedSubmittal(const QString& folder)
{
    return KillOutputFolder(folder) + QStringLiteral("/Plant.htm");
}
