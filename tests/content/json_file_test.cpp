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

// An object of many members is looked through another way than a small one; its repeats must be found
// all the same.
TEST(JsonFile, RepeatedKeysAreFoundInAnObjectOfManyMembers) {
    std::string text = "{";
    for (int i = 0; i < 40; ++i)
        text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",\n";
    text += "\"k7\": \"again\"}\n";
    auto file = JsonFile::fromText(text, "x.json");
    ASSERT_TRUE(file->ok());
    ASSERT_EQ(file->problems().size(), 1u);
    EXPECT_EQ(file->problems()[0].line, 41);
    EXPECT_EQ(file->problems()[0].message.rfind("the key \"k7\" appears twice", 0), 0u);
    EXPECT_EQ(file->doc().dump(), Doc::parse(text).dump()) << "where it was first written, its last value";
    EXPECT_EQ(file->doc().size(), 40u);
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

// A file is read in one pass that builds the document and watches for repeated keys and deep nesting;
// the document must be the one the library's own parser makes of the same text.
TEST(JsonFile, TheDocumentReadIsTheOneTheLibrarysParserMakes) {
    for (const char* text : {
             "{}",
             "[]",
             "null",
             "\"only a string\"",
             "{\"z\": 1, \"a\": [true, false, null], \"m\": {\"k\": -2.5e3}}",
             "// a comment\n{\"n\": 18446744073709551615, \"i\": -9223372036854775808, /* and */ \"f\": 0.1}",
             "{\"esc\": \"\\u5b57\\n\\\"\", \"\u724c\": [[[]], {}, [{\"deep\": [1, [2, [3]]]}]]}",
             "{\"twice\": 1, \"other\": 2, \"twice\": {\"later\": true}}",
             "{\"a\": {\"b\": {\"c\": 1, \"c\": [2, {\"c\": 3}]}, \"b\": {\"d\": 4}}, \"e\": [{}, {\"f\": "
             "5}]}",
         }) {
        auto file = JsonFile::fromText(text, "x.json");
        ASSERT_TRUE(file->ok()) << text;
        const Doc expected = Doc::parse(text, nullptr, true, true);
        EXPECT_EQ(file->doc(), expected) << text;
        EXPECT_EQ(file->doc().dump(), expected.dump()) << "the keys in the order written: " << text;
    }
}

TEST(JsonFile, ABrokenOrTooDeepFileSaysWhyAndHasNoDocument) {
    struct Case {
        std::string text;
        std::string said;
    };
    for (const Case& c : {Case{"{\"a\": 1,}", "invalid JSON at column"},
                          Case{"{\"a\": 1} trailing", "invalid JSON at column"},
                          Case{std::string(65, '[') + std::string(65, ']'), "nested deeper than 64 levels"},
                          Case{std::string(65, '[') + "}", "nested deeper than 64 levels"}}) {
        auto file = JsonFile::fromText(c.text, "x.json");
        EXPECT_FALSE(file->ok()) << c.text;
        ASSERT_EQ(file->problems().size(), 1u) << c.text;
        EXPECT_EQ(file->problems()[0].message.rfind(c.said, 0), 0u) << file->problems()[0].message;
        EXPECT_TRUE(file->doc().is_null()) << c.text;
    }
    auto within = JsonFile::fromText(std::string(64, '[') + std::string(64, ']'), "x.json");
    EXPECT_TRUE(within->ok()) << "64 levels are allowed";
}

}  // namespace
}  // namespace zipai::content
