/*
 * Keeps each preference in the browser's storage or, once that refuses, in visit_, which lives in
 * memory. Reads try visit_ first, since a key set after a refusal is newer than the stored one.
 * The first refusal ends writing for good, while reading goes on if storage was usable at the
 * start.
 */
#include "hosts/web/web_prefs_store.h"

#include "hosts/web/browser.h"

namespace zipai::web {

// writable_ copies readable_, so readable_ must stay declared before it.
WebPrefsStore::WebPrefsStore(Log& log)
    : log_(log), readable_(browser::storageUsable()), writable_(readable_) {
    if (!readable_) refuse("the browser keeps no storage for this page");
}

void WebPrefsStore::refuse(const std::string& why) {
    writable_ = false;
    log_.warnOnce("prefs", "preferences and high scores are not kept after this visit (" + why + ")");
}

float WebPrefsStore::getFloat(std::string_view key, float defaultValue) const {
    if (visit_.hasKey(key) || !readable_) return visit_.getFloat(key, defaultValue);
    return static_cast<float>(browser::storageGet(itemName(key), defaultValue));
}

void WebPrefsStore::setFloat(std::string_view key, float value) {
    if (writable_ && browser::storageSet(itemName(key), value)) return;
    // Full or refused: from now on this visit keeps what is set, over what the storage kept before.
    if (writable_) refuse("the browser's storage is full or refused a write");
    visit_.setFloat(key, value);
}

bool WebPrefsStore::hasKey(std::string_view key) const {
    return visit_.hasKey(key) || (readable_ && browser::storageHas(itemName(key)));
}

}  // namespace zipai::web
