/*
 * Judges from the text of a build's records whether its objects and binaries were made with
 * hardening options. ReadCompileCommands turns the JSON list into commands, and CompileFaults
 * examines those of the wanted targets. For linking, NinjaBuildStatement finds the statement that
 * makes an output and returns its rule and variables, while LinkFaults and BuiltLibraries work on
 * arguments already split into words. Nothing here runs a command or opens a file. Faults come
 * back as sentences, and an empty list means none was found. Where options oppose each other, the
 * last one decides.
 */
#include "HardeningCheck.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace hardening {

namespace {

bool StartsWith(const std::string& text, const std::string& prefix)
{
    // compare clips the range to the text's length, so a text shorter than the prefix simply
    // compares unequal.
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    // The size test must come first: for a shorter text the subtraction would wrap round and
    // compare would throw.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The value of _FORTIFY_SOURCE the words leave defined (0 when undefined),
// from -D_FORTIFY_SOURCE[=n] and -U_FORTIFY_SOURCE, either joined to their
// name or as the next word.
int FortifyLevel(const std::vector<std::string>& args)
{
    int level = 0;
    // Each mention overrides the one before: "-D_FORTIFY_SOURCE=2 -U_FORTIFY_SOURCE
    // -D_FORTIFY_SOURCE=3" takes the level through 2 and 0 to 3.
    for (size_t i = 0; i < args.size(); ++i) {
        std::string define;
        bool undefine = false;
        if (args[i] == "-D" || args[i] == "-U") {
            if (i + 1 >= args.size())
                break;
            undefine = args[i] == "-U";
            // Steps over the name as well, so that it is not read again as an option.
            define = args[++i];
        } else if (StartsWith(args[i], "-D") || StartsWith(args[i], "-U")) {
            undefine = args[i][1] == 'U';
            define = args[i].substr(2);
        } else {
            continue;
        }
        // Without "=" find gives npos and substr keeps the whole word. The name must match
        // exactly, so a longer macro name that starts the same is passed over.
        const std::string name = define.substr(0, define.find('='));
        if (name != "_FORTIFY_SOURCE")
            continue;
        if (undefine)
            level = 0;
        else if (define.find('=') == std::string::npos)
            level = 1;
        else
            level = std::atoi(define.substr(define.find('=') + 1).c_str());
    }
    return level;
}

// The last optimisation level of the words ("0" without any).
std::string OptimisationLevel(const std::vector<std::string>& args)
{
    std::string level = "0";
    // The level stays text because it need not be a number: "-O2 -Os" gives "s", and a bare "-O"
    // means "1".
    for (const std::string& a : args)
        if (StartsWith(a, "-O"))
            level = a.size() == 2 ? "1" : a.substr(2);
    return level;
}

// The last stack protection option of the words, or empty.
std::string StackProtection(const std::vector<std::string>& args)
{
    std::string last;
    // The whole option is kept so that the caller can tell the strengths apart; CompileFaults does
    // not accept plain "-fstack-protector".
    for (const std::string& a : args)
        if (StartsWith(a, "-fstack-protector") || a == "-fno-stack-protector")
            last = a;
    return last;
}

// The linker's own words: those passed with -Wl, (split at commas) and
// -Xlinker, and the compiler driver's -pie, -no-pie and -shared.
std::vector<std::string> LinkerWords(const std::vector<std::string>& args)
{
    std::vector<std::string> words;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (StartsWith(a, "-Wl,")) {
            std::stringstream parts(a.substr(4));
            std::string part;
            while (std::getline(parts, part, ','))
                words.push_back(part);
        } else if (a == "-Xlinker" && i + 1 < args.size()) {
            words.push_back(args[++i]);
        } else if (a == "-pie" || a == "-no-pie" || a == "-shared" || a == "-static-pie") {
            words.push_back(a);
        }
    }
    // "-z" and its keyword as one word, as "-zkeyword" would be.
    std::vector<std::string> joined;
    // Joined only after all words are collected, since the two halves may come in separate
    // options: "-Wl,-z -Wl,now" and "-Wl,-z,now" both become "-znow".
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "-z" && i + 1 < words.size())
            joined.push_back("-z" + words[++i]);
        else
            joined.push_back(words[i]);
    }
    return joined;
}

