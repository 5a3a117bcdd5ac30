/*
 * Hands the controller on the same node its bank, from either a plain word list or a list with
 * hints. Both do so in onCreate, because the controller measures and shuffles the bank in its
 * onSetup and would miss a later one.
 */
#include "wordpuzzle/word_providers.h"

#include "wordpuzzle/bank_checks.h"
#include "wordpuzzle/tmx_game_controller.h"

namespace Tilemix {

void TMXWords::describe(zipai::SchemaBuilder<TMXWords>& s) {
    s.field("words", &TMXWords::words)
        .state("index", &TMXWords::index)
        .check([](const TMXWords& w, auto& out) {
            checkWordList(w.words, "words", out);
            checkTextsFit(w, w.words, nullptr, "words", out);
        });
}

void TMXWords::onCreate() {
    gameController = node().get<TMXGameController>();
    // An empty list leaves the controller's existing bank in place.
    if (!gameController || words.empty()) return;
    WordBank::Rows entries;
    entries.reserve(words.size());
    for (index = 0; index < static_cast<int>(words.size()); ++index)
        entries.push_back(WordWithHints{words[static_cast<size_t>(index)], {}, {}});
    gameController->wordsWithHints = std::make_shared<WordBank>(std::move(entries));
}

void TMXWordsWithHints::describe(zipai::SchemaBuilder<TMXWordsWithHints>& s) {
    s.field("showHintAtStart", &TMXWordsWithHints::showHintAtStart)
        .field("hintBonusLoss", &TMXWordsWithHints::hintBonusLoss)
        .field("wordsWithHints", &TMXWordsWithHints::wordsWithHints)
        .onContentEdited(&TMXWordsWithHints::onContentEdited)
        .check([](const TMXWordsWithHints& w, auto& out) {
            // Both lists are filled in step, so one position means the same entry in each; a null
            // bank is checked as two empty lists.
            std::vector<std::string> entries, hints;
            if (w.wordsWithHints)
                for (const auto& e : *w.wordsWithHints) {
                    entries.push_back(e.word);
                    hints.push_back(e.textHint);
                }
            checkWordList(entries, "wordsWithHints", out);
            checkTextsFit(w, entries, &hints, "wordsWithHints", out);
            if (w.hintBonusLoss < 0.0f || w.hintBonusLoss > 1.0f)
                out.push_back({false, "hintBonusLoss: expected a fraction from 0 to 1"});
        });
}

void TMXWordsWithHints::onCreate() {
    auto* controller = node().get<TMXGameController>();
    if (!controller) return;
    // The controller shares this bank object, so its shuffle shows here too.
    controller->wordsWithHints = wordsWithHints;
    controller->showHintAtStart = showHintAtStart;
    controller->hintBonusLoss = hintBonusLoss;
}

// A hint shown from the start forces the full loss: 0.5 becomes 1. Switching showHintAtStart off
// again does not bring the old fraction back.
void TMXWordsWithHints::onContentEdited() {
    if (showHintAtStart) hintBonusLoss = 1.0f;
}

}  // namespace Tilemix
