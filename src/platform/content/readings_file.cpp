/*
 * Parses two tab-separated tables, the readings of whole texts and the known readings of single
 * characters, and serves them in two ways. One path fills a pronunciation table and keeps every
 * row that parsed, whatever problems the others had. The other builds no result but a list of
 * problems: it checks the text readings against the character readings, then the texts the banks
 * speak against the text readings. Both go through the same row reader and parsers, so a row
 * refused by one is refused by the other.
 */
#include "platform/content/readings_file.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "platform/content/file_text.h"
#include "platform/utf8.h"

namespace zipai::content {

namespace {

// The parts of `s` between the separators, as views into it.
std::vector<std::string_view> splitViews(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    // There is one part more than there are separators, and empty parts are kept: "a\t\tb" gives
    // "a", "" and "b", so a blank cell still holds its column.
    while (true) {
        size_t at = s.find(sep, start);
        out.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

// Syllables separated by single spaces; an empty string has none.
std::vector<std::string> syllables(std::string_view s) {
    // Without this, splitting an empty string would give one empty part and count as one syllable.
    // A doubled space does give an empty syllable, which upsets the counts compared later.
    if (s.empty()) return {};
    std::vector<std::string_view> parts = splitViews(s, ' ');
    return {parts.begin(), parts.end()};
}

// The data lines of a TSV file after its header: (line number, cells, views into `text`). Header problems go
// to `problems`.
std::vector<std::pair<int, std::vector<std::string_view>>> tsvRows(std::string_view text,
                                                                   const std::string& rel,
                                                                   const std::vector<std::string>& header,
                                                                   Problems& problems) {
    std::vector<std::pair<int, std::vector<std::string_view>>> rows;
    bool headerSeen = false;
    TableLines lines(text);
    int lineNo = 0;
    std::string_view line;
    while (lines.next(lineNo, line)) {
        std::vector<std::string_view> cells = splitViews(line, '\t');
        if (!headerSeen) {
            headerSeen = true;
            // The comparison covers length as well as names, so an extra or missing column fails
            // too. No rows are returned then, because their cells could not be matched to the
            // expected columns.
            if (!std::equal(cells.begin(), cells.end(), header.begin(), header.end())) {
                std::string want;
                for (size_t i = 0; i < header.size(); ++i)
                    want += (i ? "<TAB>" : "") + header[i];
                problems.push_back({rel, lineNo, "", "expected the header line " + want, false});
                return rows;
            }
            continue;
        }
        // Rows of the wrong width are reported and dropped, which lets the parsers index the cells
        // up to the header's width without checking.
        if (cells.size() != header.size()) {
            problems.push_back({rel, lineNo, "",
                                "expected " + std::to_string(header.size()) + " columns, found " +
                                    std::to_string(cells.size()),
                                false});
            continue;
        }
        rows.emplace_back(lineNo, std::move(cells));
    }
    return rows;
}

// The texts of a bank that the game speaks: a word bank's words, a pair bank's second texts (the text a
// matched pair says), a picture bank's names (a matched picture says its name).
int spokenColumn(const Bank& bank) {
    switch (bank.kind) {
        case BankKind::Words:
            return bank.table.column("word");
        case BankKind::TextPairs:
            return bank.table.column("secondText");
        case BankKind::Pictures:
            return bank.table.column("sprite");
        case BankKind::Unknown:
            break;
    }
    // A negative column tells the caller that this bank has no text to check.
    return -1;
}

}  // namespace

// Characters come back in text order with repeats kept, so they can be paired by index with
// syllables. The views point into `text`, which must outlive them.
std::vector<std::string_view> hanCharacters(std::string_view text) {
    std::vector<std::string_view> out;
    char32_t cp = 0;
    for (size_t i = 0; i < text.size();) {
        size_t len = decodeUtf8(text, i, cp);
        if (isHanCharacter(cp)) out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

ReadingsFile parseReadings(std::string_view text, const std::string& rel) {
    ReadingsFile file;
    auto rows = tsvRows(text, rel, {"text", "pinyin", "zhuyin"}, file.problems);
    file.rows.reserve(rows.size());
    std::unordered_map<std::string, int> seen;  // key -> the line it was first read on
    seen.reserve(rows.size());
    for (auto& [line, cells] : rows) {
        if (cells[0].empty() || cells[1].empty() || cells[2].empty()) {
            file.problems.push_back({rel, line, "", "expected a text, its pinyin and its 注音", false});
            continue;
        }
        auto [it, fresh] = seen.emplace(PronunciationTable::key(cells[0]), line);
        if (!fresh) {
            file.problems.push_back(
                {rel, line, "",
                 "the text \"" + std::string(cells[0]) + "\" repeats line " + std::to_string(it->second),
                 false});
            continue;
        }
        file.rows.push_back({std::string(cells[0]), {std::string(cells[1]), std::string(cells[2])}, line});
    }
    return file;
}

CharacterReadings parseCharacterReadings(std::string_view text, const std::string& rel) {
    CharacterReadings out;
    for (auto& [line, cells] : tsvRows(text, rel, {"character", "pinyin", "zhuyin"}, out.problems)) {
        std::vector<std::string> pinyin = syllables(cells[1]);
        std::vector<std::string> zhuyin = syllables(cells[2]);
        // The two lists are paired by position, so they must be equally long; with the pinyin list
        // known not to be empty, this also rules out an empty zhuyin list.
        if (hanCharacters(cells[0]).size() != 1 || pinyin.empty() || pinyin.size() != zhuyin.size()) {
            out.problems.push_back({rel, line, "",
                                    "expected one Han character and its readings as two lists of one length",
                                    false});
            continue;
        }
        // A character listed on a second row adds to its earlier readings instead of replacing
        // them.
        auto& readings = out.byCharacter[std::string(cells[0])];
        for (size_t i = 0; i < pinyin.size(); ++i)
            readings.emplace_back(pinyin[i], zhuyin[i]);
    }
    return out;
}

// Without the readings file the table stays empty and the character file is not even opened.
// `problems` may be null; bad rows are then dropped silently.
PronunciationTable loadPronunciations(const ContentFolder& folder, Problems* problems) {
    PronunciationTable table;
    std::string text;
    if (!readFileText(folder.dir() / kReadingsFile, text)) return table;
    ReadingsFile file = parseReadings(text, kReadingsFile);
    for (auto& row : file.rows)
        table.add(row.text, std::move(row.reading));
    if (problems) problems->insert(problems->end(), file.problems.begin(), file.problems.end());
    // The buffer can be reused here because the parsed rows hold their own strings, not views into
    // it.
    if (!readFileText(folder.dir() / kCharacterReadingsFile, text)) return table;
    CharacterReadings characters = parseCharacterReadings(text, kCharacterReadingsFile);
    for (auto& [character, readings] : characters.byCharacter) {
        std::vector<Pronunciation> all;
        for (auto& [pinyin, zhuyin] : readings)
            all.push_back({std::move(pinyin), std::move(zhuyin)});
        table.addCharacter(character, std::move(all));
    }
    if (problems) problems->insert(problems->end(), characters.problems.begin(), characters.problems.end());
    return table;
}

// Runs every check it has data for and gathers all problems instead of stopping at the first.
Problems readingsProblems(const ContentFolder& folder) {
    Problems problems;
    std::string text;
    ReadingsFile readings;
    bool haveReadings = readFileText(folder.dir() / kReadingsFile, text);
    if (haveReadings) readings = parseReadings(text, kReadingsFile);
    problems = readings.problems;
    CharacterReadings characters;
    bool haveCharacters = readFileText(folder.dir() / kCharacterReadingsFile, text);
    if (haveCharacters) {
        characters = parseCharacterReadings(text, kCharacterReadingsFile);
        problems.insert(problems.end(), characters.problems.begin(), characters.problems.end());
    }

    PronunciationTable table;
    for (const auto& row : readings.rows) {
        // Added before the row is checked, so a text with a faulty reading is reported for that
        // fault alone and not again below as having no reading.
        table.add(row.text, row.reading);
        auto where = [&](std::string message) {
            problems.push_back({kReadingsFile, row.line, "", std::move(message), false});
        };
        std::vector<std::string_view> han = hanCharacters(row.text);
        std::vector<std::string> pinyin = syllables(row.reading.pinyin);
        std::vector<std::string> zhuyin = syllables(row.reading.zhuyin);
        // Only Han characters count: a text of two Han characters and a comma needs exactly two
        // pinyin and two zhuyin syllables. The per-character loop below indexes both lists by
        // character and relies on this.
        if (pinyin.size() != han.size() || zhuyin.size() != han.size()) {
            where("\"" + row.text + "\" has " + std::to_string(han.size()) + " Han characters but " +
                  std::to_string(pinyin.size()) + " pinyin and " + std::to_string(zhuyin.size()) +
                  " 注音 syllables; expected one syllable per character");
            continue;
        }
        // With no character file there is nothing to compare with; a single problem after the loop
        // says so, instead of one per character.
        if (!haveCharacters) continue;
        for (size_t i = 0; i < han.size(); ++i) {
            std::string ch(han[i]);
            auto known = characters.byCharacter.find(ch);
            if (known == characters.byCharacter.end()) {
                where("the character " + ch + " of \"" + row.text + "\" is not in " + kCharacterReadingsFile +
                      "; expected its readings there");
                continue;
            }
            bool found = false;
            std::string all;
            for (const auto& [p, z] : known->second) {
                // Both halves must match within the same reading; pinyin from one and zhuyin from
                // another do not count. The loop runs on after a match because `all` lists every
                // reading for the message.
                found = found || (p == pinyin[i] && z == zhuyin[i]);
                all += (all.empty() ? "" : ", ") + p + " " + z;
            }
            if (!found)
                where("\"" + row.text + "\" reads " + ch + " as " + pinyin[i] + " " + zhuyin[i] +
                      "; expected one of its readings: " + all);
        }
    }
    if (!readings.rows.empty() && !haveCharacters)
        problems.push_back({kCharacterReadingsFile, 0, "",
                            "missing: expected the known readings of the characters that readings.tsv reads",
                            false});

    // Content without a pronunciation table (a folder made for a test) is read by the voice as written.
    if (!haveReadings) return problems;
    for (const auto& [name, _] : folder.banks()) {
        auto bank = folder.bankFile(name);
        // A bank that gives no file here is passed over without a problem being added.
        if (!bank) continue;
        int column = spokenColumn(*bank);
        if (column < 0) continue;
        for (size_t r = 0; r < bank->table.rows.size(); ++r) {
            const std::string& spoken = bank->table.rows[r][static_cast<size_t>(column)];
            // A text without Han characters needs no reading. The lookup uses the table filled
            // above, so rows the parser dropped count as absent.
            if (hanCharacters(spoken).empty() || table.find(spoken)) continue;
            problems.push_back({bank->table.file, bank->table.lines[r], "",
                                "the game speaks \"" + spoken + "\" but " + kReadingsFile +
                                    " has no reading for it (tools/content/readings_table.py writes it)",
                                false});
        }
    }
    return problems;
}

}  // namespace zipai::content
