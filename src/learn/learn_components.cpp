/*
 * Enters the learning components in the registry it is given, each under a string spelled like its
 * class; renaming a class does not change that string.
 */
#include "learn/learn_components.h"

#include "learn/learn_card.h"
#include "learn/review_words.h"
#include "learn/round_learned.h"
#include "learn/row_progress.h"
#include "learn/word_book_list.h"

namespace zipai::learn {

void registerLearnComponents(ComponentRegistry& registry) {
    registry.add<LearnCard>("LearnCard");
    registry.add<WordBookList>("WordBookList");
    registry.add<ReviewWords>("ReviewWords");
    registry.add<RowProgress>("RowProgress");
    registry.add<RoundLearned>("RoundLearned");
}

}  // namespace zipai::learn
