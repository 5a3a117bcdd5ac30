/*
 * Decides whether an address may be opened by running checks from the cheapest to the most
 * specific and returning the first reason for refusal. Later checks rely on earlier ones, so their
 * order matters.
 */
#include "shell/web_address.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace zipai::shell {

namespace {

constexpr std::array<std::string_view, 3> kSchemes = {"http", "https", "mailto"};

bool isSchemeChar(char c, bool first) {
    // The character functions are undefined for negative values, which a plain char can hold for
    // bytes above 0x7F.
    auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) return true;
    return !first && (std::isdigit(u) || c == '+' || c == '-' || c == '.');
}

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return out;
}

}  // namespace

std::string whyNotOpenable(std::string_view address) {
    if (address.empty()) return "the address is empty";
    for (char c : address) {
        // Unsigned, so bytes of non-English letters compare as 0x80 or more and are not taken for
        // control characters.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return "the address holds a space or a control character";
    }
    size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0) return "the address has no scheme (such as https:)";
    for (size_t i = 0; i < colon; ++i)
        if (!isSchemeChar(address[i], i == 0))
            return "the address does not begin with a scheme (such as https:)";
    // Lowered first, so "HTTPS:" matches the list. A drive path such as "C:/x" gets this far with
    // scheme "c" and is refused below.
    std::string scheme = lower(address.substr(0, colon));
    if (std::find(kSchemes.begin(), kSchemes.end(), scheme) == kSchemes.end())
        return "the scheme \"" + scheme + "\" is not one the game opens (http, https, mailto)";
    std::string_view rest = address.substr(colon + 1);
    // A mail address has no "//" part, so it must leave before the host checks.
    if (scheme == "mailto") return rest.empty() ? "the mail address is empty" : "";
    if (rest.substr(0, 2) != "//") return "the address lacks \"//\" after its scheme";
    std::string_view authority = rest.substr(2);
    std::string_view host = authority.substr(0, authority.find_first_of("/?#"));
    if (host.empty()) return "the address names no host";
    return "";
}

}  // namespace zipai::shell
