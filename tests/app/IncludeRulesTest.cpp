// The layers of the source folders, kept by their includes: each folder
// includes only the folders below it, the engine's internals are the
// engine's own, and every folder of sources is placed (docs/architecture.md).
// Beside them, what the build and the sources keep of the layers: each
// layer's registration is declared where its definition sees it, the pages
// open no database transaction beside the one save, and the data layer
// neither sees nor links a widget.
#include "HardeningCheck.h"
#include "IncludeCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using includes::CheckIncludes;
using includes::FolderRule;
using includes::Rules;

namespace {

// From the top: app -> stages, measures -> project -> incentives -> shell ->
// data -> platform; the engine apart. Of the engine's public headers every
// layer may include the records (VornEngineRecords.h); its binary interface
// and registration (VornEngineCom.h, VornComRegistry.h) only the activation
// layer (platform/com). The tests, benchmarks and developer tools stand
// outside the product and may use any layer and every public header of the
// engine, but the engine's internals only the engine's own tests.
std::vector<FolderRule> FolderRules()
{
    const std::string records = "engine/include/VornEngineRecords.h";
    const std::vector<std::string> product = {"app",   "stages", "measures", "project",       "incentives",
                                              "shell", "data",   "platform", "engine/include"};
    auto with = [&product](std::vector<std::string> more) {
        more.insert(more.end(), product.begin(), product.end());
        return more;
    };
    return {
        {"app", {"stages", "measures", "project", "incentives", "shell", "data", "platform", records}},
        {"stages", {"project", "incentives", "shell", "data", "platform", records}},
        {"measures", {"project", "incentives", "shell", "data", "platform", records}},
        {"project", {"incentives", "shell", "data", "platform", records}},
        {"incentives", {"shell", "data", "platform", records}},
        {"shell", {"data", "platform", records}},
        {"data", {"platform", records}},
        {"platform", {records}},
        {"platform/com", {"platform", "engine/include"}},
        {"engine", {}},
        {"tests", with({"tools"})},
        {"tests/engine", with({"tests", "engine"})},
        {"bench", with({"tests", "tools"})},
        {"tools", product},
        // The build's own sources (the layers' link checks) include nothing of the product.
        {"cmake", {}},
    };
}

// Includes upward that stand for now, each of one header by one file.
std::vector<includes::Exception> KnownExceptions()
{
    return {};
}

std::string Lines(const std::vector<std::string>& faults)
{
    std::string text;
    for (const std::string& f : faults)
        text += "  " + f + "\n";
    return text;
}

// The text of a file of the build folder ("build.ninja"); empty when there is none.
std::string BuildFile(const std::string& name)
{
    std::ifstream in(fs::path(VORN_BUILD_DIR) / name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The build's compile commands; none when they cannot be read.
std::vector<hardening::CompileCommand> CompileCommandsOfTheBuild()
{
    std::vector<hardening::CompileCommand> commands;
    std::string error;
    if (!hardening::ReadCompileCommands(BuildFile("compile_commands.json"), commands, error))
        return {};
    return commands;
}

// The folders of the source tree on the build's include path (-I, -isystem),
// relative to the root, the root itself first.
std::vector<std::string> IncludePathOfTheBuild(const fs::path& root, const fs::path& build)
{
    const std::vector<hardening::CompileCommand> commands = CompileCommandsOfTheBuild();
    std::set<std::string> dirs;
    for (const hardening::CompileCommand& c : commands) {
        for (size_t i = 0; i < c.arguments.size(); ++i) {
            std::string dir;
            if (c.arguments[i].rfind("-I", 0) == 0 && c.arguments[i].size() > 2)
                dir = c.arguments[i].substr(2);
            else if ((c.arguments[i] == "-I" || c.arguments[i] == "-isystem") && i + 1 < c.arguments.size())
                dir = c.arguments[++i];
            if (dir.empty())
                continue;
            fs::path p(dir);
            if (p.is_relative())
                p = fs::path(c.directory) / p;
            p = p.lexically_normal();
            const fs::path inBuild = p.lexically_relative(build);
            if (!inBuild.empty() && *inBuild.begin() != "..")
                continue;
            const fs::path inRoot = p.lexically_relative(root);
            if (inRoot.empty() || *inRoot.begin() == "..")
                continue;
            dirs.insert(inRoot == "." ? std::string() : inRoot.generic_string());
        }
    }
    return std::vector<std::string>(dirs.begin(), dirs.end()); // "" sorts first
}

TEST(IncludeRulesTest, EveryFolderIncludesOnlyTheLayersBelowIt)
{
    const fs::path root = fs::path(VORN_SOURCE_DIR).lexically_normal();
    const fs::path build = fs::weakly_canonical(fs::path(VORN_BUILD_DIR));
    Rules rules{FolderRules(), KnownExceptions(), IncludePathOfTheBuild(fs::weakly_canonical(root), build)};
    // The build's include path was read: the root and the engine's public headers are on it.
    ASSERT_FALSE(rules.includePath.empty()) << "no include path in " VORN_BUILD_DIR "/compile_commands.json";
    EXPECT_EQ(rules.includePath.front(), "");
    EXPECT_NE(std::find(rules.includePath.begin(), rules.includePath.end(), "engine/include"), rules.includePath.end());

    const includes::Result result = CheckIncludes(fs::weakly_canonical(root), rules);
    EXPECT_TRUE(result.faults.empty()) << Lines(result.faults);
    // The folders were found: a rule over no files proves nothing.
    EXPECT_GT(result.files, 300u);
}

// Where the code of the pages (the shell and the layers above it) opens a
// database transaction of its own instead of going through the one save of
// the pages (shell/PageSave.h, the only file of them that opens one): one
// "file:line: text" a place, in file order.
std::vector<std::string> TransactionsBesideTheOneSave(const fs::path& root)
{
    static const std::regex opening(
        R"re(\bado::Transaction\b|\bTransaction\s+\w+\s*[({]|"\s*(SAVEPOINT|BEGIN|COMMIT|ROLLBACK|RELEASE)\b)re");
    std::vector<std::string> found;
    for (const char* layer : {"shell", "incentives", "project", "measures", "stages", "app"}) {
        if (!fs::is_directory(root / layer))
            continue;
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / layer))
            if (entry.is_regular_file() && (entry.path().extension() == ".cpp" || entry.path().extension() == ".h"))
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& path : files) {
            const std::string file = fs::relative(path, root).generic_string();
            if (file == "shell/PageSave.cpp")
                continue;
            std::ifstream in(path);
            std::string text;
            for (int line = 1; std::getline(in, text); ++line)
                if (std::regex_search(text, opening))
                    found.push_back(file + ":" + std::to_string(line) + ": "
                                    + text.substr(text.find_first_not_of(' ')));
        }
    }
    return found;
}

