#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.h"
#include "platform/scene_node.h"

namespace zipai {

struct AnimationClipSet;

// One bank table: a header of column names, then rows; `lines` gives each row's line in its file.
struct Table {
    std::string file;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    std::vector<int> lines;
    int column(std::string_view name) const;  // -1 when absent
};

// What a field needs from the content while a screen is built: assets by name, nodes by path, tables.
// Each lookup returns nothing and writes a one-line reason into `error` when it fails.
class ContentContext {
  public:
    virtual ~ContentContext() = default;
    virtual Sprite sprite(std::string_view name, std::string& error) const = 0;
    virtual SoundClip sound(std::string_view name, std::string& error) const = 0;
    virtual std::shared_ptr<const AnimationClipSet> clipSet(std::string_view name,
                                                            std::string& error) const = 0;
    // A node by its path from the screen's top level, shown or not.
    virtual SceneNode node(std::string_view path, std::string& error) const = 0;
    // The parsed table, shared by every load of every screen that names it (nullptr when there is none).
    virtual std::shared_ptr<const Table> table(std::string_view name, std::string& error) const = 0;
};

}  // namespace zipai
