#pragma once

#include <string>

namespace zipai {

// One JSON value as a line of text, for traces, dumps and messages. A text that is not UTF-8 (bytes a
// script wrote, a name in another encoding) is written with U+FFFD in place of each bad byte instead of
// throwing, so a writer never stops the run that it reports on.
template <class Json>
std::string jsonText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace zipai
