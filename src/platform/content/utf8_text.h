#pragma once

#include <string>
#include <string_view>

namespace zipai::content {

// Whether `text` is valid UTF-8.
bool validUtf8(std::string_view text);

// `text` with every byte that is not part of valid UTF-8 written as "\xNN", so a message can show a file
// name in another encoding (Big5, say) without passing its bytes on.
std::string shownAsUtf8(std::string_view text);

}  // namespace zipai::content
