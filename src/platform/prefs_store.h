#pragma once

#include <functional>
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
//
// A value the file will not take (a read-only file or folder, a full disk) is not lost: the store keeps
// it in memory, where reads see it, says so once through `onUnsaved`, and writes it again at every later
// write and when it closes, so it reaches the file as soon as the file takes writes again.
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

    // Called once, the first time a value cannot be written, with why; the host tells the player.
    void onUnsaved(std::function<void(const std::string& why)> tell) { tellUnsaved_ = std::move(tell); }
    // How many values wait in memory for the file to take them.
    std::size_t unsavedCount() const { return unsaved_.size(); }
    // Writes the waiting values (opening the file first if it could not be opened); true when none is left.
    bool writeUnsaved();

  private:
    struct Db;
    bool open();
    static void close(Db* d);
    bool write(const std::string& key, float value);

    std::string path_;
    Db* db_ = nullptr;
    std::string error_;
    std::map<std::string, float, std::less<>> unsaved_;
    std::function<void(const std::string&)> tellUnsaved_;
    bool told_ = false;
};

// The user's preferences file: $XDG_DATA_HOME/zipai/prefs.sqlite (or ~/.local/share/zipai/...).
std::string defaultPrefsPath();

}  // namespace zipai
