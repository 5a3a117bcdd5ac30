/*
 * Records solved entries in the word book and traces them, dropping those without text.
 */
#include "play/word_book_note.h"

namespace zipai::play {

void noteSolved(Engine& engine, SolvedEntry entry) {
    if (entry.text.empty()) return;
    // Filled in before recording, so callers may leave it empty.
    if (entry.screen.empty()) entry.screen = engine.screens().activeName();
    engine.wordBook().recordSolved(entry);
    engine.trace("wordbook.solve", {{"kind", entry.kind}, {"text", entry.text}, {"partner", entry.partner}});
}

}  // namespace zipai::play