// Which of two opposing linker words comes last: 1 the first, -1 the
// second, 0 neither appears.
int LastOf(const std::vector<std::string>& words, const std::set<std::string>& on, const std::set<std::string>& off)
{
    int last = 0;
    // "-zlazy" followed by "-znow" gives 1, the reverse gives -1. Callers test for 1, so a missing
    // option counts as a fault just like an opposing one.
    for (const std::string& w : words) {
        if (on.count(w))
            last = 1;
        else if (off.count(w))
            last = -1;
    }
    return last;
}

// Ninja's escapes undone: "$$" is "$", "$ " a space, "$:" a colon.
std::string Unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '$' && i + 1 < text.size()) {
            // Takes the next character whatever it is. Variable references are not expanded; only
            // their dollar goes.
            out += text[++i];
            continue;
        }
        out += text[i];
    }
    return out;
}

// The paths of a build line's output list, as written.
std::vector<std::string> NinjaPaths(const std::string& list)
{
    std::vector<std::string> paths;
    std::string current;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == '$' && i + 1 < list.size()) {
            // An escaped space joins the path instead of ending it: "a$ b" is the single path "a
            // b".
            current += list[++i];
        } else if (list[i] == ' ') {
            // The bar that sets off implicit outputs is dropped, so those count as outputs too.
            // Repeated spaces yield no empty path.
            if (!current.empty() && current != "|")
                paths.push_back(current);
            current.clear();
        } else {
            current += list[i];
        }
    }
    if (!current.empty() && current != "|")
        paths.push_back(current);
    return paths;
}

// The position of the colon that ends a build line's outputs.
size_t OutputsEnd(const std::string& line)
{
    for (size_t i = 0; i < line.size(); ++i) {
        // Skips the escaped character, so the "$:" inside a path does not end the outputs.
        if (line[i] == '$')
            ++i;
        else if (line[i] == ':')
            return i;
    }
    return std::string::npos;
}

} // namespace

std::vector<std::string> SplitCommandLine(const std::string& command)
{
    std::vector<std::string> words;
    std::string current;
    // Kept apart from current, because a quoted empty word ('') is still an argument although it
    // adds no characters.
    bool inWord = false;
    char quote = 0;
    // Splits as a POSIX shell would for quotes and backslashes, without expanding anything. Quoted
    // and bare parts that touch form one word: -DX="a b" gives -DX=a b. A quote left open runs to
    // the end of the text.
    for (size_t i = 0; i < command.size(); ++i) {
        const char c = command[i];
        if (quote == '\'') {
            if (c == '\'')
                quote = 0;
            else
                current += c;
        } else if (quote == '"') {
            if (c == '"')
                quote = 0;
            else if (c == '\\' && i + 1 < command.size()
                     && (command[i + 1] == '"' || command[i + 1] == '\\' || command[i + 1] == '$'))
                current += command[++i];
            else
                current += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            inWord = true;
        } else if (c == '\\' && i + 1 < command.size()) {
            current += command[++i];
            inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord)
                words.push_back(current);
            current.clear();
            inWord = false;
        } else {
            current += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(current);
    return words;
}

bool ReadCompileCommands(const std::string& json, std::vector<CompileCommand>& commands, std::string& error)
{
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json), &parse);
    if (parse.error != QJsonParseError::NoError) {
        error = parse.errorString().toStdString();
        return false;
    }
    if (!doc.isArray()) {
        error = "not a list of commands";
        return false;
    }
    // Cleared only once the text has proved to be a list, so a failed read leaves the caller's
    // commands as they were.
    commands.clear();
    for (const QJsonValue& value : doc.array()) {
        const QJsonObject entry = value.toObject();
        CompileCommand c;
        c.directory = entry.value(QStringLiteral("directory")).toString().toStdString();
        c.file = entry.value(QStringLiteral("file")).toString().toStdString();
        // "arguments" is already split and is taken as it stands; only the single string in
        // "command" needs splitting.
        if (entry.contains(QStringLiteral("arguments"))) {
            for (const QJsonValue& a : entry.value(QStringLiteral("arguments")).toArray())
                c.arguments.push_back(a.toString().toStdString());
        } else {
            c.arguments = SplitCommandLine(entry.value(QStringLiteral("command")).toString().toStdString());
        }
        // The last "-o" wins. Writing the bound as i + 1 also copes with an empty list and with an
        // "-o" that has nothing after it.
        for (size_t i = 0; i + 1 < c.arguments.size(); ++i)
            if (c.arguments[i] == "-o")
                c.object = c.arguments[i + 1];
        // An "output" field takes precedence over the name found after "-o".
        if (entry.contains(QStringLiteral("output")))
            c.object = entry.value(QStringLiteral("output")).toString().toStdString();
        commands.push_back(std::move(c));
    }
    return true;
}

