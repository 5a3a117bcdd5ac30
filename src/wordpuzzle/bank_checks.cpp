/*
 * Looks through a word bank for entries that cannot be played, that look like slips, or whose
 * texts do not fit their labels. Entries are split by the same text helpers for every check, and
 * problems are appended to the caller's list. Problems pushed with false are unplayable entries;
 * those pushed with true are doubts.
 */
#include "wordpuzzle/bank_checks.h"

#include <set>

#include "platform/scene_tree.h"
#include "platform/text_fit_check.h"

#include "wordpuzzle/text_units.h"

namespace Tilemix {

std::string unplayableEntryReason(std::string_view entry) {
    if (entry.empty()) return {};  // never picked
    if (text::containsSpace(entry)) {
        if (entry.front() == ' ' || entry.find("  ") != std::string_view::npos)
            return "a leading space or two spaces in a row make a tile with no text, so the saying can never "
                   "be "
                   "solved";
    }
    // This also catches tiles that differ: "ab abab" gives "ab" and "abab", which join to "ababab"
    // either way.
    if (text::everyOrderReadsTheSame(text::tileReadings(entry)))
        return "its tiles read the same in every order, so it cannot be scrambled and would be handed out "
               "solved";
    return {};
}

// "a b " has two spaces, so the question builder counts its size as 3, yet it lays out two tiles.
// The other space faults are excluded because unplayableEntryReason reports them.
std::string questionableEntryReason(std::string_view entry) {
    if (!entry.empty() && entry.back() == ' ' && entry.front() != ' ' &&
        entry.find("  ") == std::string_view::npos)
        return "a trailing space adds no tile but counts towards the saying's size";
    return {};
}

void checkWordList(const std::vector<std::string>& entries, std::string_view field,
                   std::vector<zipai::ContentProblem>& out) {
    for (size_t i = 0; i < entries.size(); ++i) {
        std::string where = std::string(field) + "[" + std::to_string(i) + "] \"" + entries[i] + "\": ";
        // An entry gets one message at most, the graver first: "a " is a single tile, so it is
        // reported as unplayable and its trailing space is not mentioned.
        if (std::string why = unplayableEntryReason(entries[i]); !why.empty())
            out.push_back({false, where + why});
        else if (std::string doubt = questionableEntryReason(entries[i]); !doubt.empty())
            out.push_back({true, where + doubt});
    }
}

void checkTextsFit(const zipai::Component& provider, const std::vector<std::string>& entries,
                   const std::vector<std::string>* hints, std::string_view field,
                   std::vector<zipai::ContentProblem>& out) {
    // The labels live in the screen's tree, so a provider outside one has nothing to measure
    // against.
    zipai::SceneTree* tree = provider.node() ? provider.node().tree() : nullptr;
    if (!tree) return;
    const zipai::SceneNode tile = tree->find("LettersGrid/Letter/Text");
    const zipai::SceneNode hint = tree->find("TextHint");
    std::set<std::string, std::less<>> seen;  // a text told once, at its first entry
    auto check = [&](zipai::SceneNode label, const std::string& text, size_t i) {
        // A missing label is skipped. The key joins label path and text, so the same text is still
        // measured once for the tile and once for the hint.
        if (!label || !seen.insert(label.path() + '\x1f' + text).second) return;
        std::string where = std::string(field) + "[" + std::to_string(i) + "]";
        if (std::string why = zipai::textFitProblem(label, text, where); !why.empty())
            out.push_back({true, why});
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        for (const std::string& piece : text::tileReadings(entries[i]))
            check(tile, piece, i);
        // The hints may be fewer than the entries; entries past their end have only their tiles
        // checked.
        if (hints && i < hints->size()) check(hint, (*hints)[i], i);
    }
}

}  // namespace Tilemix
