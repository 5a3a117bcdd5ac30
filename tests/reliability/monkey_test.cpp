// Every shipped screen survives a monkey on the headless host: taps on the buttons it shows, taps
// anywhere, keys, pushes and waits at random (seeded), for a bounded number of frames, with the engine's
// invariants checked after every action. Under the sanitized build any memory or undefined-behaviour fault
// stops the run. ZIPAI_MONKEY_FRAMES sets the frames per screen (long runs), ZIPAI_MONKEY_SEED the seed.
#include <cmath>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_components.h"
#include "hosts/headless/headless_host.h"
#include "platform/content/content_screens.h"
#include "platform/content/settings.h"
#include "platform/ui_button.h"

namespace {

using zipai::SceneNode;

// An unset or empty variable gives the fallback. Any other text goes through strtol in base 10,
// which reads leading digits and an optional sign and gives 0 when there are none.
long envNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// The function-local static is built on the first call and then shared, so the list of test names
// and the tests themselves work from the same folder object.
const zipai::content::ContentFolder& shipped() {
    static const zipai::content::ContentFolder folder(ZIPAI_CONTENT_DIR);
    return folder;
}

// Each name becomes one test parameter, so a screen added to the folder is tested without a change
// here.
std::vector<std::string> shippedScreens() {
    std::vector<std::string> names;
    for (const auto& [name, _] : shipped().screens())
        names.push_back(name);
    return names;
}

// What must hold between any two frames, whatever was tapped: a tree whose links agree, "shown" as the
// active flags say, a time scale of 0 or 1, finite places.
std::string brokenInvariant(zipai::Engine& engine) {
    // Empty means nothing wrong so far; the recursive check fills it and also reads it to stop
    // early.
    std::string why;
    // A lambda cannot name itself, so it receives itself as the last argument. parentShown carries
    // the parent's state down, which lets each node be judged against its own flag and its
    // parent's alone.
    auto check = [&](SceneNode n, SceneNode parent, bool parentShown, auto& self) -> void {
        if (!why.empty()) return;
        const std::string at = n.path();
        if (!n)
            why = "a removed node is still in the tree below " + parent.path();
        else if (n.parent() != parent)
            why = at + ": its parent is not the node it hangs below";
        else if (n.shown() != (n.active() && parentShown))
            why = at + ": shown does not follow the active flags";
        else if (!std::isfinite(n.position().x) || !std::isfinite(n.position().y) ||
                 !std::isfinite(n.size().x) || !std::isfinite(n.size().y))
            why = at + ": a position or size that is not a finite number";
        // Looks each child up by index as well while iterating, so the two ways of reaching a
        // child must agree on the order.
        int k = 0;
        for (SceneNode c : n.children()) {
            if (n.child(k++) != c) why = at + ": children listed out of their sibling order";
            self(c, n, n.shown(), self);
        }
    };
    // A top-level node has no parent: it must report an empty one, and its shown state must equal
    // its own active flag.
    for (SceneNode top : engine.tree().topLevel())
        check(top, SceneNode{}, true, check);
    if (!why.empty()) return why;
    float scale = engine.clock().timeScale();
    // Exact comparison is right here, since 0 and 1 have exact float values.
    if (scale != 0.0f && scale != 1.0f) return "a time scale of " + std::to_string(scale);
    return {};
}

// Holds the host by reference, so it must not outlive it. taps counts button clicks and raw
// pointer presses, not keys, axes or touch calls; frames counts the frames stepped.
struct Monkey {
    zipai::headless::HeadlessHost& host;
    std::mt19937_64 random;
    long taps = 0, frames = 0;

    // Collected afresh for each click, because the previous action may have removed, hidden or
    // disabled buttons.
    std::vector<SceneNode> tappable() {
        std::vector<SceneNode> out;
        host.engine().tree().walkShown([&](SceneNode n, int) {
            if (auto* b = n.get<zipai::UiButton>(); b && b->selectable()) out.push_back(n);
        });
        return out;
    }

    float between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }

