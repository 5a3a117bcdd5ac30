/*
 * Walks the folder's banks row by row and copies each row into one glossary entry, the bank's kind
 * deciding which columns fill which fields.
 */
#include "platform/content/glossary_file.h"

namespace zipai::content {

void fillGlossary(const ContentFolder& folder, Glossary& glossary) {
    for (const auto& [name, _] : folder.banks()) {
        std::string error;
        std::shared_ptr<const Bank> bank = folder.bank(name, error);
        if (!bank) continue;
        const Table& table = bank->table;
        // A column the table lacks gives empty text, so a negative index never reaches the row.
        auto cell = [&](size_t row, const char* column) {
            int c = table.column(column);
            return c < 0 ? std::string() : table.rows[row][static_cast<size_t>(c)];
        };
        for (size_t r = 0; r < table.rows.size(); ++r) {
            GlossaryEntry entry;
            entry.bank = name;
            // The row index serves both lists, so lines must hold an element for each row.
            entry.line = table.lines[r];
            switch (bank->kind) {
                case BankKind::Words:
                    entry.text = cell(r, "word");
                    entry.meaning = cell(r, "textHint");
                    break;
                case BankKind::TextPairs:
                    entry.text = cell(r, "firstText");
                    entry.partner = cell(r, "secondText");
                    entry.pun = cell(r, "pun");
                    break;
                case BankKind::Pictures:
                    entry.text = cell(r, "sprite");
                    break;
                case BankKind::Unknown:
                    // This goes on with the row loop, past the add below, so a bank of unknown
                    // kind leaves no blank entries.
                    continue;
            }
            glossary.add(std::move(entry));
        }
    }
}

}  // namespace zipai::content
