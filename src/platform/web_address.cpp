/*
 * Checks an address from left to right while building the encoded copy that goes out: the scheme
 * first, then the authority for http and https, then the path, query and fragment that both kinds
 * of address share. The helpers answer with an empty string for success or a reason, and the first
 * reason ends the check. A refusal carries that reason alone, so text built up to then is dropped.
 * The authority is copied as written; only the text after it is percent-encoded.
 */
#include "platform/web_address.h"

#include <algorithm>
#include <array>

namespace zipai {

namespace {

// Compared with the scheme after it is lowered, so entries here must be in lower case.
constexpr std::array<std::string_view, 3> kSchemes = {"http", "https", "mailto"};

bool isAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHex(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// The characters a path segment, a query or a fragment may hold as they are (RFC 3986 "pchar", without
// its %-escapes).
bool isPathChar(char c) {
    // "/" and "?" are missing because only some parts may hold them: the caller allows them
    // through `extra`.
    return isAlpha(c) || isDigit(c) ||
           std::string_view("-._~!$&'()*+,;=:@").find(c) != std::string_view::npos;
}

// The length of the well-formed UTF-8 sequence at `i` (shortest form, no surrogates, at most U+10FFFF),
// or 0.
size_t utf8Length(std::string_view s, size_t i) {
    // Read as unsigned, since a plain char may be signed and bytes from 0x80 up would then compare
    // as negative.
    auto at = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = at(i);
    // Leads below 0xC2 get 0: they are ASCII, continuation bytes, or C0 and C1, which could only
    // start an overlong form.
    size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (n == 0 || lead > 0xF4 || i + n > s.size()) return 0;
    // The mask keeps the lead's payload bits: for n = 3, 0x7F >> 3 is 0x0F.
    char32_t cp = lead & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((at(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (at(i + k) & 0x3F);
    }
    // E0 80 80 decodes to 0, below 0x800, so it is refused as overlong. Two bytes need no such
    // test, as C2 80 already gives 0x80.
    if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

// Appends a path, query or fragment to `out`, %-encoding UTF-8 text; `extra` are the delimiters the part
// may also hold ("/" in a path, "/?" in a query). "" or why the part is malformed.
std::string appendPart(std::string_view part, std::string_view extra, std::string& out) {
    static const char* kHexDigits = "0123456789ABCDEF";
    for (size_t i = 0; i < part.size();) {
        char c = part[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            size_t n = utf8Length(part, i);
            if (n == 0) return "the address holds bytes that are not UTF-8 text";
            // Each byte becomes its own escape: "é" is C3 A9 and goes out as "%C3%A9".
            for (size_t k = 0; k < n; ++k) {
                auto u = static_cast<unsigned char>(part[i + k]);
                out += '%';
                out += kHexDigits[u >> 4];
                out += kHexDigits[u & 0xF];
            }
            i += n;
            continue;
        }
        if (c == '%') {
            // An escape already in the text is copied unchanged; encoding its "%" again would turn
            // "%41" into "%2541". The bound refuses "%4" at the end of a part, where i + 2 equals
            // the size.
            if (i + 2 >= part.size() || !isHex(part[i + 1]) || !isHex(part[i + 2]))
                return "the address holds a \"%\" that two hex digits do not follow";
            out.append(part.substr(i, 3));
            i += 3;
            continue;
        }
        if (!isPathChar(c) && extra.find(c) == std::string_view::npos)
            return std::string("the address holds \"") + c + "\", which an address may not hold as it is";
        out += c;
        ++i;
    }
    return {};
}

// Path, then "?query", then "#fragment", as an address writes them after its host (or its scheme).
std::string appendPathQueryFragment(std::string_view rest, std::string& out) {
    // The fragment is cut off first, because a "?" after "#" belongs to it: "/a#b?c" has no query.
    // Without a "#", `hash` is npos and substr takes the whole text.
    size_t hash = rest.find('#');
    std::string_view beforeHash = rest.substr(0, hash);
    size_t question = beforeHash.find('?');
    if (std::string why = appendPart(beforeHash.substr(0, question), "/", out); !why.empty()) return why;
    if (question != std::string_view::npos) {
        out += '?';
        if (std::string why = appendPart(beforeHash.substr(question + 1), "/?", out); !why.empty())
            return why;
    }
    if (hash != std::string_view::npos) {
        out += '#';
        if (std::string why = appendPart(rest.substr(hash + 1), "/?", out); !why.empty()) return why;
    }
    return {};
}

// "" or why the host and port of an http(s) address are malformed. Host names are plain ASCII labels
// (a name in another script is written in its ASCII form), or an IPv6 literal in brackets.
std::string checkAuthority(std::string_view authority) {
    // Tested before the split at ":", so "a:b@c" is refused for its user name and not for a bad
    // port.
    if (authority.find('@') != std::string_view::npos)
        return "the address holds a user name before \"@\", so its host is not what it seems";
    std::string_view host = authority;
    std::string_view port;
    bool hasPort = false;
    // A bracketed host is split at "]" and not at the first ":", since its own text holds colons:
    // "[::1]:80" gives host "::1" and port "80".
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        if (close == std::string_view::npos) return "the address's host has \"[\" without \"]\"";
        host = authority.substr(1, close - 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') return "the address holds text after its host's \"]\"";
        hasPort = !after.empty();
        if (hasPort) port = after.substr(1);
        if (host.empty() ||
            !std::all_of(host.begin(), host.end(), [](char c) { return isHex(c) || c == ':' || c == '.'; }))
            return "the address's host in brackets is not an IPv6 address";
    } else {
        size_t colon = authority.find(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
            hasPort = true;
        }
        if (host.empty()) return "the address names no host";
        bool plain = std::all_of(host.begin(), host.end(),
                                 [](char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.'; });
        if (!plain) return "the address's host holds characters a host name may not hold";
        // A single dot at the end passes ("example.com."), while ".a" and "a..b" do not.
        if (host.front() == '.' || host.find("..") != std::string_view::npos)
            return "the address's host has an empty part between dots";
    }
    if (hasPort) {
        // The size and digit tests come first, so stoul sees at most five digits and can neither
        // throw nor overflow. An empty port, as in "host:", passes.
        if (port.size() > 5 || !std::all_of(port.begin(), port.end(), isDigit) ||
            (!port.empty() && std::stoul(std::string(port)) > 65535))
            return "the address's port is not a number from 0 to 65535";
    }
    return {};
}

}  // namespace

WebAddress checkWebAddress(std::string_view address) {
    auto refuse = [](std::string why) { return WebAddress{{}, std::move(why)}; };
    if (address.empty()) return refuse("the address is empty");
    if (address.size() > kMaxWebAddressBytes)
        return refuse("the address is longer than " + std::to_string(kMaxWebAddressBytes) + " bytes");
    for (char c : address) {
        auto u = static_cast<unsigned char>(c);
        // The cast matters here too: with a signed char, UTF-8 bytes would fall below 0x20 and be
        // refused as control characters.
        if (u <= 0x20 || u == 0x7F) return refuse("the address holds a space or a control character");
    }
    size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return refuse("the address has no scheme (such as https:)");
    std::string scheme;
    // Digits and "+", "-", "." count only after the first letter. Lowering as it copies makes
    // "HTTPS" match "https".
    for (size_t i = 0; i < colon; ++i) {
        char c = address[i];
        bool ok = isAlpha(c) || (i > 0 && (isDigit(c) || c == '+' || c == '-' || c == '.'));
        if (!ok) return refuse("the address does not begin with a scheme (such as https:)");
        scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    if (std::find(kSchemes.begin(), kSchemes.end(), scheme) == kSchemes.end())
        return refuse("the scheme \"" + scheme + "\" is not one the game opens (http, https, mailto)");

    std::string_view rest = address.substr(colon + 1);
    WebAddress out{scheme + ":", {}};
    if (scheme == "mailto") {
        if (rest.empty()) return refuse("the mail address is empty");
        if (rest.front() == '/') return refuse("a mail address does not begin with \"/\"");
    } else {
        if (rest.substr(0, 2) != "//") return refuse("the address lacks \"//\" after its scheme");
        rest.remove_prefix(2);
        // The host ends at the first delimiter, so "//a.com?q" has host "a.com". With none,
        // find_first_of gives npos, the largest size_t, and min picks the size.
        size_t end = std::min(rest.find_first_of("/?#"), rest.size());
        if (std::string why = checkAuthority(rest.substr(0, end)); !why.empty()) return refuse(why);
        out.address += "//";
        out.address.append(rest.substr(0, end));
        rest.remove_prefix(end);
    }
    if (std::string why = appendPathQueryFragment(rest, out.address); !why.empty()) return refuse(why);
    // Measured again because encoding triples each non-ASCII byte: 700 of them pass the first test
    // but go out as 2100 bytes, over the limit.
    if (out.address.size() > kMaxWebAddressBytes)
        return refuse("the address is longer than " + std::to_string(kMaxWebAddressBytes) +
                      " bytes once encoded");
    return out;
}

}  // namespace zipai
