#pragma once
// Thin stand-ins for the system services the application uses: the program
// folder, program-relative paths and ending the program.

#include <QString>

#include <functional>

namespace sys {

// The folder the program runs from: the executable's folder unless a test
// or tool has named another one.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

// Turns a program-relative path written with backslashes ("Template2003\",
// "Manual2003\Vorn2003.pdf") into one with the platform's separators.
QString NativeRelativePath(const QString& relative);

// Ends the program at once. Tests replace the handler so that they can see the end.
[[noreturn]] void EndProgram(int exitCode);
using EndProgramHandler = std::function<void(int exitCode)>;
EndProgramHandler SetEndProgramHandler(EndProgramHandler handler);

} // namespace sys
