#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/component_registry.h"
#include "wordpuzzle/word_bank.h"

namespace Tilemix {

class TMXGameController;

// Fills the controller's bank from a plain list of words, as new entries without hints that only the
// controller holds.
class TMXWords : public zipai::Component {
  public:
    static void describe(zipai::SchemaBuilder<TMXWords>& s);
    void onCreate() override;

    TMXGameController* gameController = nullptr;  // on the same node, found at creation
    std::vector<std::string> words;
    int index = 0;
};

// Hands the controller its own bank of entries with hints: the same array, so the entries the questions
// use up are used up here too.
class TMXWordsWithHints : public zipai::Component {
  public:
    static void describe(zipai::SchemaBuilder<TMXWordsWithHints>& s);
    void onCreate() override;
    // Authoring-time: a hint shown with every question is no bought hint, so it costs nothing.
    void onContentEdited();

    bool showHintAtStart = false;
    float hintBonusLoss = 0.5f;
    std::shared_ptr<WordBank> wordsWithHints = std::make_shared<WordBank>();
};

}  // namespace Tilemix
