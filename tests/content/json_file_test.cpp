#include <gtest/gtest.h>

#include "platform/content/json_file.h"

namespace zipai::content {
namespace {

// Repeated keys are found as the file is read; where each value starts is found only when a problem asks
// for a line. Both must name the same places as a reader walking the file would.
TEST(JsonFile, RepeatedKeysAreNamedInFileOrderEveryTimeTheyRepeat) {
    const std::string text =
        "{\"a\": 1,\n"
        " \"inner\": {\"b\": 1, \"b\": 2,\n"
        "            \"b\": 3},\n"
        " // \"a\": a comment is no key\n"
        " \"a\": {\"s\": \"\\\"a\\\": in a string\"},\n"
        " \"c\": [{\"d\": 1}, {\"d\": 2, \"d\": 3}]}\n";
    auto file = JsonFile::fromText(text, "x.json");
    ASSERT_TRUE(file->ok());
    std::vector<std::string> said;
    for (const Problem& p : file->problems())
        said.push_back(std::to_string(p.line) + " " + p.message.substr(0, p.message.find(" appears")));
    EXPECT_EQ(said, (std::vector<std::string>{"2 the key \"b\"", "3 the key \"b\"", "5 the key \"a\"",
                                              "6 the key \"d\""}));
}

TEST(JsonFile, AValuesLineIsWhereItStartsOrWhereTheNearestValueAroundItDoes) {
    auto file =
        JsonFile::fromText("{\n \"nodes\": [\n  {\"name\": \"A\",\n   \"size\": [1, 2]}\n ]\n}\n", "x.json");
    ASSERT_TRUE(file->ok());
    struct Case {
        const char* pointer;
        int line;
    };
    for (const Case& c : {Case{"", 1},
                          {"/nodes", 2},
                          {"/nodes/0", 3},
                          {"/nodes/0/name", 3},
                          {"/nodes/0/size/1", 4},
                          {"/nodes/0/missing/deeper", 3},
                          {"/other", 1}})
        EXPECT_EQ(file->lineOf(c.pointer), c.line) << c.pointer;
}

}  // namespace
}  // namespace zipai::content
