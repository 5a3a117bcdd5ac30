/*
 * Gives the content check and the screen loader files nested far too deep and expects a message,
 * not a crash. Small builders write the texts, a temporary fixture folder holds them, and a
 * ContentFolder over it goes either to checkContent or to ContentScreens::prepare. The limit is 64
 * levels of objects and arrays together, counted from the document's own outer brace, and both
 * sides of it are tried.
 */
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "platform/content/content_check.h"
#include "platform/content/content_screens.h"
#include "platform/engine.h"

namespace zipai::content {
namespace {

// Built once at the first call and shared by the tests here, so a type added through the returned
// reference would stay for the later ones.
ComponentRegistry& platformRegistry() {
    static ComponentRegistry registry = [] {
        ComponentRegistry r;
        registerPlatformComponents(r);
        return r;
    }();
    return registry;
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    // n must not be negative: the cast would turn it into an enormous size to reserve.
    out.reserve(s.size() * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// A screen whose node "A" has `depth` generations of children below it, written on line 2.
std::string nodesNestedDeep(int depth) {
    return "{\"nodes\": [\n" + repeat("{\"name\": \"A\", \"children\": [", depth) + repeat("]}", depth) +
           "\n]}\n";
}

std::string valueNestedDeep(int depth) {
    return "{\"nodes\": [{\"name\": \"A\", \"components\": {\"TextLabel\": {\n\"text\": " +
           repeat("[", depth) + repeat("]", depth) + "}}}]}\n";
}

std::string clipsNestedDeep(int depth) {
    return "{\"clips\": {\"Pop\": {\"length\": 1,\n \"scale\": " + repeat("[", depth) + repeat("]", depth) +
           "}}}\n";
}

struct DeepCase {
    const char* kind;
    std::string file;
    std::string text;
    std::string expected;  // a whole line of the report
};

void PrintTo(const DeepCase& c, std::ostream* os) {
    *os << c.kind;
}

class DeepContent : public ::testing::TestWithParam<DeepCase> {};

// Each of these once overflowed the stack of `zipai check` and of the game loading the file.
TEST_P(DeepContent, IsReportedAtItsFileAndLineInsteadOfOverflowingTheStack) {
    const DeepCase& c = GetParam();
    ContentFixture fixture(Files{{c.file, c.text}});
    ContentFolder folder(fixture.dir());
    CheckReport report = checkContent(folder, platformRegistry());
    std::string lines;
    bool found = false;
    for (const auto& p : report.problems) {
        lines += p.format() + "\n";
        found = found || p.format() == c.expected;
    }
    EXPECT_TRUE(found) << "expected the line\n  " << c.expected << "\ngot\n" << lines;
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, DeepContent,
    ::testing::Values(
        DeepCase{
            "node children 10000 deep", "screens/Deep.json", nodesNestedDeep(10000),
            "screens/Deep.json:2: nested deeper than 64 levels at column 838; expected at most 64 levels "
            "of objects and arrays"},
        DeepCase{"field value 300000 deep", "screens/Deep.json", valueNestedDeep(300000),
                 "screens/Deep.json:2: nested deeper than 64 levels at column 68; expected at most 64 levels "
                 "of objects and arrays"},
        DeepCase{"clip set 300000 deep", "clips/tile.json", clipsNestedDeep(300000),
                 "clips/tile.json:2: nested deeper than 64 levels at column 72; expected at most 64 levels "
                 "of objects and arrays"}),
    [](const ::testing::TestParamInfo<DeepCase>& info) {
        std::string name;
        for (char ch : std::string(info.param.kind))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(ContentNesting, ATooDeepScreenIsRefusedByTheGameAndTheCurrentScreenStays) {
    ContentFixture fixture({{"screens/Deep.json", nodesNestedDeep(5000)}});
    ContentFolder folder(fixture.dir());
    ContentScreens screens(platformRegistry(), folder);
    std::string why = screens.prepare("Deep");
    EXPECT_NE(why.find("nested deeper than 64 levels"), std::string::npos) << why;
}

// Brackets inside texts and comments are not nesting; a screen at the limit still loads.
TEST(ContentNesting, CountsOnlyTheBracketsOfTheDocument) {
    // 400 openers without a closer. The escaped quote in the middle of the label's text must not
    // end the string, or the second half would count as nesting.
    const std::string brackets = repeat("[{", 200);
    ContentFixture fixture(
        {{"screens/Text.json", "{\"nodes\": [ // " + brackets + "\n /* " + brackets +
                                   " */ {\"name\": \"A\", \"components\": {\"TextLabel\": {\"text\": \"" +
                                   brackets + "\\\"" + brackets + "\"}}}]}\n"},
         // 31 generations of nodes, each two levels (an object and its children array), in a two-level
         // document: 64 levels in all.
         {"screens/Edge.json", nodesNestedDeep(31)}});
    ContentFolder folder(fixture.dir());
    ContentScreens screens(platformRegistry(), folder);
    EXPECT_EQ(screens.prepare("Text"), "");
    EXPECT_EQ(screens.prepare("Edge"), "");
    // 32 generations make 66 levels. A new folder and new screens are built so that the rewritten
    // file is what gets read.
    fixture.write("screens/Edge.json", nodesNestedDeep(32));
    ContentFolder deeper(fixture.dir());
    ContentScreens refused(platformRegistry(), deeper);
    EXPECT_NE(refused.prepare("Edge"), "");
}

}  // namespace
}  // namespace zipai::content
