/*
 * Finds the first bracket that nests too deep in one pass over the raw bytes, stepping over
 * strings and comments, then turns that offset into a line and a message.
 */
#include "platform/content/json_nesting.h"

#include <string>

namespace zipai::content {

std::optional<std::size_t> nestingTooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c == '"') {
            // A backslash takes the next byte with it, so an escaped quote does not end the
            // string.
            for (++i; i < n && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            while (i < n && text[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            for (i += 2; i + 1 < n && !(text[i] == '*' && text[i + 1] == '/'); ++i) {
            }
            ++i;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth > 0 test above keeps a stray closing bracket from buying extra levels
            // later.
            --depth;
        }
    }
    return std::nullopt;
}

std::string nestingProblem(std::string_view text, std::size_t offset, int& line, int maxDepth) {
    line = 1;
    std::size_t lineStart = 0;
    for (std::size_t k = 0; k < offset && k < text.size(); ++k)
        if (text[k] == '\n') {
            ++line;
            lineStart = k + 1;
        }
    const std::string most = std::to_string(maxDepth);
    return "nested deeper than " + most + " levels at column " + std::to_string(offset - lineStart + 1) +
           "; expected at most " + most + " levels of objects and arrays";
}

}  // namespace zipai::content
