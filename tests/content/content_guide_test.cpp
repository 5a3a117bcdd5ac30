/*
 * Checks that the list between two markers in docs/content_guide.md equals what the game's binary
 * prints for its components command, after trailing spaces and newlines are cut from both.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

std::string run(const std::string& command) {
    std::string out;
    // With pclose as the deleter the pipe is closed on every way out; a pipe that could not be
    // opened gives an empty text.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe.get()))
        out.append(buf.data(), n);
    return out;
}

std::string trimEnd(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    return s;
}

// The guide's list of component types is made from the registry; a type added without refreshing it
// would leave content authors a stale list.
TEST(ContentGuide, ListsTheComponentTypesTheGameRegisters) {
    std::ifstream in(std::string(ZIPAI_TEST_DIR) + "/../docs/content_guide.md");
    ASSERT_TRUE(in) << "docs/content_guide.md is missing";
    std::stringstream text;
    text << in.rdbuf();
    const std::string guide = text.str();
    const std::string begin = "<!-- components:begin -->\n";
    const std::string end = "<!-- components:end -->";
    auto from = guide.find(begin);
    auto to = guide.find(end);
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    // The begin marker includes its newline, so the list starts right behind it: with from at 100
    // and to at 200, the marker's 26 characters leave 74 to take from position 126.
    std::string listed = trimEnd(guide.substr(from + begin.size(), to - from - begin.size()));
    std::string registered = trimEnd(run(std::string(ZIPAI_BINARY) + " components --markdown"));
    EXPECT_EQ(listed, registered)
        << "run scripts/content_guide.sh to refresh the list in docs/content_guide.md";
}

}  // namespace
