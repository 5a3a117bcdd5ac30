#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/scene_node.h"

namespace zipai {

class Engine;
class ComponentRegistry;
struct ComponentType;

// The nodes of the loaded screen and of the persistent top level. The tree is not changed under a walk:
// removals wait for the end of the frame, and walks go over what existed when they began.
class SceneTree {
  public:
    explicit SceneTree(Engine& engine);
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    Engine& engine() const { return engine_; }

    // A new active node at the top level of the screen, or the last child of `parent`.
    SceneNode createNode(std::string name, SceneNode parent = {});
    Component& addComponent(SceneNode node, const ComponentType& type);
    // Copies the subtree with its components and field values; references into the subtree point at the
    // copy. The copy starts at the top level, keeps the original's world position, and is named with
    // "(Clone)" appended. Its components run their creation step at once.
    SceneNode clone(SceneNode original);

    // Lookups among shown nodes. A path "A/B/C" starts at any shown node named A (at the top level when it
    // begins with "/"), then goes through shown children.
    SceneNode find(std::string_view path) const;
    // Below a node the path goes through children shown or not: a hidden panel's labels are found too.
    SceneNode findBelow(SceneNode from, std::string_view path) const;
    SceneNode findByName(std::string_view name) const;                  // first shown, in tree order
    std::vector<SceneNode> findAllByName(std::string_view name) const;  // all shown, in tree order
    SceneNode findWithTag(std::string_view tag) const;                  // first shown bearing the tag
    std::vector<SceneNode> findAllWithTag(std::string_view tag) const;
    // The topmost shown node whose rect (position and size times the scale of it and its parents) holds
    // `point` and that catches pointers: it has an enabled image that is a raycast target, or an enabled
    // button. Later in drawing order is on top.
    SceneNode pointerTargetAt(Vec2 point) const;
    // A node by its exact path from the top level, shown or not (for content references).
    SceneNode resolveExact(std::string_view path) const;

    std::vector<SceneNode> topLevel() const;  // screen first, then persistent
    // Every node in drawing order (depth first, sibling order), shown or not. Nodes added during the walk
    // wait for the next one.
    void walk(const std::function<void(SceneNode, int depth)>& visit) const;
    // The same over shown nodes only: a hidden node's subtree is skipped.
    void walkShown(const std::function<void(SceneNode, int depth)>& visit) const;
    int nodeCount() const { return liveCount_; }
    // Counts every change that can move a node's world position (a place set, a node made, moved to another
    // parent or kept across screens): one who put something where another node was can tell that nothing
    // has moved since.
    std::uint64_t placeWrites() const { return placeWrites_; }

    // Components in creation order; the frame loop walks these.
    const std::vector<Component*>& componentsInOrder() const { return ordered_; }
    // The same order, only the components whose type has a frame step (null where one was removed).
    const std::vector<Component*>& componentsWithFrameStep() const { return framed_; }
    // Beside each of those, whether it is due its frame step now: set up and shown (kept as either changes,
    // so that the frame loop reads a byte per component instead of the component itself).
    bool frameStepDue(size_t index) const { return framedDue_[index] != 0; }
    // The places in that list of the components due now, in its order, for a walk that begins now; it
    // holds for as long as frameStepsChanged() says no (until a component is shown, hidden, set up, added
    // or removed).
    const std::vector<std::uint32_t>& frameStepsDueNow() {
        if (framedNowStale_) listFrameStepsDue();
        return framedNow_;
    }
    bool frameStepsChanged() const { return framedNowStale_; }
    // A component's set-up step has run (the engine's side of frameStepDue).
    void setupDone(Component* c);
    // Whether a component was shown since the last call: only then can one be waiting for its set-up
    // step, so the frame loop scans the components only on those frames.
    bool takeSetupWanted() { return std::exchange(setupWanted_, false); }

    // Creation steps of components made while a screen is built wait until the whole screen exists.
    void beginBatch();
    void endBatch();  // runs the held creation steps, then the enable steps of shown components

    // Engine side.
    void completeRemovals() {
        // Most frames remove nothing: no call for them.
        if (!pendingRemoval_.empty() || componentsRemoved_) completeRemovalsNow();
    }
    void unloadScreen();  // destroys every node not kept across screens
    void layoutAndAnimate(float deltaTime);

  private:
    friend class SceneNode;
    friend class ChildNodes;
    struct NodeData;
    // What a handle's queries look at first, kept apart from the nodes' data so that telling a live handle
    // from a stale one, and finding a node's components, touch one small array: `liveGen` is the slot's
    // generation while a node lives in it, 0 while it is free.
    struct Slot {
        std::uint32_t liveGen = 0;
        std::vector<std::unique_ptr<Component>>* components = nullptr;
        const std::vector<NodeId>* children = nullptr;
        bool active = true;  // the node's own flag
        // The node and every node above it are active (kept as flags and parents change: asked many
        // times a frame, by the game and the engine alike).
        bool shown = false;
    };
    const Slot* slot(NodeId id, std::uint32_t gen) const {
        return id < slots_.size() && slots_[id].liveGen == gen && gen != 0 ? &slots_[id] : nullptr;
    }

