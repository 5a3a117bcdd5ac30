/*
 * Looks readings up by text or by character, running the stored filler before the first lookup.
 * Texts are keyed without spaces on both writing and reading, so "ab c" and "abc" share one entry,
 * and a later add replaces an earlier one.
 */
#include "platform/pronunciation.h"

namespace zipai {

std::string PronunciationTable::key(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

void PronunciationTable::fill() const {
    if (fill_) {
        auto fill = std::move(fill_);
        // Cleared before the call, so a lookup made while filling does not start it again.
        fill_ = nullptr;
        fill(const_cast<PronunciationTable&>(*this));
    }
}

void PronunciationTable::add(std::string_view text, Pronunciation reading) {
    byText_[key(text)] = std::move(reading);
}

const Pronunciation* PronunciationTable::find(std::string_view text) const {
    fill();
    auto it = byText_.find(key(text));
    return it == byText_.end() ? nullptr : &it->second;
}

void PronunciationTable::addCharacter(std::string_view character, std::vector<Pronunciation> readings) {
    byCharacter_[std::string(character)] = std::move(readings);
}

const std::vector<Pronunciation>* PronunciationTable::readingsOf(std::string_view character) const {
    fill();
    auto it = byCharacter_.find(std::string(character));
    return it == byCharacter_.end() ? nullptr : &it->second;
}

}  // namespace zipai
