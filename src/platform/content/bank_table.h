#pragma once

#include <functional>
#include <string>
#include <string_view>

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

}  // namespace zipai::content
