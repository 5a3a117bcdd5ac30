// The answer check after every swap, the paid hint and the spoken answer.
#include "platform/animation.h"
#include "play/word_book_note.h"
#include "wordpuzzle/text_units.h"
#include "wordpuzzle/tmx_game_controller.h"

namespace Tilemix {

using zipai::SceneNode;

zipai::TimedSequence TMXGameController::CheckWord() {
    if (readTiles() != currentWord) co_return;
    noteSolvedWord();
    if (soundOn()) engine().speech().addToQueue(text::lowerForSpeech(completeWord));
    if (buttonHint) buttonHint.node().setActive(false);
    for (SceneNode child : lettersGrid.childNodes())
        if (child.shown())
            if (auto* button = child.get<zipai::UiButton>()) button->enabled = false;
    score += hintBonusLossCount * bonusPerLevel;
    ++watchedChanges;
    UpdateScore();
    hintBonusLossCount = 1;
    zipai::play::playOnce(soundSource, soundCorrect);
    float wait = 0.25f;
    if (auto* anim = letterDefault ? letterDefault.get<zipai::AnimationPlayer>() : nullptr;
        anim && anim->clips)
        wait = anim->clipLength("LetterCorrect");
    co_await zipai::WaitSeconds{wait};

    // When the time ran out during the wait, the game-over wait is already counting: freezing now would
    // stop it, and the player would be left at a clock of 0 with only the next-question button. The game
    // ends instead, and the after-answer buttons stay hidden.
    if (isGameOver) co_return;
    isPaused = true;
    engine().setTimeScale(0.0f);
    showAfterAnswerButtons(true);
}

void TMXGameController::noteSolvedWord() {
    zipai::SolvedEntry solved{"word", completeWord, "", questionMeaning, "", 0.0f};
    if (auto it = solvedAs.find(completeWord); it != solvedAs.end()) solved = it->second;
    solved.seconds = zipai::play::secondsSince(engine(), questionShownAt);
    zipai::play::noteSolved(engine(), std::move(solved));
}

void TMXGameController::ShowHint() {
    timeLeft -= kHintCost;
    ++watchedChanges;
    if (auto* label = textHintObject.get()) label->setText(completeWord);
    if (buttonHint) buttonHint.node().setActive(false);
}

void TMXGameController::Pronounce() {
    engine().speech().stop();
    if (soundOn()) engine().speech().addToQueue(text::lowerForSpeech(completeWord));
}

}  // namespace Tilemix
