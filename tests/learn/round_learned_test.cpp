// 「本局學到」: the pairs a matching round matched, as the end panels list them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "learn/round_learned.h"
#include "support/zipai_run.h"

namespace zipai::learn {
namespace {

using Lines = std::vector<std::string>;

TEST(RoundLearned, TheListIsCutToWhatFitsWithACountOfTheRest) {
    struct Case {
        // Printed when the case fails, since every case runs through the one assertion.
        const char* what;
        Lines pairs;
        // Matched to the pairs by position; an empty string, or no entry at all, gives a pair no
        // pun line.
        Lines puns;
        int maxLines;
        Lines shown;
    };
    // Once something does not fit, the last line goes to the count: four pairs in three lines show
    // two pairs and a rest of 2. The count is of pairs, not lines, so a pair left out with its pun
    // adds 1.
    const Case cases[] = {
        {"nothing matched", {}, {}, 5, {kNothingLearned}},
        {"all fit", {"甲", "乙", "丙"}, {}, 5, {"甲", "乙", "丙"}},
        {"exactly full", {"甲", "乙", "丙"}, {}, 3, {"甲", "乙", "丙"}},
        {"one too many", {"甲", "乙", "丙", "丁"}, {}, 3, {"甲", "乙", "……還有 2 組"}},
        {"a pun takes a line of its own", {"甲", "乙"}, {"甲的雙關", ""}, 3, {"甲", "　甲的雙關", "乙"}},
        {"a pun that does not fit is counted with its pair",
         {"甲", "乙", "丙"},
         {"", "", "丙的雙關"},
         3,
         {"甲", "乙", "……還有 1 組"}},
        {"a single line holds only the count", {"甲", "乙"}, {}, 1, {"……還有 2 組"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundLearned::linesFor(c.pairs, c.puns, c.maxLines), c.shown) << c.what;
}

TEST(RoundLearned, APlayedTwoPartSayingsRoundListsItsMatchesWithTheirPunOnTheGameOverPanel) {
    using zipai::testing::quote;
    // Both paths are quoted because the arguments travel as one string, which a space in a
    // directory name would split.
    auto r = zipai::testing::runZipai(
        "sim --screen KW_GameXHY --seed 7 --content " + quote(ZIPAI_CONTENT_DIR) + " --script " +
            quote(std::string(ZIPAI_TEST_DIR) + "/learn/fixtures/round_learned.sim"),
        "learn_round");
    // Without a clean exit the trace below means nothing, so the test stops here and prints the
    // run's error output.
    ASSERT_EQ(r.status, 0) << r.err;
    // Matched pairs are what is listed: the wrong pair (3 s off) between them is not.
    EXPECT_EQ(r.values("speech.queue", "text"), (Lines{"老實", "照人不照己", "願者上鉤"}));
}

}  // namespace
}  // namespace zipai::learn
