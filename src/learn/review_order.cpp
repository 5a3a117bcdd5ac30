/*
 * Sorts word book entries for review by a weight drawn from their solve history, heaviest first.
 */
#include "learn/review_order.h"

#include <algorithm>

namespace zipai::learn {

double reviewWeight(const WordBookEntry& entry, double now) {
    const double waited = std::max(0.0, now - entry.lastSolved);
    const double took = entry.seconds > 0 ? static_cast<double>(entry.seconds) : 0.0;
    // Both `max` calls keep the weight from going negative or dividing by zero; 100 waited, 10 s,
    // 2 solves: 100 x 2 / 2 = 100.
    return waited * (1.0 + took / 10.0) / std::max(1, entry.timesSolved);
}

std::vector<WordBookEntry> reviewOrder(std::vector<WordBookEntry> entries, double now) {
    std::stable_sort(entries.begin(), entries.end(), [now](const WordBookEntry& a, const WordBookEntry& b) {
        double wa = reviewWeight(a, now), wb = reviewWeight(b, now);
        if (wa != wb) return wa > wb;
        return a.firstSolved < b.firstSolved;
    });
    return entries;
}

}  // namespace zipai::learn
