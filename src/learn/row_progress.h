#pragma once

#include <string>

#include "platform/component_registry.h"

namespace zipai::learn {

// A level select's line for one row: how many of its levels are open and how many of its entries the
// player has met, out of all the row holds ("已開 3/10 關　已學 12/410"). On a label node.
class RowProgress : public Component {
  public:
    static void describe(SchemaBuilder<RowProgress>& s);
    void onSetup() override;

    std::string row;  // the row's stem: "KW_GameCY"
};

std::string rowProgressText(int levelsOpen, int met, int total);

}  // namespace zipai::learn
