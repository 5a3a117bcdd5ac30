/*
 * Checks a matching screen's configured values without playing it and appends what it finds to the
 * caller's list, as errors or as warnings. The main check first works out which bank the screen
 * would play, with the same precedence as the controller's set-up. The board sizes, the template
 * button, the match names and the text widths are then judged against that bank alone. A separate
 * check, called by the bank providers, looks for a controller on their node. No state is kept
 * between calls.
 */
#include "matching/matching_checks.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "matching/pair_bank_providers.h"
#include "matching/pbd_game_controller.h"
#include "platform/engine.h"
#include "platform/image_view.h"
#include "platform/scene_tree.h"
#include "platform/text_fit_check.h"
#include "platform/text_label.h"
#include "platform/ui_button.h"

namespace Pairboard {

namespace {

using zipai::ContentProblem;

// The flag is the only difference between the two helpers: false makes an error, true a warning.
void error(std::vector<ContentProblem>& out, std::string message) {
    out.push_back({false, std::move(message)});
}
void warning(std::vector<ContentProblem>& out, std::string message) {
    out.push_back({true, std::move(message)});
}

// The banks the screen will play: a provider on the controller's node replaces the controller's own list
// when the screen is created (the last provider created wins).
template <class Provider, class Bank>
std::shared_ptr<Bank> effectiveBank(const PBDGameController& c, std::shared_ptr<Bank> own,
                                    std::shared_ptr<Bank> Provider::*field) {
    // The loop does not stop at the first provider, so the last one's bank is returned. A provider
    // whose list is empty still replaces a filled own list, as its onCreate does.
    if (auto* list = c.node().components())
        for (const auto& component : *list)
            if (auto* provider = dynamic_cast<const Provider*>(component.get())) own = provider->*field;
    return own;
}

// A null bank counts as empty, so callers need no null test of their own.
int sizeOf(const auto& bank) {
    return bank ? static_cast<int>(bank->size()) : 0;
}

// Replays the board sizes the level-up would ask for until the bank is used up; reports the first board
// that would hold no pairs.
void checkBoardSizes(const PBDGameController& c, int bankSize, std::vector<ContentProblem>& out) {
    // Both sums are 64-bit, as in LevelUp, so adding pairsIncrease cannot overflow an int. With
    // pairsCount 4, pairsIncrease 2, pairsMaximum 8 and a bank of 20, the boards take 4, 6, 8 and
    // the last 2 pairs.
    std::int64_t size = c.pairsCount;
    std::int64_t taken = 0;
    for (int level = 1; taken < bankSize; ++level) {
        // A negative pairsIncrease can bring the size down to zero: 4 with -2 gives 4, 2, 0, so a
        // bank of 20 is reported at level 3. Returning here also guarantees that the loop ends,
        // since every other pass takes at least one pair.
        if (size < 1) {
            std::string values = "pairsCount " + std::to_string(c.pairsCount) + ", pairsIncrease " +
                                 std::to_string(c.pairsIncrease) + " and pairsMaximum " +
                                 std::to_string(c.pairsMaximum);
            error(out, "with " + values + " the board of level " + std::to_string(level) +
                           " would hold no pairs (a board needs at least one; the game makes it one)");
            return;
        }
        // The last board may be only partly filled, so no more than the pairs still left are
        // counted.
        taken += std::min<std::int64_t>(size, bankSize - taken);
        // This must stay the same formula as in LevelUp, or the replay drifts from the game. The
        // inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
        // The first board's pairsCount is not clamped.
        size = std::clamp<std::int64_t>(size + c.pairsIncrease, 0, std::max(c.pairsMaximum, 0));
    }
}

void checkTemplate(const PBDGameController& c, bool pictures, std::vector<ContentProblem>& out) {
    zipai::SceneNode button = c.defaultButton;
    // Without a template there is nothing further to look at, so the remaining tests are skipped.
    if (!button) {
        warning(out, "defaultButton is not set: the bank holds pairs but no board can be built");
        return;
    }
    const std::string where = "the template button " + button.path();
    if (!button.get<zipai::UiButton>()) error(out, where + " has no UiButton: its clones cannot be clicked");
    // Each missing child is reported on its own, so one run can name both.
    auto needs = [&](const char* child, const char* component, bool present) {
        if (!present)
            error(out, where + " needs a child \"" + child + "\" with " + component +
                           ": the pairs are matched by it");
    };
    // The children asked for are those the selection code reads: a picture's name against "Text"
    // on picture boards, and "Text2" against "Text2" on text boards.
    if (pictures) {
        needs("Image", "an ImageView", button.childNamed("Image").get<zipai::ImageView>() != nullptr);
        needs("Text", "a TextLabel", button.childNamed("Text").get<zipai::TextLabel>() != nullptr);
    } else {
        needs("Text", "a TextLabel", button.childNamed("Text").get<zipai::TextLabel>() != nullptr);
        needs("Text2", "a TextLabel", button.childNamed("Text2").get<zipai::TextLabel>() != nullptr);
    }
}

// On a picture board the picture buttons keep the template's text and the text buttons its picture, so a
// bank name equal to either would let two buttons of one group match.
void checkPictureNames(const PBDGameController& c, const SpriteBank& bank, std::vector<ContentProblem>& out) {
    // The caller must have made sure that defaultButton is set.
    zipai::SceneNode button = c.defaultButton;
    auto* text = button.childNamed("Text").get<zipai::TextLabel>();
    auto* image = button.childNamed("Image").get<zipai::ImageView>();
    for (const zipai::Sprite& picture : bank) {
        // An empty slot in the bank has no picture whose name could clash.
        if (!picture) continue;
        // If the template says "cat" and the bank has a picture named "cat", that picture's button
        // matches any other picture button, because pairMatches finds the leftover "cat" there.
        if (text && text->text() == picture.name())
            error(out, "the template button's text \"" + text->text() +
                           "\" is also a picture's name: two picture buttons would match");
        if (image && image->sprite && image->sprite.name() == picture.name())
            error(out, "the template button's picture \"" + picture.name() +
                           "\" is also in the bank: two text buttons would match");
    }
}

void checkRepeatedKeys(const TextTextBank& bank, std::vector<ContentProblem>& out) {
    std::map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < bank.size(); ++i) {
        // emplace keeps the first index stored for a key, so every later repeat is reported
        // against the first: with keys a, b, a, a the warnings name entries 1 and 3, then 1 and 4.
        auto [it, fresh] = seen.emplace(bank[i].secondText, i);
        if (!fresh)
            warning(out, "entries " + std::to_string(it->second + 1) + " and " + std::to_string(i + 1) +
                             " share the secondText \"" + bank[i].secondText +
                             "\": their buttons match each other's partners");
    }
}

// A pair's texts, or a picture's name, are drawn in the template button's "Text" label: each must fit it
// at the label's floor size.
void checkTextsFit(const PBDGameController& c, const SpriteBank* pictures, const TextTextBank* texts,
                   std::vector<ContentProblem>& out) {
    // A missing template was already reported by checkTemplate, so this ends without a second
    // message.
    const zipai::SceneNode label = c.defaultButton ? c.defaultButton.childNamed("Text") : zipai::SceneNode{};
    if (!label) return;
    // textFitProblem answers with an empty string when there is nothing to report. Entries are
    // numbered from 1 in the message.
    auto check = [&](const std::string& text, std::size_t i) {
        if (std::string why = zipai::textFitProblem(label, text, "entry " + std::to_string(i + 1));
            !why.empty())
            warning(out, why);
    };
    if (pictures)
        for (std::size_t i = 0; i < pictures->size(); ++i)
            check((*pictures)[i].name(), i);
    if (texts)
        for (std::size_t i = 0; i < texts->size(); ++i) {
            check((*texts)[i].firstText, i);
            check((*texts)[i].secondText, i);
        }
}

}  // namespace

