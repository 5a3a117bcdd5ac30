#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math_types.h"

namespace zipai {

class Component;
class SceneTree;
class ChildNodes;
template <class T>
T* componentAs(Component* c);  // platform/component.h

using NodeId = std::uint32_t;
inline constexpr NodeId kNoNode = 0xFFFFFFFFu;

// A weak handle to a node of the scene tree: an id plus a generation. A handle to a removed node reads as
// none (false), and every query on it returns a neutral value, so game code never dangles.
class SceneNode {
  public:
    SceneNode() = default;
    SceneNode(SceneTree* tree, NodeId id, std::uint32_t generation)
        : tree_(tree), id_(id), gen_(generation) {}

    explicit operator bool() const { return valid(); }
    inline bool valid() const;  // defined beside the tree (platform/scene_tree.h, included below)
    friend bool operator==(const SceneNode& a, const SceneNode& b) {
        return a.tree_ == b.tree_ && a.id_ == b.id_ && a.gen_ == b.gen_;
    }
    NodeId id() const { return id_; }
    std::uint32_t generation() const { return gen_; }
    SceneTree* tree() const { return tree_; }

    const std::string& name() const;
    void setName(std::string name) const;
    // Slash-separated names from the top level, for messages, traces and dumps.
    std::string path() const;
    // The same with "#K" after a name that siblings share ("Grid/Letter(Clone)#3"), so that clones are told
    // apart: K is the node's place among its shown siblings of that name when it is shown, among all of
    // them when it is not. A sim command given this path finds this node.
    std::string tracePath() const;

    // Active is the node's own flag; shown means it and all its parents are active.
    inline bool active() const;
    void setActive(bool active) const;
    inline bool shown() const;  // inline beside the tree, as valid()

    SceneNode parent() const;
    // A copy of the children's list, for a caller that keeps it or reorders the children as it goes.
    std::vector<SceneNode> children() const;
    // The children as they stand, without a copy, for a walk that neither reorders nor reparents them (a
    // child added during the walk is not in it; removals wait for the end of the frame anyway).
    inline ChildNodes childNodes() const;
    int childCount() const;
    SceneNode child(int index) const;
    SceneNode childNamed(std::string_view name) const;  // direct child, first in order, shown or not
    // Attach as the last child of `parent` (none: the top level), keeping the world position.
    void setParent(SceneNode parent) const;
    int siblingIndex() const;
    // Moves the node to `index` among its siblings; the siblings in between shift by one.
    void setSiblingIndex(int index) const;
    void setAsFirstSibling() const;
    void setAsLastSibling() const;

    Vec3 position() const;  // world position
    void setPosition(Vec3 world) const;
    Vec3 localPosition() const;
    void setLocalPosition(Vec3 local) const;
    Vec3 localScale() const;
    void setLocalScale(Vec3 scale) const;
    Vec2 size() const;  // rect size in canvas units, centred on the position
    // The rect's size as it is drawn and touched: times the scales of the node and every parent.
    Vec2 drawnSize() const;
    void setSize(Vec2 size) const;

    const std::vector<std::string>& tags() const;
    bool hasTag(std::string_view tag) const;
    void addTag(const std::string& tag) const;

    // A path below this node ("Bar", "ScoreTexts/TextScore"), through children shown or not.
    SceneNode find(std::string_view path) const;

    template <class T>
    T* get() const;
    Component* component(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>* components() const;
    template <class T>
    T& add() const;
    Component& add(std::string_view typeName) const;

    // Removal completes at the end of the frame; until then the node is still in the tree.
    void remove() const;
    bool removalPending() const;
    // Moves the node to the persistent top level: it survives screen loads.
    void keepAcrossScreens() const;
    bool keptAcrossScreens() const;

  private:
    SceneTree* tree_ = nullptr;
    NodeId id_ = kNoNode;
    std::uint32_t gen_ = 0;
};

// What SceneNode::childNodes walks: the node's list of children read in place, its length taken when the
// walk begins.
class ChildNodes {
  public:
    class Iterator {
      public:
        Iterator(const SceneTree* tree, const std::vector<NodeId>* ids, size_t at)
            : tree_(tree), ids_(ids), at_(at) {}
        inline SceneNode operator*() const;
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }

      private:
        const SceneTree* tree_;
        const std::vector<NodeId>* ids_;
        size_t at_;
    };
    ChildNodes() = default;
    ChildNodes(const SceneTree* tree, const std::vector<NodeId>* ids)
        : tree_(tree), ids_(ids), count_(ids->size()) {}
    Iterator begin() const { return {tree_, ids_, 0}; }
    Iterator end() const { return {tree_, ids_, count_}; }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

  private:
    const SceneTree* tree_ = nullptr;
    const std::vector<NodeId>* ids_ = nullptr;
    size_t count_ = 0;
};

}  // namespace zipai

// The tree, for SceneNode::valid: game code asks every handle it holds whether it is still live, many times a
// frame, so the question is answered inline.
#include "platform/scene_tree.h"