    NodeData* data(NodeId id, std::uint32_t gen);
    const NodeData* data(NodeId id, std::uint32_t gen) const;
    NodeData& at(NodeId id) { return *nodes_[id]; }
    const NodeData& at(NodeId id) const { return *nodes_[id]; }
    SceneNode handle(NodeId id) const;
    bool shown(NodeId id) const { return slots_[id].shown; }
    void refreshShown(NodeId id);
    Vec3 worldOf(NodeId id) const;
    std::vector<NodeId>& siblingsOf(NodeId id);
    void detach(NodeId id);
    void childrenChanged(NodeId parent);
    void setActive(NodeId id, bool active);
    void collectShown(NodeId id, std::vector<NodeId>& out) const;
    void notifyVisibility(const std::vector<NodeId>& before);
    void enableShown(NodeId id);
    void runCreation(Component* c);
    void completeRemovalsNow();
    void destroyNode(NodeId id);
    template <class F>
    bool visitFrom(NodeId id, int depth, bool shownOnly, F& visit) const;
    bool pointerTargetFrom(NodeId id, Vec3 parentWorld, Vec2 parentScale, Vec2 point, NodeId& top) const;
    template <class F>
    void visitAll(bool shownOnly, F&& visit) const;
    SceneNode findPath(const std::vector<NodeId>& starts, std::string_view path, bool anywhere,
                       bool shownOnly) const;
    void setPersistent(NodeId id);

    Engine& engine_;
    std::vector<std::unique_ptr<NodeData>> nodes_;
    std::vector<Slot> slots_;  // beside nodes_, one a node
    std::vector<NodeId> free_;
    std::vector<NodeId> screenRoots_;
    std::vector<NodeId> persistentRoots_;
    std::vector<Component*> ordered_;
    // Subsequences of ordered_ walked every frame: a screen's hundreds of plain labels and pictures are
    // in neither.
    std::vector<Component*> framed_;    // a frame step of their own
    std::vector<Component*> animated_;  // grids that lay out and animation players
    // 1 where the component of framed_ is set up and shown, or the one of animated_ shown; 0 elsewhere.
    std::vector<std::uint8_t> framedDue_;
    std::vector<std::uint8_t> animatedShown_;
    // The shown ones of animated_, in its order: a screen's hidden panels keep most of its players, and
    // the frame walks only these. Made again when one of animated_ is shown, hidden, added or removed.
    std::vector<Component*> animatedNow_;
    bool animatedNowStale_ = true;
    std::vector<std::uint32_t> framedNow_;  // where framedDue_ is 1
    bool framedNowStale_ = true;
    void listFrameStepsDue();
    void list(Component* c);
    void unlist(Component* c);
    void setShownNow(Component* c, bool shown);  // every change of Component::enabledSeen_ goes here
    void refreshDue(Component* c);
    bool setupWanted_ = false;
    std::vector<NodeId> pendingRemoval_;
    std::vector<Component*> heldCreation_;
    int batchDepth_ = 0;
    int liveCount_ = 0;
    std::uint64_t placeWrites_ = 0;
    bool componentsRemoved_ = false;
};

inline bool SceneNode::valid() const {
    return tree_ && tree_->slot(id_, gen_) != nullptr;
}

inline bool SceneNode::active() const {
    const SceneTree::Slot* s = tree_ ? tree_->slot(id_, gen_) : nullptr;
    return s && s->active;
}

inline bool SceneNode::shown() const {
    const SceneTree::Slot* s = tree_ ? tree_->slot(id_, gen_) : nullptr;
    return s && s->shown;
}

inline ChildNodes SceneNode::childNodes() const {
    const SceneTree::Slot* s = tree_ ? tree_->slot(id_, gen_) : nullptr;
    return s ? ChildNodes(tree_, s->children) : ChildNodes();
}

// A child in the list is live (a destroyed node leaves its parent's list), so its slot holds its generation.
inline SceneNode ChildNodes::Iterator::operator*() const {
    const NodeId id = (*ids_)[at_];
    return SceneNode(const_cast<SceneTree*>(tree_), id, tree_->slots_[id].liveGen);
}

template <class T>
T* SceneNode::get() const {
    const SceneTree::Slot* s = tree_ ? tree_->slot(id_, gen_) : nullptr;
    if (!s) return nullptr;
    for (const auto& c : *s->components)
        if (T* t = componentAs<T>(c.get())) return t;
    return nullptr;
}

}  // namespace zipai
