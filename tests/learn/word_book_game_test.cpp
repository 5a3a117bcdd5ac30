// What a played game leaves in the word book, and the screens that read it: the 詞庫 list and its counts,
// and a level select's progress lines.
#include <gtest/gtest.h>

#include "app/game_components.h"
#include "hosts/headless/headless_host.h"
#include "learn/word_book_list.h"
#include "matching/matching_screen.h"
#include "platform/audio_source.h"
#include "platform/content/content_screens.h"
#include "platform/content/glossary_file.h"
#include "platform/content/readings_file.h"
#include "platform/content/settings.h"
#include "platform/text_label.h"
#include "row_totals.h"
#include "wordpuzzle/word_screen.h"

namespace {

using zipai::SceneNode;
using zipai::WordBookEntry;

// The bank keeps its order here, so the first question is 甲乙 and the second 丙丁, whose empty
// meaning has to come through as empty. The third word is never reached and must not appear in the
// book.
TEST(WordBookAfterAGame, EachSolvedWordIsKeptWithItsMeaningScreenAndTheTimeItTook) {
    WordScreen s({.bank = {{"甲乙", "第一個的意思", {}}, {"丙丁", "", {}}, {"戊己", "第三個", {}}},
                  .randomize = false,
                  .wordsPerLevel = 5,
                  .screenName = "KW_GameCY3"});
    s.untilPlayable();
    s.h().step(90);  // a second and a half to think
    s.solve();
    EXPECT_EQ(s.h().wordBook().entries().size(), 1u) << "only the solve counts, not the swaps before it";
    s.c->NextQuestion();
    // The second word gets no waiting steps, which is what makes its time comparable with the
    // first one's below.
    s.untilPlayable();
    s.solve();

    auto book = s.h().wordBook().entries();
    ASSERT_EQ(book.size(), 2u);
    EXPECT_EQ(book[0].kind, "word");
    EXPECT_EQ(book[0].text, "甲乙");
    EXPECT_EQ(book[0].meaning, "第一個的意思");
    EXPECT_EQ(book[0].screen, "KW_GameCY3");
    EXPECT_EQ(book[0].timesSolved, 1);
    // The 90 steps alone are 1.5 s, so the recorded time must exceed that. The upper bound leaves
    // room for the solving itself but would catch a clock that had been running since the screen
    // was loaded.
    EXPECT_GT(book[0].seconds, 1.5f);
    EXPECT_LT(book[0].seconds, 3.0f);
    EXPECT_EQ(book[1].text, "丙丁");
    EXPECT_EQ(book[1].meaning, "");
    EXPECT_LT(book[1].seconds, book[0].seconds) << "the second was solved at once";
    // The trace is checked as well as the book: a solve recorded twice would still leave two
    // entries, but would show up here as a third event.
    EXPECT_EQ(s.h().trace().eventsNamed("wordbook.solve").size(), 2u);
}

TEST(WordBookAfterAGame, AMatchedPairKeepsItsTwoTextsAndAPictureItsName) {
    // Each mode gets a screen and a book of its own, so the single entry expected below cannot be
    // left over from the other mode.
    for (matching_test::Mode mode : {matching_test::Mode::Texts, matching_test::Mode::Pictures}) {
        matching_test::MatchingScreen s({.mode = mode, .bankSize = 6});
        s.start();
        // Half a second passes before the first selection; the check on the seconds at the end
        // relies on it.
        s.host->step(30);
        auto& c = s.controller();
        // The partner of the first button of the first group: the one the match rule accepts.
        SceneNode first = s.first.child(0), partner;
        // The groups are scrambled, so the partner's place is unknown and the shown buttons of the
        // second group are tried in turn. Once a partner is found the condition skips the rest, so
        // no further selection is made.
        for (SceneNode b : s.second.children())
            if (b.shown() && !partner) {
                // The first button is selected again for each try, because a wrong pair uses up
                // the selection.
                c.SelectObject(first);
                c.SelectObject(b);
                // A button that can no longer be pressed is the sign of an accepted match; after a
                // wrong pair it stays pressable.
                if (!b.get<zipai::UiButton>()->interactable) partner = b;
            }
        // Without a partner the label lookups below would go through an empty node, so the test
        // ends here.
        ASSERT_TRUE(partner) << matching_test::modeName(mode);
        auto book = s.host->wordBook().entries();
        ASSERT_EQ(book.size(), 1u) << matching_test::modeName(mode) << ": wrong pairs add nothing";
        if (mode == matching_test::Mode::Texts) {
            EXPECT_EQ(book[0].kind, "pair");
            EXPECT_EQ(book[0].text, first.childNamed("Text").get<zipai::TextLabel>()->text());
            EXPECT_EQ(book[0].partner, partner.childNamed("Text").get<zipai::TextLabel>()->text());
            // rfind with position 0 tests for a prefix. It shows that the entry's text is the
            // first half of the pair even though the match was completed by pressing the second
            // half.
            EXPECT_EQ(book[0].text.rfind("上句", 0), 0u);
        } else {
            // In this mode the first button carries a picture and the second its name, so the
            // entry's text is compared with the partner button's label and the entry's partner
            // stays empty.
            EXPECT_EQ(book[0].kind, "picture");
            EXPECT_EQ(book[0].text, partner.childNamed("Text").get<zipai::TextLabel>()->text());
            EXPECT_EQ(book[0].partner, "");
        }
        EXPECT_EQ(book[0].screen, "KW_GameTextText");
        EXPECT_GT(book[0].seconds, 0.4f);
    }
}

// The shipped word book and level select on a player's book.
class ShippedBook : public ::testing::Test {
  protected:
    // Runs once for the suite, because the content and the two row totals are the same for every
    // test; each total alone builds and starts ten level screens. The registry is filled before
    // ContentScreens is given it.
    static void SetUpTestSuite() {
        registry = new zipai::ComponentRegistry();
        zipai::registerAllComponents(*registry);
        folder = new zipai::content::ContentFolder(ZIPAI_CONTENT_DIR);
        screens = new zipai::content::ContentScreens(*registry, *folder);
        readings = new zipai::PronunciationTable(zipai::content::loadPronunciations(*folder));
        glossary = new zipai::Glossary();
        // The glossary is filled when it is first asked, not here, so the folder has to stay alive
        // as long as the glossary may be used. The lambda needs no capture because folder is
        // static.
        glossary->fillOnFirstUse([](zipai::Glossary& g) { zipai::content::fillGlossary(*folder, g); });
        cy = learn_test::shippedRowTotal("KW_GameCY");
        yy = learn_test::shippedRowTotal("KW_GameYY");
    }
    // Deleted in the reverse order of creation: the glossary's filler reads the folder, and the
    // screens were built on the folder and the registry.
    static void TearDownTestSuite() {
        delete glossary;
        delete readings;
        delete screens;
        delete folder;
        delete registry;
    }
    // Every test gets a new host and with it an empty book and empty preferences. The screens,
    // readings and glossary are passed as pointers to the suite's shared objects, which outlive
    // the host because the fixture goes before TearDownTestSuite runs.
    void SetUp() override {
        host = std::make_unique<zipai::headless::HeadlessHost>(*registry, 1);
        host->engine().setScreenSource(screens);
        host->engine().setPronunciations(readings);
        host->engine().setGlossary(glossary);
        zipai::content::applySettings(*folder, host->engine());
    }
    // Writes to the book directly, without playing a game. The meaning is left empty, so a meaning
    // seen on the word book screen comes from somewhere other than the entry.
    void solved(const std::string& kind, const std::string& text, const std::string& partner,
                const std::string& screen) {
        host->wordBook().recordSolved({kind, text, partner, "", screen, 2.0f});
        host->step();  // each a frame apart: the book lists them in that order
    }
    void open(const std::string& name) {
        // prepare returns an error text, empty on success. A failed ASSERT leaves this helper but
        // not the test that called it, whose own checks then fail on the missing nodes.
        ASSERT_EQ(screens->prepare(name), "");
        host->engine().screens().load(name);
        host->step(2);
    }
    // A missing node or label comes back as a readable marker with its path instead of a null
    // access, so a failed comparison says which node was absent.
    std::string text(const std::string& path) {
        SceneNode n = host->engine().tree().find(path);
        auto* label = n ? n.get<zipai::TextLabel>() : nullptr;
        return label ? label->text() : "(none: " + path + ")";
    }
    std::vector<std::string> listed() {
        std::vector<std::string> out;
        // Hidden children of the list are passed over, so the result is what the player sees, from
        // top to bottom.
        for (SceneNode item : host->engine().tree().find("Canvas/List").children())
            if (item.shown()) out.push_back(item.childNamed("Text").get<zipai::TextLabel>()->text());
        return out;
    }
    zipai::learn::WordBookList& book() {
        // Dereferences without a check: the word book screen must be open before this is called.
        return *host->engine().tree().find("Canvas/Book").get<zipai::learn::WordBookList>();
    }

