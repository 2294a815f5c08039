#pragma once
// The string literals of a C++ source as the compiler reads them: comments
// and character literals passed over, a literal's prefix (u8, L, u, U) and
// raw strings understood, and adjacent literals joined into one.

#include <string>
#include <vector>

namespace source {

struct Literal {
    int line = 0;     // where the literal (the first of joined ones) begins
    std::string text; // its characters between the quotes, escapes as written
};

std::vector<Literal> StringLiterals(const std::string& text);

// The whole text of a file; empty when it cannot be read.
std::string FileText(const std::string& path);

} // namespace source