TEST(OneSaveTest, ThePagesOpenNoTransactionBesideTheOneSave)
{
    const std::vector<std::string> found = TransactionsBesideTheOneSave(fs::path(VORN_SOURCE_DIR));
    EXPECT_TRUE(found.empty()) << Lines(found);
}

// The start-up registrations of the layers (Register…Pages, Register…Services)
// whose definition the compiler cannot compare with a declaration: one
// defined without including a header of its own layer that declares it, and
// one declared in a header of another folder (app/ApplicationWiring.h names
// them all by including the layers' headers). One line a fault.
std::vector<std::string> RegistrationFaults(const fs::path& root)
{
    static const std::regex definition(R"re(^void (Register\w+(Pages|Services))\(\)\s*$)re");
    static const std::regex declaration(R"re(^void (Register\w+(Pages|Services))\(\);)re");
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    const auto top = [](const std::string& file) { return file.substr(0, file.find('/')); };
    std::map<std::string, std::set<std::string>> declaredIn;  // header -> names
    std::vector<std::pair<std::string, std::string>> defined; // file, name
    std::map<std::string, std::vector<std::string>> includedBy;
    for (const char* layer : {"app", "stages", "measures", "project", "incentives", "shell", "data", "platform"}) {
        if (!fs::is_directory(root / layer))
            continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / layer)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string text;
            std::smatch match;
            while (std::getline(in, text)) {
                if (std::regex_search(text, match, include))
                    includedBy[file].push_back(match[1].str());
                else if (ext == ".h" && std::regex_search(text, match, declaration))
                    declaredIn[file].insert(match[1].str());
                else if (ext == ".cpp" && std::regex_search(text, match, definition))
                    defined.emplace_back(file, match[1].str());
            }
        }
    }
    std::vector<std::string> faults;
    for (const auto& [file, name] : defined) {
        bool declared = false;
        for (const std::string& header : includedBy[file])
            declared = declared || (top(header) == top(file) && declaredIn[header].count(name));
        if (!declared)
            faults.push_back(file + ": " + name
                             + " is defined without a declaration of its own layer that it includes");
        for (const auto& [header, names] : declaredIn)
            if (names.count(name) && top(header) != top(file))
                faults.push_back(header + ": declares " + name + " of " + top(file) + "/");
    }
    std::sort(faults.begin(), faults.end());
    return faults;
}

