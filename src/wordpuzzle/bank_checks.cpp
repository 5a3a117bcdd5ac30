#include "wordpuzzle/bank_checks.h"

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
    if (text::everyOrderReadsTheSame(text::tileReadings(entry)))
        return "its tiles read the same in every order, so it cannot be scrambled and would be handed out "
               "solved";
    return {};
}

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
        if (std::string why = unplayableEntryReason(entries[i]); !why.empty())
            out.push_back({false, where + why});
        else if (std::string doubt = questionableEntryReason(entries[i]); !doubt.empty())
            out.push_back({true, where + doubt});
    }
}

}  // namespace Tilemix
