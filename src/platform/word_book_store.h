#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace zipai {

// One entry the player has solved, as the word book keeps it. It holds its own texts, so an entry that
// has since left the game's content is still listed with its meaning.
struct WordBookEntry {
    std::string kind;     // "word" (a scrambled-word answer), "pair" (matched texts), "picture"
    std::string text;     // the word as the bank writes it (a saying with its spaces), a pair's first text,
                          // a picture's name
    std::string partner;  // a pair's second text; empty otherwise
    std::string meaning;  // a word's meaning (its hint), when it had one
    std::string screen;   // the screen it was first solved on ("KW_GameCY3")
    double firstSolved = 0;  // seconds since 1970, by the store's clock
    double lastSolved = 0;
    int timesSolved = 0;
    float seconds = 0;  // how long it took the last time it was solved (game time)

    // Kind, text and partner name an entry; the rest is what the player did with it.
    auto key() const { return std::tie(kind, text, partner); }
};

// What a solve adds to the book.
struct SolvedEntry {
    std::string kind;
    std::string text;
    std::string partner;
    std::string meaning;
    std::string screen;
    float seconds = 0;
};

// The word book's store, beside the preferences (which hold floats only). Every recorded solve is
// durable when the call returns; a store that cannot write keeps what it was given for the run, where
// `entries` sees it, and says so once through `onUnsaved`.
class WordBookStore {
  public:
    using Clock = std::function<double()>;  // seconds since 1970

    virtual ~WordBookStore() = default;
    // Adds the entry, or counts one more solve of it: the first solve and the first screen stay, the last
    // solve, the count and the time taken change. A new meaning fills in an empty one.
    void recordSolved(const SolvedEntry& solved);
    // Every entry, in the order of first solves (the oldest first).
    std::vector<WordBookEntry> entries() const;

    void setClock(Clock clock) { clock_ = std::move(clock); }
    // The store's clock: the time a solve is stamped with.
    double now() const;
    void onUnsaved(std::function<void(const std::string& why)> tell) { tellUnsaved_ = std::move(tell); }

  protected:
    // The entries the medium holds, in any order.
    virtual std::vector<WordBookEntry> load() const = 0;
    // The medium's entry of that kind, text and partner; false when it holds none.
    virtual bool fetch(const WordBookEntry& key, WordBookEntry& out) const = 0;
    // Writes one entry whole, in one transaction; false (with `why`) when the medium refused it.
    virtual bool save(const WordBookEntry& entry, std::string& why) = 0;
    // Writes what waits (what the medium refused before, then the newest solve); true when none is left.
    // Called at every solve and by a store as it closes.
    bool saveUnsaved();

    // One entry per kind, text and partner, in the book and in every medium that keeps it whole.
    using Key = std::tuple<std::string, std::string, std::string>;
    static Key keyOf(const WordBookEntry& e) { return {e.kind, e.text, e.partner}; }

  private:
    Clock clock_;
    std::map<Key, WordBookEntry> unsaved_;
    std::function<void(const std::string&)> tellUnsaved_;
    std::string unsavedWhy_;
    bool told_ = false;
};

// The book of a run that keeps nothing (tests, a headless run without a file).
class MemoryWordBookStore : public WordBookStore {
  public:
    using Entries = std::map<Key, WordBookEntry>;

  protected:
    std::vector<WordBookEntry> load() const override;
    bool fetch(const WordBookEntry& key, WordBookEntry& out) const override;
    bool save(const WordBookEntry& entry, std::string& why) override;

  private:
    Entries entries_;
};

// A book kept whole as one text (JSON), read once and written whole at every solve through the two
// functions it is given: the browser's storage item, where one write replaces the item at once, so a
// closed tab leaves the old book or the new one, never a part. A text that cannot be read as a book is
// kept as it is until the first solve replaces it, and `error()` says why.
class TextWordBookStore : public WordBookStore {
  public:
    using Read = std::function<bool(std::string& text)>;  // false: nothing stored yet
    using Write = std::function<bool(const std::string& text, std::string& why)>;
    TextWordBookStore(Read read, Write write);
    const std::string& error() const { return error_; }

    static std::string toText(const std::vector<WordBookEntry>& entries);
    // The entries of a text; false (with why) when it is not a book. Entries with a missing or wrong field
    // are left out, the others kept.
    static bool fromText(const std::string& text, std::vector<WordBookEntry>& out, std::string& why);

  protected:
    std::vector<WordBookEntry> load() const override;
    bool fetch(const WordBookEntry& key, WordBookEntry& out) const override;
    bool save(const WordBookEntry& entry, std::string& why) override;

  private:
    Write write_;
    MemoryWordBookStore::Entries entries_;
    std::string error_;
};

// The table `word_book` in a SQLite file (the preferences file, on the desktop), through a connection of
// its own: one statement a write, synchronous, so a killed game keeps every solve it reported. Texts are
// bound parameters, never SQL. A file that cannot be opened says why in `error()`; the book is then kept
// in memory for the run and written when the file opens.
class SqliteWordBookStore : public WordBookStore {
  public:
    explicit SqliteWordBookStore(const std::string& path);
    ~SqliteWordBookStore() override;
    SqliteWordBookStore(const SqliteWordBookStore&) = delete;
    SqliteWordBookStore& operator=(const SqliteWordBookStore&) = delete;

    bool ok() const { return db_ != nullptr; }
    const std::string& error() const { return error_; }

  protected:
    std::vector<WordBookEntry> load() const override;
    bool fetch(const WordBookEntry& key, WordBookEntry& out) const override;
    bool save(const WordBookEntry& entry, std::string& why) override;

  private:
    struct Db;
    bool open();
    bool reopenWritable();
    static void close(Db* d);

    std::string path_;
    Db* db_ = nullptr;
    std::string error_;
};

}  // namespace zipai