std::string TargetOfObject(const std::string& object)
{
    static const std::string marker = "CMakeFiles/";
    // "ui/CMakeFiles/pages.dir/a.cpp.o" gives "pages". The last marker is used, in case a folder
    // further up has the same name.
    const size_t at = object.rfind(marker);
    if (at == std::string::npos)
        return std::string();
    const size_t start = at + marker.size();
    const size_t end = object.find(".dir/", start);
    // A slash before ".dir/" means the folder right under the marker is not a target's own, so no
    // target is named.
    if (end == std::string::npos || object.find('/', start) < end)
        return std::string();
    return object.substr(start, end - start);
}

std::vector<std::string> CompileFaults(const std::vector<CompileCommand>& commands,
                                       const std::set<std::string>& targets, bool expectFortify)
{
    std::vector<std::string> faults;
    std::map<std::string, int> objects;
    for (const CompileCommand& c : commands) {
        const std::string target = TargetOfObject(c.object);
        if (!targets.count(target))
            continue;
        // Counted so that the loop at the end can tell which targets had no object at all.
        ++objects[target];
        const std::string where = target + ": " + c.object;
        const std::string stack = StackProtection(c.arguments);
        if (stack != "-fstack-protector-strong" && stack != "-fstack-protector-all")
            faults.push_back(where + " is compiled without stack protection"
                             + (stack.empty() ? std::string() : " (" + stack + ")"));
        if (expectFortify) {
            const int level = FortifyLevel(c.arguments);
            // The optimisation is looked at only when the level is high enough, so an object gets
            // at most one fault about the buffer checks.
            if (level < 2)
                faults.push_back(where + " is compiled without the C library's buffer checks (_FORTIFY_SOURCE "
                                 + (level ? std::to_string(level) : std::string("undefined")) + ")");
            else if (OptimisationLevel(c.arguments) == "0")
                faults.push_back(where + " is compiled unoptimised, where _FORTIFY_SOURCE does nothing");
        }
    }
    // Without this, a misspelt or unbuilt target would pass because there was nothing of it to
    // examine.
    for (const std::string& target : targets)
        if (!objects.count(target))
            faults.push_back(target + ": no object of it is in the compile commands");
    return faults;
}

