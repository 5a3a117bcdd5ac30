#include "presentation/level_banner.h"

#include "platform/engine.h"
#include "platform/text_label.h"
#include "play/scene_helpers.h"
#include "presentation/flying_number.h"

namespace zipai::presentation {

void LevelBanner::describe(SchemaBuilder<LevelBanner>& s) {
    describeWatcher(s);
    s.field("banner", &LevelBanner::banner)
        .field("text", &LevelBanner::text)
        .field("levelFormat", &LevelBanner::levelFormat)
        .field("bonusFormat", &LevelBanner::bonusFormat)
        .field("sound", &LevelBanner::sound)
        .field("soundSourceTag", &LevelBanner::soundSourceTag)
        .field("duration", &LevelBanner::duration)
        .state("secondsGained", &LevelBanner::secondsGained);
}

void LevelBanner::react(const PlayChanges& changes, const PlayReading& now) {
    // The scrambled-word bonus comes at the last question's next button, a frame or two before the level.
    secondsGained += changes.secondsGained;
    if (!changes.levelRose) return;
    const int bonus = secondsGained;
    // Cleared before the checks below, so a level-up that shows no banner does not pass its bonus
    // on to the next.
    secondsGained = 0;
    if (now.isGameOver || !now.hasQuestion || !banner) return;
    std::string line = formatNumber(levelFormat, std::to_string(now.currentLevel));
    if (bonus > 0) line += formatNumber(bonusFormat, std::to_string(bonus));
    // Without a separate text node the banner itself must carry the label.
    SceneNode labelNode = text ? text : banner;
    if (auto* label = labelNode.get<TextLabel>()) label->setText(line);
    showing_.show(banner, duration);
    play::playOnce(engine().tree().findWithTag(soundSourceTag), sound);
}

}  // namespace zipai::presentation
