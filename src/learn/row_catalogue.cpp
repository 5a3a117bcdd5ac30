/*
 * Collects the entries that each row of levels holds, and finds the row a solved entry belongs to.
 * The catalogue goes through the content's screens, keeps those whose name parses as a level of a
 * row, and walks each node tree for bank fields, which either name a bank or list their entries
 * inline. The levels of a row add to one set, so an entry found on several of them counts once.
 * Kind, text and partner must be spelled as in the word book, because `RowContent::holds` looks
 * for an exact match.
 */
#include "learn/row_catalogue.h"

#include "platform/content/content_screens.h"
#include "shell/level_select.h"

namespace zipai::learn {

namespace {

// The rows of a bank table: a words bank gives words, a text-pair bank pairs, a picture bank pictures.
void addBank(const content::ContentFolder& folder, const std::string& name, RowContent& row) {
    std::string error;
    auto bank = folder.bank(name, error);
    // A name that yields no bank adds nothing, and the rest of the row still counts.
    if (!bank) return;
    const Table& t = bank->table;
    const int word = t.column("word"), first = t.column("firstText"), second = t.column("secondText"),
              sprite = t.column("sprite");
    for (const auto& cells : t.rows) {
        auto cell = [&](int i) {
            // A negative column index or a row cut short reads as empty text instead of reaching
            // past the cells.
            return i >= 0 && i < static_cast<int>(cells.size()) ? cells[i] : std::string();
        };
        // The columns decide the kind once for the whole table, and the order matters: a table
        // with both "word" and "sprite" gives words.
        if (word >= 0)
            row.entries.insert({"word", cell(word), ""});
        else if (first >= 0 && second >= 0)
            row.entries.insert({"pair", cell(first), cell(second)});
        else if (sprite >= 0)
            row.entries.insert({"picture", cell(sprite), ""});
    }
}

// A bank field's value: a bank's name, or the entries written inline.
void addBankField(const content::ContentFolder& folder, const std::string& field, const nlohmann::json& value,
                  RowContent& row) {
    if (value.is_string()) {
        addBank(folder, value.get<std::string>(), row);
        return;
    }
    if (!value.is_array()) return;
    for (const auto& item : value) {
        if (item.is_string()) {
            // A bare string does not tell its kind, so the field's name does: "words" gives a
            // word, any other bank field a picture.
            row.entries.insert({field == "words" ? "word" : "picture", item.get<std::string>(), ""});
        } else if (item.is_object()) {
            // `contains` has to come first: indexing a const JSON object by a key it lacks is
            // undefined. An object of neither shape is skipped.
            if (item.contains("word") && item["word"].is_string())
                row.entries.insert({"word", item["word"].get<std::string>(), ""});
            else if (item.contains("firstText") && item.contains("secondText") &&
                     item["firstText"].is_string() && item["secondText"].is_string())
                row.entries.insert(
                    {"pair", item["firstText"].get<std::string>(), item["secondText"].get<std::string>()});
        }
    }
}

bool isBankField(const std::string& type, const std::string& field) {
    static const std::set<std::pair<std::string, std::string>> fields = {
        {"TMXWordsWithHints", "wordsWithHints"}, {"TMXWords", "words"},
        {"PBDPairsTextText", "pairsTextText"},   {"PBDPairsImageText", "pairs"},
        {"PBDGameController", "pairsTextText"},  {"PBDGameController", "pairs"}};
    // Type and field must match together, so a field called "pairs" on an unlisted component is
    // passed over.
    return fields.count({type, field}) > 0;
}

void walk(const content::ContentFolder& folder, const content::NodePlan& node, RowContent& row) {
    for (const auto& component : node.components)
        for (const auto& field : component.fields)
            if (isBankField(component.type, field.name)) addBankField(folder, field.name, field.value, row);
    for (const auto& child : node.children)
        walk(folder, *child, row);
}

}  // namespace

std::map<std::string, RowContent, std::less<>> rowContents(Engine& engine) {
    std::map<std::string, RowContent, std::less<>> rows;
    auto* screens = dynamic_cast<content::ContentScreens*>(engine.screenSource());
    if (!screens) return rows;
    for (const std::string& name : screens->names()) {
        auto row = shell::rowLevelOf(name);
        if (!row) continue;
        auto plan = screens->planOf(name);
        if (!plan) continue;
        // Creates the row at its first level and finds it again for later ones; a row whose levels
        // have no bank stays in the map with a total of 0.
        RowContent& content = rows[std::string(row->stem)];
        for (const auto& node : plan->nodes)
            walk(screens->folder(), *node, content);
    }
    return rows;
}

std::string rowOf(const WordBookEntry& entry) {
    auto row = shell::rowLevelOf(entry.screen);
    return row ? std::string(row->stem) : std::string();
}

}  // namespace zipai::learn
