// The word pairs' picture levels (3 and 7) as tools/assets/picture_levels.py cuts them: two cards a
// player could take for each other never share a level, the more common names play first, and the
// shipped banks are the cut of the cards the scripts draw.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game_run.h"

namespace {

using namespace game_test;

const fs::path kAssets = fs::path(ZIPAI_CONTENT_DIR).parent_path() / "tools" / "assets";

// Runs picture_levels.cut over a few names, with their frequencies and confusable pairs, and prints
// each level as "3: A B" / "7: C D".
CommandResult cut(const std::string& frequencies, const std::string& pairs, const TempDir& dir) {
    fs::path script = dir.path() / "cut.py";
    std::ofstream(script) << "import sys\n"
                             "sys.path.insert(0, sys.argv[1])\n"
                             "import picture_levels as p\n"
                             "freq = {"
                          << frequencies
                          << "}\n"
                             "pairs = {frozenset(x.split('-')) for x in '"
                          << pairs
                          << "'.split()}\n"
                             "levels = p.cut(list(freq), freq.get, pairs)\n"
                             "for lv in p.LEVELS:\n"
                             "    print(f'{lv}: ' + ' '.join(levels[lv]))\n";
    return runCommand("python3 " + quote(script.string()) + " " + quote(kAssets.string()), dir.path());
}

TEST(PictureLevels, ConfusableCardsGoToDifferentLevelsTheCommonerFirst) {
    struct Row {
        const char* frequencies;
        const char* pairs;
        const char* expected;
    };
    const Row rows[] = {
        // no pairs: the common half plays on level 3
        {"'a': 9, 'b': 7, 'c': 5, 'd': 3", "", "3: a b\n7: c d\n"},
        // a shape and the things shaped like it: the things are commoner, so they play first, even
        // though one of them (c) is rarer than the lone card d
        {"'a': 9, 'shape': 5, 'c': 3, 'd': 4", "shape-a shape-c", "3: a c\n7: shape d\n"},
        // a pair whose commoner card is rarer than every lone card still splits, one a level
        {"'a': 9, 'b': 8, 'x': 2, 'y': 1", "x-y", "3: a x\n7: b y\n"},
        // level 3 holds half: a group that does not fit turns round
        {"'a': 9, 'b': 8, 'c': 7, 'd': 6, 'e': 5, 'f': 4", "a-d b-d c-d", "3: a b c\n7: d e f\n"},
        {"'a': 9, 'b': 8, 'c': 7, 'd': 6, 'e': 5, 'f': 4", "a-f b-f c-f d-f", "3: e f\n7: a b c d\n"},
    };
    for (const Row& row : rows) {
        TempDir dir;
        CommandResult r = cut(row.frequencies, row.pairs, dir);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, row.expected) << row.frequencies << " / " << row.pairs;
    }
}

TEST(PictureLevels, ThreeCardsEachConfusableWithTheOthersHaveNoCut) {
    TempDir dir;
    CommandResult r = cut("'a': 3, 'b': 2, 'c': 1", "a-b b-c a-c", dir);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("no level for both"), std::string::npos) << r.err;
}

TEST(PictureLevels, TheShippedBanksAreTheCutOfTheDrawnCards) {
    TempDir dir;
    CommandResult r =
        runCommand("python3 " + quote((kAssets / "picture_levels.py").string()) + " --check", dir.path());
    EXPECT_EQ(r.status, 0) << r.out << r.err;
}

}  // namespace
