// The layers of the source folders, kept by their includes: each folder
// includes only the folders below it, the engine's internals are the
// engine's own, and every folder of sources is placed (docs/architecture.md).
// Beside them, what the build and the sources keep of the layers: each
// layer's registration is declared where its definition sees it, the pages
// open no database transaction and tell of no failed save beside the one
// save, the shell and the layers below it name no page of a layer above
// them, and only the shell, the layers above it and the dialogs' own files
// see or link a widget.
#include "HardeningCheck.h"
#include "IncludeCheck.h"
#include "SourceText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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

// The places that may include a header of Qt Widgets: the shell and the
// layers above it, the dialog seams that need widgets (their own library),
// the document module, and the tests, benchmarks and tools.
std::vector<std::string> WidgetPlaces()
{
    return {"app",
            "stages",
            "measures",
            "project",
            "incentives",
            "shell",
            "platform/ui/MessageDialog.h",
            "platform/ui/MessageDialog.cpp",
            "platform/ui/CommonDialog.h",
            "platform/ui/CommonDialog.cpp",
            "platform/ui/DocumentModuleLibrary.cpp",
            "tests",
            "bench",
            "tools"};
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

// Qt's root include folder (the one holding QtCore and QtWidgets) on the
// build's include path; empty when there is none.
fs::path QtIncludeRootOfTheBuild()
{
    for (const hardening::CompileCommand& c : CompileCommandsOfTheBuild())
        for (size_t i = 0; i + 1 < c.arguments.size(); ++i)
            if (c.arguments[i] == "-isystem" || c.arguments[i] == "-I") {
                const fs::path dir(c.arguments[i + 1]);
                std::error_code ec;
                if (fs::is_directory(dir / "QtCore", ec) && fs::is_directory(dir / "QtWidgets", ec))
                    return dir;
            }
    return fs::path();
}

TEST(IncludeRulesTest, EveryFolderIncludesOnlyTheLayersBelowIt)
{
    const fs::path root = fs::path(VORN_SOURCE_DIR).lexically_normal();
    const fs::path build = fs::weakly_canonical(fs::path(VORN_BUILD_DIR));
    Rules rules{FolderRules(), KnownExceptions(), IncludePathOfTheBuild(fs::weakly_canonical(root), build),
                includes::WidgetsOf(QtIncludeRootOfTheBuild(), WidgetPlaces())};
    // The build's include path was read: the root and the engine's public headers are on it.
    ASSERT_FALSE(rules.includePath.empty()) << "no include path in " VORN_BUILD_DIR "/compile_commands.json";
    EXPECT_EQ(rules.includePath.front(), "");
    EXPECT_NE(std::find(rules.includePath.begin(), rules.includePath.end(), "engine/include"), rules.includePath.end());
    // Qt's widget headers were found, each by the names that reach it, and
    // none that another module of Qt holds too.
    EXPECT_EQ(rules.widgets.modules.count("QtWidgets"), 1u) << "no QtWidgets under " << QtIncludeRootOfTheBuild();
    EXPECT_EQ(rules.widgets.modules.count("QtPrintSupport"), 1u);
    for (const char* header : {"QWidget", "qwidget.h", "QtWidgets", "QApplication", "QPrintDialog"})
        EXPECT_EQ(rules.widgets.headers.count(header), 1u) << header;
    for (const char* header : {"qaction.h", "QString", "QGuiApplication", "QCursor"})
        EXPECT_EQ(rules.widgets.headers.count(header), 0u) << header;

    const includes::Result result = CheckIncludes(fs::weakly_canonical(root), rules);
    EXPECT_TRUE(result.faults.empty()) << Lines(result.faults);
    // The folders were found: a rule over no files proves nothing.
    EXPECT_GT(result.files, 300u);
}

// The source files (.cpp, .h) below `folder` of `root`, in path order.
std::vector<fs::path> SourcesOf(const fs::path& root, const std::string& folder)
{
    std::vector<fs::path> files;
    if (fs::is_directory(root / folder))
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder))
            if (entry.is_regular_file() && (entry.path().extension() == ".cpp" || entry.path().extension() == ".h"))
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The lines of a file's text, the first at index 1.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines{std::string()};
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// "file:line: text", the line's text without its indent.
std::string Place(const std::string& file, const std::vector<std::string>& lines, int line)
{
    const std::string& text = line < static_cast<int>(lines.size()) ? lines[line] : std::string();
    const size_t start = text.find_first_not_of(" \t");
    return file + ":" + std::to_string(line) + ": " + (start == std::string::npos ? std::string() : text.substr(start));
}

