#include "platform/content/json_file.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/content/file_text.h"
#include "platform/content/json_nesting.h"
#include "platform/content/json_quick_read.h"

namespace zipai::content {

namespace {

// Walks text that parsed as JSON once, finding the keys that repeat in one object and, when asked for
// `lines`, where each value starts. It follows the same comment rules as the parser (// and /* */).
class LineScanner {
  public:
    LineScanner(const std::string& text, std::map<std::string, int>* lines,
                std::vector<std::pair<int, std::string>>& dups)
        : s_(text), lines_(lines), dups_(dups) {}

    void run() {
        skip();
        value("");
        // Reported in the order the repeated keys appear in the file.
        std::sort(found_.begin(), found_.end(), [](const Key& a, const Key& b) { return a.at < b.at; });
        for (Key& k : found_)
            dups_.emplace_back(k.line, std::move(k.text));
    }

  private:
    struct Key {
        std::string text;
        int line;
        size_t at;  // where it starts in the text
    };

    void skip() {
        while (i_ < s_.size()) {
            char c = s_[i_];
            if (c == '\n') {
                ++line_;
                ++i_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++i_;
            } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '/') {
                while (i_ < s_.size() && s_[i_] != '\n')
                    ++i_;
            } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '*') {
                i_ += 2;
                while (i_ + 1 < s_.size() && !(s_[i_] == '*' && s_[i_ + 1] == '/')) {
                    if (s_[i_] == '\n') ++line_;
                    ++i_;
                }
                i_ += 2;
            } else {
                return;
            }
        }
    }

    std::string string() {
        std::string out;
        ++i_;  // opening quote
        while (i_ < s_.size() && s_[i_] != '"') {
            if (s_[i_] == '\\' && i_ + 1 < s_.size()) {
                char e = s_[i_ + 1];
                if (e == 'u' && i_ + 5 < s_.size()) {
                    // Keys with escapes are rare in content; keep the escape as written.
                    out += s_.substr(i_, 6);
                    i_ += 6;
                    continue;
                }
                out += e == 'n'   ? '\n'
                       : e == 't' ? '\t'
                       : e == 'r' ? '\r'
                       : e == 'b' ? '\b'
                       : e == 'f' ? '\f'
                                  : e;
                i_ += 2;
                continue;
            }
            out += s_[i_++];
        }
        ++i_;  // closing quote
        return out;
    }

    // Skips a string value without keeping it.
    void skipString() {
        ++i_;
        while (i_ < s_.size() && s_[i_] != '"')
            i_ += s_[i_] == '\\' && i_ + 1 < s_.size() ? 2 : 1;
        ++i_;
    }

    // The pointer of a member or an element, built only when lines are asked for.
    std::string below(const std::string& pointer, const std::string& token) const {
        return lines_ ? pointer + "/" + token : std::string();
    }

    void value(const std::string& pointer) {
        if (depth_ > 400 || i_ >= s_.size()) return;
        if (lines_) lines_->emplace(pointer, line_);
        char c = s_[i_];
        if (c == '{') {
            ++depth_;
            ++i_;
            std::vector<Key> keys;
            skip();
            while (i_ < s_.size() && s_[i_] != '}') {
                if (s_[i_] != '"') return;  // not JSON after all; stop quietly
                int keyLine = line_;
                size_t keyAt = i_;
                std::string key = string();
                skip();
                if (i_ < s_.size() && s_[i_] == ':') ++i_;
                skip();
                value(lines_ ? below(pointer, pointerToken(key)) : std::string());
                keys.push_back({std::move(key), keyLine, keyAt});
                skip();
                if (i_ < s_.size() && s_[i_] == ',') ++i_;
                skip();
            }
            // Every occurrence of a key after its first is a repeat.
            std::sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) {
                return x.text != y.text ? x.text < y.text : x.at < y.at;
            });
            for (size_t k = 1, first = 0; k < keys.size(); ++k) {
                if (keys[k].text == keys[first].text)
                    found_.push_back(keys[k]);
                else
                    first = k;
            }
            ++i_;
            --depth_;
        } else if (c == '[') {
            ++depth_;
            ++i_;
            skip();
            for (size_t k = 0; i_ < s_.size() && s_[i_] != ']'; ++k) {
                size_t before = i_;
                value(lines_ ? below(pointer, std::to_string(k)) : std::string());
                skip();
                if (i_ < s_.size() && s_[i_] == ',') ++i_;
                skip();
                if (i_ == before) return;
            }
            ++i_;
            --depth_;
        } else if (c == '"') {
            skipString();
        } else {
            while (i_ < s_.size() && s_[i_] != ',' && s_[i_] != '}' && s_[i_] != ']' && s_[i_] != ' ' &&
                   s_[i_] != '\n' && s_[i_] != '\t' && s_[i_] != '\r' && s_[i_] != '/')
                ++i_;
        }
    }

    const std::string& s_;
    std::map<std::string, int>* lines_;
    std::vector<std::pair<int, std::string>>& dups_;
    std::vector<Key> found_;
    size_t i_ = 0;
    int line_ = 1;
    int depth_ = 0;
};

