/*
 * Converts a text-text bank to and from JSON. Reading takes one of two routes: a string names a
 * bank table whose rows become pairs, and an array holds the pairs inline. Both routes refuse a
 * missing or empty text. An empty returned string means success; any other is the message to show.
 */
#include "matching/pair_text_text.h"

namespace zipai {

using Pairboard::Types::PairTextText;

// The vector does not remember a table's name, so a bank read from a table is written as an inline
// array.
nlohmann::json FieldTraits<std::vector<PairTextText>>::toJson(const std::vector<PairTextText>& v) {
    auto out = nlohmann::json::array();
    for (const auto& p : v)
        out.push_back({{"firstText", p.firstText}, {"secondText", p.secondText}});
    return out;
}

std::string FieldTraits<std::vector<PairTextText>>::fromJson(const nlohmann::json& j,
                                                             std::vector<PairTextText>& out,
                                                             const ContentContext& ctx) {
    // An inline array that fails part-way leaves its earlier entries in out, so look at the
    // returned message before using them.
    out.clear();
    if (j.is_string()) {
        std::string error;
        auto table = ctx.table(j.get<std::string>(), error);
        if (!table) return error;
        int first = table->column("firstText");
        int second = table->column("secondText");
        if (first < 0 || second < 0)
            return table->file + ": expected a header with the columns \"firstText\" and \"secondText\"";
        return table->convertedOnce(out, [&](std::vector<PairTextText>& pairs) -> std::string {
            pairs.reserve(table->rows.size());
            for (size_t r = 0; r < table->rows.size(); ++r) {
                const auto& row = table->rows[r];
                std::string where =
                    table->file + ":" + std::to_string(r < table->lines.size() ? table->lines[r] : 0);
                auto cell = [&](int column) -> const std::string* {
                    // A row too short for the column and an empty cell are treated alike. The
                    // casts rely on the test above having ruled out negative columns.
                    if (static_cast<size_t>(column) >= row.size() || row[static_cast<size_t>(column)].empty())
                        return nullptr;
                    return &row[static_cast<size_t>(column)];
                };
                const std::string* a = cell(first);
                const std::string* b = cell(second);
                if (!a) return where + ": expected a text in the column \"firstText\"";
                if (!b) return where + ": expected a text in the column \"secondText\"";
                pairs.push_back({*a, *b});
            }
            return {};
        });
    }
    const char* expected =
        "expected a text-text bank name or an array of {\"firstText\", \"secondText\"} objects";
    if (!j.is_array()) return expected;
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& e = j[i];
        // Inline entries are numbered from 0 in these messages.
        std::string where = "entry " + std::to_string(i) + ": ";
        if (!e.is_object()) return where + expected;
        for (const char* key : {"firstText", "secondText"}) {
            auto it = e.find(key);
            if (it == e.end() || !it->is_string() || it->get<std::string>().empty())
                return where + "expected a text under \"" + key + "\"";
        }
        // The required keys are tested first, so a misspelt "secondTxt" is reported as a missing
        // "secondText"; only extra keys get this far.
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "firstText" && it.key() != "secondText")
                return where + "unknown key \"" + it.key() + "\" (expected \"firstText\" and \"secondText\")";
        out.push_back({e["firstText"].get<std::string>(), e["secondText"].get<std::string>()});
    }
    return {};
}

}  // namespace zipai
