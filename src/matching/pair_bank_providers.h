#pragma once

#include <memory>

#include "matching/pbd_game_controller.h"

namespace Pairboard {

// Keeps a screen's picture bank apart from the controller's other settings: on creation it hands its list
// to the controller on the same node, which then shares (and shuffles) that very list.
class PBDPairsImageText : public zipai::Component {
  public:
    static void describe(zipai::SchemaBuilder<PBDPairsImageText>& s);
    void onCreate() override;

    std::shared_ptr<SpriteBank> pairs = std::make_shared<SpriteBank>();
};

// The same for a text-text bank.
class PBDPairsTextText : public zipai::Component {
  public:
    static void describe(zipai::SchemaBuilder<PBDPairsTextText>& s);
    void onCreate() override;

    std::shared_ptr<TextTextBank> pairsTextText = std::make_shared<TextTextBank>();
};

}  // namespace Pairboard
