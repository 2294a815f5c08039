// The hardening of what ships. The evidence is the build's own commands:
// every object of the product's targets compiled with stack protection and,
// in optimised builds, the C library's buffer checks; the program, the
// engine library and the document module linked with full RELRO, the program
// as PIE and the libraries with no symbol left undefined. The built files are read with readelf too,
// to see that the linker honoured what it was given; on toolchains that make
// position-independent programs with RELRO by default, that part alone
// would prove nothing, which is why the commands are checked.
#include "HardeningCheck.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What readelf prints for the file with those options; empty when it cannot run.
std::string ReadElf(const std::string& options, const std::string& file)
{
    const std::string command = "LC_ALL=C readelf " + options + " '" + file + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    if (!pipe)
        return out;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
        out.append(buffer.data(), n);
    return out;
}

bool Has(const std::string& text, const char* pattern)
{
    return std::regex_search(text, std::regex(pattern));
}

#if VORN_EXPECT_FORTIFY
// The C library's checked functions the file calls (__memcpy_chk, ...),
// the stack check's failure entry left out.
std::set<std::string> CheckedFunctions(const std::string& symbols)
{
    std::set<std::string> found;
    static const std::regex checked("\\b__[A-Za-z0-9_]+_chk\\b");
    for (auto it = std::sregex_iterator(symbols.begin(), symbols.end(), checked); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    found.erase("__stack_chk_fail");
    return found;
}
#endif

struct Built {
    const char* name;
    const char* file;
    bool program;    // the executable (else a library)
    bool formatting; // calls C library functions that have checked forms
};

// Test names and messages show the file by its name.
void PrintTo(const Built& built, std::ostream* os)
{
    *os << built.name;
}

class HardeningTest : public ::testing::TestWithParam<Built> {};

TEST_P(HardeningTest, FullRelroImmediateBindingAndPositionIndependence)
{
    const Built& b = GetParam();
    const std::string header = ReadElf("-h", b.file);
    ASSERT_FALSE(header.empty()) << "readelf cannot read " << b.file;
    // A program of type DYN is position-independent (a fixed one is EXEC).
    EXPECT_TRUE(Has(header, "Type:\\s+DYN")) << header;

    EXPECT_TRUE(Has(ReadElf("-lW", b.file), "\\bGNU_RELRO\\b"))
        << b.name << " has no read-only segment after relocation";
    const std::string dynamic = ReadElf("-dW", b.file);
    EXPECT_TRUE(Has(dynamic, "\\(BIND_NOW\\)") || Has(dynamic, "\\(FLAGS\\)[^\\n]*\\bBIND_NOW\\b")
                || Has(dynamic, "\\(FLAGS_1\\)[^\\n]*\\bNOW\\b"))
        << b.name << " binds its symbols lazily:\n"
        << dynamic;
    if (b.program) {
        EXPECT_TRUE(Has(dynamic, "\\(FLAGS_1\\)[^\\n]*\\bPIE\\b")) << "the program is not linked as PIE:\n" << dynamic;
    }
}

TEST_P(HardeningTest, StackProtectionAndCheckedFunctions)
{
    const Built& b = GetParam();
    const std::string symbols = ReadElf("--dyn-syms -W", b.file);
    ASSERT_FALSE(symbols.empty()) << "readelf cannot read " << b.file;
    EXPECT_TRUE(Has(symbols, "\\b__stack_chk_fail\\b")) << b.name << " calls no stack check";
#if VORN_EXPECT_FORTIFY
    // The program and the engine format numbers into buffers of known size
    // (snprintf); the document module calls Qt only, and its objects' flags
    // are checked with the build's commands below.
    if (b.formatting) {
        EXPECT_FALSE(CheckedFunctions(symbols).empty()) << b.name << " calls none of the C library's checked functions";
    }
#endif
}

INSTANTIATE_TEST_SUITE_P(Built, HardeningTest,
                         ::testing::Values(Built{"Vorn2003", VORN_PROGRAM_FILE, true, true},
                                           Built{"VornEngine", VORN_ENGINE_FILE, false, true},
                                           Built{"VornDocuments", VORN_DOCUMENTS_FILE, false, false}),
                         [](const ::testing::TestParamInfo<Built>& built) { return std::string(built.param.name); });

// --- the build's commands ---------------------------------------------------

using namespace hardening;

// The targets whose objects make up what ships: the program's layers, the
// dialog seams that need widgets, the activation layer, the engine, the
// document module and the program.
const std::set<std::string> kProductTargets = {"vorn_platform",     "vorn_platform_dialogs",
                                               "vorn_platform_com", "vorn_data",
                                               "vorn_shell",        "vorn_incentives",
                                               "vorn_project",      "vorn_measures",
                                               "vorn_stages",       "vorn_app",
                                               "vorn_engine_core",  "VornEngine",
                                               "VornDocuments",     "Vorn2003"};

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Lines(const std::vector<std::string>& faults, size_t shown = 25)
{
    std::string text;
    for (size_t i = 0; i < faults.size() && i < shown; ++i)
        text += "  " + faults[i] + "\n";
    if (faults.size() > shown)
        text += "  ... and " + std::to_string(faults.size() - shown) + " more\n";
    return text;
}

// The words of a target's link command in build.ninja; empty when the
// statement is not there.
std::vector<std::string> LinkWords(const std::string& ninja, const std::string& file)
{
    std::string rule;
    std::map<std::string, std::string> vars;
    if (!NinjaBuildStatement(ninja, VORN_BUILD_DIR, file, rule, vars))
        return {};
    std::vector<std::string> words;
    for (const char* name : {"LANGUAGE_COMPILE_FLAGS", "FLAGS", "LINK_FLAGS", "LINK_PATH", "LINK_LIBRARIES"}) {
        const std::vector<std::string> part = SplitCommandLine(vars[name]);
        words.insert(words.end(), part.begin(), part.end());
    }
    return words;
}

TEST(HardeningOfTheBuild, EveryObjectOfTheProductIsCompiledWithTheHardeningFlags)
{
    const std::string json = ReadText(VORN_BUILD_DIR "/compile_commands.json");
    ASSERT_FALSE(json.empty()) << "no compile commands in " VORN_BUILD_DIR " (CMAKE_EXPORT_COMPILE_COMMANDS)";
    std::vector<CompileCommand> commands;
    std::string error;
    ASSERT_TRUE(ReadCompileCommands(json, commands, error)) << error;
    size_t objects = 0;
    for (const CompileCommand& c : commands)
        objects += kProductTargets.count(TargetOfObject(c.object));
    const std::vector<std::string> faults = CompileFaults(commands, kProductTargets, VORN_EXPECT_FORTIFY);
    EXPECT_TRUE(faults.empty()) << faults.size() << " fault(s) in " << objects << " objects of the product:\n"
                                << Lines(faults);
    // The program and the engine are more than a handful of files.
    EXPECT_GT(objects, 100u);
}

TEST(HardeningOfTheBuild, TheProgramAndItsLibrariesAreLinkedHardened)
{
    const std::string ninja = ReadText(VORN_BUILD_DIR "/build.ninja");
    ASSERT_FALSE(ninja.empty()) << "the link check reads " VORN_BUILD_DIR "/build.ninja: configure with -G Ninja";
    struct Case {
        const char* name;
        const char* file;
        Linked linked;
    };
    for (const Case& c :
         {Case{"Vorn2003", VORN_PROGRAM_FILE, Linked::Program}, Case{"VornEngine", VORN_ENGINE_FILE, Linked::Library},
          Case{"VornDocuments", VORN_DOCUMENTS_FILE, Linked::Library}}) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> words = LinkWords(ninja, c.file);
        ASSERT_FALSE(words.empty()) << "no link statement of " << c.file;
        const std::vector<std::string> faults = LinkFaults(words, c.linked);
        EXPECT_TRUE(faults.empty()) << Lines(faults);
        // Every library of the build linked in is one whose objects are checked.
        for (const std::string& library : BuiltLibraries(words, VORN_BUILD_DIR))
            EXPECT_TRUE(kProductTargets.count(library))
                << c.name << " links " << library << ", which is not among the product's checked targets";
    }
}