// Builds the document as the parser reads it, as the library's own builder does, and notes on the way
// whether any object repeats a key and whether the nesting stays within bounds: a sound file is then
// parsed once, and only a faulty one is looked at again for the exact problem.
//
// An object's members are gathered in a list of their own and moved into the object when it closes: the
// object's own emplace looks through every member before each new key, and its members (whose keys are
// const) are copied, not moved, each time it grows.
class DocBuilder {
  public:
    explicit DocBuilder(Doc& root) : root_(root) {}

    bool repeatedKey() const { return repeated_; }

    bool null() { return put(Doc(nullptr)); }
    bool boolean(bool v) { return put(Doc(v)); }
    bool number_integer(Doc::number_integer_t v) { return put(Doc(v)); }
    bool number_unsigned(Doc::number_unsigned_t v) { return put(Doc(v)); }
    bool number_float(Doc::number_float_t v, const Doc::string_t&) { return put(Doc(v)); }
    // The parser clears its buffer before the next token, so the text may be taken.
    bool string(Doc::string_t& v) { return put(Doc(std::move(v))); }
    bool binary(Doc::binary_t& v) { return put(Doc(std::move(v))); }
    bool start_object(std::size_t) {
        if (objects_ == members_.size()) members_.emplace_back();
        ++objects_;
        return open(Doc::value_t::object);
    }
    bool start_array(std::size_t) { return open(Doc::value_t::array); }
    bool end_object() {
        Members& members = members_[--objects_];
        if (hasRepeat(members)) {
            repeated_ = true;
            keepFirstPlaceLastValue(members);
        }
        // Appended as they are: the keys are known to differ now.
        auto& object = static_cast<Doc::object_t::Container&>(open_.back()->get_ref<Doc::object_t&>());
        object.reserve(members.size());
        for (auto& [key, value] : members)
            object.emplace_back(std::move(key), std::move(value));
        members.clear();
        open_.pop_back();
        return true;
    }
    bool end_array() {
        open_.pop_back();
        return true;
    }
    // The key is taken too: the parser clears its buffer before the next token.
    bool key(Doc::string_t& k) {
        Members& members = members_[objects_ - 1];
        members.emplace_back(std::move(k), Doc());
        element_ = &members.back().second;
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception&) {
        return false;
    }

  private:
    using Members = std::vector<std::pair<std::string, Doc>>;

    static bool hasRepeat(const Members& members) {
        const size_t n = members.size();
        if (n < 2) return false;
        if (n <= 16) {
            for (size_t i = 1; i < n; ++i)
                for (size_t j = 0; j < i; ++j)
                    if (members[i].first == members[j].first) return true;
            return false;
        }
        std::vector<std::string_view> keys;
        keys.reserve(n);
        for (const auto& m : members)
            keys.push_back(m.first);
        std::sort(keys.begin(), keys.end());
        return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
    }

    // As the parser's own builder leaves a repeated key: where it was first written, with its last value.
    static void keepFirstPlaceLastValue(Members& members) {
        Members kept;
        for (auto& m : members) {
            auto it =
                std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return k.first == m.first; });
            if (it != kept.end())
                it->second = std::move(m.second);
            else
                kept.push_back(std::move(m));
        }
        members = std::move(kept);
    }

    bool put(Doc&& v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return true;
        }
        Doc& top = *open_.back();
        if (top.is_array())
            top.get_ref<Doc::array_t&>().push_back(std::move(v));
        else
            *element_ = std::move(v);
        return true;
    }
    // The value just put: the root, the array's last element, or the member whose key was just read.
    Doc* last() {
        if (open_.empty()) return &root_;
        Doc& top = *open_.back();
        return top.is_array() ? &top.get_ref<Doc::array_t&>().back() : element_;
    }
    bool open(Doc::value_t type) {
        put(Doc(type));
        open_.push_back(last());
        return open_.size() <= static_cast<std::size_t>(kMaxJsonNesting);
    }

    Doc& root_;
    std::vector<Doc*> open_;  // the objects and arrays the parser is inside, outermost first
    Doc* element_ = nullptr;  // where the value of the key just read goes
    // The members read so far of each object the parser is inside (the first `objects_`), innermost last;
    // the lists stay allocated for the objects that follow.
    std::vector<Members> members_;
    size_t objects_ = 0;
    bool repeated_ = false;
};

}  // namespace