    // One roll from 0 to 99 picks the action: 45 in 100 click a shown button, 10 send a raw
    // pointer press, 20 use keys, axes, escape or touch, and the last 25 send nothing. Time then
    // advances in every case, so each call adds at least one frame even when there is no button to
    // click.
    void act() {
        auto& input = host.engine().input();
        int roll = static_cast<int>(random() % 100);
        if (roll < 45) {
            auto buttons = tappable();
            if (!buttons.empty()) {
                host.click(buttons[random() % buttons.size()]);
                ++taps;
            }
        } else if (roll < 55) {
            zipai::Vec2 p{between(-40, 760), between(-40, 1320)};  // anywhere on the canvas, and just off it
            input.addPointerEvent({zipai::PointerEvent::Kind::Down, p});
            // The release is left out one time in four, so the screens also meet a press that is
            // not followed by its release.
            if (random() % 4) input.addPointerEvent({zipai::PointerEvent::Kind::Up, p});
            ++taps;
        } else if (roll < 62) {
            static const char* buttons[] = {"Submit", "Cancel", "Jump", "Fire1"};
            host.press(buttons[random() % 4]);
        } else if (roll < 70) {
            // The remainder 0, 1 or 2 less one gives -1, 0 or 1.
            host.axis(random() % 2 ? "Horizontal" : "Vertical", static_cast<float>(random() % 3) - 1.0f);
        } else if (roll < 73) {
            host.escape();
        } else if (roll < 75) {
            host.touch(static_cast<int>(random() % 3));
        }
        // Rolls under 95 wait 1 to 6 frames; the rest wait 30 to 269, long enough for slower
        // changes on the screen to play out. Those long waits follow only rolls that sent no
        // input.
        int wait = roll < 95 ? 1 + static_cast<int>(random() % 6) : 30 + static_cast<int>(random() % 240);
        host.step(wait);
        frames += wait;
    }
};

class ShippedScreen : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedScreen, SurvivesRandomTapsKeysAndWaitsWithItsInvariantsKept) {
    const std::string screen = GetParam();
    static const zipai::ComponentRegistry registry = [] {
        zipai::ComponentRegistry r;
        zipai::registerAllComponents(r);
        return r;
    }();
    const long framesWanted = envNumber("ZIPAI_MONKEY_FRAMES", 3000);
    // Mixing in the screen's name gives each screen its own sequence from one setting. The failure
    // messages print this mixed value, and std::hash may differ between standard libraries.
    const auto seed =
        static_cast<std::uint64_t>(envNumber("ZIPAI_MONKEY_SEED", 15)) ^ std::hash<std::string>{}(screen);

    zipai::content::ContentScreens screens(registry, shipped());
    ASSERT_EQ(screens.prepare(screen), "");
    long frames = 0, taps = 0, starts = 0;
    std::set<std::string> visited;
    try {
        // A quit button ends the run: the screen starts again until the frames are spent.
        while (frames < framesWanted) {
            // Each start shifts both seeds, so a restarted screen does not repeat the last run:
            // the first host gets seed + 0 and its monkey seed + 1, the second pair seed + 1 and
            // seed + 2.
            zipai::headless::HeadlessHost host(registry, seed + static_cast<std::uint64_t>(starts++));
            host.log() = zipai::MemoryLog(false);
            for (const auto& p : zipai::content::applySettings(shipped(), host.engine()))
                ADD_FAILURE() << p.format();
            host.engine().setScreenSource(&screens);
            host.engine().screens().load(screen);
            Monkey monkey{host, std::mt19937_64(seed + static_cast<std::uint64_t>(starts))};
            // Checked between actions only, so the last wait may run past the wanted frames.
            while (frames + monkey.frames < framesWanted && !host.engine().quitRequested()) {
                monkey.act();
                visited.insert(host.engine().screens().activeName());
                std::string broken = brokenInvariant(host.engine());
                ASSERT_EQ(broken, "") << "on " << host.engine().screens().activeName() << " at frame "
                                      << host.engine().frameCount() << " (seed " << seed << ")";
            }
            // Counts at least one frame per start. A host that asked to quit before the first
            // action would otherwise add nothing, and the outer loop would not end.
            frames += std::max(monkey.frames, 1L);
            taps += monkey.taps;
        }
    } catch (const std::exception& e) {
        FAIL() << screen << ": " << e.what() << " (seed " << seed << ")";
    }
    std::printf("monkey %s: %ld frames, %ld taps, %ld starts, %zu screens reached\n", screen.c_str(), frames,
                taps, starts, visited.size());
}

// The screen's name serves as the test's name, so it must be unique and made of letters, digits
// and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Monkey, ShippedScreen, ::testing::ValuesIn(shippedScreens()),
                         [](const auto& info) { return info.param; });

}  // namespace
