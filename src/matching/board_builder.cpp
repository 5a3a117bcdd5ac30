// The board builders: the pairs of one level, cloned from the template button into the two groups and
// scrambled within each group.
#include <algorithm>
#include <cstdint>

#include "matching/pbd_game_controller.h"
#include "platform/engine.h"
#include "platform/ui_button.h"

namespace Pairboard {

using zipai::ImageView;
using zipai::SceneNode;
using zipai::TextLabel;

namespace {

// The key text of a picture-text button only marks its group; pictures match by name against texts.
constexpr const char* kFirstGroupKey = "Text1";
constexpr const char* kSecondGroupKey = "Text2";

void setImageShown(SceneNode node, bool shown) {
    if (auto* image = node.get<ImageView>()) image->enabled = shown;
}

void setChildImageShown(SceneNode button, bool shown) {
    setImageShown(button.childNamed("Image"), shown);
}

void setChildText(SceneNode button, const char* child, const std::string& text, bool switchOn) {
    if (auto* label = button.childNamed(child).get<TextLabel>()) {
        if (switchOn) label->enabled = true;
        label->setText(text);
    }
}

void setKeyText(SceneNode button, const std::string& key) {
    if (auto* label = button.childNamed("Text2").get<TextLabel>()) label->setText(key);
}

}  // namespace

void PBDGameController::addSelectListener(SceneNode button) {
    auto* ui = button.get<zipai::UiButton>();
    // A button without a `UiButton` gets no listener, yet still takes its place on the board.
    if (!ui) return;
    // Holds handles, not pointers: a click reaches the controller only while its node exists.
    SceneNode controllerNode = node();
    ui->addListener([controllerNode, button] {
        if (auto* controller = controllerNode.get<PBDGameController>()) controller->SelectObject(button);
    });
}

// Shared by both level updates. `fill` dresses a clone and is called twice for a bank entry, first
// with true for the first group's button, then with false for its partner. Building starts at
// entry `currentPair` and leaves `currentPair` just past the last pair built.
template <class Bank, class Fill>
void PBDGameController::buildBoard(const Bank& bank, Fill fill) {
    if (levelText) levelText->setText(levelNamePrefix + " " + std::to_string(currentLevel));
    // The level name is already written by now; the board and its counters stay as they were.
    if (!defaultButton || bank.empty()) return;

    defaultButton.setActive(false);
    // A board always holds at least one pair: the loop stores a clone before it looks for the end.
    if (pairsCount < 1) pairsCount = 1;
    // Two slots a pair. If the bank runs out early, the slots left over stay empty handles, which
    // the scramble below has to test for.
    pairsArray.assign(2 * static_cast<std::size_t>(pairsCount), SceneNode{});
    // Fixed before the loop, which moves `currentPair`; the 64-bit sum cannot overflow.
    const std::int64_t end = static_cast<std::int64_t>(currentPair) + pairsCount;
    index = currentPair;
    std::size_t slot = 0;
    zipai::SceneTree& tree = engine().tree();
    const int bankSize = static_cast<int>(bank.size());

    // With `currentPair` 4 and `pairsCount` 2, `end` is 6 and `index` runs 4, 4, 5, 5: the step
    // back after a first button cancels the step forward at the bottom. The loop ends once
    // `currentPair` reaches 6 or the bank has no further entry.
    while (true) {
        if (index >= bankSize) break;
        SceneNode clone = tree.clone(defaultButton);
        addSelectListener(clone);
        const auto& entry = bank[static_cast<std::size_t>(index)];
        SceneNode group = firstOfPair ? firstGroup : secondGroup;
        if (group) {
            clone.setParent(group);
            clone.setLocalScale(defaultButton.localScale());
            clone.setPosition(defaultButton.position());
        }
        if (firstOfPair) {
            fill(clone, entry, true);
            firstOfPair = false;
            --index;  // the partner comes from the same bank entry
        } else {
            fill(clone, entry, false);
            firstOfPair = true;
            ++currentPair;
            // Added to, not set, so pairs still counted from before remain in the number.
            ++pairsLeft;
        }
        clone.setActive(true);
        // Focus moves along with every clone and so ends on the last one made, a second-group
        // button.
        if (eventSystem) eventSystem->setFocus(clone);
        if (slot < pairsArray.size()) pairsArray[slot] = clone;
        ++slot;
        if (currentPair >= end) break;
        ++index;
    }
    firstOfPair = true;
    lastPairAt = engine().clock().time();

    zipai::Random& random = engine().random();
    const int n = static_cast<int>(pairsArray.size());
    // Moves buttons only among their siblings, so they stay in their group, and `pairsArray` keeps
    // its order with partners side by side. For two pairs n is 4 and k runs 3, 2, 1: three rounds,
    // each sending one drawn button to the front and one to the back.
    for (int k = n - 1; k >= 1; --k) {
        int a = random.range(0, k);
        if (SceneNode button = pairsArray[static_cast<std::size_t>(a)]) button.setAsFirstSibling();
        int b = random.range(0, k);
        if (SceneNode button = pairsArray[static_cast<std::size_t>(b)]) button.setAsLastSibling();
    }
}

void PBDGameController::UpdateLevel() {
    // `buildBoard` takes a reference, so a missing bank is stood in for by an empty one: the level
    // name is still written and no board is built.
    static const SpriteBank kNoBank;
    buildBoard(pairs ? *pairs : kNoBank, [](SceneNode button, const zipai::Sprite& picture, bool first) {
        if (first) {
            setImageShown(button, true);
            if (auto* image = button.childNamed("Image").get<ImageView>()) image->sprite = picture;
            if (auto* text = button.childNamed("Text").get<TextLabel>()) text->enabled = false;
            setKeyText(button, kFirstGroupKey);
        } else {
            setChildImageShown(button, false);
            // The picture's name is the text to match, so the sprite names in the bank are what
            // the player reads.
            setChildText(button, "Text", picture.name(), true);
            setKeyText(button, kSecondGroupKey);
        }
    });
}

void PBDGameController::UpdateLevelTextText() {
    static const TextTextBank kNoBank;
    buildBoard(pairsTextText ? *pairsTextText : kNoBank,
               [](SceneNode button, const Types::PairTextText& pair, bool first) {
                   setChildImageShown(button, false);
                   setChildText(button, "Text", first ? pair.firstText : pair.secondText, true);
                   // Both buttons carry the second text as their key, which gives the pair a
                   // common value. `RoundLearned` also reads it from the first group's button as
                   // the second part of the pair.
                   setKeyText(button, pair.secondText);
               });
}

}  // namespace Pairboard
