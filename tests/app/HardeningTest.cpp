// The hardening of the built program and engine library, read from the files
// themselves with readelf: full RELRO with immediate binding, a
// position-independent program, stack protection and, in optimised builds,
// the C library's checked functions.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <ostream>
#include <regex>
#include <set>
#include <string>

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
    bool program; // the executable (else the engine library)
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
    // Both format numbers into buffers of known size (snprintf).
    EXPECT_FALSE(CheckedFunctions(symbols).empty()) << b.name << " calls none of the C library's checked functions";
#endif
}

INSTANTIATE_TEST_SUITE_P(Built, HardeningTest,
                         ::testing::Values(Built{"Vorn2003", VORN_PROGRAM_FILE, true},
                                           Built{"VornEngine", VORN_ENGINE_FILE, false}),
                         [](const ::testing::TestParamInfo<Built>& built) { return std::string(built.param.name); });

} // namespace
