/*
 * Keeps the floats in a map that lives as long as the object; reading an absent key returns the
 * default without storing it.
 */
#include "platform/prefs_store.h"

namespace zipai {

float MemoryPrefsStore::getFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void MemoryPrefsStore::setFloat(std::string_view key, float value) {
    values_[std::string(key)] = value;
}

bool MemoryPrefsStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

}  // namespace zipai
