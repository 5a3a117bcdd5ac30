// The question builder: picks the next entry of the level's size, lays it out as scrambled tiles, shows its
// hints and makes it playable; NextQuestion clears an answered question and moves on.
#include "platform/animation.h"
#include "platform/grid_layout.h"
#include "wordpuzzle/text_units.h"
#include "wordpuzzle/tmx_game_controller.h"

namespace Tilemix {

using zipai::SceneNode;

namespace {

// The node's animation player when it has a set of clips.
zipai::AnimationPlayer* animationSet(SceneNode node) {
    auto* anim = node ? node.get<zipai::AnimationPlayer>() : nullptr;
    return anim && anim->clips ? anim : nullptr;
}

float waitFor(SceneNode templateTile, const char* clip) {
    if (auto* anim = animationSet(templateTile)) return anim->clipLength(clip);
    return 0.25f;
}

zipai::TextLabel* tileLabel(SceneNode tile) {
    SceneNode text = tile.childNamed("Text");
    return text ? text.get<zipai::TextLabel>() : nullptr;
}

}  // namespace

zipai::TimedSequence TMXGameController::UpdateLevel() {
    if (imageHintObject) imageHintObject.node().setActive(false);
    if (textHintObject) textHintObject.node().setActive(false);
    bool wordFound = false;
    currentWord.clear();
    ++watchedChanges;

    if (!wordsWithHints) wordsWithHints = std::make_shared<WordBank>();  // a bank set to nothing is empty
    WordBank& bank = *wordsWithHints;
    const WordWithHints* picked = nullptr;
    size_t pickedAt = 0;
    for (index = 0; index < static_cast<int>(bank.size()); ++index) {
        const WordWithHints& entry = bank[static_cast<size_t>(index)];
        if (text::containsSpace(entry.word)) {
            wordsInSentence = 1 + text::countSpaces(entry.word);
            completeWord = entry.word;
            if (wordsInSentence == lettersCount) {
                picked = &entry;
                pickedAt = static_cast<size_t>(index);
            }
        } else {
            wordsInSentence = 1;
            if (text::utf16Length(entry.word) == lettersCount) {
                completeWord = entry.word;
                picked = &entry;
                pickedAt = static_cast<size_t>(index);
            }
        }
        // The first match is the question; looking further would overwrite its size and its text.
        if (picked) {
            wordFound = true;
            break;
        }
    }

    if (picked) {
        zipai::SceneTree& tree = engine().tree();
        const std::string w = picked->word;
        const auto chars = text::splitCharacters(w);
        // A character beyond the Basic Multilingual Plane counts two text units but stays whole on one tile.
        size_t i = 0;
        while (i < chars.size()) {
            SceneNode tile = tree.clone(letterDefault);
            tile.setParent(lettersGrid);
            tile.setPosition(letterDefault.position());
            tile.setLocalScale(letterDefault.localScale());
            tile.setActive(true);
            zipai::TextLabel* label = tileLabel(tile);
            if (wordsInSentence <= 1) {
                if (label) label->setText(std::string(chars[i]));
                ++i;
            } else {
                std::string part;
                while (i < chars.size() && chars[i] != " ")
                    part += chars[i++];
                if (label) label->setText(part);
                currentWord += part;
                ++i;  // over the space
            }
        }
        if (wordsInSentence <= 1) {
            currentWord = w;
        } else if (auto* grid = lettersGrid.get<zipai::GridLayout>()) {
            int width = (text::utf16Length(currentWord) * 30) / wordsInSentence;
            grid->setCellSize({static_cast<float>(width), 60.0f});
        }
        ++watchedChanges;

        if (auto* label = textHintObject.get()) {
            if (!picked->textHint.empty()) {
                if (showHintAtStart)
                    textHintObject.node().setActive(true);
                else if (buttonHint)
                    buttonHint.node().setActive(true);
                label->setText(picked->textHint);
                if (auto* anim = animationSet(textHintObject.node())) anim->play("HintIntro");
            } else {
                textHintObject.node().setActive(false);
            }
        }
        if (auto* image = imageHintObject.get()) {
            if (picked->imageHint) {
                if (showHintAtStart)
                    imageHintObject.node().setActive(true);
                else if (buttonHint)
                    buttonHint.node().setActive(true);
                image->sprite = picked->imageHint;
                if (auto* anim = animationSet(imageHintObject.node())) anim->play("HintIntro");
            } else {
                imageHintObject.node().setActive(false);
            }
        }

        questionMeaning = picked->textHint;
        bank.setWord(pickedAt, {});  // never picked again on this screen

        zipai::Random& random = engine().random();
        const int k = lettersGrid.childCount();
        for (int p = 0; p < k; ++p) {
            SceneNode child = lettersGrid.child(p);
            if (random.value() > 0.5f)
                child.setAsFirstSibling();
            else
                child.setAsLastSibling();
        }
        co_await zipai::WaitEndOfFrame{};

        if (readTiles() == currentWord) {
            lettersGrid.child(0).setAsLastSibling();
            unsolveTiles();
        }
        timeRunning = true;
        questionShownAt = engine().clock().time();
        wordFoundIndex = lettersGrid.childCount();
    }
    co_await zipai::WaitSeconds{waitFor(letterDefault, "LetterSpawn")};

    for (SceneNode child : lettersGrid.childNodes())
        if (auto* button = child.get<zipai::UiButton>()) button->enabled = true;
    if (eventSystem)
        if (SceneNode first = lettersGrid.childNamed("Letter(Clone)")) eventSystem->setFocus(first);
    if (wordFound) co_return;
    if (wordsCount == 1) {
        timeRunning = false;
        Victory(0.5f);
    } else {
        wordsCount = 1;
        startSequence("LevelUp", 0.0f);
    }
}

void TMXGameController::unsolveTiles() {
    // Moving the first child to the end changes nothing on screen when that child is the hidden template,
    // and a rotation can read the same text too ("ab" "a" "b"). Tiles that read the same in either order
    // cannot help; any two neighbours that do not are exchanged, which always changes the reading.
    if (readTiles() != currentWord) return;
    std::vector<SceneNode> shown;
    std::vector<std::string> readings;
    for (SceneNode child : lettersGrid.children()) {
        if (!child.shown()) continue;
        zipai::TextLabel* label = tileLabel(child);
        std::string t = label ? label->text() : std::string();
        shown.push_back(child);
        readings.push_back(t.empty() ? " " : t);
    }
    for (size_t i = 0; i + 1 < shown.size(); ++i) {
        if (readings[i] + readings[i + 1] == readings[i + 1] + readings[i]) continue;
        int a = shown[i].siblingIndex();
        int b = shown[i + 1].siblingIndex();
        shown[i + 1].setSiblingIndex(a);
        shown[i].setSiblingIndex(b);
        return;
    }
}

void TMXGameController::NextQuestion() {
    isPaused = false;
    engine().setTimeScale(1.0f);
    showAfterAnswerButtons(false);
    if (buttonHint) buttonHint.node().setActive(true);
    engine().speech().stop();
    if (textHintObject)
        if (auto* anim = animationSet(textHintObject.node())) anim->play("HintOutro");
    if (imageHintObject)
        if (auto* anim = animationSet(imageHintObject.node())) anim->play("HintOutro");
    for (SceneNode child : lettersGrid.childNodes()) {
        if (child == letterDefault) {
            child.setActive(false);
        } else {
            // Hidden as well, so the frame in which the next question is laid out shows only its tiles.
            child.setActive(false);
            child.remove();
        }
    }
    ++wordsCount;
    if (wordsCount <= wordsPerLevel) {
        startSequence("UpdateLevel");
    } else {
        wordsCount = 1;
        startSequence("LevelUp", 0.0f);
    }
}

}  // namespace Tilemix
