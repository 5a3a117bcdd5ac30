#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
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

    // The rows as a field's own list (`convert` fills it from the rows, or says why it cannot, in `error`),
    // made once per list type for every load of every screen that names the table.
    template <class List, class Convert>
    std::shared_ptr<const List> sharedConversion(Convert&& convert, std::string& error) const {
        const std::type_index key(typeid(List));
        if (auto it = conversions.find(key); it != conversions.end())
            return std::static_pointer_cast<const List>(it->second);
        auto made = std::make_shared<List>();
        error = convert(*made);
        if (!error.empty()) return nullptr;
        conversions.emplace(key, made);
        return made;
    }
    // The same, each load getting a copy of it.
    template <class List, class Convert>
    std::string convertedOnce(List& out, Convert&& convert) const {
        std::string error;
        if (auto shared = sharedConversion<List>(std::forward<Convert>(convert), error)) out = *shared;
        return error;
    }
    mutable std::unordered_map<std::type_index, std::shared_ptr<const void>> conversions{};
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
