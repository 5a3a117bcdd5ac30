/*
 * Turns the text of a tab-separated bank into rows plus a list of problems. parseBank pulls lines
 * from TableLines and cuts them with splitTabs; the first usable line must be a header, and
 * headerMatches picks the KindInfo whose columns drive the checks of the rows after it. Problems
 * are collected instead of thrown, so one pass can report many of them, and only an unknown header
 * ends the parse early.
 */
#include "platform/content/bank_table.h"

#include <map>
#include <vector>

namespace zipai::content {

bool TableLines::next(int& lineNo, std::string_view& line) {
    while (start_ <= text_.size()) {
        size_t nl = text_.find('\n', start_);
        line = text_.substr(start_, nl == std::string_view::npos ? std::string_view::npos : nl - start_);
        // After the last line the position goes one past the size. Left at the size, it would pass
        // the loop test again and the loop would not end.
        start_ = nl == std::string_view::npos ? text_.size() + 1 : nl + 1;
        lineNo = ++lineNo_;
        // Cut before the blank test, so that a line holding only "\r" counts as blank.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && line.front() != '#') return true;
    }
    return false;
}

// Empty cells are kept: "a<TAB><TAB>b" gives "a", "" and "b", and a TAB at the end of the line
// adds an empty last cell.
std::vector<std::string> splitTabs(std::string_view line) {
    std::vector<std::string> cells;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        cells.emplace_back(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return cells;
}

namespace {

struct KindInfo {
    BankKind kind;
    std::vector<std::string> header;
    std::vector<std::string> required;  // columns that may not be empty
    std::vector<std::string> unique;    // columns whose values may not repeat
    std::vector<std::string> optional;  // columns that may follow the header's, in this order
};

const std::vector<KindInfo>& kinds() {
    // Built once and not changed afterwards, so parseBank can hold a pointer to an entry while it
    // reads the rows.
    static const std::vector<KindInfo> all = {
        {BankKind::Words, {"word", "textHint", "imageHint"}, {"word"}, {"word"}, {}},
        {BankKind::TextPairs,
         {"firstText", "secondText"},
         {"firstText", "secondText"},
         {"firstText", "secondText"},
         // A two-part saying whose second part is a pun explains the pun.
         {"pun"}},
        {BankKind::Pictures, {"sprite"}, {"sprite"}, {"sprite"}, {}},
    };
    return all;
}

std::string joinHeader(const std::vector<std::string>& cells) {
    std::string out;
    for (size_t i = 0; i < cells.size(); ++i)
        out += (i ? "<TAB>" : "") + cells[i];
    return out;
}

// A saying writes its words with one single space between them: no leading, trailing or double spaces.
bool wellSpaced(const std::string& word) {
    if (word.empty()) return true;
    if (word.front() == ' ' || word.back() == ' ') return false;
    return word.find("  ") == std::string::npos;
}

// The kind's own columns, then none or more of its optional ones in their order.
bool headerMatches(const KindInfo& kind, const std::vector<std::string>& cells) {
    // These bounds also keep the index into the optional columns below within range.
    if (cells.size() < kind.header.size() || cells.size() > kind.header.size() + kind.optional.size())
        return false;
    for (size_t i = 0; i < cells.size(); ++i) {
        // Wraps to a huge number while i is still inside the kind's own columns; it is used only
        // past them, where it counts from 0.
        size_t extra = i - kind.header.size();
        const std::string& want = i < kind.header.size() ? kind.header[i] : kind.optional[extra];
        if (cells[i] != want) return false;
    }
    return true;
}

}  // namespace

const char* bankHeaderText(BankKind kind) {
    switch (kind) {
        case BankKind::Words:
            return "word<TAB>textHint<TAB>imageHint";
        case BankKind::TextPairs:
            return "firstText<TAB>secondText";
        case BankKind::Pictures:
            return "sprite";
        case BankKind::Unknown:
            break;
    }
    return "";
}

Bank parseBank(std::string_view text, const std::string& rel,
               const std::function<bool(const std::string&)>& spriteExists) {
    Bank bank;
    bank.table.file = rel;
    auto problem = [&](int line, std::string message) {
        bank.problems.push_back({rel, line, "", std::move(message), false});
    };

    // A UTF-8 byte order mark would otherwise become part of the first cell, and the header would
    // match no kind.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const KindInfo* info = nullptr;
    std::vector<std::map<std::string, int>> seen;  // per unique column: value -> line
    bool headerSeen = false;
    TableLines lines(text);
    int lineNo = 0;
    std::string_view line;
    while (lines.next(lineNo, line)) {
        if (!validUtf8(line)) {
            problem(lineNo, "expected UTF-8 text");
            continue;
        }
        std::vector<std::string> cells = splitTabs(line);
        if (!headerSeen) {
            headerSeen = true;
            // The header is kept as found, so a TextPairs bank with the pun column has a width of
            // 3 and one without it has 2.
            bank.table.header = cells;
            for (const auto& k : kinds())
                if (headerMatches(k, cells)) info = &k;
            if (!info) {
                // Name the kind it looks most like, so the message says which column is missing or extra.
                std::string hint;
                for (const auto& k : kinds())
                    if (!cells.empty() && cells[0] == k.header[0])
                        hint = std::string(" (for this bank: ") + bankHeaderText(k.kind) + ")";
                problem(lineNo,
                        "expected the header line word<TAB>textHint<TAB>imageHint, firstText<TAB>secondText "
                        "or sprite, found " +
                            joinHeader(cells) + hint);
                return bank;
            }
            bank.kind = info->kind;
            seen.resize(info->unique.size());
            continue;
        }
        size_t width = bank.table.header.size();
        if (cells.size() > width) {
            problem(lineNo, "expected at most " + std::to_string(width) + " columns (" +
                                joinHeader(bank.table.header) + "), found " + std::to_string(cells.size()));
            continue;
        }
        // A short row is filled up with empty cells, so the column indexes used below exist. Under
        // a Words header the row "cat" becomes "cat", "", "".
        cells.resize(width);
        bool rowOk = true;
        for (const auto& col : info->required) {
            int c = bank.table.column(col);
            if (cells[static_cast<size_t>(c)].empty()) {
                problem(lineNo, "expected a value in the column " + col);
                rowOk = false;
            }
        }
        // The row is dropped before the uniqueness check, so empty required cells are not also
        // reported as repeats of each other. The problems found further down leave the row in the
        // table.
        if (!rowOk) continue;
        if (info->kind == BankKind::Words && !wellSpaced(cells[0]))
            problem(lineNo,
                    "expected the words of a saying separated by one single space: \"" + cells[0] + "\"");
        // The position of the column that names a sprite: imageHint is 2 in Words, sprite is 0 in
        // Pictures, and TextPairs has none. It must follow the column order in kinds().
        int spriteCol = info->kind == BankKind::Words ? 2 : info->kind == BankKind::Pictures ? 0 : -1;
        if (spriteCol >= 0) {
            const std::string& s = cells[static_cast<size_t>(spriteCol)];
            if (!s.empty() && !spriteExists(s))
                problem(lineNo, "no sprite named \"" + s + "\" (expected sprites/" + s + ".png)");
        }
        for (size_t u = 0; u < info->unique.size(); ++u) {
            int c = bank.table.column(info->unique[u]);
            const std::string& v = cells[static_cast<size_t>(c)];
            auto [it, fresh] = seen[u].emplace(v, lineNo);
            if (!fresh)
                problem(lineNo, "the " + info->unique[u] + " \"" + v + "\" repeats line " +
                                    std::to_string(it->second) + "; expected each entry once");
        }
        // rows and lines grow together, so lines[i] is where rows[i] came from. The move comes
        // last because the checks above refer into cells.
        bank.table.rows.push_back(std::move(cells));
        bank.table.lines.push_back(lineNo);
    }
    if (!headerSeen)
        problem(1, std::string("expected a header line (") + bankHeaderText(BankKind::Words) + ", " +
                       bankHeaderText(BankKind::TextPairs) + " or " + bankHeaderText(BankKind::Pictures) +
                       ")");
    return bank;
}

}  // namespace zipai::content
