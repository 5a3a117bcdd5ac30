// Tile selection and swapping: a touch selects, a second touch on the same tile drops the selection, a
// touch on another tile glides the two into each other's place and exchanges them in the grid order.
#include <algorithm>

#include "platform/animation.h"
#include "wordpuzzle/tmx_game_controller.h"

namespace Tilemix {

using zipai::SceneNode;
using zipai::Vec3;

namespace {

constexpr int kSwapSteps = 20;

void playClip(SceneNode tile, const char* clip) {
    if (auto* anim = tile ? tile.get<zipai::AnimationPlayer>() : nullptr; anim && anim->clips)
        anim->play(clip);
}

// Covers the share t of the remaining distance in x and y; z takes the target's value at once.
void moveTowards(SceneNode tile, Vec3 target, float t) {
    Vec3 p = tile.position();
    tile.setPosition({p.x + (target.x - p.x) * t, p.y + (target.y - p.y) * t, target.z});
}

}  // namespace

void TMXGameController::SelectLetter(SceneNode source) {
    if (isSwapping || isGameOver || !timeRunning) return;
    if (!letterCurrent) {
        letterCurrent = source;
        playClip(source, "LetterSelect");
    } else if (source == letterCurrent) {
        playClip(source, "LetterIdle");
        letterCurrent = {};
    } else {
        isSwapping = true;
        SwapLetters(letterCurrent, source.position(), source, letterCurrent.position());
        playClip(letterCurrent, "LetterIdle");
        zipai::play::playOnce(soundSource, soundSwap);
    }
    zipai::play::playOnce(soundSource, soundSelect);
}

zipai::TimedSequence TMXGameController::SwapLetters(SceneNode firstLetter, Vec3 firstTarget,
                                                    SceneNode secondLetter, Vec3 secondTarget) {
    int iterations = kSwapSteps;
    co_await zipai::WaitFixedStep{};
    while (true) {
        float t = std::clamp(engine().clock().deltaTime() * 10.0f, 0.0f, 1.0f);
        moveTowards(firstLetter, firstTarget, t);
        moveTowards(secondLetter, secondTarget, t);
        if (--iterations <= 0) break;
        co_await zipai::WaitFixedStep{};
    }
    firstLetter.setPosition(firstTarget);
    secondLetter.setPosition(secondTarget);
    // Exchange the places in the grid order; every other child keeps its place whichever tile came first.
    int j = secondLetter.siblingIndex();
    secondLetter.setSiblingIndex(letterCurrent.siblingIndex());
    letterCurrent.setSiblingIndex(j);
    letterCurrent = {};
    isSwapping = false;
    CheckWord();
}

}  // namespace Tilemix
