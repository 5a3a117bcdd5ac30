/*
 * Checks whyNotOpenable from both sides: an address it accepts gives an empty string, and one it
 * refuses gives a text holding an expected fragment. The refusals sit in a table, so another case
 * is one more row.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/web_address.h"

namespace {

using zipai::shell::whyNotOpenable;

TEST(WebAddress, AbsoluteAddressesOfKnownSchemesPass) {
    for (const char* address : {"https://example.org", "http://example.org/a?b=c#d", "HTTPS://Example.org/",
                                "mailto:team@example.org", "https://example.org:8443/x"})
        EXPECT_EQ(whyNotOpenable(address), "") << address;
}

struct Refused {
    const char* address;
    const char* reason;
};

TEST(WebAddress, OptionsRelativeTextAndOtherSchemesAreRefusedWithAReason) {
    const Refused cases[] = {
        {"", "empty"},
        {"-x", "no scheme"},
        {"--new-window=https://example.org", "scheme"},
        {"example.org/page", "no scheme"},
        {"://example.org", "no scheme"},
        {"1http://example.org", "scheme"},
        {"https://exa mple.org", "space"},
        {"https://example.org\t", "control"},
        {"https://example.org/\x7f", "control"},
        {"file:///home/player", "not one the game opens"},
        {"javascript:alert(1)", "not one the game opens"},
        {"https:/example.org", "//"},
        {"https:///path", "no host"},
        {"mailto:", "empty"},
    };
    for (const Refused& c : cases) {
        std::string why = whyNotOpenable(c.address);
        // Only a fragment of the reason is looked for, so the wording around it may change. Even
        // the empty address needs a text, since its fragment is the word "empty".
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.address << " -> " << why;
    }
}

}  // namespace
