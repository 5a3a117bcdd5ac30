#pragma once

#include <string>
#include <vector>

#include "platform/component_registry.h"
#include "platform/engine.h"
#include "wordpuzzle/word_with_hints.h"

namespace zipai::learn {

// The bank of a review game (複習): the player's own entries of the screen's rows, brought back in the
// order of the spacing rule (review_order.h). A round asks entries of one size, so the level never runs
// out in the middle: the size of the entry that wants reviewing most, then the others of that size in
// order, at most `roundSize`. A word is asked as it was, with its meaning above; a pair of texts asks its
// second part with the first part above ("外甥打燈籠——" for 照舊), and a solve counts for the pair. A
// picture cannot be laid out as tiles and is never asked; nor is an entry whose tiles read the same in
// every order.
class ReviewWords : public Component {
  public:
    static void describe(SchemaBuilder<ReviewWords>& s);
    void onCreate() override;

    std::vector<std::string> rows;  // row stems: "KW_GameCY"
    int roundSize = 10;
    SceneNode emptyNotice;  // shown when the player has nothing of these rows to review
    int roundTiles = 0;     // the size of this round's entries (0: nothing to review)
};

// The questions of one round from the word book's entries, in the order they are asked.
struct ReviewRound {
    std::vector<Tilemix::WordWithHints> questions;
    std::vector<SolvedEntry> solvedAs;  // one for each question: what its solve counts for
    int tiles = 0;
};
ReviewRound reviewRound(const std::vector<WordBookEntry>& entries, const std::vector<std::string>& rows,
                        int roundSize, double now);

}  // namespace zipai::learn
