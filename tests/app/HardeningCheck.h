#pragma once
// The hardening of the product as the build applies it: the compile command
// of every object of the product's targets and the link commands of the
// program and the engine library, read from what CMake writes into the build
// folder (compile_commands.json and build.ninja). Each check gives the faults
// it found, one line each; none means the build is hardened.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace hardening {

// One entry of compile_commands.json.
struct CompileCommand {
    std::string directory;              // where the command runs
    std::string file;                   // the source file
    std::string object;                 // the -o argument, as written
    std::vector<std::string> arguments; // the command split into its words
};

// The words of a command line, with its quoting and backslash escapes undone.
std::vector<std::string> SplitCommandLine(const std::string& command);

// The entries of a compile_commands.json text; false, with the reason in
// `error`, when the text is not such a list.
bool ReadCompileCommands(const std::string& json, std::vector<CompileCommand>& commands, std::string& error);

// The CMake target an object belongs to ("app/CMakeFiles/vorn_app.dir/x.cpp.o"
// gives "vorn_app"); empty for an object of no target folder.
std::string TargetOfObject(const std::string& object);

// Faults of the compile commands of the given targets: an object compiled
// without stack protection (-fstack-protector-strong or -all as the last word
// on it), or, when `expectFortify`, without -D_FORTIFY_SOURCE=2 or higher in
// effect at an optimisation level above 0; and a target with no object at all.
std::vector<std::string> CompileFaults(const std::vector<CompileCommand>& commands,
                                       const std::set<std::string>& targets, bool expectFortify);

// The build statement of `output` in a build.ninja text: its rule and its
// variables (FLAGS, LINK_FLAGS, LINK_LIBRARIES, ...). Outputs are compared as
// written in the file and as absolute paths under `buildDir`. False when
// there is no such statement.
bool NinjaBuildStatement(const std::string& ninja, const std::string& buildDir, const std::string& output,
                         std::string& rule, std::map<std::string, std::string>& variables);

enum class Linked { Program, Library };

// Faults of a link command (its words): no full RELRO (-z relro and -z now in
// effect), a program not linked as PIE, a library that may leave symbols
// undefined (no --no-undefined or -z defs in effect).
std::vector<std::string> LinkFaults(const std::vector<std::string>& arguments, Linked linked);

// The static libraries of the build folder named in a link command, as
// target names ("app/libvorn_app.a" gives "vorn_app"); system libraries and
// those outside the build folder are left out.
std::set<std::string> BuiltLibraries(const std::vector<std::string>& arguments, const std::string& buildDir);

} // namespace hardening
