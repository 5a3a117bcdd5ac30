#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/session.h"
#include "hosts/headless/headless_host.h"
#include "platform/content/content_screens.h"

namespace zipai::app {

// How the bot plays. A solver plays as a player who knows the answers: it reads the tiles or the pair
// buttons and clicks its way to the answer, one swap or one pair a move, and buys no hint. The other two
// show what the game gives away for nothing: a player who starts and then never moves, and one who clicks
// board buttons at random.
enum class BotStrategy { Solve, Idle, Random };

struct BotOptions {
    BotStrategy strategy = BotStrategy::Solve;
    double think = 1.0;                 // seconds before each move (a swap, a pair, the start or next button)
    double tapGap = 0.2;                // seconds between the two taps of a swap or a pair
    double giveUpAfter = 3600;          // seconds of play after which a game that has not ended is abandoned
    PrefsStore* prefs = nullptr;        // where the high scores go; none: a fresh store for every game
    WordBookStore* wordBook = nullptr;  // where the solved entries go; none: a fresh book for every game
};

enum class BotOutcome { Won, GameOver, Unfinished };

// One game on one screen.
struct BotGame {
    std::string screen;
    std::uint64_t seed = 0;
    BotOutcome outcome = BotOutcome::Unfinished;
    int levels = 0;  // the highest level played
    float score = 0;
    float threshold = 0;  // the score that unlocks the next levels of the screen's row (0: none known)
    bool thresholdReached = false;
    int moves = 0;
    double seconds = 0;                 // from the screen's load to the end of the game
    std::vector<std::string> problems;  // what a player would trip over: covered buttons, cramped layout
};

// The score a level of the row must reach to open the next levels, from the screen's name: 1500 for the
// word pairs (KW_GameTextText...), 1000 for idioms, two-part sayings and proverbs; 0 for other screens.
float unlockThreshold(const std::string& screen);

// Plays one game of `screen` on a fresh headless host seeded with `seed`.
BotGame playGame(const ComponentRegistry& registry, Session& session, const std::string& screen,
                 std::uint64_t seed, const BotOptions& options);

// The rows the bot prints, and the line that sums them up.
std::string formatTable(const std::vector<BotGame>& games);
std::string formatSummary(const std::vector<BotGame>& games);

// zipai bot --screen NAME[,NAME...]|all [--games N] [--seed S] [--think SECONDS] [--strategy
// solve|idle|random]
//           [--content DIR] [--json FILE] [--prefs FILE] [--jobs N]
// Plays side by side in worker processes (one a core by default, N with --jobs N), in turn with --jobs 1,
// for a single game or with --prefs; what it prints is the same either way.
int runBot(const Args& args, const ComponentRegistry& registry, const char* argv0);

}  // namespace zipai::app
