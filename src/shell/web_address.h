#pragma once

#include <string>
#include <string_view>

namespace zipai::shell {

// Why `address` must not go to the platform's web-address opener, or "" when it may. Only absolute
// addresses of the schemes a player's browser or mail app handles pass (http, https, mailto), so text
// that an opener could read as an option, a local file or a program never leaves the game.
std::string whyNotOpenable(std::string_view address);

}  // namespace zipai::shell
