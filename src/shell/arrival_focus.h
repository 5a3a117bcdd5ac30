#pragma once

#include <string>

#include "platform/component_registry.h"

namespace zipai::shell {

// On a button that leads to another screen: the control there that the keys start on. The start menu's
// 詞語配對 opens the idioms' level select, which puts the focus on its first row; this puts it on the
// word pairs' row instead. Wired beside the button's loader, it changes nothing but the focus.
class ArrivalFocus : public Component {
  public:
    static void describe(SchemaBuilder<ArrivalFocus>& s);

    std::string screen;  // the screen the button leads to
    std::string focus;   // the path of the control there

    void Remember();

  private:
    void checkContent(std::vector<ContentProblem>& out) const;
};

}  // namespace zipai::shell
