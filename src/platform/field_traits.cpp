/*
 * Reads two kinds of content value: a colour from text or an array of numbers, and a list of
 * sprites from an array of names or a table. Each reader picks its path by the JSON type and
 * returns an empty string on success, or the reason it stopped. Sprite names from either source go
 * through the same ContentContext call, and the error text it fills decides whether reading goes
 * on.
 */
#include "platform/field_traits.h"

namespace zipai {

namespace {
// Gives -1 for a character that is no hex digit, which the caller must test before combining
// digits; 'b' gives 11.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string FieldTraits<Color>::fromJson(const nlohmann::json& j, Color& out, const ContentContext&) {
    const char* expected = "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] with values 0..1";
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return expected;
        if (s[0] != '#') return expected;
        // Alpha starts at 1, so the forms without it come out opaque.
        float v[4] = {1, 1, 1, 1};
        // One round per pair of digits, three or four in all: in "#FF8000", i = 1 reads s[3] and
        // s[4], "80", which gives 128 / 255, about 0.502.
        for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
            int hi = hexDigit(s[1 + 2 * i]);
            int lo = hexDigit(s[2 + 2 * i]);
            if (hi < 0 || lo < 0) return expected;
            v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {v[0], v[1], v[2], v[3]};
        return {};
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return expected;
            v[i] = j[i].get<float>();
            if (v[i] < 0.0f || v[i] > 1.0f) return expected;
        }
        out = {v[0], v[1], v[2], v[3]};
        return {};
    }
    return expected;
}

std::string FieldTraits<std::vector<Sprite>>::fromJson(const nlohmann::json& j, std::vector<Sprite>& out,
                                                       const ContentContext& ctx) {
    // The old sprites go before the value is looked at, so a refusal does not keep them.
    out.clear();
    std::string error;
    if (j.is_string()) {
        auto table = ctx.table(j.get<std::string>(), error);
        if (!table) return error;
        int col = table->column("sprite");
        if (col < 0) return table->file + ": expected a header with the column \"sprite\"";
        return table->convertedOnce(out, [&](std::vector<Sprite>& sprites) -> std::string {
            sprites.reserve(table->rows.size());
            for (size_t r = 0; r < table->rows.size(); ++r) {
                const auto& row = table->rows[r];
                // A row can be shorter than the header, so its length is tested before the cell is
                // read.
                if (static_cast<int>(row.size()) <= col || row[static_cast<size_t>(col)].empty())
                    return table->file + ":" + std::to_string(table->lines[r]) + ": expected a sprite name";
                Sprite s = ctx.sprite(row[static_cast<size_t>(col)], error);
                if (!error.empty()) return table->file + ":" + std::to_string(table->lines[r]) + ": " + error;
                sprites.push_back(s);
            }
            return {};
        });
    }
    if (!j.is_array()) return "expected an array of sprite names or a picture bank name";
    for (const auto& e : j) {
        if (!e.is_string()) return "expected an array of sprite names";
        // Sprites are added as they are read: a name refused part-way leaves the ones before it in
        // out.
        Sprite s = ctx.sprite(e.get<std::string>(), error);
        if (!error.empty()) return error;
        out.push_back(s);
    }
    return {};
}

}  // namespace zipai
