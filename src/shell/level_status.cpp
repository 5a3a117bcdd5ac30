/*
 * Marks a row's buttons from the number of opened levels: showRowStatus finds each button by name,
 * sets its lock, and picks the label's text with the two helpers.
 */
#include "shell/level_status.h"

#include "platform/text_label.h"
#include "play/number_text.h"
#include "play/prefs_keys.h"

namespace zipai::shell {

std::string unlockHintText(int threshold) {
    return std::to_string(threshold) + "分解鎖";
}

std::string bestScoreText(float best) {
    // Written as a negation so that a value that is not a number gives an empty text, as zero and
    // negatives do.
    if (!(best > 0.0f)) return {};
    return "最佳 " + play::generalNumberText(best);
}

void showRowStatus(Engine& engine, std::string_view prefix, std::string_view keyStem, int threshold,
                   int opened) {
    for (int level = 1; level <= 10; ++level) {
        SceneNode button = engine.tree().findByName(std::string(prefix) + std::to_string(level));
        if (!button) continue;
        const bool open = level <= opened;
        if (SceneNode lock = button.childNamed("Lock")) lock.setActive(!open);
        SceneNode status = button.childNamed("Status");
        auto* label = status ? status.get<TextLabel>() : nullptr;
        if (!label) continue;
        // With 3 opened, levels 1 to 3 show their best score, 4 shows the hint, and 5 to 10 are
        // cleared of any earlier text.
        if (open)
            label->setText(
                bestScoreText(engine.prefs().getFloat(prefs::levelHighScoreKey(keyStem, level), 0.0f)));
        else
            label->setText(level == opened + 1 ? unlockHintText(threshold) : std::string());
    }
}

}  // namespace zipai::shell
