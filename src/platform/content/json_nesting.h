#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zipai::content {

// How deep objects and arrays may nest in a content file. The shipped screens nest about a dozen levels;
// every walk over a document or a node tree recurses once per level, so a file nested thousands deep
// would overflow the stack before anything could tell the author what is wrong.
inline constexpr int kMaxJsonNesting = 64;

// The byte offset of the first '[' or '{' that opens a level deeper than `maxDepth`, outside strings and
// comments; nothing when the text stays within it. Linear, without recursion, and never throws: it runs
// before the parser, on any bytes.
std::optional<std::size_t> nestingTooDeepAt(std::string_view text, int maxDepth = kMaxJsonNesting);

// "nested deeper than 64 levels at column C; expected at most 64 levels of objects and arrays", with the
// line of `offset` in `line`.
std::string nestingProblem(std::string_view text, std::size_t offset, int& line,
                           int maxDepth = kMaxJsonNesting);

}  // namespace zipai::content