void checkMatchingContent(const PBDGameController& c, std::vector<ContentProblem>& problems) {
    // This comes before the bank checks so that it is reported even when both banks are empty.
    // Without a screen source the name cannot be looked up and the test is skipped.
    if (zipai::ScreenSource* screens = c.engine().screenSource();
        screens && !screens->has(c.mainMenuLevelName))
        warning(problems, "mainMenuLevelName \"" + c.mainMenuLevelName +
                              "\" names no screen of the content: leaving after the game would go nowhere");
    auto pictures = effectiveBank(c, c.pairs, &PBDPairsImageText::pairs);
    auto texts = effectiveBank(c, c.pairsTextText, &PBDPairsTextText::pairsTextText);
    const int pictureCount = sizeOf(pictures);
    const int textCount = sizeOf(texts);
    // Set-up looks at the picture bank first and turns to the texts only when it is null or empty.
    if (pictureCount > 0 && textCount > 0)
        warning(problems, "both banks hold pairs: the picture bank is played and the " +
                              std::to_string(textCount) + " text-text pairs are never shown");
    const bool picturesPlayed = pictureCount > 0;
    const int played = picturesPlayed ? pictureCount : textCount;
    // With no pairs at all no board is laid out, so the checks below have nothing to judge.
    if (played == 0) return;
    checkBoardSizes(c, played, problems);
    checkTemplate(c, picturesPlayed, problems);
    if (picturesPlayed && c.defaultButton)
        checkPictureNames(c, *pictures, problems);
    else if (!picturesPlayed)
        checkRepeatedKeys(*texts, problems);
    // Exactly one of the two pointers is non-null. They are borrowed from the shared pointers
    // above, which outlive the call.
    checkTextsFit(c, picturesPlayed ? pictures.get() : nullptr, picturesPlayed ? nullptr : texts.get(),
                  problems);
}

// Without a controller on its node a provider's onCreate does nothing, which would otherwise pass
// unnoticed.
void checkProviderHasController(const zipai::Component& provider, std::vector<ContentProblem>& problems) {
    if (!provider.node().get<PBDGameController>())
        warning(problems,
                provider.typeName() + " is not on the node of a PBDGameController: its bank is unused");
}

}  // namespace Pairboard
