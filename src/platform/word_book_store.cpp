/*
 * Merges each solve into what is already known of its entry and writes the result through the
 * virtual `save`. A solve enters `unsaved_` first and leaves it once written, so after a refusal
 * it waits there for the next attempt. Reading the book lays that map over what `load` returns.
 * The memory book's `save` only changes a map; the text book's writes the whole book as JSON and
 * then adopts the new map.
 */
#include "platform/word_book_store.h"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

namespace zipai {

namespace {
double systemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The memory and the text books keep their entries alike.
std::vector<WordBookEntry> entriesOf(const MemoryWordBookStore::Entries& entries) {
    std::vector<WordBookEntry> all;
    all.reserve(entries.size());
    for (const auto& [key, entry] : entries)
        all.push_back(entry);
    return all;
}

bool findEntry(const MemoryWordBookStore::Entries& entries, const MemoryWordBookStore::Entries::key_type& key,
               WordBookEntry& out) {
    auto it = entries.find(key);
    if (it == entries.end()) return false;
    out = it->second;
    return true;
}
}  // namespace

double WordBookStore::now() const {
    return clock_ ? clock_() : systemNow();
}

void WordBookStore::recordSolved(const SolvedEntry& solved) {
    const double now = this->now();
    WordBookEntry entry;
    entry.kind = solved.kind;
    entry.text = solved.text;
    entry.partner = solved.partner;
    WordBookEntry known;
    // The waiting copy is looked up first because it is newer than the medium's. With 3 solves
    // stored and a fourth waiting, this solve must count as 5; starting from the stored entry
    // would make it 4 again.
    if (auto it = unsaved_.find(keyOf(entry)); it != unsaved_.end()) {
        entry = it->second;
    } else if (fetch(entry, known)) {
        entry = known;
    } else {
        entry.screen = solved.screen;
        entry.firstSolved = now;
    }
    if (entry.meaning.empty()) entry.meaning = solved.meaning;
    entry.lastSolved = now;
    entry.timesSolved += 1;
    entry.seconds = solved.seconds;

    // Kept first, written after anything still waiting: the newest state of an entry is the one written.
    unsaved_[keyOf(entry)] = entry;
    // `told_` is not set back, so later refusals stay silent, though each new solve tries the
    // waiting entries again.
    if (saveUnsaved() || told_) return;
    told_ = true;
    if (tellUnsaved_) tellUnsaved_(unsavedWhy_);
}

bool WordBookStore::saveUnsaved() {
    // An entry is erased only after its save succeeds. The walk goes in key order and stops at the
    // first refusal, leaving that entry and those after it waiting.
    for (auto it = unsaved_.begin(); it != unsaved_.end(); it = unsaved_.erase(it))
        if (!save(it->second, unsavedWhy_)) return false;
    return true;
}

std::vector<WordBookEntry> WordBookStore::entries() const {
    std::vector<WordBookEntry> all = load();
    for (const auto& item : unsaved_) {
        const Key& key = item.first;
        const WordBookEntry& waiting = item.second;
        // A waiting entry replaces the medium's copy of the same key, so the entry is listed once,
        // in its newest state.
        auto same =
            std::find_if(all.begin(), all.end(), [&](const WordBookEntry& e) { return keyOf(e) == key; });
        if (same != all.end())
            *same = waiting;
        else
            all.push_back(waiting);
    }
    // Equal times are ordered by key, which keeps the list the same from call to call.
    std::stable_sort(all.begin(), all.end(), [](const WordBookEntry& a, const WordBookEntry& b) {
        return a.firstSolved != b.firstSolved ? a.firstSolved < b.firstSolved : a.key() < b.key();
    });
    return all;
}

std::vector<WordBookEntry> MemoryWordBookStore::load() const {
    return entriesOf(entries_);
}

bool MemoryWordBookStore::fetch(const WordBookEntry& key, WordBookEntry& out) const {
    return findEntry(entries_, keyOf(key), out);
}

bool MemoryWordBookStore::save(const WordBookEntry& entry, std::string&) {
    entries_[keyOf(entry)] = entry;
    return true;
}

TextWordBookStore::TextWordBookStore(Read read, Write write) : write_(std::move(write)) {
    std::string text;
    // Nothing stored yet is no error: the book starts empty and `error_` stays empty.
    if (!read || !read(text)) return;
    std::vector<WordBookEntry> all;
    if (!fromText(text, all, error_)) return;
    // The key is built before the entry's strings are moved out. When a text repeats a key, the
    // later entry wins.
    for (auto& e : all)
        entries_[keyOf(e)] = std::move(e);
}

std::string TextWordBookStore::toText(const std::vector<WordBookEntry>& entries) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& e : entries)
        list.push_back({{"kind", e.kind},
                        {"text", e.text},
                        {"partner", e.partner},
                        {"meaning", e.meaning},
                        {"screen", e.screen},
                        {"firstSolved", e.firstSolved},
                        {"lastSolved", e.lastSolved},
                        {"timesSolved", e.timesSolved},
                        {"seconds", e.seconds}});
    return nlohmann::json{{"wordBook", 1}, {"entries", list}}.dump();
}

bool TextWordBookStore::fromText(const std::string& text, std::vector<WordBookEntry>& out, std::string& why) {
    // With exceptions off, broken JSON yields a discarded value, which is no object, so the test
    // below refuses it too.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!j.is_object() || !j.contains("entries") || !j["entries"].is_array()) {
        why = "the stored word book is not one the game wrote";
        return false;
    }
    for (const auto& item : j["entries"]) {
        if (!item.is_object()) continue;
        WordBookEntry e;
        // Within the loop this name hides the parameter `text`, which has been parsed by then.
        auto text = [&](const char* k, std::string& v) {
            auto it = item.find(k);
            if (it == item.end() || !it->is_string()) return false;
            v = it->get<std::string>();
            return true;
        };
        auto number = [&](const char* k, auto& v) {
            auto it = item.find(k);
            if (it == item.end() || !it->is_number()) return false;
            // `decltype(v)` is a reference, so it is stripped to name the field's own type; the
            // JSON number is converted to that.
            v = it->get<std::remove_reference_t<decltype(v)>>();
            return true;
        };
        // An empty `text` drops the entry, but an empty `partner` is kept, as only pairs have one.
        if (text("kind", e.kind) && text("text", e.text) && text("partner", e.partner) &&
            text("meaning", e.meaning) && text("screen", e.screen) && number("firstSolved", e.firstSolved) &&
            number("lastSolved", e.lastSolved) && number("timesSolved", e.timesSolved) &&
            number("seconds", e.seconds) && !e.text.empty())
            out.push_back(std::move(e));
    }
    return true;
}

std::vector<WordBookEntry> TextWordBookStore::load() const {
    return entriesOf(entries_);
}

bool TextWordBookStore::fetch(const WordBookEntry& key, WordBookEntry& out) const {
    return findEntry(entries_, keyOf(key), out);
}

bool TextWordBookStore::save(const WordBookEntry& entry, std::string& why) {
    // The change is made on a copy, adopted only after the write succeeds. On a refusal `entries_`
    // still matches the last text written, and the entry stays in `unsaved_`.
    auto next = entries_;
    next[keyOf(entry)] = entry;
    if (!write_ || !write_(toText(entriesOf(next)), why)) return false;
    entries_ = std::move(next);
    return true;
}

}  // namespace zipai