    static zipai::ComponentRegistry* registry;
    static zipai::content::ContentFolder* folder;
    static zipai::content::ContentScreens* screens;
    static zipai::PronunciationTable* readings;
    static zipai::Glossary* glossary;
    static int cy, yy;  // the idioms' and the proverbs' row totals
    // Owned by the test, unlike the shared pointers above, and released with the fixture after
    // each test.
    std::unique_ptr<zipai::headless::HeadlessHost> host;
};

zipai::ComponentRegistry* ShippedBook::registry = nullptr;
zipai::PronunciationTable* ShippedBook::readings = nullptr;
zipai::Glossary* ShippedBook::glossary = nullptr;
int ShippedBook::cy = 0;
int ShippedBook::yy = 0;
zipai::content::ContentFolder* ShippedBook::folder = nullptr;
zipai::content::ContentScreens* ShippedBook::screens = nullptr;

TEST_F(ShippedBook, ANewPlayerSeesTheEmptyBookSayWhereItsWordsWillComeFrom) {
    open("KW_WordBook");
    EXPECT_TRUE(host->engine().tree().find("Canvas/EmptyNotice"));
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(text("Canvas/Tabs/Tab0/Count"), "0 / " + std::to_string(cy));
    // With nothing to list there is no second page, so the button must not be found.
    EXPECT_FALSE(host->engine().tree().find("Canvas/ButtonNextPage"));
}

TEST_F(ShippedBook, PagesOfFiveTheNewestFirstAndAnEntryThatLeftTheContentIsListedButNotCounted) {
    // Recorded in this order, so the last of them is the newest of the six and the first ends up
    // at the bottom of the second page.
    const char* idioms[] = {"來龍去脈", "理所當然", "一心一意", "人山人海", "自言自語", "層出不窮"};
    for (const char* idiom : idioms)
        solved("word", idiom, "", "KW_GameCY");
    solved("word", "早已刪去", "", "KW_GameCY4");  // a later version of the game dropped it
    solved("word", "有情人 終成 眷屬", "", "KW_GameYY");
    open("KW_WordBook");

    // Seven entries of this row are in the book, but 早已刪去 is not in the content, so 6 are counted
    // as met.
    EXPECT_EQ(text("Canvas/Tabs/Tab0/Count"), "6 / " + std::to_string(cy));
    EXPECT_EQ(text("Canvas/Tabs/Tab1/Count"), "1 / " + std::to_string(yy));
    EXPECT_EQ(text("Canvas/CountText"), "已學 6 / " + std::to_string(cy));
    // The dropped entry was recorded last in this tab and leads the list. Seven entries at five a
    // page leave the two oldest for the second page.
    EXPECT_EQ(listed(),
              (std::vector<std::string>{"早已刪去", "層出不窮", "自言自語", "人山人海", "一心一意"}));
    EXPECT_EQ(text("Canvas/PageText"), "1 / 2");
    EXPECT_FALSE(host->engine().tree().find("Canvas/ButtonPrevious"));
    host->click(host->engine().tree().find("Canvas/ButtonNextPage"));
    host->step(2);
    EXPECT_EQ(listed(), (std::vector<std::string>{"理所當然", "來龍去脈"}));
    EXPECT_EQ(text("Canvas/PageText"), "2 / 2");
    EXPECT_FALSE(host->engine().tree().find("Canvas/ButtonNextPage"));
    EXPECT_TRUE(host->engine().tree().find("Canvas/ButtonPrevious"));
    // The button is gone on the last page, so the method is called directly to reach its bound.
    book().NextPage();  // past the last page: stays
    host->step();
    // page counts from 0, so 1 here is what the label shows as 2 / 2.
    EXPECT_EQ(book().page, 1);

    // The switch is made from the second page. The other tab has one entry, which can be listed
    // only if its own first page is shown.
    host->click(host->engine().tree().find("Canvas/Tabs/Tab1"));
    host->step(2);
    EXPECT_EQ(listed(), (std::vector<std::string>{"有情人 終成 眷屬"}));
    EXPECT_EQ(text("Canvas/CountText"), "已學 1 / " + std::to_string(yy));
    // A tab that fits on one page keeps the label node but leaves its text empty.
    EXPECT_FALSE(host->engine().tree().find("Canvas/PageText").get<zipai::TextLabel>()->text().size());
}

TEST_F(ShippedBook, APairReadsAsTheWholeSayingWithBothReadingsAndATapSaysBothParts) {
    solved("pair", "外甥打燈籠", "照舊", "KW_GameXHY6");
    open("KW_WordBook");
    // Rows count from 0, so 2 is the third tab, after the idioms and the proverbs.
    book().ShowRow(2);
    host->step(2);
    EXPECT_EQ(listed(), (std::vector<std::string>{"外甥打燈籠——照舊"}));
    // The search text begins with the full-width space, so it matches only where the second part's
    // reading follows something, namely the reading of the first part.
    EXPECT_NE(text("Canvas/List/Item(Clone)/Reading").find("　ㄓㄠˋ ㄐㄧㄡˋ"), std::string::npos)
        << text("Canvas/List/Item(Clone)/Reading");
    // The entry was recorded without a meaning, so this explanation is looked up in the glossary.
    EXPECT_EQ(text("Canvas/List/Item(Clone)/Meaning"), "「舅」與「舊」同音：照舅→照舊");
    // Cleared so that the speech events counted below are those of the tap alone.
    host->trace().clear();
    host->click(host->engine().tree().find("Canvas/List/Item(Clone)"));
    host->step();
    std::vector<std::string> said;
    for (const auto& e : host->trace().eventsNamed("speech.queue"))
        said.push_back(e["text"]);
    // Two separate texts in the order of the saying, not the joined line with the dash that the
    // list shows.
    EXPECT_EQ(said, (std::vector<std::string>{"外甥打燈籠", "照舊"}));

    // With the sound off the book says nothing.
    host->engine().tree().findWithTag("Sound").get<zipai::AudioSource>()->setVolume(0.0f);
    // Cleared again, or the two events of the first tap would still be found.
    host->trace().clear();
    host->click(host->engine().tree().find("Canvas/List/Item(Clone)"));
    host->step();
    EXPECT_TRUE(host->trace().eventsNamed("speech.queue").empty());
}

TEST_F(ShippedBook, EachLevelSelectRowSaysItsOpenLevelsAndItsEntriesMet) {
    // A score on level 2 opens level 3, which gives 3 open levels out of 10 although level 1 has
    // no score. Scores and solves are set before the screen opens.
    host->prefs().setFloat("KW_GameCY2HighScore", 1000.0f);
    solved("word", "來龍去脈", "", "KW_GameCY");
    solved("word", "一心一意", "", "KW_GameCY2");
    solved("word", "早已刪去", "", "KW_GameCY");
    solved("pair", "開", "關", "KW_GameTextText");
    solved("picture", "太陽", "", "KW_GameTextText3");
    open("KW_LevelsCY");
    // Three words were recorded for this row, but 早已刪去 is not in the content and does not count,
    // so 2 are met.
    EXPECT_EQ(text("Canvas/RowMainTitle/Progress"), "已開 3/10 關　已學 2/" + std::to_string(cy));
    // A pair from the first level and a picture from the third both count for the row. A solve
    // opens no level, since that takes a score, so this row stays at 1 of 10.
    EXPECT_EQ(text("Canvas/RowATitle/Progress"),
              "已開 1/10 關　已學 2/" + std::to_string(learn_test::shippedRowTotal("KW_GameTextText")));
    // Loaded on the same host, so the book still holds five solves; none belongs to this row and
    // its count must be 0.
    open("KW_LevelsXHY");
    EXPECT_EQ(text("Canvas/RowMainTitle/Progress"),
              "已開 1/10 關　已學 0/" + std::to_string(learn_test::shippedRowTotal("KW_GameXHY")));
}

}  // namespace
