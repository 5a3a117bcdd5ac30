#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace zipai {

// The persisted key-value store: floats under string keys.
class PrefsStore {
  public:
    virtual ~PrefsStore() = default;
    virtual float getFloat(std::string_view key, float defaultValue) const = 0;
    // Durable when the call returns.
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
};

class MemoryPrefsStore : public PrefsStore {
  public:
    float getFloat(std::string_view key, float defaultValue) const override;
    void setFloat(std::string_view key, float value) override;
    bool hasKey(std::string_view key) const override;

  private:
    std::map<std::string, float, std::less<>> values_;
};

// SQLite file, one transaction per write. Statements are prepared with bound parameters: keys never
// become SQL text. A store that cannot be opened says why in `error()` and behaves as an empty store.
class SqlitePrefsStore : public PrefsStore {
  public:
    explicit SqlitePrefsStore(const std::string& path);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    bool ok() const { return db_ != nullptr; }
    const std::string& error() const { return error_; }
    float getFloat(std::string_view key, float defaultValue) const override;
    void setFloat(std::string_view key, float value) override;
    bool hasKey(std::string_view key) const override;

  private:
    struct Db;
    Db* db_ = nullptr;
    std::string error_;
};

// The user's preferences file: $XDG_DATA_HOME/zipai/prefs.sqlite (or ~/.local/share/zipai/...).
std::string defaultPrefsPath();

}  // namespace zipai
