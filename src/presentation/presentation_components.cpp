/*
 * Enters the presentation components in the registry handed in, each class under a string name.
 */
#include "presentation/presentation_components.h"

#include "presentation/answer_celebration.h"
#include "presentation/first_round_note.h"
#include "presentation/flying_number.h"
#include "presentation/level_banner.h"
#include "presentation/praise_line.h"
#include "presentation/time_up_banner.h"
#include "presentation/toggle_icon.h"

namespace zipai {

void registerPresentationComponents(ComponentRegistry& registry) {
    // The name is written out apart from the class, so renaming a class in code leaves its
    // registered name as it was; a new component needs its own line here.
    registry.add<presentation::AnswerCelebration>("AnswerCelebration");
    registry.add<presentation::FlyingNumber>("FlyingNumber");
    registry.add<presentation::PraiseLine>("PraiseLine");
    registry.add<presentation::LevelBanner>("LevelBanner");
    registry.add<presentation::TimeUpBanner>("TimeUpBanner");
    registry.add<presentation::ToggleIcon>("ToggleIcon");
    registry.add<presentation::FirstRoundNote>("FirstRoundNote");
}

}  // namespace zipai
