/*
 * Tries the limit on picture sizes with a tiny PNG whose header claims a huge picture. One test
 * calls pngSize on the file directly; the others write files into a fixture folder, run the whole
 * content check through checkLines and look for an exact line of its report with has. The limit
 * holds for each side and comes from sprites.maxSide, which must itself be a whole number from 1
 * to 16384.
 */
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "platform/content/content_check.h"
#include "platform/engine.h"
#include "platform/picture_size.h"

namespace zipai::content {
namespace {

// 68 bytes of valid PNG (signature, header, one tiny data chunk, end) whose header claims 20000 x 20000
// pixels: decoded whole it would take 1.6 GB.
const std::string kClaimsHuge(
    "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x4E\x20\x00\x00\x4E\x20\x08\x06"
    "\x00\x00\x00\xE3\x70\x46\x39\x00\x00\x00\x0B\x49\x44\x41\x54\x78\x9C\x63\x60\x80\x01\x00\x00\x0A\x00\x01"
    "\x7F\x80\x74\x5E\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60\x82",
    68);

// Registry and folder are built anew on each call, so files rewritten in the fixture between two
// calls are seen by the second.
std::vector<std::string> checkLines(const ContentFixture& fixture) {
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    ContentFolder folder(fixture.dir());
    std::vector<std::string> lines;
    for (const auto& p : checkContent(folder, registry).problems)
        lines.push_back(p.format());
    return lines;
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(PictureSize, IsReadFromThePngHeader) {
    // 20 bytes end right behind the width: 8 of signature, 4 of chunk length, 4 of chunk type and
    // 4 of width, so the height is cut off.
    ContentFixture fixture(
        Files{{"sprites/huge.png", kClaimsHuge}, {"sprites/short.png", kClaimsHuge.substr(0, 20)}});
    auto size = pngSize(fixture.file("sprites/huge.png"));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 20000u);
    EXPECT_EQ(size->height, 20000u);
    EXPECT_FALSE(pngSize(fixture.file("sprites/short.png")));
    EXPECT_FALSE(pngSize(fixture.file("nothing.png")));
}

TEST(PictureSize, APictureClaimingMoreThanTheSettingAllowsIsReportedByTheCheck) {
    ContentFixture fixture(Files{{"sprites/huge.png", kClaimsHuge}});
    auto lines = checkLines(fixture);
    EXPECT_TRUE(
        has(lines,
            "sprites/huge.png: the picture claims 20000 x 20000 pixels; expected at least 1 x 1 and at "
            "most 4096 x 4096 (the setting sprites.maxSide)"))
        << ::testing::PrintToString(lines);

    // The base fixture's own sprites are 2 x 2: a setting of 1 refuses them.
    fixture.write("settings.json", "{\"sprites.maxSide\": \"1\"}");
    lines = checkLines(fixture);
    EXPECT_TRUE(
        has(lines,
            "sprites/紅色.png: the picture claims 2 x 2 pixels; expected at least 1 x 1 and at most 1 x "
            "1 (the setting sprites.maxSide)"))
        << ::testing::PrintToString(lines);
    fixture.write("settings.json", "{\"sprites.maxSide\": \"16384\"}");
    // Even the largest setting does not admit 20000 pixels a side, so the huge picture has to go
    // before the report can be empty.
    fixture.write("sprites/huge.png", "<remove>");
    EXPECT_EQ(checkLines(fixture), std::vector<std::string>{});
}

TEST(PictureSize, ASettingThatIsNoSideLengthIsReported) {
    // 0 and 16385 lie just outside the range, one at each end; 4096px starts with a good number
    // but is not one as a whole.
    for (const char* bad : {"0", "16385", "-4", "4096px", ""}) {
        ContentFixture fixture(
            Files{{"settings.json", std::string("{\n\"sprites.maxSide\": \"") + bad + "\"}"}});
        EXPECT_TRUE(
            has(checkLines(fixture),
                "settings.json:2: expected the largest side of a picture in pixels, a whole number from "
                "1 to 16384, as a text: \"4096\""))
            << bad;
    }
}

}  // namespace
}  // namespace zipai::content
