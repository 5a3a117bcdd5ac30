#pragma once

// The high-score keys the store's crash test and its writer share.
#include <string>

namespace reliability {

constexpr int kStoreKeys = 6;

inline std::string storeKey(int k) {
    return "highscore_KW_GameCY" + std::to_string(k + 1);
}

}  // namespace reliability
