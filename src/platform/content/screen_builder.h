#pragma once

#include <vector>

#include "platform/content/content_folder.h"
#include "platform/content/problem.h"
#include "platform/content/screen_plan.h"
#include "platform/engine.h"

namespace zipai::content {

// What a field sees of the content while a screen is built: assets and banks of the folder, nodes of the
// screen by path from its top level (shown or not; "." is the node the component is on).
class BuildContext : public ContentContext {
  public:
    BuildContext(const ContentFolder& folder, std::vector<SceneNode> roots)
        : folder_(folder), roots_(std::move(roots)) {}
    void setSelf(SceneNode self) { self_ = self; }
    void setRoots(std::vector<SceneNode> roots) { roots_ = std::move(roots); }

    Sprite sprite(std::string_view name, std::string& error) const override;
    SoundClip sound(std::string_view name, std::string& error) const override;
    std::shared_ptr<const AnimationClipSet> clipSet(std::string_view name, std::string& error) const override;
    SceneNode node(std::string_view path, std::string& error) const override;
    std::shared_ptr<const Table> table(std::string_view name, std::string& error) const override;

  private:
    const ContentFolder& folder_;
    std::vector<SceneNode> roots_;
    SceneNode self_;
};

// Creates the screen's nodes and components in `engine`'s tree at its top level. Fields that hold nodes
// are set once the whole tree exists; then each component's onContentEdited runs. Creation steps are the
// caller's batch to run. With `runChecks`, each component type's own check runs too (for `zipai check`).
// Problems go to `problems`; what could be built is built.
std::vector<SceneNode> buildScreen(const ScreenPlan& plan, Engine& engine, const ContentFolder& folder,
                                   Problems& problems, bool runChecks = false);

}  // namespace zipai::content
