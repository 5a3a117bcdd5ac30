#pragma once

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace zipai::content {

// Reads the JSON that content files are made of (objects, arrays, strings, numbers, true, false, null,
// and // or /* */ comments) straight into a handler of the JSON library's SAX calls, about three times as
// fast as the library's own reader, which reads a character at a time.
//
// It reads only what it is sure of: a \u escape, a BOM, a NUL byte, an integer too long for 64 bits or
// anything that is not well-formed makes it stop and return false, and the caller reads the text again
// with the library, which then makes the document (or names the problem) as it always has. When it
// returns true, the handler has been given exactly the calls the library would have made.
template <class Handler>
class QuickJsonReader {
  public:
    QuickJsonReader(std::string_view text, Handler& out, int maxNesting)
        : s_(text), out_(out), maxNesting_(maxNesting) {}

    bool run() {
        // The library reads numbers with the C library in the program's locale, '.' put for its decimal
        // point; with another decimal point the library is left to do it.
        if (std::localeconv()->decimal_point[0] != '.' || std::localeconv()->decimal_point[1] != '\0')
            return false;
        if (std::memchr(s_.data(), '\0', s_.size()) || s_.substr(0, 1) == "\xEF") return false;
        return skip() && value(0) && skip() && i_ == s_.size();
    }

  private:
    // Whitespace and comments; false at a '/' that starts no comment, or a comment left open.
    bool skip() {
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++i_;
            } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '/') {
                i_ += 2;
                while (i_ < s_.size() && s_[i_] != '\n' && s_[i_] != '\r')
                    ++i_;
            } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '*') {
                const size_t end = s_.find("*/", i_ + 2);
                if (end == std::string_view::npos) return false;
                i_ = end + 2;
            } else {
                return c != '/';
            }
        }
        return true;
    }

    bool value(int depth) {
        if (i_ >= s_.size()) return false;
        switch (s_[i_]) {
            case '{':
                return object(depth + 1);
            case '[':
                return array(depth + 1);
            case '"': {
                std::string text;
                if (!string(text)) return false;
                return out_.string(text);
            }
            case 't':
                return literal("true") && out_.boolean(true);
            case 'f':
                return literal("false") && out_.boolean(false);
            case 'n':
                return literal("null") && out_.null();
            default:
                return number();
        }
    }

    bool object(int depth) {
        return items(
            depth, '}', [&] { return out_.start_object(static_cast<std::size_t>(-1)); },
            [&] { return out_.end_object(); }, [&] { return member(depth); });
    }

    bool array(int depth) {
        return items(
            depth, ']', [&] { return out_.start_array(static_cast<std::size_t>(-1)); },
            [&] { return out_.end_array(); }, [&] { return value(depth); });
    }

    // An object's members or an array's elements, from the opening bracket to `close`.
    template <class Start, class End, class Item>
    bool items(int depth, char close, Start start, End end, Item item) {
        if (depth > maxNesting_) return false;
        ++i_;
        if (!start() || !skip()) return false;
        if (i_ < s_.size() && s_[i_] == close) {
            ++i_;
            return end();
        }
        while (true) {
            if (!item() || !skip() || i_ >= s_.size()) return false;
            if (s_[i_] == close) {
                ++i_;
                return end();
            }
            if (s_[i_] != ',') return false;
            ++i_;
            if (!skip()) return false;
        }
    }

    bool member(int depth) {
        if (i_ >= s_.size() || s_[i_] != '"') return false;
        std::string key;
        if (!string(key) || !out_.key(key)) return false;
        if (!skip() || i_ >= s_.size() || s_[i_] != ':') return false;
        ++i_;
        return skip() && value(depth);
    }

    bool literal(std::string_view word) {
        if (s_.substr(i_, word.size()) != word) return false;
        i_ += word.size();
        return true;
    }

    // A string from its opening quote; well-formed UTF-8, no control character, and the escapes other
    // than \u.
    bool string(std::string& out) {
        ++i_;
        size_t run = i_;  // the start of the bytes not yet copied
        while (i_ < s_.size()) {
            const auto c = static_cast<unsigned char>(s_[i_]);
            if (c == '"') {
                out.append(s_.data() + run, i_ - run);
                ++i_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                out.append(s_.data() + run, i_ - run);
                if (i_ + 1 >= s_.size()) return false;
                const char e = s_[i_ + 1];
                const char plain = e == '"'    ? '"'
                                   : e == '\\' ? '\\'
                                   : e == '/'  ? '/'
                                   : e == 'b'  ? '\b'
                                   : e == 'f'  ? '\f'
                                   : e == 'n'  ? '\n'
                                   : e == 'r'  ? '\r'
                                   : e == 't'  ? '\t'
                                               : '\0';
                if (plain == '\0') return false;  // \u, or no escape at all
                out += plain;
                i_ += 2;
                run = i_;
                continue;
            }
            if (c < 0x80) {
                ++i_;
                continue;
            }
            const size_t n = utf8Length(i_);
            if (n == 0) return false;
            i_ += n;
        }
        return false;
    }

    // The length of the well-formed UTF-8 sequence of two to four bytes at `at`, 0 if it is none.
    size_t utf8Length(size_t at) const {
        auto byte = [&](size_t k) -> unsigned {
            return at + k < s_.size() ? static_cast<unsigned char>(s_[at + k]) : 0u;
        };
        auto in = [](unsigned b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; };
        const unsigned b0 = byte(0);
        if (in(b0, 0xC2, 0xDF)) return in(byte(1), 0x80, 0xBF) ? 2 : 0;
        if (b0 >= 0xE0 && b0 <= 0xEF) {
            const unsigned lo = b0 == 0xE0 ? 0xA0 : 0x80;
            const unsigned hi = b0 == 0xED ? 0x9F : 0xBF;
            return in(byte(1), lo, hi) && in(byte(2), 0x80, 0xBF) ? 3 : 0;
        }
        if (b0 >= 0xF0 && b0 <= 0xF4) {
            const unsigned lo = b0 == 0xF0 ? 0x90 : 0x80;
            const unsigned hi = b0 == 0xF4 ? 0x8F : 0xBF;
            return in(byte(1), lo, hi) && in(byte(2), 0x80, 0xBF) && in(byte(3), 0x80, 0xBF) ? 4 : 0;
        }
        return 0;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, typed as the library types it: a whole number without
    // a sign is unsigned, one with a '-' signed, anything with a fraction or exponent a double.
    bool number() {
        const size_t start = i_;
        auto digit = [&] { return i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9'; };
        if (i_ < s_.size() && s_[i_] == '-') ++i_;
        if (!digit()) return false;
        if (s_[i_] == '0') {
            ++i_;
        } else {
            while (digit())
                ++i_;
        }
        bool whole = true;
        if (i_ < s_.size() && s_[i_] == '.') {
            whole = false;
            ++i_;
            if (!digit()) return false;
            while (digit())
                ++i_;
        }
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            whole = false;
            ++i_;
            if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
            if (!digit()) return false;
            while (digit())
                ++i_;
        }
        const char* first = s_.data() + start;
        const char* last = s_.data() + i_;
        if (whole) {
            // Out of range, the library reads it as a double: left to it.
            if (*first == '-') {
                std::int64_t v = 0;
                auto [end, ec] = std::from_chars(first, last, v);
                return ec == std::errc() && end == last && out_.number_integer(v);
            }
            std::uint64_t v = 0;
            auto [end, ec] = std::from_chars(first, last, v);
            return ec == std::errc() && end == last && out_.number_unsigned(v);
        }
        // As the library reads it: strtod over the token alone; a number too large for a double is its error.
        token_.assign(first, last);
        char* end = nullptr;
        errno = 0;
        const double v = std::strtod(token_.c_str(), &end);
        if (end != token_.c_str() + token_.size() || !std::isfinite(v)) return false;
        return out_.number_float(v, token_);
    }

    std::string_view s_;
    Handler& out_;
    const int maxNesting_;
    size_t i_ = 0;
    std::string token_;
};

}  // namespace zipai::content
