#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/problem.h"
#include "platform/content/utf8_text.h"
#include "platform/content_context.h"

namespace zipai::content {

// The three kinds of bank, told apart by their header line.
enum class BankKind { Unknown, Words, TextPairs, Pictures };

struct Bank {
    BankKind kind = BankKind::Unknown;
    Table table;
    Problems problems;  // every problem of the file; a bank with any is refused where it is used
};

// Parses a bank file (UTF-8, TAB-separated, '#' comments, a header line first). `spriteExists` answers
// whether a sprite name names a sprite of the content folder.
Bank parseBank(std::string_view text, const std::string& rel,
               const std::function<bool(const std::string&)>& spriteExists);

const char* bankHeaderText(BankKind kind);  // "word<TAB>textHint<TAB>imageHint", ...

// The lines of a table file (a bank, the readings) that hold a header or data: comments (`#`) and blank
// lines are stepped over, a line's "\r" is cut; `lineNo` counts from 1 over every line of the text.
class TableLines {
  public:
    explicit TableLines(std::string_view text) : text_(text) {}
    bool next(int& lineNo, std::string_view& line);

  private:
    std::string_view text_;
    size_t start_ = 0;
    int lineNo_ = 0;
};

// The cells of a line, split at every TAB.
std::vector<std::string> splitTabs(std::string_view line);

}  // namespace zipai::content
