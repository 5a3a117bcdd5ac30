// Selecting pair buttons two at a time: the first is marked, the second cancels, matches or costs time.
#include "matching/pbd_game_controller.h"
#include "platform/animation.h"
#include "platform/audio_source.h"
#include "platform/engine.h"
#include "platform/ui_button.h"
#include "play/scene_helpers.h"
#include "play/word_book_note.h"

namespace Pairboard {

using zipai::SceneNode;

namespace {

constexpr float kWrongPairPenalty = 3.0f;
constexpr float kLevelUpDelay = 0.5f;

void playClip(SceneNode button, const char* clip) {
    if (auto* anim = button.get<zipai::AnimationPlayer>()) anim->play(clip);
}

// A missing label has no text and satisfies no comparison, like an "Image" child without a picture.
const std::string* childText(SceneNode button, const char* child) {
    auto* label = button.childNamed(child).get<zipai::TextLabel>();
    return label ? &label->text() : nullptr;
}

const std::string* pictureName(SceneNode button) {
    auto* image = button.childNamed("Image").get<zipai::ImageView>();
    return image && image->sprite ? &image->sprite.name() : nullptr;
}

bool same(const std::string* a, const std::string* b) {
    return a && b && *a == *b;
}

void lockButton(SceneNode button) {
    if (auto* ui = button.get<zipai::UiButton>()) {
        ui->interactable = false;
        ui->removeAllListeners();
    }
}

}  // namespace

bool PBDGameController::pairMatches(SceneNode first, SceneNode second) const {
    if (pairsType == "ImageText")
        return same(pictureName(first), childText(second, "Text")) ||
               same(pictureName(second), childText(first, "Text"));
    if (pairsType == "TextText") return same(childText(first, "Text2"), childText(second, "Text2"));
    return false;
}

// A text-text pair says its second text; a picture-text pair says the picture's name, which is the text
// the player has just matched it with.
std::string PBDGameController::matchedPairSpeech(SceneNode first, SceneNode second) const {
    if (pairsType == "TextText") {
        const std::string* key = childText(first, "Text2");
        return key ? *key : std::string();
    }
    if (same(pictureName(first), childText(second, "Text"))) return *pictureName(first);
    if (const std::string* name = pictureName(second)) return *name;
    return {};
}

// A text pair is kept as its first and second texts (the button of the first group shows the first); a
// picture as its name.
void PBDGameController::noteMatchedPair(SceneNode first, SceneNode second) {
    zipai::SolvedEntry solved;
    if (pairsType == "TextText") {
        SceneNode inFirstGroup = second.parent() == firstGroup ? second : first;
        const std::string* firstText = childText(inFirstGroup, "Text");
        const std::string* key = childText(inFirstGroup, "Text2");
        if (!firstText || !key) return;
        solved = {"pair", *firstText, *key, "", "", 0.0f};
    } else {
        solved = {"picture", matchedPairSpeech(first, second), "", "", "", 0.0f};
    }
    solved.seconds = zipai::play::secondsSince(engine(), lastPairAt);
    lastPairAt = engine().clock().time();
    zipai::play::noteSolved(engine(), std::move(solved));
}

void PBDGameController::SelectObject(SceneNode selectedObject) {
    if (!selectedObject) return;  // a removed button cannot take part in a pair

    if (firstOfPair) {
        playClip(selectedObject, "PairSelect");
        firstObject = selectedObject;
        firstOfPair = false;
        zipai::play::playOnce(soundSource, soundSelect);
        return;
    }

    if (selectedObject == firstObject) {
        playClip(selectedObject, "PairIdle");
    } else if (pairMatches(firstObject, selectedObject)) {
        playClip(firstObject, "PairCorrect");
        playClip(selectedObject, "PairCorrect");
        if (auto* audio = soundSource.get<zipai::AudioSource>(); audio && audio->volume() > 0.0f) {
            std::string speech = matchedPairSpeech(firstObject, selectedObject);
            if (!speech.empty()) engine().speech().addToQueue(speech);
        }
        noteMatchedPair(firstObject, selectedObject);
        score += bonusPerLevel;
        ++watchedChanges;
        UpdateScore();
        lockButton(firstObject);
        lockButton(selectedObject);
        ++pairsMatched;
        zipai::play::playOnce(soundSource, soundCorrect);
        if (--pairsLeft <= 0) LevelUp(kLevelUpDelay);
    } else {
        timeLeft -= kWrongPairPenalty;
        ++watchedChanges;
        playClip(firstObject, "PairWrong");
        playClip(selectedObject, "PairWrong");
        zipai::play::playOnce(soundSource, soundWrong);
    }
    firstOfPair = true;
}

}  // namespace Pairboard
