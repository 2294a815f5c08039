// A form edit reaches its page in one build. Every header made from a form
// (ui_<form>.h) that a compiled file includes, as the build recorded it, is
// the output of a statement of the build, which makes it from the form: the
// build then knows that it changes with the form and compiles every file that
// includes it in the same run. A header that no statement names is taken for
// a source file: it is looked at once before anything runs, so the files that
// include it compile only in the next build.
#include "HardeningCheck.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The form headers the compiled files include, as the build recorded them
// (`ninja -t deps`), relative to the build folder, each with one file that
// includes it.
std::map<std::string, std::string> IncludedFormHeaders(const std::string& deps, const fs::path& build)
{
    std::map<std::string, std::string> headers;
    std::istringstream in(deps);
    std::string line;
    std::string object;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        if (line[0] != ' ') {
            object = line.substr(0, line.find(':'));
            continue;
        }
        const fs::path header = fs::path(line.substr(line.find_first_not_of(' ')));
        const std::string name = header.filename().string();
        if (name.rfind("ui_", 0) != 0 || header.extension() != ".h")
            continue;
        const fs::path relative = (header.is_absolute() ? header.lexically_relative(build) : header).lexically_normal();
        if (relative.empty() || *relative.begin() == "..")
            continue; // not made by this build
        headers.emplace(relative.generic_string(), object);
    }
    return headers;
}

TEST(FormHeadersTest, EveryFormHeaderThatAFileIncludesIsMadeByTheBuild)
{
    const fs::path build = fs::weakly_canonical(fs::path(VORN_BUILD_DIR));
    if (!fs::exists(build / "build.ninja"))
        GTEST_SKIP() << "the build is not a Ninja build; its form headers are not checked";
    QProcess ninja;
    ninja.start(QStringLiteral(VORN_MAKE_PROGRAM), {QStringLiteral("-C"), QString::fromStdString(build.string()),
                                                    QStringLiteral("-t"), QStringLiteral("deps")});
    ASSERT_TRUE(ninja.waitForFinished(-1)) << "ninja -t deps did not run";
    ASSERT_EQ(ninja.exitCode(), 0) << ninja.readAllStandardError().toStdString();
    const std::map<std::string, std::string> headers =
        IncludedFormHeaders(ninja.readAllStandardOutput().toStdString(), build);

    std::ifstream file(build / "build.ninja");
    std::ostringstream text;
    text << file.rdbuf();
    std::set<std::string> pages;
    for (const auto& [header, includer] : headers) {
        pages.insert(fs::path(header).filename().string());
        std::string rule;
        std::map<std::string, std::string> variables;
        EXPECT_TRUE(hardening::NinjaBuildStatement(text.str(), build.string(), header, rule, variables))
            << header << " (included by " << includer << ") is made by no statement of the build";
    }
    // The record was read: the pages' forms are among the headers.
    EXPECT_TRUE(pages.count("ui_frmCoolRoof1.h")) << headers.size() << " form headers found";
    EXPECT_GT(pages.size(), 60u);
}

} // namespace
