/*
 * Answers a rise in score by playing one clip on the shown tiles directly below the grid node.
 */
#include "presentation/answer_celebration.h"

#include "platform/animation.h"
#include "platform/engine.h"

namespace zipai::presentation {

void AnswerCelebration::describe(SchemaBuilder<AnswerCelebration>& s) {
    describeWatcher(s);
    s.field("tiles", &AnswerCelebration::tiles).field("clip", &AnswerCelebration::clip);
}

void AnswerCelebration::react(const PlayChanges& changes, const PlayReading&) {
    if (!(changes.scoreGained > 0.0f) || !tiles) return;
    for (SceneNode tile : tiles.childNodes()) {
        if (!tile.shown()) continue;
        // A tile without a player, or whose player lacks this clip, is passed over.
        if (auto* anim = tile.get<AnimationPlayer>(); anim && anim->hasClip(clip)) anim->play(clip);
    }
}

}  // namespace zipai::presentation
