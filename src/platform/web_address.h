#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zipai {

// The longest address the game hands to a platform's opener, in bytes (after encoding). Browsers and mail
// apps take far longer ones, but no address a screen links to comes near this; an address that does is
// text that went wrong (or a payload), and a bound keeps it from reaching another program whole.
inline constexpr std::size_t kMaxWebAddressBytes = 2048;

// What may be handed to the platform's web-address opener: the address as it goes out, or why not.
struct WebAddress {
    std::string address;  // the absolute address, its scheme in lower case; "" when refused
    std::string refusal;  // "" when it may be opened, else a reason for the log
    bool ok() const { return refusal.empty(); }
};

// The one check of a web address, for the shell's links and for every host's opener. Only well-formed
// absolute http and https addresses with a host and no user name, and mailto addresses, pass. Malformed
// text is refused with a reason: no scheme (so "-flag" never reaches an opener as an option), other
// schemes (file:, javascript:), spaces, control characters, backslashes, characters an address may not
// hold, a broken %-escape, user info ("http://a@b" is host b, not a), a bad port, or more than
// kMaxWebAddressBytes. The one change made is percent-encoding UTF-8 text (a Chinese word in a path or a
// query), where the encoded form means the same address.
WebAddress checkWebAddress(std::string_view address);

}  // namespace zipai
