/*
 * Keeps a running list of the pairs matched in the round and shows it on the end panels' labels.
 * Each frame compares the controller's match count with the last one seen, and only after a change
 * scans the board, appends the newly matched pairs and rewrites the labels. `learned` and `puns_`
 * grow together and share their indices, while `recorded_` keeps a button from being counted
 * twice. Setup empties these lists and writes the text for an empty round.
 */
#include "learn/round_learned.h"

#include <algorithm>

#include "matching/pbd_game_controller.h"
#include "platform/engine.h"
#include "platform/image_view.h"
#include "platform/text_label.h"
#include "platform/ui_button.h"

namespace zipai::learn {

namespace {

std::string childText(SceneNode button, const char* child) {
    auto* label = button.childNamed(child).get<TextLabel>();
    return label ? label->text() : std::string();
}

}  // namespace

void RoundLearned::describe(SchemaBuilder<RoundLearned>& s) {
    s.field("gameController", &RoundLearned::gameController)
        .field("lists", &RoundLearned::lists)
        .field("maxLines", &RoundLearned::maxLines, {1, 50})
        .state("learned", &RoundLearned::learned);
}

void RoundLearned::onSetup() {
    if (!gameController) gameController = engine().tree().findWithTag("GameController");
    learned.clear();
    puns_.clear();
    recorded_.clear();
    // An empty optional equals no count, so the next frame with a board looks at it even at 0
    // matches.
    matchesSeen_.reset();
    write();
}

void RoundLearned::onFrame() {
    auto* controller = gameController.get<Pairboard::PBDGameController>();
    if (!controller || !controller->firstGroup) return;
    // The controller is compared as well, since another one may stand at the same count. The
    // stored pointer is only compared, never followed.
    if (controller == lookedAt_ && matchesSeen_ == controller->pairsMatched) return;
    lookedAt_ = controller;
    matchesSeen_ = controller->pairsMatched;
    bool added = false;
    for (SceneNode button : controller->pairsArray) {
        // Both buttons of a pair are in the array; taking the first group's alone gives one entry
        // a pair.
        if (!button || button.parent() != controller->firstGroup) continue;
        auto* ui = button.get<UiButton>();
        // A matched pair's buttons stop taking taps for good; nothing else makes them.
        if (!ui || ui->interactable) continue;
        if (std::find(recorded_.begin(), recorded_.end(), button) != recorded_.end()) continue;
        recorded_.push_back(button);
        std::string pun;
        if (controller->pairsType == "ImageText") {
            auto* image = button.childNamed("Image").get<ImageView>();
            learned.push_back(image && image->sprite ? image->sprite.name() : std::string());
        } else {
            const std::string first = childText(button, "Text"), second = childText(button, "Text2");
            learned.push_back(first + "——" + second);
            if (const Glossary* glossary = engine().glossary())
                if (const GlossaryEntry* entry = glossary->findPair(first, second)) pun = entry->pun;
        }
        // Pushed even when empty, so that `puns_[i]` stays the pun of `learned[i]`.
        puns_.push_back(pun);
        added = true;
    }
    if (added) write();
}

std::vector<std::string> RoundLearned::linesFor(const std::vector<std::string>& pairs,
                                                const std::vector<std::string>& puns, int maxLines) {
    std::vector<std::string> lines;
    if (pairs.empty()) return {kNothingLearned};
    const size_t room = static_cast<size_t>(std::max(1, maxLines));
    for (size_t i = 0; i < pairs.size(); ++i) {
        const bool hasPun = i < puns.size() && !puns[i].empty();
        const size_t need = hasPun ? 2 : 1;
        const size_t rest = pairs.size() - i;
        // The last line of a cut list says how many more there are.
        const bool lastFits = rest == 1 && lines.size() + need <= room;
        // Unless this is the last pair and fits, one line is held back for the count. With 6 lines
        // and 7 pairs without puns, five are listed; at the sixth 5 + 1 + 1 > 6, so the last line
        // says 2 more. A pair and its pun are never split.
        if (!lastFits && lines.size() + need + 1 > room) {
            lines.push_back("……還有 " + std::to_string(rest) + " 組");
            return lines;
        }
        lines.push_back(pairs[i]);
        if (hasPun) lines.push_back("　" + puns[i]);
    }
    return lines;
}

void RoundLearned::write() {
    std::string title = kLearnedTitle;
    if (!learned.empty()) title += "　共 " + std::to_string(learned.size()) + " 組";
    std::string text;
    for (const std::string& line : linesFor(learned, puns_, maxLines))
        text += (text.empty() ? "" : "\n") + line;
    for (SceneNode list : lists) {
        if (auto* label = list.childNamed("Title").get<TextLabel>()) label->setText(title);
        if (auto* label = list.childNamed("Lines").get<TextLabel>()) label->setText(text);
    }
}

}  // namespace zipai::learn
