/*
 * Checks the #include lines of a source tree against rules on which folder may include which.
 * CheckIncludes walks the top-level folders, reads each source file's includes as text, finds the
 * header each one names inside the tree and compares it with the most specific folder rule,
 * collecting one fault line per breach. Headers of Qt Widgets are judged by spelling, against the
 * names WidgetsOf gathers from a Qt include folder, so that set must be in the rules before the
 * check runs.
 */
#include "IncludeCheck.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace includes {

namespace {

bool IsSourceFile(const fs::path& path)
{
    // The dot belongs to each entry because extension() returns it, and the comparison is
    // case-sensitive.
    static const std::set<std::string> extensions = {".c",  ".cc",  ".cpp", ".cxx", ".h",
                                                     ".hh", ".hpp", ".hxx", ".inl", ".ipp"};
    return extensions.count(path.extension().string()) > 0;
}

// Whether `path` (relative, generic) is `folder` or lies below it; "" holds everything.
bool Within(const std::string& path, const std::string& folder)
{
    if (folder.empty())
        return true;
    // The slash test keeps sibling names apart: "app" holds "app/x.cpp" but not "apple/x.cpp".
    return path == folder
           || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0
               && path[folder.size()] == '/');
}

// A top-level folder that is a build tree, or hidden.
bool SetApart(const fs::path& dir)
{
    const std::string name = dir.filename().string();
    std::error_code ec;
    return name.empty() || name[0] == '.' || fs::exists(dir / "CMakeCache.txt", ec);
}

// Names that Qt's uic and moc produce during a build (ui_x.h, moc_x.cpp, x.moc); they are absent
// from the source tree, so failing to find one is no fault.
bool Generated(const std::string& spelling)
{
    const std::string name = fs::path(spelling).filename().string();
    const auto ends = [&name](const std::string& suffix) {
        return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    return name.rfind("ui_", 0) == 0 || name.rfind("moc_", 0) == 0 || ends(".moc");
}

struct Include {
    int line;
    bool quoted;
    std::string spelling;
};

// Works line by line without preprocessing, so an include in an inactive #if branch is reported
// too, and one whose name comes from a macro does not match.
std::vector<Include> IncludesOf(const fs::path& file)
{
    static const std::regex include(R"re(^\s*#\s*include\s*([<"])([^>"]+)[>"])re");
    std::vector<Include> found;
    std::ifstream in(file);
    std::string text;
    std::smatch match;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        if (std::regex_search(text, match, include))
            found.push_back({line, match[1].str() == "\"", match[2].str()});
    }
    return found;
}

// The file an include names, relative to the root, as the compiler finds it;
// empty when it is not in the tree.
std::string Resolve(const fs::path& root, const std::string& includer, const Include& inc,
                    const std::vector<std::string>& includePath)
{
    // Order matters, as the first hit wins: a quoted include tries the includer's own folder
    // before the include path, an angled one the include path only.
    std::vector<fs::path> places;
    if (inc.quoted)
        places.push_back(fs::path(includer).parent_path());
    for (const std::string& dir : includePath)
        places.emplace_back(dir);
    for (const fs::path& place : places) {
        // Normalising is purely textual: "../data/B.h" included from app/ui/A.cpp becomes
        // app/data/B.h, the form in which rules and exceptions are compared.
        const fs::path relative = (place / inc.spelling).lexically_normal();
        if (relative.empty() || *relative.begin() == "..")
            continue; // outside the tree
        std::error_code ec;
        if (fs::is_regular_file(root / relative, ec))
            return relative.generic_string();
    }
    return std::string();
}

// Whether an include names a header of Qt Widgets: through a module's
// folder anywhere in its path, or by a bare name of one.
bool NamesWidgets(const std::string& spelling, const Widgets& widgets)
{
    const fs::path path = fs::path(spelling).lexically_normal();
    std::vector<std::string> parts;
    for (const fs::path& part : path)
        parts.push_back(part.string());
    // A bare name such as <QLabel> has no module folder to judge by, so it is looked up among the
    // headers; with QtWidgets/QLabel the folder parts decide and the last part is ignored.
    if (parts.size() == 1)
        return widgets.headers.count(parts[0]) > 0;
    return std::any_of(parts.begin(), parts.end() - 1,
                       [&widgets](const std::string& part) { return widgets.modules.count(part) > 0; });
}

// The longest matching folder wins: with rules for "app" and "app/data", app/data/A.cpp falls
// under the second. The result points into `rules` and is null when no folder holds the file.
const FolderRule* RuleOf(const std::string& file, const Rules& rules)
{
    const FolderRule* best = nullptr;
    for (const FolderRule& rule : rules.folders)
        if (Within(file, rule.folder) && file != rule.folder && (!best || rule.folder.size() > best->folder.size()))
            best = &rule;
    return best;
}

} // namespace

