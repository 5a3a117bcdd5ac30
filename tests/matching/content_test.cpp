// What content gives the matching screen: the text-text bank's format, and the checks `zipai check` runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "matching/matching_checks.h"
#include "matching_screen.h"

namespace matching_test {
namespace {

// Tables by name, and nothing else.
class TablesOnly : public zipai::ContentContext {
  public:
    // The transparent comparator lets table() search with a string_view without building a string
    // first.
    std::map<std::string, zipai::Table, std::less<>> tables;
    // Any name makes a sprite here, so a sprite lookup never fails, unlike the sounds, clips and
    // nodes below, which always set an error.
    zipai::Sprite sprite(std::string_view name, std::string&) const override {
        return zipai::makeSprite(std::string(name));
    }
    zipai::SoundClip sound(std::string_view, std::string& error) const override {
        error = "no sounds here";
        return {};
    }
    std::shared_ptr<const zipai::AnimationClipSet> clipSet(std::string_view,
                                                           std::string& error) const override {
        error = "no clips here";
        return nullptr;
    }
    zipai::SceneNode node(std::string_view, std::string& error) const override {
        error = "no nodes here";
        return {};
    }
    // The caller gets its own copy of the table, so the result stays valid after the context and
    // its map are gone. An unknown name gives null together with the reason that the format test
    // expects to see passed on.
    std::shared_ptr<const zipai::Table> table(std::string_view name, std::string& error) const override {
        auto it = tables.find(name);
        if (it == tables.end()) {
            error = "no bank named " + std::string(name);
            return nullptr;
        }
        return std::make_shared<zipai::Table>(it->second);
    }
};

using Traits = zipai::FieldTraits<std::vector<PairTextText>>;

TEST(TextTextBankFormat, ReadsABankTableByName) {
    TablesOnly ctx;
    ctx.tables["idioms"] = {
        "banks/idioms.tsv", {"firstText", "secondText"}, {{"畫蛇", "添足"}, {"對牛", "彈琴"}}, {2, 3}};
    std::vector<PairTextText> bank;
    // An empty string from fromJson means success; any other text is the reason for the refusal.
    EXPECT_EQ(Traits::fromJson("idioms", bank, ctx), "");
    EXPECT_EQ(bank, (std::vector<PairTextText>{{"畫蛇", "添足"}, {"對牛", "彈琴"}}));
    // Writing gives the pairs themselves, not the name "idioms": once read, a bank no longer
    // depends on the table it came from.
    EXPECT_EQ(Traits::toJson(bank), nlohmann::json::parse(R"([{"firstText":"畫蛇","secondText":"添足"},
                                                              {"firstText":"對牛","secondText":"彈琴"}])"));
}

TEST(TextTextBankFormat, ReadsColumnsByNameInAnyOrder) {
    TablesOnly ctx;
    // The row lists the second text first, as its header does. Reading by position would give the
    // pair the wrong way round, which the comparison below catches.
    ctx.tables["swapped"] = {"banks/swapped.tsv", {"secondText", "firstText"}, {{"添足", "畫蛇"}}, {2}};
    std::vector<PairTextText> bank;
    EXPECT_EQ(Traits::fromJson("swapped", bank, ctx), "");
    EXPECT_EQ(bank, (std::vector<PairTextText>{{"畫蛇", "添足"}}));
}

TEST(TextTextBankFormat, ReadsAnInlineArray) {
    TablesOnly ctx;
    std::vector<PairTextText> bank;
    // The inline form needs no table, so the context stays empty.
    auto j = nlohmann::json::parse(R"([{"firstText": "天", "secondText": "地"}])");
    EXPECT_EQ(Traits::fromJson(j, bank, ctx), "");
    EXPECT_EQ(bank, (std::vector<PairTextText>{{"天", "地"}}));
}

// Each case matches only a part of the message, so the wording around it can change. The cases
// cover an unknown name, a bad header, a short row, a wrong JSON type and faulty inline entries.
TEST(TextTextBankFormat, RefusesBadBanksWithAReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    TablesOnly ctx;
    ctx.tables["wrongHeader"] = {"banks/wrong.tsv", {"word", "textHint"}, {{"一", "二"}}, {2}};
    ctx.tables["shortRow"] = {"banks/short.tsv", {"firstText", "secondText"}, {{"一", "二"}, {"三"}}, {2, 5}};
    // The quotes inside R"("missing")" are part of the JSON, making it a string and thus a bank
    // name, while R"(3)" is a bare number. Inline entries are counted from 0 in these messages.
    for (const Case& k :
         {Case{R"("missing")", "no bank named missing"},
          Case{R"("wrongHeader")", "banks/wrong.tsv: expected a header with the columns"},
          Case{R"("shortRow")", "banks/short.tsv:5: expected a text in the column \"secondText\""},
          Case{R"(3)", "expected a text-text bank name"},
          Case{R"([{"firstText": "天"}])", "entry 0: expected a text under \"secondText\""},
          Case{R"([{"firstText": "天", "secondText": ""}])", "entry 0: expected a text under"},
          Case{R"([{"firstText": "天", "secondText": 2}])", "entry 0: expected a text under"},
          Case{R"([{"firstText": "天", "secondText": "地", "third": "人"}])", "unknown key \"third\""},
          Case{R"(["天地"])", "entry 0: expected a text-text bank name"}}) {
        std::vector<PairTextText> bank;
        std::string error = Traits::fromJson(nlohmann::json::parse(k.json), bank, ctx);
        EXPECT_NE(error.find(k.reason), std::string::npos) << k.json << " said: " << error;
    }
}

// Runs the check registered for the controller's type straight on the live component, so a test
// can change fields after the screen is built and see the result without launching `zipai check`.
std::vector<zipai::ContentProblem> problemsOf(MatchingScreen& s) {
    std::vector<zipai::ContentProblem> out;
    const zipai::ComponentType* type = s.registry.find("PBDGameController");
    type->check(s.controller(), out);
    return out;
}

// Puts one problem on each line with its severity, for use in failure messages and for searching
// several problems at once.
std::string describe(const std::vector<zipai::ContentProblem>& problems) {
    std::string out;
    for (const auto& p : problems)
        out += (p.warning ? "warning: " : "error: ") + p.message + "\n";
    return out;
}

// The check plays the levels through on paper. Level 1 shows pairsCount pairs, and each later
// level adds pairsIncrease up to pairsMaximum, until the bank is used up; a board of zero or fewer
// before then is an error.
TEST(MatchingChecks, ReportBoardsThatWouldHoldNoPairs) {
    struct Case {
        int bank, count, increase, maximum;
        const char* expected;  // "" when the content is sound
    };
    // With 10 pairs, 4 then 6 use up the bank, so the first case is sound. With a maximum of 0,
    // level 1 still holds 4 but level 2 is cut to 0. With an increase of -2, the boards hold 4, 2
    // and then 0, so level 3 fails with 4 pairs left.
    for (const Case& k :
         {Case{10, 4, 2, 8, ""}, Case{10, 0, 2, 8, "the board of level 1 would hold no pairs"},
          Case{10, -1, 2, 8, "level 1"}, Case{10, 4, 2, 0, "the board of level 2 would hold no pairs"},
          Case{4, 4, 2, 0, ""},  // one board uses the bank up: no level-up asks for more
          Case{10, 4, -2, 8, "the board of level 3 would hold no pairs"},
          Case{6, 4, -2, 8, ""},    // 4 then 2 pairs, then victory
          Case{0, 0, 0, 0, ""}}) {  // no bank: no board is built at all
        MatchingScreen s({.mode = Mode::Texts, .bankSize = k.bank});
        auto& c = s.controller();
        c.pairsCount = k.count;
        c.pairsIncrease = k.increase;
        c.pairsMaximum = k.maximum;
        auto problems = problemsOf(s);
        if (std::string(k.expected).empty()) {
            EXPECT_TRUE(problems.empty()) << describe(problems);
        } else {
            // ASSERT stops the test here when the count is wrong, because the next lines index
            // problems[0].
            ASSERT_EQ(problems.size(), 1u) << describe(problems);
            EXPECT_FALSE(problems[0].warning);
            EXPECT_NE(problems[0].message.find(k.expected), std::string::npos) << problems[0].message;
        }
    }
}

// The picture bank takes precedence, so 3 pictures hide all 5 text pairs. The pictures sit on the
// controller both times, while the text bank moves to a provider the second time; the check must
// find it in either place.
TEST(MatchingChecks, WarnWhenBothBanksHoldPairsAlsoThroughAProvider) {
    for (bool viaProvider : {false, true}) {
        MatchingScreen s({.mode = Mode::Texts, .bankSize = 5, .viaProvider = viaProvider});
        s.controller().pairs = std::make_shared<std::vector<zipai::Sprite>>(pictures(3));
        auto problems = problemsOf(s);
        ASSERT_EQ(problems.size(), 1u) << describe(problems);
        EXPECT_TRUE(problems[0].warning);
        EXPECT_NE(problems[0].message.find("the 5 text-text pairs are never shown"), std::string::npos);
    }
}

TEST(MatchingChecks, ReportTemplatesThePairsCannotBeBuiltOrMatchedFrom) {
    struct Case {
        Mode mode;
        const char* removeChild;
        const char* expected;
    };
    // Each mode needs only the children it uses: text pairs need Text2 but can do without Image,
    // and picture pairs need Image and Text but can do without Text2.
    for (const Case& k : {Case{Mode::Texts, "Text2", "needs a child \"Text2\" with a TextLabel"},
                          Case{Mode::Texts, "Image", ""}, Case{Mode::Pictures, "Text2", ""},
                          Case{Mode::Pictures, "Image", "needs a child \"Image\" with an ImageView"},
                          Case{Mode::Pictures, "Text", "needs a child \"Text\" with a TextLabel"}}) {
        MatchingScreen s({.mode = k.mode, .bankSize = 4});
        s.button.childNamed(k.removeChild).remove();
        s.host->step();  // removals complete at the end of a frame
        std::vector<zipai::ContentProblem> problems = problemsOf(s);
        if (std::string(k.expected).empty()) {
            EXPECT_TRUE(problems.empty()) << describe(problems);
        } else {
            ASSERT_EQ(problems.size(), 1u) << describe(problems);
            EXPECT_FALSE(problems[0].warning);
            EXPECT_NE(problems[0].message.find(k.expected), std::string::npos) << problems[0].message;
        }
    }
}

TEST(MatchingChecks, ReportTemplateNamesThatCollideWithPictureNames) {
    MatchingScreen s({.mode = Mode::Pictures, .bankSize = 4});
    // Both names are among the first four that pictures() hands out, so each equals the name of a
    // picture in this bank. Each clash is a separate problem, hence two are expected.
    s.button.childNamed("Text").get<zipai::TextLabel>()->setText("橙色");
    s.button.childNamed("Image").get<zipai::ImageView>()->sprite = zipai::makeSprite("紅色");
    auto problems = problemsOf(s);
    ASSERT_EQ(problems.size(), 2u) << describe(problems);
    EXPECT_NE(describe(problems).find("two picture buttons would match"), std::string::npos);
    EXPECT_NE(describe(problems).find("two text buttons would match"), std::string::npos);
}

TEST(MatchingChecks, WarnAboutRepeatedSecondTexts) {
    // The screen starts with an empty text bank, which is then replaced whole, so the three
    // entries below are all the check sees.
    MatchingScreen s({.mode = Mode::Texts, .bankSize = 0});
    s.controller().pairsTextText = std::make_shared<std::vector<PairTextText>>(
        std::vector<PairTextText>{{"日", "太陽"}, {"月", "月亮"}, {"曰", "太陽"}});
    auto problems = problemsOf(s);
    ASSERT_EQ(problems.size(), 1u) << describe(problems);
    EXPECT_TRUE(problems[0].warning);
    EXPECT_NE(problems[0].message.find("entries 1 and 3 share the secondText \"太陽\""), std::string::npos);
}

// Knows the screens by name and builds none.
class NamedScreens : public zipai::ScreenSource {
  public:
    std::vector<std::string> screens;
    // Names must match exactly, case included. The check only asks whether the screen exists, so
    // build() can simply return an error.
    bool has(std::string_view name) const override {
        return std::find(screens.begin(), screens.end(), name) != screens.end();
    }
    std::string build(std::string_view, zipai::Engine&) override { return "not built here"; }
    std::vector<std::string> names() const override { return screens; }
};

TEST(MatchingChecks, WarnWhenTheMainMenuNamesNoScreen) {
    for (bool present : {false, true}) {
        MatchingScreen s({.mode = Mode::Texts, .bankSize = 4});
        NamedScreens source;
        source.screens = {"KW_GameTextText"};
        if (present) source.screens.push_back("KW_StartMenu");
        // The engine is given the address of a local object. It is set back to null right after
        // the check, before any assertion can leave the loop body, because source is destroyed
        // before s and the engine would otherwise hold a dangling pointer.
        s.engine().setScreenSource(&source);
        auto problems = problemsOf(s);
        s.engine().setScreenSource(nullptr);
        if (present) {
            EXPECT_TRUE(problems.empty()) << describe(problems);
        } else {
            ASSERT_EQ(problems.size(), 1u) << describe(problems);
            EXPECT_TRUE(problems[0].warning);
            EXPECT_NE(problems[0].message.find("mainMenuLevelName \"KW_StartMenu\" names no screen"),
                      std::string::npos);
        }
    }
}

TEST(MatchingChecks, MissingTemplateIsAWarningAndAProviderAloneIsUnused) {
    MatchingScreen s({.mode = Mode::Texts, .bankSize = 4});
    // Without a template there are no children to inspect, so a single warning is expected and no
    // errors about Text or Text2.
    s.controller().defaultButton = {};
    auto problems = problemsOf(s);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems[0].warning);

    s.tree().beginBatch();
    // This node carries a provider but no controller, so nothing beside it can take up the bank.
    // The check is looked up under the provider's own type name, not through problemsOf, which
    // handles the controller only.
    SceneNode lonely = s.tree().createNode("Lonely");
    auto& provider = lonely.add<Pairboard::PBDPairsImageText>();
    s.tree().endBatch();
    std::vector<zipai::ContentProblem> out;
    s.registry.find("PBDPairsImageText")->check(provider, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out[0].warning);
    EXPECT_NE(out[0].message.find("its bank is unused"), std::string::npos);
}

}  // namespace
}  // namespace matching_test
