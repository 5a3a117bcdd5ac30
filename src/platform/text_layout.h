#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zipai {

// Where a line of a label may break. Closing punctuation never starts a line and opening punctuation
// never ends one; explicit newlines always break.
enum class LineBreaks {
    // At spaces and after punctuation only: a Latin word, and a run of Han characters written without
    // spaces or punctuation, stays whole (Chinese sets no spaces between its words, so a run is the only
    // word boundary a text tells us).
    Words,
    // Also between any two Han characters, as Chinese prose is set when nothing else will do.
    Characters,
};

// Breaks a label's text into lines no wider than `maxWidth` (0: no limit). A unit wider than the line
// stands alone. `measure` gives the width of a run of text.
std::vector<std::string> wrapText(std::string_view text, int maxWidth,
                                  const std::function<int(const std::string&)>& measure,
                                  LineBreaks breaks = LineBreaks::Characters);

// How text is measured at a size (pixels for a host's font, canvas units for an estimate).
class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    virtual int width(const std::string& run, int size) = 0;  // the run's advance
    virtual int lineSkip(int size) = 0;                       // from one line's top to the next one's
};

struct FittedText {
    int size = 0;
    std::vector<std::string> lines;
    LineBreaks breaks = LineBreaks::Words;
    bool fits = true;  // false: even at the floor, broken between characters, it overflows its box
};

// Lays a label's text into its box: at the largest size from `size` down to `floor` at which it fits
// with lines broken at spaces and punctuation only; failing that, at the largest at which it fits broken
// between characters too; failing that, at the floor, as well as it goes. A text that fits at its own
// size is laid out as it always was. Every line but the last takes a line skip; the last takes its size,
// since a Han character's ink fills its em and not the leading below it. A box without a width or height
// does not constrain that side.
FittedText fitText(std::string_view text, int boxWidth, int boxHeight, int size, int floor,
                   TextMeasure& measure);

// The game's face (the Traditional Chinese Noto Sans CJK) measured without loading it, for `zipai check`
// (which links no font library): a fixed advance a code point, in ems of the size asked for. A Han or
// full-width character is one em, as in every CJK face; the printable ASCII characters take that face's own
// advances; other letters an average. The line skip is the face's 1.448 em. Kerning aside, this is the
// face's width of the game's texts.
class EstimatedMeasure : public TextMeasure {
  public:
    int width(const std::string& run, int size) override;
    int lineSkip(int size) override;
    // The advance of one code point, in ems.
    static double advance(char32_t c);
};

// The next code point of UTF-8 text at `pos` (advancing it); an invalid byte reads as U+FFFD.
char32_t nextCodePoint(std::string_view text, size_t& pos);

}  // namespace zipai