Widgets WidgetsOf(const fs::path& qtRoot, std::vector<std::string> mayUse)
{
    Widgets widgets;
    widgets.mayUse = std::move(mayUse);
    std::error_code ec;
    // Without this folder both name sets stay empty, and NamesWidgets then matches nothing.
    if (!fs::is_directory(qtRoot / "QtWidgets", ec))
        return widgets;
    std::map<std::string, std::set<std::string>> namesOf; // module -> its headers
    for (const fs::directory_entry& module : fs::directory_iterator(qtRoot, ec)) {
        const std::string name = module.path().filename().string();
        if (!module.is_directory() || name.rfind("Qt", 0) != 0)
            continue;
        for (const fs::directory_entry& header : fs::directory_iterator(module.path(), ec))
            if (header.is_regular_file())
                namesOf[name].insert(header.path().filename().string());
        // The 7 is the length of "Widgets" and must stay in step with it; QtWidgets and
        // QtSvgWidgets both match.
        const bool widgetModule =
            name == "QtPrintSupport"
            || (name.size() > std::string("Widgets").size() && name.compare(name.size() - 7, 7, "Widgets") == 0);
        if (widgetModule)
            widgets.modules.insert(name);
    }
    for (const std::string& module : widgets.modules)
        for (const std::string& header : namesOf[module]) {
            // A header name that a non-widget module also has is ambiguous when spelled bare, so
            // it is left out of the bare names; through its module folder it is still recognised.
            bool elsewhere = false;
            for (const auto& [other, names] : namesOf)
                elsewhere = elsewhere || (!widgets.modules.count(other) && names.count(header));
            if (!elsewhere)
                widgets.headers.insert(header);
        }
    return widgets;
}

Result CheckIncludes(const fs::path& root, const Rules& rules)
{
    Result result;
    std::set<std::pair<std::string, std::string>> exceptionsSeen;
    std::vector<fs::path> tops;
    // Only folders are gathered, so source files lying directly in the root are not checked.
    for (const fs::directory_entry& entry : fs::directory_iterator(root))
        if (entry.is_directory() && !SetApart(entry.path()))
            tops.push_back(entry.path());
    // Directory iteration has no fixed order; sorting here and below keeps the fault list the same
    // from run to run.
    std::sort(tops.begin(), tops.end());

    for (const fs::path& top : tops) {
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top))
            if (entry.is_regular_file() && IsSourceFile(entry.path()))
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        const std::string topName = top.filename().string();
        // The rule must name the top folder itself; one for "app/data" alone does not place "app".
        // This guarantees that RuleOf finds a rule for each file below, which is why `rule` is
        // used without a null check.
        const bool placed = std::any_of(rules.folders.begin(), rules.folders.end(),
                                        [&topName](const FolderRule& r) { return r.folder == topName; });
        if (!files.empty() && !placed) {
            result.faults.push_back(topName + "/: no include rule places this folder (" + std::to_string(files.size())
                                    + " source files)");
            continue;
        }
        for (const fs::path& path : files) {
            ++result.files;
            const std::string file = fs::relative(path, root).generic_string();
            const FolderRule* rule = RuleOf(file, rules);
            for (const Include& inc : IncludesOf(path)) {
                const std::string where = file + ":" + std::to_string(inc.line) + ": "
                                          + (inc.quoted ? "\"" + inc.spelling + "\"" : "<" + inc.spelling + ">");
                // Must come before Resolve: Qt's headers lie outside the tree and would be dropped
                // there as unresolved. The exceptions list cannot excuse this fault.
                if (NamesWidgets(inc.spelling, rules.widgets)
                    && std::none_of(rules.widgets.mayUse.begin(), rules.widgets.mayUse.end(),
                                    [&file](const std::string& place) { return Within(file, place); })) {
                    result.faults.push_back(where + " is a header of Qt Widgets, which " + rule->folder
                                            + "/ may not use");
                    continue;
                }
                const std::string header = Resolve(root, file, inc, rules.includePath);
                if (header.empty()) {
                    // An angled include not found in the tree is taken for a system or library
                    // header and passed over.
                    if (inc.quoted && !Generated(inc.spelling))
                        result.faults.push_back(where + " is found nowhere in the source tree");
                    continue;
                }
                // A folder may always include from itself and its subfolders, but not the reverse:
                // a file under an "app/data" rule needs "app" in `may` to reach app/X.h.
                bool allowed = Within(header, rule->folder);
                for (const std::string& may : rule->may)
                    allowed = allowed || Within(header, may);
                if (allowed)
                    continue;
                const bool known =
                    std::any_of(rules.exceptions.begin(), rules.exceptions.end(),
                                [&](const Exception& e) { return e.file == file && e.header == header; });
                if (known) {
                    // Recorded only once the rule has refused the include, so an exception for
                    // something the rules now permit is reported below as no longer occurring.
                    exceptionsSeen.insert({file, header});
                    continue;
                }
                result.faults.push_back(where + " names " + header + ": " + rule->folder + "/ may not include "
                                        + fs::path(header).parent_path().generic_string() + "/");
            }
        }
    }
    for (const Exception& e : rules.exceptions)
        if (!exceptionsSeen.count({e.file, e.header}))
            result.faults.push_back("the allowed exception " + e.file + " -> " + e.header
                                    + " no longer occurs: take it out of the list");
    return result;
}

} // namespace includes
