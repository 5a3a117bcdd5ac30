#pragma once

#include <string>

#include "platform/field_traits.h"
#include "platform/scene_node.h"

namespace zipai::play {

// A weak reference to a component of kind T on a node ("the score label", "the timer bar"). It holds the
// node handle, so a removed node reads as none; the component it found is kept beside it, as a node's
// components go only with the node (a frame reads the timer's label and bar without a search).
template <class T>
class ComponentRef {
  public:
    ComponentRef() = default;
    // Binds to `node` when it carries a T; otherwise stays empty.
    void bind(SceneNode node) {
        found_ = node ? node.get<T>() : nullptr;
        node_ = found_ ? node : SceneNode{};
    }
    void reset() {
        node_ = {};
        found_ = nullptr;
    }
    T* get() const { return node_ ? found_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    SceneNode node() const { return node_; }
    friend bool operator==(const ComponentRef& a, const ComponentRef& b) { return a.node_ == b.node_; }

  private:
    SceneNode node_;
    T* found_ = nullptr;  // the T on node_, while node_ lives
};

}  // namespace zipai::play

namespace zipai {

// Shown in dumps as the node's path; `zipai sim set` can point it at another node by path.
template <class T>
struct FieldTraits<play::ComponentRef<T>> {
    static constexpr bool holdsNodes = true;
    static const char* typeName() { return "node"; }
    static nlohmann::json toJson(const play::ComponentRef<T>& r) {
        return r ? nlohmann::json(r.node().path()) : nlohmann::json();
    }
    static std::string fromJson(const nlohmann::json& j, play::ComponentRef<T>& out,
                                const ContentContext& ctx) {
        SceneNode node;
        std::string error = FieldTraits<SceneNode>::fromJson(j, node, ctx);
        if (!error.empty()) return error;
        out.bind(node);
        if (node && !out) return "the node " + node.path() + " lacks the component this field needs";
        return {};
    }
    template <class Map>
    static void remap(play::ComponentRef<T>& r, const Map& map) {
        r.bind(map(r.node()));
    }
};

}  // namespace zipai
