/*
 * Puts bytes that are not UTF-8 where content can carry them, in file names, script text and trace
 * values, and expects a message or U+FFFD in place of each bad byte. Names and scripts go through
 * a ContentFixture folder, which is either loaded directly or handed to the sim command, whose
 * exit status and error text are then compared. The trace case needs no folder and writes straight
 * into a string stream.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "content_fixture.h"
#include "hosts/headless/headless_host.h"
#include "platform/content/content_check.h"
#include "platform/content/content_screens.h"
#include "platform/engine.h"
#include "support/zipai_run.h"

namespace zipai::content {
namespace {

using zipai::testing::quote;
using zipai::testing::runZipai;

// "中文" written in Big5, as a file saved on an older Traditional Chinese system would be named.
const std::string kBig5Name = "\xA4\xA4\xA4\xE5";
const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The JSON itself is valid UTF-8, so the file name is the only reason to leave this screen out.
const char* kLabelScreen =
    "{\"nodes\": [{\"name\": \"Canvas\", \"children\": [\n"
    "  {\"name\": \"Label\", \"components\": {\"TextLabel\": {\"text\": \"你好\"}}}]}]}\n";

TEST(TextEncoding, AScreenOrSpriteNamedInAnotherEncodingIsReportedAndLeftOut) {
    ContentFixture fixture(
        Files{{"screens/" + kBig5Name + ".json", kLabelScreen}, {"sprites/" + kBig5Name + ".png", "x"}});
    ContentFolder folder(fixture.dir());
    EXPECT_EQ(folder.screens().count(kBig5Name), 0u);
    EXPECT_EQ(folder.sprites().count(kBig5Name), 0u);
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    std::vector<std::string> lines;
    for (const auto& p : checkContent(folder, registry).problems)
        lines.push_back(p.format());
    const std::string tail =
        ": the file name is not UTF-8 text, so the file is left out; expected a UTF-8 name";
    // The doubled backslashes make the expected text literal: byte 0xA4 is reported as the four
    // characters \xA4, which keeps the message itself valid text.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "screens/\\xA4\\xA4\\xA4\\xE5.json" + tail), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "sprites/\\xA4\\xA4\\xA4\\xE5.png" + tail), lines.end());
}

// Once, such a screen passed the check and its name then aborted every JSON writer that traced it.
TEST(TextEncoding, SimRefusesAScreenNamedInAnotherEncodingInsteadOfAborting) {
    ContentFixture fixture(
        Files{{"screens/" + kBig5Name + ".json", kLabelScreen}, {"run/script.txt", "frames 1\n"}});
    auto r = runZipai("sim --content " + quote(fixture.dir().string()) + " --screen " + quote(kBig5Name) +
                          " --script " + quote(fixture.file("run/script.txt")),
                      "big5_screen");
    // Status 2 is a refusal to run; a run whose expectation fails ends with 1, as in the next
    // test.
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("no screen named"), std::string::npos) << r.err;
}

TEST(TextEncoding, ExpectTextWithBytesThatAreNotUtf8FailsWithItsMessage) {
    // FF and FE can occur nowhere in UTF-8, so each becomes its own U+FFFD and the message holds
    // two. The expectation is the script's second line, hence script.txt:2.
    ContentFixture fixture(Files{{"run/script.txt", "frames 1\nexpect-text Canvas/Label \xFF\xFE\n"}});
    auto r = runZipai("sim --content " + quote(fixture.dir().string()) + " --screen Plain --script " +
                          quote(fixture.file("run/script.txt")),
                      "expect_text_bytes");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("script.txt:2: expect-text Canvas/Label: expected \"" + kReplacement + kReplacement +
                         "\", actual \"你好\""),
              std::string::npos)
        << r.err;
}

TEST(TextEncoding, TheTraceWritesBytesThatAreNotUtf8AsReplacementCharacters) {
    std::ostringstream out;
    headless::RecordingTrace trace;
    trace.setStream(&out);
    // C3 opens a two-byte sequence that the string ends before completing, so one U+FFFD stands
    // for it. The written line has its keys in alphabetical order, clip before event, whatever
    // order they are passed in.
    trace.record("sound", {{"event", "sound"}, {"clip", "a\xC3"}});
    EXPECT_EQ(out.str(), "{\"clip\":\"a" + kReplacement + "\",\"event\":\"sound\"}\n");
}

}  // namespace
}  // namespace zipai::content