// --- the checks themselves, on commands broken as a lost vorn_harden leaves them

const char* const kHardened = "/usr/bin/c++ -O2 -g -DNDEBUG -fPIE -Wall -fstack-protector-strong "
                              "-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -std=c++17";

std::string Entry(const std::string& command, const std::string& object)
{
    std::string escaped;
    for (char ch : command + " -o " + object + " -c x.cpp") {
        if (ch == '"' || ch == '\\')
            escaped += '\\';
        escaped += ch;
    }
    return R"({"directory": "/b", "command": ")" + escaped + R"(", "file": "x.cpp"})";
}

TEST(HardeningChecks, CompileCommandsWithoutAFlagAreFaults)
{
    struct Case {
        const char* name;
        std::string command; // of the vorn_platform object; vorn_app's is hardened
        bool fortify;
        size_t faults;
    };
    const std::string plain = "/usr/bin/c++ -O2 -g -DNDEBUG -fPIE -Wall -std=c++17";
    const Case cases[] = {
        {"hardened", kHardened, true, 0},
        {"no project flags", plain, true, 2},
        {"no project flags, unoptimised build", plain, false, 1},
        {"stack protection only, unoptimised build", plain + " -fstack-protector-strong", false, 0},
        {"stack protection taken back", std::string(kHardened) + " -fno-stack-protector", true, 1},
        {"weaker stack protection", plain + " -fstack-protector -D_FORTIFY_SOURCE=2", true, 1},
        {"buffer checks taken back", std::string(kHardened) + " -U_FORTIFY_SOURCE", true, 1},
        {"buffer checks of level 1", plain + " -fstack-protector-strong -D_FORTIFY_SOURCE", true, 1},
        {"buffer checks unoptimised", std::string(kHardened) + " -O0", true, 1},
        {"quoted defines", std::string(kHardened) + " -DVORN_SOURCE_DIR=\"/work/a b\"", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string json = "[" + Entry(kHardened, "app/CMakeFiles/vorn_app.dir/data/A.cpp.o") + ", "
                                 + Entry(c.command, "platform/CMakeFiles/vorn_platform.dir/ado/Ado.cpp.o") + ", "
                                 + Entry(plain, "tests/app/CMakeFiles/test_app.dir/HardeningTest.cpp.o") + "]";
        std::vector<CompileCommand> commands;
        std::string error;
        ASSERT_TRUE(ReadCompileCommands(json, commands, error)) << error;
        const std::vector<std::string> faults = CompileFaults(commands, {"vorn_app", "vorn_platform"}, c.fortify);
        EXPECT_EQ(faults.size(), c.faults) << Lines(faults);
        for (const std::string& f : faults)
            EXPECT_NE(f.find("vorn_platform: platform/CMakeFiles/vorn_platform.dir/ado/Ado.cpp.o"), std::string::npos)
                << f;
    }
    // A product target without any object in the commands (renamed, or built elsewhere) is a fault.
    std::vector<CompileCommand> commands;
    std::string error;
    ASSERT_TRUE(ReadCompileCommands("[" + Entry(kHardened, "app/CMakeFiles/vorn_app.dir/a.o") + "]", commands, error));
    const std::vector<std::string> faults = CompileFaults(commands, {"vorn_app", "VornEngine"}, true);
    ASSERT_EQ(faults.size(), 1u) << Lines(faults);
    EXPECT_EQ(faults[0], "VornEngine: no object of it is in the compile commands");
}

TEST(HardeningChecks, LinkCommandsWithoutAnOptionAreFaults)
{
    struct Case {
        const char* name;
        const char* flags;
        Linked linked;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"program", "-Wl,-z,relro,-z,now -fPIE -pie", Linked::Program, {}},
        {"program, options apart", "-Wl,-z,relro -Xlinker -z -Xlinker now -pie", Linked::Program, {}},
        {"program, no project options",
         "-fPIE",
         Linked::Program,
         {"linked without -z relro", "linked without -z now (symbols are bound lazily)",
          "the program is not linked as position-independent (-pie)"}},
        {"program, not PIE",
         "-Wl,-z,relro,-z,now -no-pie",
         Linked::Program,
         {"the program is not linked as position-independent (-pie)"}},
        {"program, lazy binding after now",
         "-Wl,-z,relro,-z,now -pie -Wl,-z,lazy",
         Linked::Program,
         {"linked without -z now (symbols are bound lazily)"}},
        {"library", "-Wl,--version-script=x.map -Wl,-z,relro,-z,now -Wl,--no-undefined", Linked::Library, {}},
        {"library, -z defs", "-Wl,-z,relro,-z,now,-z,defs", Linked::Library, {}},
        {"library, no --no-undefined",
         "-Wl,-z,relro,-z,now",
         Linked::Library,
         {"the library is linked without --no-undefined"}},
        {"library, undefined allowed again",
         "-Wl,-z,relro,-z,now -Wl,--no-undefined -Wl,-z,undefs",
         Linked::Library,
         {"the library is linked without --no-undefined"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinkFaults(SplitCommandLine(c.flags), c.linked), c.faults) << c.name;
}

TEST(HardeningChecks, TheLinkStatementIsFoundInTheBuildFile)
{
    const std::string ninja = "build app/CMakeFiles/Vorn2003.dir/main.cpp.o: CXX_COMPILER__Vorn2003 ../app/main.cpp\n"
                              "  FLAGS = -O2 -fstack-protector-strong\n"
                              "\n"
                              "build program/Vorn2003: CXX_EXECUTABLE_LINKER__Vorn2003 app/CMakeFiles/Vorn2003.dir/"
                              "main.cpp.o | app/libvorn_app.a || app/libvorn_app.a\n"
                              "  FLAGS = -O2 -g\n"
                              "  LINK_FLAGS = -Wl,-z,relro,-z,now $\n"
                              "      -fPIE -pie\n"
                              "  LINK_LIBRARIES = app/libvorn_app.a  app/libvorn_extra.a  /usr/lib/libQt6Core.so.6 "
                              "/usr/lib/x86_64-linux-gnu/libc_nonshared.a -ldl\n"
                              "  TARGET_FILE = program/Vorn2003\n"
                              "\n"
                              "build program/libVornEngine.so: CXX_SHARED_LIBRARY_LINKER__VornEngine x.o\n"
                              "  LINK_FLAGS = -Wl,-z,relro,-z,now\n";
    std::string rule;
    std::map<std::string, std::string> vars;
    ASSERT_TRUE(NinjaBuildStatement(ninja, "/b", "/b/program/Vorn2003", rule, vars));
    EXPECT_EQ(rule, "CXX_EXECUTABLE_LINKER__Vorn2003");
    EXPECT_EQ(vars["LINK_FLAGS"], "-Wl,-z,relro,-z,now -fPIE -pie");
    const std::vector<std::string> words = SplitCommandLine(vars["LINK_FLAGS"] + " " + vars["LINK_LIBRARIES"]);
    EXPECT_TRUE(LinkFaults(words, Linked::Program).empty());
    // A library of the build that is not a checked target shows up by name.
    EXPECT_EQ(BuiltLibraries(words, "/b"), (std::set<std::string>{"vorn_app", "vorn_extra"}));

    ASSERT_TRUE(NinjaBuildStatement(ninja, "/b", "/b/program/libVornEngine.so", rule, vars));
    EXPECT_EQ(LinkFaults(SplitCommandLine(vars["LINK_FLAGS"]), Linked::Library),
              std::vector<std::string>{"the library is linked without --no-undefined"});
    EXPECT_FALSE(NinjaBuildStatement(ninja, "/b", "/b/program/Other", rule, vars));
}

} // namespace
