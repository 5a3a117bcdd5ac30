/*
 * Turns the banner node on when the compared readings report the time up; nothing here turns it
 * off again.
 */
#include "presentation/time_up_banner.h"

#include "platform/engine.h"

namespace zipai::presentation {

void TimeUpBanner::describe(SchemaBuilder<TimeUpBanner>& s) {
    describeWatcher(s);
    s.field("banner", &TimeUpBanner::banner);
}

void TimeUpBanner::react(const PlayChanges& changes, const PlayReading&) {
    if (changes.timeUp && banner) banner.setActive(true);
}

}  // namespace zipai::presentation