std::shared_ptr<const JsonFile> JsonFile::read(const std::filesystem::path& path, std::string rel) {
    auto file = std::make_shared<JsonFile>();
    file->rel_ = std::move(rel);
    std::string text;
    if (!readFileText(path, text)) {
        file->problems_.push_back({file->rel_, 0, "", "cannot be read", false});
        return file;
    }
    file->parse(std::move(text));
    return file;
}

std::shared_ptr<const JsonFile> JsonFile::fromText(std::string text, std::string rel) {
    auto file = std::make_shared<JsonFile>();
    file->rel_ = std::move(rel);
    file->parse(std::move(text));
    return file;
}

void JsonFile::parse(std::string text) {
    // The usual case: a well-formed file within the nesting bound, no key repeated. The quick reader reads
    // most files; what it leaves, the library reads.
    bool repeatedKey = false;
    bool read = false;
    {
        DocBuilder builder(doc_);
        read = QuickJsonReader<DocBuilder>(text, builder, kMaxJsonNesting).run();
        repeatedKey = builder.repeatedKey();
    }
    if (!read) {
        doc_ = Doc();
        DocBuilder builder(doc_);
        try {
            read = Doc::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true,
                                  /*ignore_comments=*/true);
        } catch (const std::exception&) {
            read = false;  // looked at again below, where the reason is found
        }
        repeatedKey = builder.repeatedKey();
    }
    if (read) {
        ok_ = true;
        text_ = std::move(text);
        if (!repeatedKey) return;
        std::vector<std::pair<int, std::string>> dups;
        LineScanner(text_, nullptr, dups).run();
        for (const auto& [line, key] : dups)
            problems_.push_back({rel_, line, "",
                                 "the key \"" + key + "\" appears twice in one object; expected it once",
                                 false});
        return;
    }
    doc_ = Doc();
    if (auto deep = nestingTooDeepAt(text)) {
        int line = 0;
        std::string message = nestingProblem(text, *deep, line);
        problems_.push_back({rel_, line, "", std::move(message), false});
        return;
    }
    try {
        doc_ = Doc::parse(text, nullptr, true, /*ignore_comments=*/true);
        ok_ = true;
    } catch (const nlohmann::json::parse_error& e) {
        // Point at the byte where the parser stopped, as line and column.
        size_t stop = e.byte == 0 ? 0 : std::min(e.byte - 1, text.size());
        int line = 1;
        size_t lineStart = 0;
        for (size_t k = 0; k < stop; ++k)
            if (text[k] == '\n') {
                ++line;
                lineStart = k + 1;
            }
        std::string what = e.what();
        if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
        problems_.push_back({rel_, line, "",
                             "invalid JSON at column " + std::to_string(stop - lineStart + 1) + ": " + what,
                             false});
        return;
    } catch (const std::exception& e) {
        problems_.push_back({rel_, 0, "", std::string("invalid JSON: ") + e.what(), false});
        return;
    }
    // Where each value starts is needed only for a problem's line: found when one is first asked for.
    std::vector<std::pair<int, std::string>> dups;
    LineScanner(text, nullptr, dups).run();
    text_ = std::move(text);
    for (const auto& [line, key] : dups)
        problems_.push_back(
            {rel_, line, "", "the key \"" + key + "\" appears twice in one object; expected it once", false});
}

int JsonFile::lineOf(const std::string& pointer) const {
    std::call_once(linesFound_, [this] {
        std::vector<std::pair<int, std::string>> dups;
        LineScanner(text_, &lines_, dups).run();
    });
    std::string p = pointer;
    while (true) {
        if (auto it = lines_.find(p); it != lines_.end()) return it->second;
        if (p.empty()) return 0;
        auto slash = p.rfind('/');
        p = slash == std::string::npos ? std::string() : p.substr(0, slash);
    }
}

Problem JsonFile::at(const std::string& pointer, std::string message, bool warning) const {
    Problem p{rel_, lineOf(pointer), pointer, std::move(message), warning};
    return p;
}

}  // namespace zipai::content
