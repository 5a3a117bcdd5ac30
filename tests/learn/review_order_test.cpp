// The review's spacing rule and the rounds it makes of the player's book.
#include <gtest/gtest.h>

#include "learn/review_order.h"
#include "learn/review_words.h"

namespace {

using zipai::WordBookEntry;
using zipai::learn::reviewOrder;
using zipai::learn::reviewRound;

constexpr double kDay = 86400;
// Far enough from zero that the oldest entry here, solved 30 days ago, still has a positive time.
constexpr double kNow = 100 * kDay;

// The first solve is put one second before the last, also for an entry solved once. With 0 seconds
// taken and one solve, an entry's weight is simply its days unseen, which keeps the orders below
// easy to check.
WordBookEntry word(const std::string& text, double daysAgo, float seconds, int times = 1,
                   const std::string& screen = "KW_GameCY") {
    WordBookEntry e;
    e.kind = "word";
    e.text = text;
    e.meaning = text + "的意思";
    e.screen = screen;
    e.firstSolved = kNow - daysAgo * kDay - 1;
    e.lastSolved = kNow - daysAgo * kDay;
    e.seconds = seconds;
    e.timesSolved = times;
    return e;
}

// Moves the first solve alone, so the weight stays equal and the tie has to be settled by that
// time.
WordBookEntry firstSolvedEarlier(WordBookEntry e) {
    e.firstSolved -= kDay;
    return e;
}

std::vector<std::string> texts(const std::vector<WordBookEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries)
        out.push_back(e.text);
    return out;
}

TEST(ReviewOrder, TheLongestUnseenAndTheLongestToSolveComeFirstAndEverySolveWaitsLonger) {
    struct Case {
        const char* why;
        std::vector<WordBookEntry> book;
        std::vector<std::string> order;
    };
    // The weights are days unseen x (1 + seconds / 10) / times solved. Three solves six days ago
    // weigh 6 / 3 = 2 and come after one solve three days ago, which weighs 3; an entry solved
    // just now weighs 0 even after 60 seconds.
    const Case cases[] = {
        {"unseen longest first, at equal times taken",
         {word("甲乙丙丁", 1, 5), word("戊己庚辛", 3, 5), word("子丑寅卯", 2, 5)},
         {"戊己庚辛", "子丑寅卯", "甲乙丙丁"}},
        {"a slow solve yesterday before a quick one two days ago: 1 x (1 + 30/10) > 2 x (1 + 0)",
         {word("快快樂樂", 2, 0), word("慢慢吞吞", 1, 30)},
         {"慢慢吞吞", "快快樂樂"}},
        {"but not before a quick one five days ago: 4 < 5",
         {word("快快樂樂", 5, 0), word("慢慢吞吞", 1, 30)},
         {"快快樂樂", "慢慢吞吞"}},
        {"solved three times, it waits three times as long",
         {word("三番兩次", 6, 0, 3), word("一次就好", 3, 0, 1)},
         {"一次就好", "三番兩次"}},
        {"equal weights: the earlier first solve first",
         {word("後來居上", 2, 0), firstSolvedEarlier(word("先來後到", 2, 0))},
         {"先來後到", "後來居上"}},
        {"solved just now: last, whatever it took",
         {word("剛剛好好", 0, 60), word("昨天今天", 1, 0)},
         {"昨天今天", "剛剛好好"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts(reviewOrder(c.book, kNow)), c.order) << c.why;
}

TEST(ReviewRound, AsksEntriesOfOneSizeTheMostWantingFirstUpToTheRoundSize) {
    std::vector<WordBookEntry> book = {
        word("一心一意", 5, 0), word("有情人 終成 眷屬", 9, 0, 1, "KW_GameYY"),  // another row
        word("人山人海", 7, 0), word("自言自語", 6, 0),
        word("三心二意", 1, 0),
    };
    // The weights are 7, 6, 5 and 1, so a round of three leaves out 三心二意. The proverb's 9 would
    // lead, but its screen is not among those asked for.
    auto round = reviewRound(book, {"KW_GameCY"}, 3, kNow);
    EXPECT_EQ(round.tiles, 4);
    ASSERT_EQ(round.questions.size(), 3u);
    EXPECT_EQ(round.questions[0].word, "人山人海");
    EXPECT_EQ(round.questions[0].textHint, "人山人海的意思");
    EXPECT_EQ(round.questions[1].word, "自言自語");
    EXPECT_EQ(round.questions[2].word, "一心一意");

    // A saying's size is its words: the most wanting one decides the round's.
    book.push_back(word("一寸 光陰 一寸 金", 20, 0, 1, "KW_GameYY"));
    // The new saying has four words and weighs 20, against 9 for the three-word one, so the round
    // takes four tiles and the other is left out although there is room for ten.
    auto proverbs = reviewRound(book, {"KW_GameYY"}, 10, kNow);
    EXPECT_EQ(proverbs.tiles, 4);
    ASSERT_EQ(proverbs.questions.size(), 1u) << "the three-word proverb waits for a round of its size";
    EXPECT_EQ(proverbs.questions[0].word, "一寸 光陰 一寸 金");
}

TEST(ReviewRound, APairAsksItsSecondPartAndCountsForThePairWhileAPictureIsNeverAsked) {
    WordBookEntry pair = word("外甥打燈籠", 3, 0, 1, "KW_GameXHY");
    pair.kind = "pair";
    pair.partner = "照舊";
    // Without a meaning, the hint has to come from the pair's first part.
    pair.meaning.clear();
    WordBookEntry same = pair;
    same.text = "一對一";
    same.partner = "哈哈";  // tiles that read the same in every order cannot be a question
    // Now 13 days unseen against the pair's 3, so it would be asked first if its two equal tiles
    // did not rule it out.
    same.lastSolved -= 10 * kDay;
    WordBookEntry picture = word("紅色", 30, 0, 1, "KW_GameXHY");
    picture.kind = "picture";
    auto round = reviewRound({pair, same, picture}, {"KW_GameXHY"}, 10, kNow);
    ASSERT_EQ(round.questions.size(), 1u);
    EXPECT_EQ(round.questions[0].word, "照舊");
    EXPECT_EQ(round.questions[0].textHint, "外甥打燈籠——");
    // solvedAs runs beside questions: the same index gives the book entry that a solve of that
    // question counts for.
    EXPECT_EQ(round.solvedAs[0].kind, "pair");
    EXPECT_EQ(round.solvedAs[0].text, "外甥打燈籠");
    EXPECT_EQ(round.solvedAs[0].partner, "照舊");
}

TEST(ReviewRound, ABookWithNothingOfTheRowsMakesNoRound) {
    // The book is not empty here; its one entry comes from a screen outside the rows asked for,
    // which gives 0 tiles and no questions.
    auto round = reviewRound({word("一心一意", 5, 0, 1, "Example_ScrambledWord")}, {"KW_GameCY"}, 10, kNow);
    EXPECT_TRUE(round.questions.empty());
    EXPECT_EQ(round.tiles, 0);
}

}  // namespace
