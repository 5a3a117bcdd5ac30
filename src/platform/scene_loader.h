#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zipai {

class Engine;

// Builds screens by name. A name is a name, never a path: the source knows its screens.
class ScreenSource {
  public:
    virtual ~ScreenSource() = default;
    virtual bool has(std::string_view name) const = 0;
    // Reads and checks the screen before the current one is unloaded, so a broken screen is refused
    // and the current one stays. Returns "" or a one-line reason.
    virtual std::string prepare(std::string_view name) {
        return has(name) ? "" : "no screen named " + std::string(name);
    }
    // Creates the screen's nodes and components (fields set, no step run yet) in `engine`'s tree.
    // Returns "" or a one-line reason.
    virtual std::string build(std::string_view name, Engine& engine) = 0;
    virtual std::vector<std::string> names() const = 0;
    // For the content's checks: why `path` names no button on the screen `name`, or "" when it names one
    // or that cannot be told here (a screen that cannot be read is told by its own checks).
    virtual std::string controlProblem(std::string_view name, std::string_view path) {
        (void)name;
        (void)path;
        return {};
    }
};

// The active screen's name and loading by name. A load happens at the start of the next frame.
class SceneLoader {
  public:
    explicit SceneLoader(Engine& engine) : engine_(engine) {}
    const std::string& activeName() const { return active_; }
    // Refuses (with one clear line in the log, returning false) a name with a path separator, an empty
    // name, or one that matches no screen; the current screen stays.
    bool load(std::string_view name);
    const std::optional<std::string>& pending() const { return pending_; }

    // Engine side.
    std::optional<std::string> takePending() {
        auto p = std::move(pending_);
        pending_.reset();
        return p;
    }
    void setActive(std::string name) {
        active_ = std::move(name);
        ++loads_;
    }
    // How many screens have loaded so far: a host tells a new screen from the one it saw last.
    std::uint64_t loadCount() const { return loads_; }

  private:
    Engine& engine_;
    std::string active_;
    std::optional<std::string> pending_;
    std::uint64_t loads_ = 0;
};

}  // namespace zipai
