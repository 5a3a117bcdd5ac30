#include <gtest/gtest.h>

#include <string>

#include "platform/web_address.h"

namespace {

using zipai::checkWebAddress;
using zipai::kMaxWebAddressBytes;

struct Passed {
    std::string address;
    std::string opened;  // what goes to the opener
};

TEST(WebAddress, WellFormedAbsoluteAddressesPassAsTheyAreOrPercentEncoded) {
    const Passed cases[] = {
        {"https://example.org", "https://example.org"},
        {"http://example.org/a?b=c#d", "http://example.org/a?b=c#d"},
        {"HTTPS://Example.org/", "https://Example.org/"},  // the scheme is case-blind; the host is kept
        {"https://example.org:8443/x", "https://example.org:8443/x"},
        {"https://example.org?q=1/2?3", "https://example.org?q=1/2?3"},
        {"https://[2001:db8::1]:443/", "https://[2001:db8::1]:443/"},
        {"https://example.org/a%20b", "https://example.org/a%20b"},  // escapes stay as written
        {"https://example.org/~me/(1);x=y,z*!'$", "https://example.org/~me/(1);x=y,z*!'$"},
        {"mailto:team@example.org", "mailto:team@example.org"},
        {"mailto:team@example.org?subject=hi&body=a%20b", "mailto:team@example.org?subject=hi&body=a%20b"},
        // UTF-8 text in a path, query or fragment means the same address encoded.
        {"https://example.org/成語?q=字牌#說明",
         "https://example.org/%E6%88%90%E8%AA%9E?q=%E5%AD%97%E7%89%8C#%E8%AA%AA%E6%98%8E"},
        {"mailto:team@example.org?subject=字牌", "mailto:team@example.org?subject=%E5%AD%97%E7%89%8C"},
    };
    for (const Passed& c : cases) {
        auto checked = checkWebAddress(c.address);
        EXPECT_TRUE(checked.ok()) << c.address << " -> " << checked.refusal;
        EXPECT_EQ(checked.address, c.opened) << c.address;
    }
}

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

struct Refused {
    std::string address;
    const char* reason;  // a word of the refusal
};

TEST(WebAddress, MalformedOrForeignAddressesAreRefusedWithAReason) {
    const Refused cases[] = {
        {"", "empty"},
        {std::string(10 * 1024 * 1024, 'a'), "longer than 2048"},
        {"https://example.org/" + std::string(kMaxWebAddressBytes, 'a'), "longer"},
        {"https://example.org/" + repeated("字", 300), "once encoded"},  // 920 bytes, 2720 encoded
        {"-x", "no scheme"},
        {"-flag https://example.org", "space"},
        {"--new-window=https://example.org", "scheme"},
        {"example.org/page", "no scheme"},
        {"://example.org", "no scheme"},
        {"1http://example.org", "scheme"},
        {" https://example.org", "space"},
        {"https://exa mple.org", "space"},
        {"https://example.org\t", "control"},
        {"https://example.org/\x7f", "control"},
        {"https://example.org/\r\nSet-Cookie:x", "control"},
        {std::string("https://example.org/\0x", 22), "control"},
        {"file:///home/player", "not one the game opens"},
        {"javascript:alert(1)", "not one the game opens"},
        {"JavaScript:alert(1)", "not one the game opens"},
        {"data:text/html,hi", "not one the game opens"},
        {"https:/example.org", "//"},
        {"https:example.org", "//"},
        {"https:///path", "no host"},
        {"https://:443/", "no host"},
        {"https://", "no host"},
        {"http://a@b", "user name"},
        {"https://trusted.example@evil.example/", "user name"},
        {"https://user:pass@example.org/", "user name"},
        {"https://exa_mple.org/", "host"},
        {"https://例子.org/", "host"},
        {"https://example..org/", "empty part"},
        {"https://example.org:99999/", "port"},
        {"https://example.org:8o/", "port"},
        {"https://[::1/", "\"]\""},
        {"https://[::1]x/", "after"},
        {"https://[evil.example]/", "IPv6"},
        {"https:\\\\evil.example", "//"},
        {"https://example.org\\@evil.example/", "user name"},
        {"https://example.org/a\\b", "\"\\\""},
        {"https://example.org/<script>", "\"<\""},
        {"https://example.org/a\"b", "\"\"\""},
        {"https://example.org/a{b}", "\"{\""},
        {"https://example.org/#a#b", "\"#\""},
        {"https://example.org/%", "hex"},
        {"https://example.org/%4", "hex"},
        {"https://example.org/%zz", "hex"},
        {"https://example.org/\xff", "UTF-8"},
        {"https://example.org/\xe6\x88", "UTF-8"},
        {"https://example.org/\xc0\xaf", "UTF-8"},      // an overlong "/"
        {"https://example.org/\xed\xa0\x80", "UTF-8"},  // a lone surrogate
        {"mailto:", "empty"},
        {"mailto://team@example.org", "\"/\""},
        {"mailto:a<b>@example.org", "\"<\""},
    };
    for (const Refused& c : cases) {
        auto checked = checkWebAddress(c.address);
        std::string shown = c.address.substr(0, 80);
        EXPECT_FALSE(checked.ok()) << shown;
        EXPECT_EQ(checked.address, "") << shown;
        EXPECT_NE(checked.refusal.find(c.reason), std::string::npos) << shown << " -> " << checked.refusal;
    }
}

}  // namespace
