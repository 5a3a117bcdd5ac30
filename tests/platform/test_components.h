#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "platform/engine.h"
#include "platform/scheduler.h"

namespace zipai::test {

// Every step and operation the probes see, in order, as "NodeName.step".
inline std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

inline int journalCount(const std::string& entry) {
    int n = 0;
    for (const auto& e : journal())
        n += e == entry ? 1 : 0;
    return n;
}

// A component that writes its lifecycle steps and operation calls into the journal. Tests give it
// behaviour for a step through the `on...Do` members (copied into clones like any member).
class Probe : public Component {
  public:
    static void describe(SchemaBuilder<Probe>& s) {
        s.field("target", &Probe::target)
            .field("other", &Probe::other)
            .state("group", &Probe::group)
            .op("Ping", &Probe::Ping)
            .op("Hit", &Probe::Hit)
            .op("Add", &Probe::Add)
            .sequence("Count", &Probe::Count)
            .sequence("CountFor", &Probe::CountFor);
    }

    SceneNode target;
    SceneNode other;
    std::vector<SceneNode> group;
    std::vector<SceneNode> hits;
    float total = 0.0f;
    int counted = 0;
    std::function<void(Probe&)> onEnableDo;
    std::function<void(Probe&)> onSetupDo;
    std::function<void(Probe&)> onFrameDo;

    void note(const std::string& what) { journal().push_back(node().name() + "." + what); }

    void onCreate() override { note("create"); }
    void onEnable() override {
        note("enable");
        if (onEnableDo) onEnableDo(*this);
    }
    void onDisable() override { note("disable"); }
    void onSetup() override {
        note("setup");
        if (onSetupDo) onSetupDo(*this);
    }
    void onFrame() override {
        note("frame");
        if (onFrameDo) onFrameDo(*this);
    }
    void onAppQuit() override { note("quit"); }

    void Ping() { note("Ping"); }
    void Hit(SceneNode n) {
        hits.push_back(n);
        note("Hit");
    }
    void Add(float v) { total += v; }
    // Counts once a frame's worth of game time, forever.
    TimedSequence Count() {
        for (;;) {
            ++counted;
            co_await WaitSeconds{0.0f};
        }
    }
    TimedSequence CountFor(float seconds) {
        note("CountFor");
        co_await WaitSeconds{seconds};
        ++counted;
        note("CountFor done");
    }
};

inline ComponentRegistry makeTestRegistry() {
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    registry.add<Probe>("Probe");
    return registry;
}

// A headless engine with the platform components and the probe, and an empty journal.
class EngineTest : public ::testing::Test {
  protected:
    EngineTest() { journal().clear(); }

    Engine& engine() { return host.engine(); }
    SceneTree& tree() { return host.engine().tree(); }
    // A shown node with a probe, at the top level or under `parent`.
    Probe& probeAt(const std::string& name, SceneNode parent = {}) {
        return tree().createNode(name, parent).add<Probe>();
    }

    ComponentRegistry registry = makeTestRegistry();
    headless::HeadlessHost host{registry, 7};
};

}  // namespace zipai::test
