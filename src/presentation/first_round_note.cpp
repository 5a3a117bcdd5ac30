/*
 * Shows a note up to level 1 until the game ends.
 */
#include "presentation/first_round_note.h"

#include "platform/engine.h"

namespace zipai::presentation {

void FirstRoundNote::describe(SchemaBuilder<FirstRoundNote>& s) {
    describeWatcher(s);
    s.field("note", &FirstRoundNote::note);
}

void FirstRoundNote::react(const PlayChanges&, const PlayReading& now) {
    const bool want = now.currentLevel <= 1 && !now.isGameOver;
    // hold() comes here too, so the node is written only when its state differs.
    if (note && note.active() != want) note.setActive(want);
}

}  // namespace zipai::presentation