bool NinjaBuildStatement(const std::string& ninja, const std::string& buildDir, const std::string& output,
                         std::string& rule, std::map<std::string, std::string>& variables)
{
    // Normalised so that spellings such as "./a" and "a" compare equal.
    const fs::path wanted = fs::path(output).lexically_normal();
    std::istringstream in(ninja);
    std::string line;
    bool inStatement = false;
    while (std::getline(in, line)) {
        // A line that ends in "$" goes on in the next one.
        while (EndsWith(line, "$") && !EndsWith(line, "$$")) {
            std::string next;
            if (!std::getline(in, next))
                break;
            // Drops the "$" and the next line's indentation, as Ninja does: "build a: cc $"
            // followed by "    b.cpp" reads "build a: cc b.cpp". A line ending in "$$" ends in a
            // real dollar and is not continued.
            line.pop_back();
            const size_t text = next.find_first_not_of(' ');
            line += text == std::string::npos ? std::string() : next.substr(text);
        }
        if (inStatement) {
            // Indented lines hold the statement's variables. The first line without such
            // indentation, even an empty one, ends the search with success.
            if (StartsWith(line, "  ") || StartsWith(line, "\t")) {
                const size_t start = line.find_first_not_of(" \t");
                const size_t equals = line.find('=', start);
                if (equals == std::string::npos)
                    continue;
                std::string name = line.substr(start, equals - start);
                name.erase(name.find_last_not_of(' ') + 1);
                const size_t value = line.find_first_not_of(' ', equals + 1);
                // A variable with nothing after "=" is stored as empty, which keeps it distinct
                // from one that was not set.
                variables[name] = value == std::string::npos ? std::string() : Unescape(line.substr(value));
                continue;
            }
            return true;
        }
        if (!StartsWith(line, "build "))
            continue;
        const size_t colon = OutputsEnd(line);
        if (colon == std::string::npos)
            continue;
        for (const std::string& out : NinjaPaths(line.substr(6, colon - 6))) {
            fs::path p(out);
            if (p.is_relative())
                p = fs::path(buildDir) / p;
            // An output may be asked for by its absolute path or relative to the build folder:
            // with "/b" as that folder, "ui/x.h" in the file matches both "/b/ui/x.h" and
            // "ui/x.h".
            if (p.lexically_normal() == wanted || fs::path(out).lexically_normal() == wanted) {
                std::istringstream rest(line.substr(colon + 1));
                // The first word after the colon is the rule; the inputs behind it are not read.
                rest >> rule;
                // Entries from an earlier call must not mix with this statement's. Until a match
                // is found, rule and variables keep the caller's values.
                variables.clear();
                inStatement = true;
                break;
            }
        }
    }
    // Reached at the end of the text; true when the wanted statement was the last one.
    return inStatement;
}

std::vector<std::string> LinkFaults(const std::vector<std::string>& arguments, Linked linked)
{
    std::vector<std::string> faults;
    const std::vector<std::string> words = LinkerWords(arguments);
    // The option has to be written out: a command that relies on the linker's default is reported
    // too.
    if (LastOf(words, {"-zrelro"}, {"-znorelro"}) != 1)
        faults.push_back("linked without -z relro");
    if (LastOf(words, {"-znow"}, {"-zlazy"}) != 1)
        faults.push_back("linked without -z now (symbols are bound lazily)");
    if (linked == Linked::Program && LastOf(words, {"-pie", "-static-pie"}, {"-no-pie"}) != 1)
        faults.push_back("the program is not linked as position-independent (-pie)");
    // Either spelling will do, "--no-undefined" or "-z defs"; a later "-z undefs" cancels them.
    if (linked == Linked::Library && LastOf(words, {"--no-undefined", "-zdefs"}, {"-zundefs"}) != 1)
        faults.push_back("the library is linked without --no-undefined");
    return faults;
}

std::set<std::string> BuiltLibraries(const std::vector<std::string>& arguments, const std::string& buildDir)
{
    std::set<std::string> found;
    const fs::path build = fs::path(buildDir).lexically_normal();
    for (const std::string& a : arguments) {
        if (!EndsWith(a, ".a"))
            continue;
        fs::path p(a);
        if (p.is_relative())
            p = build / p;
        // Normalised before the comparison, so a path that leaves the build folder through ".." in
        // its middle is recognised as outside.
        p = p.lexically_normal();
        const fs::path inside = p.lexically_relative(build);
        // Keeps only archives below the build folder. With "/b" as that folder, "/usr/lib/libz.a"
        // becomes "../usr/lib/libz.a" and is skipped.
        if (inside.empty() || *inside.begin() == "..")
            continue;
        std::string name = p.stem().string();
        // "ui/libpages.a" ends up as "pages". The set keeps one entry for an archive that is named
        // several times on the link line.
        if (StartsWith(name, "lib"))
            name = name.substr(3);
        found.insert(name);
    }
    return found;
}

} // namespace hardening