// Whether a string literal holds a statement of SQLite that begins, ends or
// marks a transaction (any case, alone or among other statements).
bool OpensTransaction(const std::string& literal)
{
    static const std::regex statement(
        R"re(^\s*(BEGIN(\s+(DEFERRED|IMMEDIATE|EXCLUSIVE))?(\s+TRANSACTION)?|(COMMIT|END)(\s+TRANSACTION)?)re"
        R"re(|ROLLBACK(\s+TRANSACTION)?(\s+TO(\s+SAVEPOINT)?(\s+\w+)?)?|SAVEPOINT(\s+\w+)?)re"
        R"re(|RELEASE(\s+SAVEPOINT)?(\s+\w+)?)\s*$)re",
        std::regex::icase);
    std::istringstream pieces(literal);
    for (std::string piece; std::getline(pieces, piece, ';');)
        if (std::regex_search(piece, statement))
            return true;
    return false;
}

// Where the code of the pages (the shell and the layers above it) opens a
// database transaction of its own, or tells the user of a failed save in
// words of its own, instead of going through the one save of the pages
// (shell/PageSave.h, the only file of them that does either): one
// "file:line: text" a place, in file order.
std::vector<std::string> SavesBesideTheOneSave(const fs::path& root)
{
    static const std::regex transaction(R"re(\bado::Transaction\b|\bTransaction\s+\w+\s*[({])re");
    static const std::regex notSaved(R"re(could\s+not\s+be\s+saved)re", std::regex::icase);
    std::vector<std::string> found;
    for (const char* layer : {"shell", "incentives", "project", "measures", "stages", "app"}) {
        for (const fs::path& path : SourcesOf(root, layer)) {
            const std::string file = fs::relative(path, root).generic_string();
            if (file == "shell/PageSave.cpp")
                continue;
            const std::string text = source::FileText(path.string());
            const std::vector<std::string> lines = LinesOf(text);
            std::set<int> places;
            for (size_t line = 1; line < lines.size(); ++line)
                if (std::regex_search(lines[line], transaction))
                    places.insert(static_cast<int>(line));
            for (const source::Literal& literal : source::StringLiterals(text))
                if (OpensTransaction(literal.text) || std::regex_search(literal.text, notSaved))
                    places.insert(literal.line);
            for (int line : places)
                found.push_back(Place(file, lines, line));
        }
    }
    return found;
}