TEST(RegistrationTest, EachLayerDeclaresItsRegistrationWhereItsDefinitionSeesIt)
{
    EXPECT_TRUE(RegistrationFaults(fs::path(VORN_SOURCE_DIR)).empty())
        << Lines(RegistrationFaults(fs::path(VORN_SOURCE_DIR)));
}

// The data layer touches no widget: its objects are compiled without the
// widgets' headers on their include path, and its link check (the whole
// library linked with what it links, no symbol left undefined) links no Qt
// Widgets, so that a widget used in data/ fails the build. The dialog seams
// that need widgets are a library of their own, which the data layer does
// not link.
TEST(LayerLinksTest, TheDataLayerNeitherSeesNorLinksTheWidgets)
{
    std::string rule;
    std::map<std::string, std::string> variables;
    ASSERT_TRUE(hardening::NinjaBuildStatement(BuildFile("build.ninja"), VORN_BUILD_DIR,
                                               "layer-checks/libvorn_data_link_check.so", rule, variables))
        << "no link check of the data layer in " VORN_BUILD_DIR "/build.ninja";
    const std::string& libraries = variables["LINK_LIBRARIES"];
    EXPECT_NE(libraries.find("libvorn_data.a"), std::string::npos) << libraries;
    EXPECT_NE(libraries.find("libvorn_platform.a"), std::string::npos) << libraries;
    EXPECT_NE(libraries.find("Qt6Core"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("Qt6Widgets"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("vorn_platform_dialogs"), std::string::npos) << libraries;

    size_t objects = 0;
    for (const hardening::CompileCommand& c : CompileCommandsOfTheBuild()) {
        if (hardening::TargetOfObject(c.object) != "vorn_data")
            continue;
        ++objects;
        for (const std::string& word : c.arguments)
            EXPECT_EQ(word.find("QtWidgets"), std::string::npos) << c.file << " is compiled with " << word;
    }
    EXPECT_GT(objects, 10u);
}

// A small tree in a temporary folder, with one include of each broken form
// beside includes that are fine.
class FabricatedTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[] = "/tmp/vorn-includes-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        m_root = name;
    }
    void TearDown() override { fs::remove_all(m_root); }

    void Write(const std::string& file, const std::string& text)
    {
        fs::create_directories((m_root / file).parent_path());
        std::ofstream(m_root / file) << text;
    }

    fs::path m_root;
};

