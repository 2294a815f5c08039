#include "SourceText.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace source {

namespace {

bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Whether the quote at `quote` opens a raw string: its prefix is R, u8R, LR,
// uR or UR.
bool RawPrefix(const std::string& text, size_t quote)
{
    size_t start = quote;
    while (start > 0 && IsWordChar(text[start - 1]))
        --start;
    const std::string word = text.substr(start, quote - start);
    return word == "R" || word == "u8R" || word == "LR" || word == "uR" || word == "UR";
}

} // namespace

std::vector<Literal> StringLiterals(const std::string& text)
{
    std::vector<Literal> found;
    int line = 1;
    bool joinable = false; // only blanks and comments since the last literal ended
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            while (i < n && text[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            i += 2;
            while (i < n && !(text[i] == '*' && i + 1 < n && text[i + 1] == '/')) {
                if (text[i] == '\n')
                    ++line;
                ++i;
            }
            i += 2;
        } else if (c == '\''
                   && !(i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1])) && i + 1 < n
                        && std::isxdigit(static_cast<unsigned char>(text[i + 1])))) {
            // A character literal (not a digit separator, 1'000).
            ++i;
            while (i < n && text[i] != '\'' && text[i] != '\n')
                i += text[i] == '\\' ? 2 : 1;
            ++i;
            joinable = false;
        } else if (c == '"') {
            const int startLine = line;
            std::string body;
            if (RawPrefix(text, i)) {
                const size_t open = text.find('(', i + 1);
                const std::string delimiter = ")" + text.substr(i + 1, open - i - 1) + "\"";
                const size_t close = open == std::string::npos ? n : text.find(delimiter, open + 1);
                const size_t end = close == std::string::npos ? n : close;
                body = text.substr(open + 1, end - open - 1);
                for (char b : body)
                    line += b == '\n';
                i = end == n ? n : end + delimiter.size();
            } else {
                ++i;
                while (i < n && text[i] != '"' && text[i] != '\n') {
                    const size_t step = text[i] == '\\' && i + 1 < n ? 2 : 1;
                    line += step == 2 && text[i + 1] == '\n';
                    body += text.substr(i, step);
                    i += step;
                }
                ++i;
            }
            if (joinable && !found.empty())
                found.back().text += body;
            else
                found.push_back({startLine, body});
            joinable = true;
        } else {
            // A literal's prefix keeps the literals joinable; anything else ends the run.
            if (!std::isspace(static_cast<unsigned char>(c))) {
                size_t end = i;
                while (end < n && IsWordChar(text[end]))
                    ++end;
                const bool prefix = end > i && end < n && text[end] == '"';
                if (!prefix)
                    joinable = false;
                if (end > i) {
                    i = end;
                    continue;
                }
            }
            ++i;
        }
    }
    return found;
}

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace source
