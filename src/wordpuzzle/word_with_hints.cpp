/*
 * Reads and writes lists of word entries as JSON, for a plain vector and for a WordBank. A string
 * names a bank table and an array holds the entries inline; both readers reset their output, then
 * pass the work to the same two helpers, which return an error text or an empty string. Table rows
 * come back as a shared pointer, which the vector reader copies from and the bank reader hands on.
 * Writing gives the inline array form, whichever form was read.
 */
#include "wordpuzzle/word_with_hints.h"

#include "wordpuzzle/word_bank.h"

namespace zipai {

using Tilemix::Types::WordWithHints;

namespace {

const char* const kExpectedBank =
    "expected a word bank name or an array of {\"word\", \"textHint\", \"imageHint\"}";

// A hint that is not set leaves its key out, and fromArray accepts an entry without it.
nlohmann::json entryJson(const WordWithHints& e) {
    nlohmann::json j = {{"word", e.word}};
    if (!e.textHint.empty()) j["textHint"] = e.textHint;
    if (e.imageHint) j["imageHint"] = e.imageHint.name();
    return j;
}

// The table's rows as entries, converted once and shared by every load that names the table.
std::string fromTable(const std::string& name, std::shared_ptr<const std::vector<WordWithHints>>& out,
                      const ContentContext& ctx) {
    std::string error;
    auto table = ctx.table(name, error);
    // An empty error beside a null table is told as an unknown name; otherwise the given reason is
    // passed on.
    if (!table) return error.empty() ? "no bank table named \"" + name + "\"" : error;
    int word = table->column("word");
    int textHint = table->column("textHint");
    int imageHint = table->column("imageHint");
    if (word < 0) return table->file + ": expected a header with the column \"word\"";
    // Gives an empty text when the header lacks the column (index below 0) or the row ends early,
    // so a row holding just a word reads as an entry without hints.
    auto cell = [](const std::vector<std::string>& row, int col) -> std::string {
        return col >= 0 && col < static_cast<int>(row.size()) ? row[static_cast<size_t>(col)] : std::string();
    };
    std::string problem;
    out = table->sharedConversion<std::vector<WordWithHints>>(
        [&](std::vector<WordWithHints>& entries) -> std::string {
            entries.reserve(table->rows.size());
            for (size_t r = 0; r < table->rows.size(); ++r) {
                const auto& row = table->rows[r];
                WordWithHints e;
                e.word = cell(row, word);
                e.textHint = cell(row, textHint);
                std::string picture = cell(row, imageHint);
                if (!picture.empty()) {
                    e.imageHint = ctx.sprite(picture, error);
                    // The first picture that gives an error ends the conversion for the whole
                    // table.
                    if (!error.empty()) {
                        int line = r < table->lines.size() ? table->lines[r] : static_cast<int>(r) + 2;
                        return table->file + ":" + std::to_string(line) + ": " + error;
                    }
                }
                entries.push_back(std::move(e));
            }
            return {};
        },
        problem);
    return problem;
}

// Stops at the first error and leaves the entries before it in out. Entries are numbered from 0,
// so a bad second one is told as "entry 1: ".
std::string fromArray(const nlohmann::json& j, std::vector<WordWithHints>& out, const ContentContext& ctx) {
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& e = j[i];
        std::string where = "entry " + std::to_string(i) + ": ";
        if (!e.is_object()) return where + "expected {\"word\", \"textHint\", \"imageHint\"}";
        WordWithHints entry;
        for (const auto& [key, value] : e.items()) {
            if (key == "word" || key == "textHint") {
                if (!value.is_string()) return where + "expected \"" + key + "\": a text";
                (key == "word" ? entry.word : entry.textHint) = value.get<std::string>();
            } else if (key == "imageHint") {
                // Null counts as no picture; a null word or textHint is an error instead.
                if (value.is_null()) continue;
                if (!value.is_string()) return where + "expected \"imageHint\": a sprite name";
                std::string error;
                entry.imageHint = ctx.sprite(value.get<std::string>(), error);
                if (!error.empty()) return where + error;
            } else {
                return where + "unknown key \"" + key + "\"";
            }
        }
        out.push_back(std::move(entry));
    }
    return {};
}

}  // namespace

nlohmann::json FieldTraits<std::vector<WordWithHints>>::toJson(const std::vector<WordWithHints>& v) {
    auto out = nlohmann::json::array();
    for (const auto& e : v)
        out.push_back(entryJson(e));
    return out;
}

std::string FieldTraits<std::vector<WordWithHints>>::fromJson(const nlohmann::json& j,
                                                              std::vector<WordWithHints>& out,
                                                              const ContentContext& ctx) {
    out.clear();
    if (j.is_string()) {
        std::shared_ptr<const std::vector<WordWithHints>> rows;
        std::string error = fromTable(j.get<std::string>(), rows, ctx);
        if (rows) out = *rows;
        return error;
    }
    if (j.is_array()) return fromArray(j, out, ctx);
    return kExpectedBank;
}

nlohmann::json FieldTraits<Tilemix::WordBank>::toJson(const Tilemix::WordBank& bank) {
    auto out = nlohmann::json::array();
    for (const auto& e : bank)
        out.push_back(entryJson(e));
    return out;
}

std::string FieldTraits<Tilemix::WordBank>::fromJson(const nlohmann::json& j, Tilemix::WordBank& out,
                                                     const ContentContext& ctx) {
    out = Tilemix::WordBank();
    if (j.is_string()) {
        std::shared_ptr<const std::vector<WordWithHints>> rows;
        std::string error = fromTable(j.get<std::string>(), rows, ctx);
        // The pointer is moved into the bank, with no copy of the entries made here.
        if (rows) out = Tilemix::WordBank(std::move(rows));
        return error;
    }
    if (j.is_array()) {
        std::vector<WordWithHints> entries;
        std::string error = fromArray(j, entries, ctx);
        out = Tilemix::WordBank(std::move(entries));
        return error;
    }
    return kExpectedBank;
}

}  // namespace zipai
