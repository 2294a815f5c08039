// The transfer keeps what it reads and knows in its object: the files of the
// transfer name none of the program's globals (the programme year comes to
// it as an argument) and hold no changeable variable of their own, but the
// readings kept for each shape of a table (as the statements are kept) and
// the clock a test sets.
#include "SourceText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kTransferFiles[] = {"data/ProjectTransfer.h", "data/ProjectTransfer.cpp", "data/TransferKeys.cpp",
                                      "data/TransferRows.cpp", "data/TransferWalk.cpp"};

// The changeable variables of the transfer's files that hold no transfer.
const std::set<std::string> kAllowedVariables = {"kept", "clock"};

// The text of a source with its comments and its string and character
// literals blanked (line breaks kept).
std::string CodeOf(const std::string& text)
{
    std::string code = text;
    size_t i = 0;
    auto blank = [&code](size_t from, size_t to) {
        for (size_t k = from; k < to && k < code.size(); ++k)
            if (code[k] != '\n')
                code[k] = ' ';
    };
    while (i < code.size()) {
        const char c = code[i];
        if (c == '/' && i + 1 < code.size() && code[i + 1] == '/') {
            const size_t end = code.find('\n', i);
            blank(i, end == std::string::npos ? code.size() : end);
            i = end == std::string::npos ? code.size() : end;
        } else if (c == '/' && i + 1 < code.size() && code[i + 1] == '*') {
            const size_t end = code.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? code.size() : end + 2;
            blank(i, stop);
            i = stop;
        } else if (c == 'R' && i + 1 < code.size() && code[i + 1] == '"'
                   && (i == 0 || !(std::isalnum(static_cast<unsigned char>(code[i - 1])) || code[i - 1] == '_'))) {
            const size_t open = code.find('(', i + 2);
            const std::string close = ")" + code.substr(i + 2, open - i - 2) + "\"";
            const size_t end = code.find(close, open);
            const size_t stop = end == std::string::npos ? code.size() : end + close.size();
            blank(i, stop);
            i = stop;
        } else if (c == '"' || c == '\'') {
            size_t k = i + 1;
            while (k < code.size() && code[k] != c && code[k] != '\n')
                k += code[k] == '\\' ? 2 : 1;
            blank(i, k + 1);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return code;
}

// A declaration with its template arguments taken out ("std::function<qint64()> clock" becomes "std::function clock").
std::string WithoutTemplateArguments(const std::string& text)
{
    std::string out;
    int depth = 0;
    for (char c : text) {
        if (c == '<')
            ++depth;
        else if (c == '>' && depth > 0)
            --depth;
        else if (depth == 0)
            out += c;
    }
    return out;
}

// The globals that the program's header of globals declares.
std::set<std::string> ProgramGlobals(const fs::path& header)
{
    std::set<std::string> names;
    const std::string code = CodeOf(source::FileText(header.string()));
    static const std::regex declared(R"(\bextern\s+[^;()]*?\b(\w+)\s*;)");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), declared); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

// What of a transfer's file keeps state outside the transfer object, one line each.
std::vector<std::string> StateFaults(const std::string& file, const std::string& text,
                                     const std::set<std::string>& globals)
{
    std::vector<std::string> faults;
    static const std::regex globalsHeader(R"(#\s*include\s*"data/GlobalVars\.h")");
    if (std::regex_search(text, globalsHeader))
        faults.push_back(file + " includes data/GlobalVars.h");
    const std::string code = CodeOf(text);
    static const std::regex word(R"(\b[A-Za-z_]\w*\b)");
    std::set<std::string> named;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), word); it != std::sregex_iterator(); ++it) {
        const std::string w = (*it)[0];
        if (w == "extern")
            faults.push_back(file + " declares an outside variable");
        else if (globals.count(w) && named.insert(w).second)
            faults.push_back(file + " reads the program's global " + w);
    }
    // A static or thread-local variable that is no constant: its declaration
    // up to its initialiser or end, without a parameter list.
    static const std::regex kept(R"(\b(?:static|thread_local)\s+(?!const\b|constexpr\b)([^;{=]*))");
    static const std::regex name(R"(\b(\w+)\s*(?:\[[^\]]*\]\s*)?$)");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), kept); it != std::sregex_iterator(); ++it) {
        const std::string declaration = WithoutTemplateArguments((*it)[1]);
        std::smatch m;
        if (declaration.find('(') != std::string::npos || !std::regex_search(declaration, m, name))
            continue; // a function
        if (!kAllowedVariables.count(m[1]))
            faults.push_back(file + " keeps the variable " + std::string(m[1]));
    }
    return faults;
}

std::string Lines(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

TEST(TransferStateTest, TheTransfersFilesReadNoGlobalAndKeepNoStateOfTheirOwn)
{
    const fs::path root = fs::path(VORN_SOURCE_DIR);
    const std::set<std::string> globals = ProgramGlobals(root / "data/GlobalVars.h");
    ASSERT_TRUE(globals.count("ProgramYear") && globals.count("StoreConnection")) << globals.size();
    std::vector<std::string> faults;
    for (const char* file : kTransferFiles) {
        const std::string text = source::FileText((root / file).string());
        ASSERT_FALSE(text.empty()) << file;
        for (const std::string& fault : StateFaults(file, text, globals))
            faults.push_back(fault);
    }
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// The check finds each way a file keeps state of its own, and passes over
// constants, casts, functions and words in comments and texts.
TEST(TransferStateTest, TheCheckFindsTheStateAFileKeeps)
{
    const std::set<std::string> globals = {"ProgramYear", "StoreConnection"};
    struct Case {
        const char* code;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"Report& LastReport()\n{\n    static Report report;\n    return report;\n}", {"f keeps the variable report"}},
        {"Data*& OpenImport()\n{\n    static ImportRun::Data* open = nullptr;\n    return open;\n}",
         {"f keeps the variable open"}},
        {"namespace {\nstatic QHash<QString, int> counts{};\nthread_local int depth = 0;\n}",
         {"f keeps the variable counts", "f keeps the variable depth"}},
        {"static std::vector<Row> rows[4];", {"f keeps the variable rows"}},
        {"if (!table.HeldIn(ProgramYear))\n    return;", {"f reads the program's global ProgramYear"}},
        {"extern qint16 Year;", {"f declares an outside variable"}},
        {"#include \"data/GlobalVars.h\"\n", {"f includes data/GlobalVars.h"}},
        {"static const QString owned = [] { return QString(); }();\nstatic constexpr int kMost = 3;\n"
         "static const qint16 shown[] = {71, 72};",
         {}},
        {"const int n = static_cast<int>(x);\nstatic QString Written(const Plan& plan, const QString& x);\n"
         "static std::function<qint64()> clock;\nstatic QHash<QString, Reading> kept;",
         {}},
        {"// reads ProgramYear: static Report report;\nconst char* t = \"static int n; StoreConnection\";", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lines(StateFaults("f", c.code, globals)), Lines(c.faults)) << c.code;
}

} // namespace
