#pragma once

// The entries the word book's crash test and its writer share.
#include <string>

namespace reliability {

constexpr int kBookEntries = 5;

inline std::string bookEntry(int k) {
    static const char* const entries[kBookEntries] = {"來龍去脈", "理所當然", "一心一意", "人山人海",
                                                      "自言自語"};
    return entries[k];
}

}  // namespace reliability
