#pragma once

#include "platform/text_label.h"

namespace zipai::play {

// A number that a label shows, written again only when its text would change: the countdown's label changes
// once a second, not every frame, and no text is made in between. A label that anything else wrote since
// is written again, as it would be by a write every frame.
class ShownNumber {
  public:
    // `key` stands for the text: equal keys make equal texts (the whole seconds, the rounded-up count).
    template <class MakeText>
    void show(TextLabel& label, double key, MakeText makeText) {
        if (&label == label_ && label.revision() == revision_ && key == key_) return;
        label.setText(makeText());
        label_ = &label;
        revision_ = label.revision();
        key_ = key;
    }

  private:
    const TextLabel* label_ = nullptr;
    unsigned revision_ = 0;
    double key_ = 0.0;
};

}  // namespace zipai::play
