#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/content/json_file.h"
#include "platform/content/json_nesting.h"
#include "platform/content/json_quick_read.h"

namespace zipai::content {
namespace {

// Type for type, in the order written: 1 and 1.0, or 0 signed and 0 unsigned, are not the same here.
bool sameDoc(const Doc& a, const Doc& b) {
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
            if (x.key() != y.key() || !sameDoc(*x, *y)) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!sameDoc(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

// Reads `text` the quick way into a document built by the library's own builder; false where it declines.
bool quickRead(const std::string& text, Doc& doc) {
    nlohmann::detail::json_sax_dom_parser<Doc> builder(doc, false);
    return QuickJsonReader<decltype(builder)>(text, builder, kMaxJsonNesting).run();
}

// What the quick reader reads must be what the library reads; what it is unsure of it must decline (the
// library then reads it, as before). Each case says whether the quick reader takes it.
TEST(QuickJsonReader, ReadsWhatTheLibraryReadsAndDeclinesWhatItIsUnsureOf) {
    struct Case {
        std::string text;
        bool quick;
    };
    const std::vector<Case> cases = {
        {"{}", true},
        {"[]", true},
        {" null ", true},
        {"true", true},
        {"false", true},
        {"0", true},
        {"-0", true},
        {"12", true},
        {"-12", true},
        {"1.5", true},
        {"-1.5e-3", true},
        {"1E+2", true},
        {"0.1e-400", true},
        {"18446744073709551615", true},
        {"-9223372036854775808", true},
        {"18446744073709551616", false},  // beyond 64 bits the library makes a double of it
        {"-9223372036854775809", false},
        {"1e999", false},
        {"01", false},
        {"1.", false},
        {".5", false},
        {"-", false},
        {"+1", false},
        {"[tru]", false},
        {"nul", false},
        {"{\"a\": 1, \"b\": [true, false, null], \"c\": {\"d\": \"e\"}}", true},
        {"{\"twice\": 1, \"other\": 2, \"twice\": {\"later\": true}}", true},
        {"[\"a\\/b\\n\\t\\\"\\\\\\b\\f\\r\"]", true},
        {"[\"\\u5b57\"]", false},
        {"[\"\\x\"]", false},
        {"[\"字牌\", \"\xF0\x9F\x98\x80\", \"\x7F\"]", true},
        {"[\"\x01\"]", false},
        {"[\"\xC0\x80\"]", false},          // an overlong form
        {"[\"\xED\xA0\x80\"]", false},      // a surrogate
        {"[\"\xF4\x90\x80\x80\"]", false},  // beyond U+10FFFF
        {"[\"\xE5\xAD\"]", false},          // cut short
        {"[\"open", false},
        {"// a comment\n{\"a\": /* and */ 1}", true},
        {"[1, // to the end of the line\r2]", true},
        {"[1] // the last line", true},
        {"/**/[]", true},
        {"/*/ []", false},
        {"/* open", false},
        {"[1 / 2]", false},
        {"\xEF\xBB\xBF{}", false},
        {std::string("{}\0", 3), false},
        {"", false},
        {"  ", false},
        {"[1,]", false},
        {"{\"a\" 1}", false},
        {"{\"a\": 1,}", false},
        {"{a: 1}", false},
        {"[1] [2]", false},
        {std::string(64, '[') + std::string(64, ']'), true},
        {std::string(65, '[') + std::string(65, ']'), false},
    };
    for (const Case& c : cases) {
        Doc quick;
        const bool took = quickRead(c.text, quick);
        EXPECT_EQ(took, c.quick) << c.text;
        if (!took) continue;
        Doc library;
        ASSERT_NO_THROW(library = Doc::parse(c.text, nullptr, true, true)) << c.text;
        EXPECT_TRUE(sameDoc(quick, library))
            << c.text << "\n  quick: " << quick.dump() << "\n  library: " << library.dump();
    }
}

// Every JSON file of the shipped content and of the tests' fixtures reads the same both ways.
TEST(QuickJsonReader, EveryContentFileReadsAsTheLibraryReadsIt) {
    namespace fs = std::filesystem;
    int files = 0;
    int quick = 0;
    for (const char* dir : {ZIPAI_CONTENT_DIR, ZIPAI_TEST_DIR})
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            if (!e.is_regular_file() || e.path().extension() != ".json") continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            ++files;
            Doc doc;
            if (!quickRead(text.str(), doc)) continue;
            ++quick;
            EXPECT_TRUE(sameDoc(doc, Doc::parse(text.str(), nullptr, true, true))) << e.path();
            EXPECT_TRUE(sameDoc(doc, JsonFile::fromText(text.str(), "x.json")->doc())) << e.path();
        }
    EXPECT_GT(files, 60);
    EXPECT_GT(quick, files / 2) << "most content files are read the quick way";
}

}  // namespace
}  // namespace zipai::content