TEST_F(FabricatedTree, EveryBrokenFormIsFound)
{
    struct Case {
        const char* file;
        const char* text;
        const char* fault; // the one fault the file gives, or none
    };
    const Case cases[] = {
        // Fine: a layer below, quoted or in angle brackets, through the include path, beside the file.
        {"app/main.cpp", "#include \"shell/Page.h\"\n#include <data/Globals.h>\n#include <QString>\n", nullptr},
        {"shell/Page.h", "#pragma once\n#include \"Helpers.h\"\n#include \"ui_frmPage.h\"\n", nullptr},
        {"shell/Helpers.h", "#include \"ado/Ado.h\"\n#include <vector>\n", nullptr},
        {"data/Globals.h", "#  include   \"../platform/ado/Ado.h\"\n", nullptr},
        {"platform/ado/Ado.h", "#include \"VornEngineRecords.h\"\n", nullptr},
        {"engine/include/VornEngineRecords.h", "", nullptr},
        {"engine/include/VornEngineCom.h", "#include \"VornEngineRecords.h\"\n", nullptr},
        {"engine/include/VornComRegistry.h", "#include \"VornEngineCom.h\"\n", nullptr},
        // The engine's binary interface: the activation layer, the tools and the tests reach it.
        {"platform/com/Registry.cpp",
         "#include \"VornComRegistry.h\"\n#include <VornEngineCom.h>\n#include \"ado/Ado.h\"\n", nullptr},
        {"tools/regsvr/Register.cpp", "#include \"VornEngineCom.h\"\n", nullptr},
        {"tests/platform/ComTest.cpp", "#include \"VornComRegistry.h\"\n", nullptr},
        {"bench/Projects.cpp", "#include \"VornComRegistry.h\"\n", nullptr},
        {"engine/src/Loads.h", "#include \"VornEngineRecords.h\"\n", nullptr},
        {"engine/com/Server.cpp", "#include \"Loads.h\"\n#include \"../src/Loads.h\"\n#include \"VornEngineCom.h\"\n",
         nullptr},
        {"tests/engine/LoadsTest.cpp", "#include \"Loads.h\"\n#include \"shell/Page.h\"\n", nullptr},
        {"measures/lighting/Sheet.h", "#include \"project/Hub.h\"\n", nullptr},
        {"project/Hub.h", "", nullptr},
        // An exception that is still there.
        {"incentives/Recalc.cpp", "#include \"project/Hub.h\"\n", nullptr},
        // Upward, in each spelling.
        {"shell/Quoted.cpp", "#include \"measures/lighting/Sheet.h\"\n",
         "shell/Quoted.cpp:1: \"measures/lighting/Sheet.h\" names measures/lighting/Sheet.h: shell/ may not include "
         "measures/lighting/"},
        {"shell/Angle.cpp", "#include <measures/lighting/Sheet.h>\n",
         "shell/Angle.cpp:1: <measures/lighting/Sheet.h> names measures/lighting/Sheet.h: shell/ may not include "
         "measures/lighting/"},
        {"incentives/Relative.cpp", "// upward\n#include \"../measures/lighting/Sheet.h\"\n",
         "incentives/Relative.cpp:2: \"../measures/lighting/Sheet.h\" names measures/lighting/Sheet.h: incentives/ may "
         "not include measures/lighting/"},
        {"measures/lighting/Deep.cpp", "#include \"../../app/main.cpp\"\n",
         "measures/lighting/Deep.cpp:1: \"../../app/main.cpp\" names app/main.cpp: measures/ may not include app/"},
        // Sideways between the wizards and the stages.
        {"stages/Side.cpp", "#include \"measures/lighting/Sheet.h\"\n",
         "stages/Side.cpp:1: \"measures/lighting/Sheet.h\" names measures/lighting/Sheet.h: stages/ may not include "
         "measures/lighting/"},
        // The engine's internals from outside the engine, by name on the include path and by a relative path.
        {"platform/com/Activation.cpp", "#include \"Loads.h\"\n",
         "platform/com/Activation.cpp:1: \"Loads.h\" names engine/src/Loads.h: platform/com/ may not include "
         "engine/src/"},
        {"platform/Relative.cpp", "#include \"../engine/src/Loads.h\"\n",
         "platform/Relative.cpp:1: \"../engine/src/Loads.h\" names engine/src/Loads.h: platform/ may not include "
         "engine/src/"},
        {"tests/shell/PageTest.cpp", "#include <Loads.h>\n",
         "tests/shell/PageTest.cpp:1: <Loads.h> names engine/src/Loads.h: tests/ may not include engine/src/"},
        {"engine/src/Up.cpp", "#include \"ado/Ado.h\"\n",
         "engine/src/Up.cpp:1: \"ado/Ado.h\" names platform/ado/Ado.h: engine/ may not include platform/ado/"},
        // The engine's binary interface anywhere else, the records being fine there.
        {"data/Engine.cpp", "#include \"VornEngineRecords.h\"\n#include \"VornEngineCom.h\"\n",
         "data/Engine.cpp:2: \"VornEngineCom.h\" names engine/include/VornEngineCom.h: data/ may not include "
         "engine/include/"},
        {"measures/building/Run.cpp", "#include <VornComRegistry.h>\n",
         "measures/building/Run.cpp:1: <VornComRegistry.h> names engine/include/VornComRegistry.h: measures/ may not "
         "include engine/include/"},
        {"platform/sys/Probe.cpp", "#include \"../../engine/include/VornEngineCom.h\"\n",
         "platform/sys/Probe.cpp:1: \"../../engine/include/VornEngineCom.h\" names engine/include/VornEngineCom.h: "
         "platform/ may not include engine/include/"},
        {"app/Wiring.cpp", "#include \"VornComRegistry.h\"\n",
         "app/Wiring.cpp:1: \"VornComRegistry.h\" names engine/include/VornComRegistry.h: app/ may not include "
         "engine/include/"},
        // A quoted include found nowhere.
        {"data/Lost.cpp", "#include \"Missing.h\"\n",
         "data/Lost.cpp:1: \"Missing.h\" is found nowhere in the source tree"},
        // A folder no rule places.
        {"reports/Writer.cpp", "#include \"shell/Page.h\"\n",
         "reports/: no include rule places this folder (1 source files)"},
        // Set apart: a build tree and a hidden folder.
        {"build/CMakeCache.txt", "", nullptr},
        {"build/app/moc_x.cpp", "#include \"../../app/main.cpp\"\n#include \"Nowhere.h\"\n", nullptr},
        {".cache/x.cpp", "#include \"Nowhere.h\"\n", nullptr},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        Write(c.file, c.text);
        if (c.fault)
            expected.push_back(c.fault);
    }
    // An exception that no longer occurs.
    expected.push_back(
        "the allowed exception data/Globals.h -> shell/Page.h no longer occurs: take it out of the list");

    const Rules rules{FolderRules(),
                      {{"incentives/Recalc.cpp", "project/Hub.h"}, {"data/Globals.h", "shell/Page.h"}},
                      {"", "platform", "engine/include", "engine/src"}};
    const includes::Result result = CheckIncludes(m_root, rules);
    std::vector<std::string> found = result.faults;
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected) << "found:\n" << Lines(result.faults);
    EXPECT_EQ(result.files, 32u);
}

