#pragma once

#include <string>

#include "app/game_components.h"
#include "hosts/headless/headless_host.h"
#include "matching/pbd_game_controller.h"
#include "platform/content/content_screens.h"
#include "wordpuzzle/tmx_game_controller.h"

// How many entries a row of the shipped content holds, counted the way a player meets them: each of the
// row's ten level screens built and started, and the bank its controller plays. A row's levels share no
// entry (tools/check_banks.py holds them to that), so the sum is the row's total.
namespace learn_test {

inline int shippedRowTotal(const std::string& stem) {
    zipai::ComponentRegistry registry;
    zipai::registerAllComponents(registry);
    zipai::content::ContentFolder folder(ZIPAI_CONTENT_DIR);
    zipai::content::ContentScreens screens(registry, folder);
    int total = 0;
    for (int level = 1; level <= 10; ++level) {
        const std::string name = level == 1 ? stem : stem + std::to_string(level);
        if (!screens.has(name) || !screens.prepare(name).empty()) continue;
        zipai::headless::HeadlessHost host(registry, 1, nullptr, false);
        host.engine().setScreenSource(&screens);
        host.engine().screens().load(name);
        host.step();
        zipai::SceneNode node = host.engine().tree().findWithTag("GameController");
        if (auto* words = node.get<Tilemix::TMXGameController>())
            total += static_cast<int>(words->wordsWithHints->size());
        else if (auto* pairs = node.get<Pairboard::PBDGameController>())
            total += pairs->modeBankSize();
    }
    return total;
}

}  // namespace learn_test
