/*
 * Scans a table's header for a column; the first duplicate wins.
 */
#include "platform/content_context.h"

namespace zipai {

int Table::column(std::string_view name) const {
    for (size_t i = 0; i < header.size(); ++i)
        if (header[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace zipai
