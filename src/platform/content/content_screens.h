#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/content_folder.h"
#include "platform/content/screen_reader.h"
#include "platform/scene_loader.h"

namespace zipai::content {

// The engine's source of screens: the screens of a content folder, by name. prepare() reads the screen
// (and its templates) and validates it by building it once in a scratch engine, so a broken screen is
// refused before the current one is unloaded; the result is kept, so later loads only build.
class ContentScreens : public ScreenSource {
  public:
    ContentScreens(const ComponentRegistry& registry, const ContentFolder& folder);

    bool has(std::string_view name) const override;
    std::string prepare(std::string_view name) override;
    std::string build(std::string_view name, Engine& engine) override;
    std::vector<std::string> names() const override;
    std::string controlProblem(std::string_view name, std::string_view path) override;

    const ContentFolder& folder() const { return folder_; }
    // Every problem found reading and building the screen (empty when it is sound). Reads it if needed.
    const Problems& problemsOf(std::string_view name);
    // The screen as read (nullptr when it cannot be read). Reads it if needed.
    std::shared_ptr<const ScreenPlan> planOf(std::string_view name);
    // Reads the screen's own file anew at its next use; the templates it extends stay as read.
    void forget(std::string_view name);

  private:
    struct Prepared {
        std::shared_ptr<const ScreenPlan> plan;
        Problems problems;
    };
    Prepared& prepared(std::string_view name);

    const ComponentRegistry& registry_;
    const ContentFolder& folder_;
    ScreenReader reader_;
    std::map<std::string, Prepared, std::less<>> prepared_;
};

// Validates a screen plan by building it in an engine of its own that runs nothing; returns its problems.
Problems validatePlan(const ScreenPlan& plan, const ComponentRegistry& registry, const ContentFolder& folder,
                      bool runChecks);

// One line for a refused load: the first problem, and how many more there are.
std::string summarize(const Problems& problems, const std::string& prefix);

}  // namespace zipai::content
