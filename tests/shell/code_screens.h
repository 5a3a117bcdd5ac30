#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_components.h"
#include "hosts/headless/headless_host.h"
#include "platform/engine.h"

namespace zipai::testing {

// Screens written in code, for tests of screen changes: each name maps to a function that builds it.
class CodeScreens : public ScreenSource {
  public:
    using Builder = std::function<void(Engine&)>;
    void add(std::string name, Builder build) { screens_[std::move(name)] = std::move(build); }

    bool has(std::string_view name) const override { return screens_.find(name) != screens_.end(); }
    std::string build(std::string_view name, Engine& engine) override {
        auto it = screens_.find(name);
        if (it == screens_.end()) return "no screen named " + std::string(name);
        it->second(engine);
        return {};
    }
    std::vector<std::string> names() const override {
        std::vector<std::string> out;
        for (const auto& [name, _] : screens_)
            out.push_back(name);
        return out;
    }

  private:
    std::map<std::string, Builder, std::less<>> screens_;
};

// Every component type of the game, registered once for the whole test program.
inline const ComponentRegistry& gameRegistry() {
    static const ComponentRegistry registry = [] {
        ComponentRegistry r;
        registerAllComponents(r);
        return r;
    }();
    return registry;
}

// A node with a size, so that a pointer click can land on it.
inline SceneNode makeNode(Engine& engine, std::string name, SceneNode parent = {}, Vec3 at = {}) {
    SceneNode n = engine.tree().createNode(std::move(name), parent);
    n.setSize({100.0f, 100.0f});
    n.setLocalPosition(at);
    return n;
}

inline int countEvents(headless::HeadlessHost& host, std::string_view event) {
    return static_cast<int>(host.trace().eventsNamed(event).size());
}

}  // namespace zipai::testing
