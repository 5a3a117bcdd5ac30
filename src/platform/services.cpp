/*
 * Warnings go to stderr or into memory; warnOnce filters repeats, then calls the subclass's warn.
 */
#include "platform/services.h"

#include <algorithm>
#include <cstdio>

namespace zipai {

void Log::warnOnce(const std::string& key, const std::string& message) {
    // The key alone decides: a different message under a known key is dropped.
    if (std::find(said_.begin(), said_.end(), key) != said_.end()) return;
    said_.push_back(key);
    warn(message);
}

void StderrLog::warn(const std::string& message) {
    std::fprintf(stderr, "zipai: %s\n", message.c_str());
}

void MemoryLog::warn(const std::string& message) {
    messages_.push_back(message);
    if (echo_) std::fprintf(stderr, "zipai: %s\n", message.c_str());
}

}  // namespace zipai