TEST(OneSaveTest, ThePagesSaveAndTellOfAFailedSaveOnlyThroughTheOneSave)
{
    const std::vector<std::string> found = SavesBesideTheOneSave(fs::path(VORN_SOURCE_DIR));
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
        for (const fs::path& path : SourcesOf(root, layer)) {
            const std::string ext = path.extension().string();
            const std::string file = fs::relative(path, root).generic_string();
            std::ifstream in(path);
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

// The pages named by string where their layer cannot reach them. Every page
// is registered by name (RegisterPage, SetPageForRole) by the layer that owns
// it; the shell and the layers below it name no page of a layer above them in
// any string of their code, as the shell opens such a page only by the role
// its owner gave it. Read from the sources: the registrations, then the
// string literals of the shell, the data layer and the platform.
struct PageNames {
    std::map<std::string, std::string> layerOf; // page name -> the layer that registers it
    std::vector<std::string> faults;            // "file:line: ..." a fault
};

// A file that names pages of a layer above it as data of its own, and why.
struct PageNameException {
    std::string file;
    std::string why;
};

// Each stands as a known exception and fails once its file names no such page.
std::vector<PageNameException> KnownPageNameExceptions()
{
    return {
        {"data/MissingData.cpp", "a measure's stored missing-data list: the pages of its wizard"},
        {"data/RecordCreation.cpp", "the stored missing-data list a new record starts with"},
    };
}

int RankOfLayer(const std::string& layer)
{
    static const std::map<std::string, int> ranks = {{"app", 0},     {"stages", 1},     {"measures", 1},
                                                     {"project", 2}, {"incentives", 3}, {"shell", 4},
                                                     {"data", 5},    {"platform", 6}};
    const auto it = ranks.find(layer);
    return it == ranks.end() ? -1 : it->second;
}

std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Whether `name` stands whole in `text` (compared in lower case).
bool HoldsWord(const std::string& text, const std::string& name)
{
    const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
        if ((at == 0 || !word(text[at - 1])) && (at + name.size() == text.size() || !word(text[at + name.size()])))
            return true;
    return false;
}

PageNames PagesNamedBelowTheirLayer(const fs::path& root, const std::vector<PageNameException>& exceptions)
{
    static const std::regex call(R"re(\b(RegisterPage|SetPageForRole)\s*\()re");
    static const std::regex definition(R"re(\bvoid\s+(RegisterPage|SetPageForRole)\s*\()re");
    static const std::regex named(R"re(\b(RegisterPage\s*\(|SetPageForRole\s*\([^,]*,)\s*)re"
                                  R"re((QStringLiteral\s*\(\s*|QLatin1String\s*\(\s*)?"(\w+)")re");
    const std::vector<std::string> layers = {"app",        "stages", "measures", "project",
                                             "incentives", "shell",  "data",     "platform"};
    PageNames result;
    for (const std::string& layer : layers)
        for (const fs::path& path : SourcesOf(root, layer)) {
            const std::string file = fs::relative(path, root).generic_string();
            const std::vector<std::string> lines = LinesOf(source::FileText(path.string()));
            for (size_t line = 1; line < lines.size(); ++line) {
                const std::string& text = lines[line];
                const size_t start = text.find_first_not_of(" \t");
                if (start == std::string::npos || text.compare(start, 2, "//") == 0 || !std::regex_search(text, call)
                    || std::regex_search(text, definition))
                    continue;
                std::smatch match;
                if (std::regex_search(text, match, named))
                    result.layerOf.emplace(match[3].str(), layer);
                else
                    result.faults.push_back(Place(file, lines, static_cast<int>(line))
                                            + "  <- a page registered under a name that is no string literal");
            }
        }
    std::set<std::string> exceptionsSeen;
    for (const std::string& layer : std::vector<std::string>{"shell", "data", "platform"})
        for (const fs::path& path : SourcesOf(root, layer)) {
            const std::string file = fs::relative(path, root).generic_string();
            const bool excepted = std::any_of(exceptions.begin(), exceptions.end(),
                                              [&file](const PageNameException& e) { return e.file == file; });
            const std::string text = source::FileText(path.string());
            for (const source::Literal& literal : source::StringLiterals(text))
                for (const auto& [name, owner] : result.layerOf) {
                    if (RankOfLayer(owner) >= RankOfLayer(layer) || !HoldsWord(Lowered(literal.text), Lowered(name)))
                        continue;
                    if (excepted) {
                        exceptionsSeen.insert(file);
                        continue;
                    }
                    result.faults.push_back(file + ":" + std::to_string(literal.line) + ": \"" + name
                                            + "\" is a page of " + owner + "/, which " + layer + "/ may not name");
                }
        }
    for (const PageNameException& e : exceptions)
        if (!exceptionsSeen.count(e.file))
            result.faults.push_back("the allowed exception " + e.file + " (" + e.why
                                    + ") names no page of a layer above it any more: take it out of the list");
    std::sort(result.faults.begin(), result.faults.end());
    result.faults.erase(std::unique(result.faults.begin(), result.faults.end()), result.faults.end());
    return result;
}

TEST(PageNamesTest, TheShellAndTheLayersBelowItNameNoPageOfALayerAboveThem)
{
    const PageNames pages = PagesNamedBelowTheirLayer(fs::path(VORN_SOURCE_DIR), KnownPageNameExceptions());
    EXPECT_TRUE(pages.faults.empty()) << Lines(pages.faults);
    // The registrations were read: the pages of every layer, those the shell opens by role among them.
    EXPECT_GT(pages.layerOf.size(), 60u);
    const std::map<std::string, std::string> expected = {{"frmStartScreen", "shell"},
                                                         {"frmApplicationScope", "project"},
                                                         {"frmMeasureSelection", "project"},
                                                         {"frmLighting1", "measures"},
                                                         {"frmPeak", "measures"},
                                                         {"frmInstallMeasure", "stages"},
                                                         {"frmMnV1", "stages"}};
    for (const auto& [name, layer] : expected)
        EXPECT_EQ(pages.layerOf.count(name) ? pages.layerOf.at(name) : std::string(), layer) << name;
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

    // A Qt include root in a hidden folder of the tree (which the include
    // check sets apart), and its widget headers.
    includes::Widgets FabricatedWidgets()
    {
        for (const char* header :
             {"QtCore/QString", "QtCore/qstring.h", "QtGui/QCursor", "QtGui/qaction.h", "QtGui/QGuiApplication",
              "QtWidgets/QWidget", "QtWidgets/qwidget.h", "QtWidgets/QLabel", "QtWidgets/QDialog",
              "QtWidgets/QMessageBox", "QtWidgets/QApplication", "QtWidgets/QtWidgets", "QtWidgets/qaction.h",
              "QtPrintSupport/QPrintDialog", "QtPdf/QPdfDocument", "QtPdfWidgets/QPdfView"})
            Write(std::string(".qt/") + header, "");
        fs::create_directories(m_root / ".qt/QtWidgets/private");
        return includes::WidgetsOf(m_root / ".qt", WidgetPlaces());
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
        // Widgets where they may be used: the shell, the dialogs' own files, the tests; a
        // header that Qt Gui holds too, and a widget's name as a folder of the tree.
        {"shell/Window.cpp", "#include <QWidget>\n#include <QtWidgets/QLabel>\n#include <qwidget.h>\n", nullptr},
        {"platform/ui/MessageDialog.cpp", "#include <QtWidgets/QDialog>\n#include <QMessageBox>\n", nullptr},
        {"tests/shell/WindowTest.cpp", "#include <QtWidgets>\n", nullptr},
        {"data/Cursor.cpp", "#include <QCursor>\n#include <qaction.h>\n#include <QtGui/qaction.h>\n", nullptr},
        {"data/Shapes.cpp", "#include \"widgets/Shape.h\"\n", nullptr},
        {"data/widgets/Shape.h", "", nullptr},
        // Widgets anywhere else, in each spelling.
        {"data/ModuleAngle.cpp", "#include <QtWidgets/QWidget>\n",
         "data/ModuleAngle.cpp:1: <QtWidgets/QWidget> is a header of Qt Widgets, which data/ may not use"},
        {"data/ModuleQuoted.cpp", "#include \"QtWidgets/qwidget.h\"\n",
         "data/ModuleQuoted.cpp:1: \"QtWidgets/qwidget.h\" is a header of Qt Widgets, which data/ may not use"},
        {"data/Bare.cpp", "#include <QWidget>\n",
         "data/Bare.cpp:1: <QWidget> is a header of Qt Widgets, which data/ may not use"},
        {"data/BareLower.h", "#pragma once\n#include <qwidget.h>\n",
         "data/BareLower.h:2: <qwidget.h> is a header of Qt Widgets, which data/ may not use"},
        {"data/Module.cpp", "#include <QtWidgets>\n",
         "data/Module.cpp:1: <QtWidgets> is a header of Qt Widgets, which data/ may not use"},
        {"data/Forwarding.cpp", "#include <QtWidgets/qaction.h>\n",
         "data/Forwarding.cpp:1: <QtWidgets/qaction.h> is a header of Qt Widgets, which data/ may not use"},
        {"data/Climbing.cpp", "#include <../qt6/QtWidgets/QWidget>\n",
         "data/Climbing.cpp:1: <../qt6/QtWidgets/QWidget> is a header of Qt Widgets, which data/ may not use"},
        {"platform/ui/MsgBox.cpp", "#include <QMessageBox>\n",
         "platform/ui/MsgBox.cpp:1: <QMessageBox> is a header of Qt Widgets, which platform/ may not use"},
        {"platform/ui/PrintDialog.cpp", "#include <QtPrintSupport/QPrintDialog>\n",
         "platform/ui/PrintDialog.cpp:1: <QtPrintSupport/QPrintDialog> is a header of Qt Widgets, which platform/ "
         "may not use"},
        {"engine/src/Window.cpp", "#include <QApplication>\n",
         "engine/src/Window.cpp:1: <QApplication> is a header of Qt Widgets, which engine/ may not use"},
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
                      {"", "platform", "engine/include", "engine/src"},
                      FabricatedWidgets()};
    const includes::Result result = CheckIncludes(m_root, rules);
    std::vector<std::string> found = result.faults;
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected) << "found:\n" << Lines(result.faults);
    EXPECT_EQ(result.files, 48u);
}

// Of a Qt include root, the modules built on widgets give the widget headers,
// less the names another module holds too.
TEST_F(FabricatedTree, TheWidgetHeadersAreThoseOfTheWidgetModulesAlone)
{
    const includes::Widgets widgets = FabricatedWidgets();
    EXPECT_EQ(widgets.modules, (std::set<std::string>{"QtPdfWidgets", "QtPrintSupport", "QtWidgets"}));
    EXPECT_EQ(widgets.headers, (std::set<std::string>{"QApplication", "QDialog", "QLabel", "QMessageBox", "QPdfView",
                                                      "QPrintDialog", "QWidget", "QtWidgets", "qwidget.h"}));
    EXPECT_TRUE(includes::WidgetsOf(m_root / "nowhere", WidgetPlaces()).headers.empty());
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

TEST_F(FabricatedTree, EverySaveBesideTheOneSaveIsFound)
{
    // The one save itself, the data layer, and code that saves through the one save.
    Write("shell/PageSave.cpp", "    ado::Transaction transaction(*WorkingConnection);\n"
                                "    MsgBox(what + QStringLiteral(\" could not be saved:\\n\") + error.Message());\n");
    Write("data/CopyEngine.cpp", "    ado::Transaction transaction(*WorkingConnection);\n    Execute(\"BEGIN\");\n");
    Write("project/Hub.cpp", "// Saved in one transaction.\n    WriteAllOrNone([&] { Execute(); });\n"
                             "    ReportNotSaved(QStringLiteral(\"The project\"), e);\n");
    // Words that begin like a transaction's statement, and one in a comment.
    Write("shell/Captions.cpp", "    Label(QStringLiteral(\"Begin the import\"));\n    Label(\"End Date\");\n"
                                "    Label(\"Rollback of the measures\");\n"
                                "    // Execute(\"BEGIN\") here would open a transaction beside the one save.\n");
    // A transaction of its own, in each form.
    Write("stages/Page.cpp", "void Save()\n{\n    ado::Transaction transaction(*WorkingConnection);\n}\n");
    Write("measures/lighting/Items.cpp", "using ado::Transaction;\n    Transaction all{*conn};\n");
    Write("shell/Counts.cpp", "    conn->Execute(QStringLiteral(\"SAVEPOINT counts\"));\n");
    Write("incentives/Rates.h", "    conn->ExecuteScript(\"BEGIN; DELETE FROM Rates; COMMIT;\");\n");
    Write("shell/Lower.cpp", "    conn->Execute(\"begin\");\n    conn->Execute(\"commit\");\n"
                             "    conn->Execute(QStringLiteral(\"rollback\"));\n");
    Write("project/Mixed.cpp", "    conn->Execute(\"Begin Immediate Transaction\");\n"
                               "    conn->Execute(\"release \" \"savepoint s1\");\n");
    Write("measures/Script.cpp", "    conn->ExecuteScript(\"delete from Rates; end;\");\n");
    // A failed save told in words of its own.
    Write("incentives/Own.cpp", "    try {\n        Write();\n    } catch (const ado::DbError& e) {\n"
                                "        MsgBox(QStringLiteral(\"The rates could not be saved:\\n\") + e.Message());\n"
                                "    }\n");
    Write("app/Loud.cpp", "    Warn(\"The plan COULD NOT \"\n         \"BE SAVED.\");\n");
    EXPECT_EQ(SavesBesideTheOneSave(m_root),
              (std::vector<std::string>{
                  "shell/Counts.cpp:1: conn->Execute(QStringLiteral(\"SAVEPOINT counts\"));",
                  "shell/Lower.cpp:1: conn->Execute(\"begin\");",
                  "shell/Lower.cpp:2: conn->Execute(\"commit\");",
                  "shell/Lower.cpp:3: conn->Execute(QStringLiteral(\"rollback\"));",
                  "incentives/Own.cpp:4: MsgBox(QStringLiteral(\"The rates could not be saved:\\n\") + e.Message());",
                  "incentives/Rates.h:1: conn->ExecuteScript(\"BEGIN; DELETE FROM Rates; COMMIT;\");",
                  "project/Mixed.cpp:1: conn->Execute(\"Begin Immediate Transaction\");",
                  "project/Mixed.cpp:2: conn->Execute(\"release \" \"savepoint s1\");",
                  "measures/Script.cpp:1: conn->ExecuteScript(\"delete from Rates; end;\");",
                  "measures/lighting/Items.cpp:1: using ado::Transaction;",
                  "measures/lighting/Items.cpp:2: Transaction all{*conn};",
                  "stages/Page.cpp:3: ado::Transaction transaction(*WorkingConnection);",
                  "app/Loud.cpp:1: Warn(\"The plan COULD NOT \"",
              }));
}

TEST_F(FabricatedTree, EveryPageNamedBelowItsLayerIsFound)
{
    // The registrations: by a string literal, plain or in QStringLiteral, the role's too.
    Write("stages/StagePages.cpp", "void RegisterStagePages()\n{\n"
                                   "    RegisterPage(QStringLiteral(\"frmMnV1\"), [] { return new frmMnV1; });\n"
                                   "    RegisterPage(QStringLiteral(\"frmInstallMeasure\"), [] { return nullptr; });\n"
                                   "    SetPageForRole(PageRole::MnVPlan, QStringLiteral(\"frmMnV1\"));\n}\n");
    Write("project/ProjectPages.cpp",
          "    SetPageForRole(PageRole::ProjectHub, QStringLiteral(\"frmApplicationScope\"));\n");
    Write("measures/lighting/LightingPages.cpp",
          "    RegisterPage(\"frmLighting1\", [] { return new frmLighting1; });\n");
    Write("shell/ShellPages.cpp",
          "    RegisterPage(QStringLiteral(\"frmStartScreen\"), [] { return new frmStartScreen; });\n");
    Write("shell/PageRegistry.h", "// RegisterPage(name, factory) registers a page.\n"
                                  "void RegisterPage(const QString& formName, PageFactory factory);\n");
    // A registration whose name the guard cannot read.
    Write("incentives/ReportPages.cpp", "    RegisterPage(kReportPage, [] { return new frmReport; });\n");
    // Fine: the shell names its own pages, a comment names any, the upper layers name theirs and those below.
    Write("shell/FormStack.cpp", "    GetForm(QStringLiteral(\"frmStartScreen\"));\n"
                                 "    // The M&V plan (frmMnV1) opens by its role.\n"
                                 "    GetForm(QStringLiteral(\"frmMnV10\"));\n    Label('\"');\n");
    Write("project/Hub.cpp", "    GetForm(QStringLiteral(\"frmMnV1\"));\n    GetForm(\"frmStartScreen\");\n");
    // Named in the shell and below, in each form.
    Write("shell/MeasureCompletion.cpp", "QString Plan()\n{\n    return QStringLiteral(\"frmMnV1\");\n}\n");
    Write("shell/Routes.cpp", "    const char* page = installation ? \"frmInstallMeasure\" : \"frmYear1Measure\";\n");
    Write("shell/Cased.cpp", "    GetForm(QStringLiteral(\"FRMAPPLICATIONSCOPE\"));\n");
    Write("shell/Joined.cpp", "    GetForm(QStringLiteral(\"frmLight\"\n                           \"ing1\"));\n");
    Write("shell/Raw.h", "    const char* plan = R\"page(frmMnV1)page\";\n");
    Write("shell/List.cpp", "    const QString missing = QStringLiteral(\"frmMeasureData1,frmLighting1,\");\n");
    Write("data/Start.cpp", "    // the start screen\n    return QStringLiteral(\"frmStartScreen\");\n");
    Write("platform/sys/Pages.cpp", "    \"frmLighting1\"\n");
    // Stored data of its own that names pages, listed as an exception; one that no longer does.
    Write("data/Stored.cpp", "    rs[\"MissingData\"] = QStringLiteral(\"frmLighting1,frmApplicationScope,\");\n");
    Write("data/Gone.cpp", "    rs[\"MissingData\"] = QString();\n");

    const PageNames pages =
        PagesNamedBelowTheirLayer(m_root, {{"data/Stored.cpp", "stored lists"}, {"data/Gone.cpp", "stored lists"}});
    EXPECT_EQ(pages.faults,
              (std::vector<std::string>{
                  "data/Start.cpp:2: \"frmStartScreen\" is a page of shell/, which data/ may not name",
                  "incentives/ReportPages.cpp:1: RegisterPage(kReportPage, [] { return new frmReport; });  <- a page "
                  "registered under a name that is no string literal",
                  "platform/sys/Pages.cpp:1: \"frmLighting1\" is a page of measures/, which platform/ may not name",
                  "shell/Cased.cpp:1: \"frmApplicationScope\" is a page of project/, which shell/ may not name",
                  "shell/Joined.cpp:1: \"frmLighting1\" is a page of measures/, which shell/ may not name",
                  "shell/List.cpp:1: \"frmLighting1\" is a page of measures/, which shell/ may not name",
                  "shell/MeasureCompletion.cpp:3: \"frmMnV1\" is a page of stages/, which shell/ may not name",
                  "shell/Raw.h:1: \"frmMnV1\" is a page of stages/, which shell/ may not name",
                  "shell/Routes.cpp:1: \"frmInstallMeasure\" is a page of stages/, which shell/ may not name",
                  "the allowed exception data/Gone.cpp (stored lists) names no page of a layer above it any more: take "
                  "it out of the list",
              }))
        << Lines(pages.faults);
    EXPECT_EQ(pages.layerOf, (std::map<std::string, std::string>{{"frmApplicationScope", "project"},
                                                                 {"frmInstallMeasure", "stages"},
                                                                 {"frmLighting1", "measures"},
                                                                 {"frmMnV1", "stages"},
                                                                 {"frmStartScreen", "shell"}}));
}

} // namespace
