// The layers of the source folders, kept by their includes: each folder
// includes only the folders below it (docs/architecture.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct LayerRule {
    const char* folder;
    std::vector<std::string> forbidden; // folders it must not include from
};

// From the top: app -> stages, measures -> project -> incentives -> shell -> data -> platform;
// the engine apart.
const std::vector<LayerRule>& Rules()
{
    static const std::vector<LayerRule> rules = {
        {"stages", {"measures", "app"}},
        {"measures", {"stages", "app"}},
        {"project", {"measures", "stages", "app"}},
        {"incentives", {"project", "measures", "stages", "app"}},
        {"shell", {"incentives", "project", "measures", "stages", "app"}},
        {"data", {"shell", "incentives", "project", "measures", "stages", "app"}},
        {"platform", {"data", "shell", "incentives", "project", "measures", "stages", "app", "engine"}},
        {"engine", {"data", "shell", "incentives", "project", "measures", "stages", "app", "platform"}},
    };
    return rules;
}

// Includes upward that stand for now, each of one header by one file.
const std::set<std::pair<std::string, std::string>>& KnownExceptions()
{
    static const std::set<std::pair<std::string, std::string>> known = {};
    return known;
}

// Every quoted include of every source file below the folder, by file.
std::map<std::string, std::vector<std::string>> QuotedIncludes(const fs::path& root, const std::string& folder)
{
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::map<std::string, std::vector<std::string>> found;
    const fs::path dir = root / folder;
    if (!fs::is_directory(dir))
        return found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        const std::string file = fs::relative(entry.path(), root).generic_string();
        while (std::getline(in, line))
            if (std::regex_search(line, match, include))
                found[file].push_back(match[1].str());
    }
    return found;
}

TEST(IncludeRulesTest, EveryFolderIncludesOnlyTheLayersBelowIt)
{
    const fs::path root(VORN_SOURCE_DIR);
    size_t files = 0;
    for (const LayerRule& rule : Rules()) {
        for (const auto& [file, includes] : QuotedIncludes(root, rule.folder)) {
            ++files;
            for (const std::string& header : includes) {
                const std::string top = header.substr(0, header.find('/'));
                const bool forbidden =
                    header.find('/') != std::string::npos
                    && std::find(rule.forbidden.begin(), rule.forbidden.end(), top) != rule.forbidden.end();
                if (forbidden && !KnownExceptions().count({file, header}))
                    ADD_FAILURE() << file << " includes " << header << ": " << rule.folder << "/ may not include "
                                  << top << "/";
            }
        }
    }
    // The folders were found: a rule over no files proves nothing.
    EXPECT_GT(files, 100u);
}

} // namespace
