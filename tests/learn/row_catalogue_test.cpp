// A row's entries, as the counts "met / total" read them: whatever the bank providers of the row's level
// screens hold, banks and inline lists alike, and nothing of a screen of no row.
#include <gtest/gtest.h>

#include "app/game_components.h"
#include "content/content_fixture.h"
#include "hosts/headless/headless_host.h"
#include "learn/row_catalogue.h"
#include "platform/content/content_screens.h"

namespace {

using zipai::learn::EntryKey;

// The component text goes in unescaped, so a caller passes a whole JSON member: the component's
// name, a colon and its object of fields.
std::string screenWith(const std::string& component) {
    return R"({"nodes": [{"name": "GameController", "components": {)" + component + "}}]}";
}

TEST(RowCatalogue, ARowHoldsWhatItsLevelScreensBanksHoldAndNothingOfOtherScreens) {
    // The first level of each row names a bank by a string while KW_GameCY2 writes its words
    // inline, so both forms are read in one pass. The last two files hold words that must turn up
    // nowhere: one has a level number past 10, the other a name that fits no row.
    ContentFixture work(Files{
        {"screens/KW_GameCY.json", screenWith(R"("TMXWordsWithHints": {"wordsWithHints": "words"})")},
        {"screens/cy/KW_GameCY2.json",
         screenWith(
             R"("TMXWordsWithHints": {"wordsWithHints": [{"word": "畫蛇添足"}, {"word": "守株待兔"}]})")},
        {"screens/KW_GameTextText.json", screenWith(R"("PBDPairsTextText": {"pairsTextText": "pairs"})")},
        {"screens/KW_GameTextText3.json", screenWith(R"("PBDPairsImageText": {"pairs": "pictures"})")},
        {"screens/KW_GameCY11.json", screenWith(R"("TMXWords": {"words": ["不算一關"]})")},  // no level 11
        {"screens/Practice.json", screenWith(R"("TMXWords": {"words": ["練習"]})")},
    });
    // The registry is filled before any screen is read, because a screen's components are looked
    // up in it by name.
    zipai::ComponentRegistry registry;
    zipai::registerAllComponents(registry);
    zipai::content::ContentFolder folder(work.dir());
    zipai::content::ContentScreens screens(registry, folder);
    zipai::headless::HeadlessHost host(registry, 1);
    // rowContents is handed nothing but the engine, so the fixture's screens reach it through this
    // source.
    host.engine().setScreenSource(&screens);

    auto rows = zipai::learn::rowContents(host.engine());
    // Six screens fold into two rows; a third row would mean that Practice or KW_GameCY11 had been
    // taken in.
    ASSERT_EQ(rows.size(), 2u);
    // A key is kind, text and partner. Words from the named bank and from the inline list end up
    // in the same set, with an empty partner.
    EXPECT_EQ(rows["KW_GameCY"].entries, (std::set<EntryKey>{{"word", "紅色", ""},
                                                             {"word", "一寸 光陰 一寸 金", ""},
                                                             {"word", "畫蛇添足", ""},
                                                             {"word", "守株待兔", ""}}))
        << "an entry on two levels counts once";
    // One row can mix kinds: its first level gives pairs with both texts in the key, its third
    // gives pictures, which have a name and no partner.
    EXPECT_EQ(rows["KW_GameTextText"].entries, (std::set<EntryKey>{{"pair", "日", "太陽"},
                                                                   {"pair", "月", "月亮"},
                                                                   {"picture", "紅色", ""},
                                                                   {"picture", "藍色", ""}}));
    // Two pairs and two pictures make the 4, so the total runs over all kinds in the row.
    EXPECT_EQ(rows["KW_GameTextText"].total(), 4);
}

TEST(RowCatalogue, AnEntryBelongsToTheRowOfTheScreenItWasFirstSolvedOn) {
    struct Case {
        const char* screen;
        const char* row;
    };
    // A row is named after its first level, which has no number; 10 is accepted as a level number
    // and 11 is not. Review screens, example screens and an empty name give the empty row.
    const Case cases[] = {{"KW_GameCY", "KW_GameCY"},
                          {"KW_GameCY10", "KW_GameCY"},
                          {"KW_GameTextText3", "KW_GameTextText"},
                          {"KW_GameXHY7", "KW_GameXHY"},
                          {"KW_ReviewCY", ""},
                          {"Example_ScrambledWord", ""},
                          {"KW_GameCY11", ""},
                          {"", ""}};
    for (const Case& c : cases) {
        // Nothing but the screen is set, so the row cannot come from the entry's kind or text.
        zipai::WordBookEntry e;
        e.screen = c.screen;
        EXPECT_EQ(zipai::learn::rowOf(e), c.row) << c.screen;
    }
}

}  // namespace
