/*
 * Builds the question bank of a review round and hands it to the puzzle controller on the same
 * node. The ranked entries pass a chain of filters (row, kind, tile order, size, repeats), and
 * those left become questions, matched by index with the record that each solve counts for.
 * Creation runs this once and copies the records into a map keyed by the question's word, so no
 * word may occur twice in a round.
 */
#include "learn/review_words.h"

#include <algorithm>
#include <set>

#include "learn/review_order.h"
#include "learn/row_catalogue.h"
#include "wordpuzzle/text_units.h"
#include "wordpuzzle/tmx_game_controller.h"

namespace zipai::learn {

namespace {

// The size the question builder gives an entry: its words for a saying, else its characters.
int tilesOf(const std::string& word) {
    // Two spaces part three words, so such a saying counts 1 + 2 = 3.
    return Tilemix::text::containsSpace(word) ? 1 + Tilemix::text::countSpaces(word)
                                              : Tilemix::text::utf16Length(word);
}

}  // namespace

ReviewRound reviewRound(const std::vector<WordBookEntry>& entries, const std::vector<std::string>& rows,
                        int roundSize, double now) {
    ReviewRound round;
    std::set<std::string> asked;
    for (const WordBookEntry& e : reviewOrder(entries, now)) {
        if (static_cast<int>(round.questions.size()) >= roundSize) break;
        if (std::find(rows.begin(), rows.end(), rowOf(e)) == rows.end()) continue;
        Tilemix::WordWithHints question;
        if (e.kind == "word") {
            question.word = e.text;
            question.textHint = e.meaning;
        } else if (e.kind == "pair") {
            question.word = e.partner;
            question.textHint = e.text + "——";
        } else {
            continue;
        }
        if (Tilemix::text::everyOrderReadsTheSame(Tilemix::text::tileReadings(question.word))) continue;
        const int tiles = tilesOf(question.word);
        // The first entry to pass the filters fixes the size: after a 4-tile one, a 3-tile entry
        // is skipped.
        if (round.tiles == 0) round.tiles = tiles;
        // Size is tested first, so a word of another size is not marked as asked.
        if (tiles != round.tiles || !asked.insert(question.word).second) continue;
        round.questions.push_back(std::move(question));
        round.solvedAs.push_back({e.kind, e.text, e.partner, e.meaning, e.screen, 0.0f});
    }
    return round;
}

void ReviewWords::describe(SchemaBuilder<ReviewWords>& s) {
    s.field("rows", &ReviewWords::rows)
        .field("roundSize", &ReviewWords::roundSize, {1, 100})
        .field("emptyNotice", &ReviewWords::emptyNotice)
        .state("roundTiles", &ReviewWords::roundTiles);
}

void ReviewWords::onCreate() {
    auto* controller = node().get<Tilemix::TMXGameController>();
    ReviewRound round =
        reviewRound(engine().wordBook().entries(), rows, roundSize, engine().wordBook().now());
    roundTiles = round.tiles;
    // Set before the controller check, so the notice is right even on a node without one.
    if (emptyNotice) emptyNotice.setActive(round.questions.empty());
    if (!controller) return;
    controller->solvedAs.clear();
    // Must run before the bank is made, which moves `round.questions` away and with it the words
    // used as keys here.
    for (size_t i = 0; i < round.questions.size(); ++i)
        controller->solvedAs[round.questions[i].word] = round.solvedAs[i];
    controller->wordsWithHints = std::make_shared<Tilemix::WordBank>(std::move(round.questions));
    // The meaning is the question: shown from the start, so a bought hint is the only one.
    controller->showHintAtStart = true;
    controller->hintBonusLoss = 1.0f;
}

}  // namespace zipai::learn