TEST_F(FabricatedTree, EveryRegistrationNoCompilerComparesIsFound)
{
    // Declared by its layer and included by its definition: fine.
    Write("stages/StagePages.h", "#pragma once\nvoid RegisterStagePages();\n");
    Write("stages/StagePages.cpp", "#include \"stages/StagePages.h\"\n\nvoid RegisterStagePages()\n{\n}\n");
    Write("app/ApplicationWiring.h", "#include \"stages/StagePages.h\"\nvoid RegisterApplicationPages();\n");
    Write("app/ApplicationWiring.cpp",
          "#include \"app/ApplicationWiring.h\"\n\nvoid RegisterApplicationPages()\n{\n}\n");
    // Declared only where the definition cannot see it.
    Write("app/Wiring.h", "void RegisterProjectPages();\n");
    Write("project/ProjectPages.cpp", "#include \"shell/PageRegistry.h\"\n\nvoid RegisterProjectPages()\n{\n}\n");
    // Declared by its layer, but the definition does not include the header.
    Write("measures/lighting/LightingPages.h", "void RegisterLightingPages();\n");
    Write("measures/lighting/LightingPages.cpp", "void RegisterLightingPages()\n{\n}\n");
    EXPECT_EQ(RegistrationFaults(m_root),
              (std::vector<std::string>{
                  "app/Wiring.h: declares RegisterProjectPages of project/",
                  "measures/lighting/LightingPages.cpp: RegisterLightingPages is defined without a declaration of "
                  "its own layer that it includes",
                  "project/ProjectPages.cpp: RegisterProjectPages is defined without a declaration of its own layer "
                  "that it includes",
              }));
}

TEST_F(FabricatedTree, EveryTransactionBesideTheOneSaveIsFound)
{
    Write("shell/PageSave.cpp", "    ado::Transaction transaction(*WorkingConnection);\n");
    Write("data/CopyEngine.cpp", "    ado::Transaction transaction(*WorkingConnection);\n");
    Write("project/Hub.cpp", "// Saved in one transaction.\n    WriteAllOrNone([&] { Execute(); });\n");
    Write("stages/Page.cpp", "void Save()\n{\n    ado::Transaction transaction(*WorkingConnection);\n}\n");
    Write("measures/lighting/Items.cpp", "using ado::Transaction;\n    Transaction all{*conn};\n");
    Write("shell/Counts.cpp", "    conn->Execute(QStringLiteral(\"SAVEPOINT counts\"));\n");
    Write("incentives/Rates.h", "    conn->ExecuteScript(\"BEGIN; DELETE FROM Rates; COMMIT;\");\n");
    EXPECT_EQ(TransactionsBesideTheOneSave(m_root),
              (std::vector<std::string>{
                  "shell/Counts.cpp:1: conn->Execute(QStringLiteral(\"SAVEPOINT counts\"));",
                  "incentives/Rates.h:1: conn->ExecuteScript(\"BEGIN; DELETE FROM Rates; COMMIT;\");",
                  "measures/lighting/Items.cpp:1: using ado::Transaction;",
                  "measures/lighting/Items.cpp:2: Transaction all{*conn};",
                  "stages/Page.cpp:3: ado::Transaction transaction(*WorkingConnection);",
              }));
}

} // namespace
