#pragma once

#include <string>
#include <string_view>

#include "platform/prefs_store.h"
#include "platform/services.h"

namespace zipai::web {

// The player's preferences in the browser's localStorage, one item per key ("zipai." and the key), each
// written when it is set, so a stored score is there after a reload or a closed tab. Where the browser
// refuses storage the game says once that preferences are not kept, and keeps them for this visit.
class WebPrefsStore : public PrefsStore {
  public:
    explicit WebPrefsStore(Log& log);

    bool kept() const { return writable_; }
    float getFloat(std::string_view key, float defaultValue) const override;
    void setFloat(std::string_view key, float value) override;
    bool hasKey(std::string_view key) const override;

  private:
    static std::string itemName(std::string_view key) { return "zipai." + std::string(key); }
    void refuse(const std::string& why);

    Log& log_;
    bool readable_;
    bool writable_;
    MemoryPrefsStore visit_;  // what is set once the storage refuses writes
};

}  // namespace zipai::web
