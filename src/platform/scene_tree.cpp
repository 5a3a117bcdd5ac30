/*
 * Keeps nodes in numbered slots and hands out handles of id plus generation, which stop matching
 * once the slot is freed. setActive() and setParent() refresh the cached shown flags first, then
 * run the disable and enable hooks of the components affected. SceneNode::remove() only queues a
 * node; completeRemovalsNow() destroys it and closes the holes left in the component lists. Flags
 * beside those lists tell which components are due, so a frame need not ask them all. SceneNode
 * queries check the handle on each call and give a neutral value when the node is gone.
 */
#include "platform/scene_tree.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/grid_layout.h"
#include "platform/image_view.h"
#include "platform/scheduler.h"
#include "platform/ui_button.h"

namespace zipai {

// One node's record. nodes_ holds it by pointer, so it keeps its address while the tree grows, and
// slots_ can point at its components and children. A freed record stays in nodes_ until
// createNode() uses its id again.
struct SceneTree::NodeData {
    // Goes up each time the node is destroyed, so handles from an earlier life of the slot no
    // longer match.
    std::uint32_t gen = 1;
    bool alive = false;
    std::string name;
    NodeId parent = kNoNode;
    std::vector<NodeId> children;
    Vec3 localPos;
    Vec3 localScale{1.0f, 1.0f, 1.0f};
    Vec2 size{100.0f, 100.0f};
    std::vector<std::string> tags;
    std::vector<std::unique_ptr<Component>> components;
    bool persistent = false;  // a top-level node kept across screens (in persistentRoots_)
    bool removePending = false;
};

namespace {
// Returned by reference for a dead handle, so the reference outlives the call.
const std::string kEmpty;
const std::vector<std::string> kNoTags;

// Empty parts are dropped: "/A//B/" gives A and B. The leading slash is lost here, so find() looks
// for it itself. The parts are views into `path` and must not outlive its text.
std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        if (slash > start) parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}
}  // namespace

SceneTree::SceneTree(Engine& engine) : engine_(engine) {}

SceneTree::~SceneTree() {
    // Components may look at the tree while they are destroyed; tear down top level by top level.
    for (NodeId id : std::vector<NodeId>(screenRoots_))
        destroyNode(id);
    // The loop runs over a copy because destroyNode() detaches each root, which erases it from
    // this very list.
    for (NodeId id : std::vector<NodeId>(persistentRoots_))
        destroyNode(id);
}

SceneTree::NodeData* SceneTree::data(NodeId id, std::uint32_t gen) {
    return slot(id, gen) ? nodes_[id].get() : nullptr;
}

const SceneTree::NodeData* SceneTree::data(NodeId id, std::uint32_t gen) const {
    return slot(id, gen) ? nodes_[id].get() : nullptr;
}

SceneNode SceneTree::handle(NodeId id) const {
    // `id` must be a slot in use: the handle takes the slot's current generation, with no check
    // that the node is alive.
    if (id == kNoNode) return {};
    return SceneNode(const_cast<SceneTree*>(this), id, nodes_[id]->gen);
}

SceneNode SceneTree::createNode(std::string name, SceneNode parent) {
    NodeId id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = static_cast<NodeId>(nodes_.size());
        nodes_.push_back(std::make_unique<NodeData>());
        slots_.emplace_back();
    }
    NodeData& d = at(id);
    // The generation is carried over the reset; starting again at 1 could make an old handle match
    // the new node.
    std::uint32_t gen = d.gen;
    d = NodeData{};
    ++placeWrites_;
    d.gen = gen;
    d.alive = true;
    d.name = std::move(name);
    slots_[id] = {gen, &d.components, &d.children, /*active=*/true};
    ++liveCount_;
    if (parent && parent.tree() == this) {
        d.parent = parent.id();
        at(parent.id()).children.push_back(id);
        childrenChanged(parent.id());
    } else {
        // No parent, a dead one or one from another tree puts the node at the screen's top level,
        // last in order.
        screenRoots_.push_back(id);
    }
    // A new node is active, so whether it is shown depends on its parent alone.
    slots_[id].shown = d.parent == kNoNode || slots_[d.parent].shown;
    return handle(id);
}

Component& SceneTree::addComponent(SceneNode node, const ComponentType& type) {
    // The result is a reference, so there is no neutral value to give back for a dead node.
    if (node.tree() != this || !data(node.id(), node.generation())) {
        // A programmer's error: the component would live in a freed slot, walked by the frame loop.
        std::fprintf(stderr, "zipai: a %s was added to a removed node\n", type.name.c_str());
        std::terminate();
    }
    NodeData& d = at(node.id());
    d.components.push_back(type.create());
    Component* c = d.components.back().get();
    c->engine_ = &engine_;
    c->node_ = node;
    c->type_ = &type;
    c->classTag_ = type.classTag;
    using Role = Component::EngineRole;
    // The casts run once per added component; later walks compare the role and use static_cast. A
    // clone copies the role from its original.
    c->role_ = dynamic_cast<GridLayout*>(c)        ? Role::Grid
               : dynamic_cast<AnimationPlayer*>(c) ? Role::Animation
               : dynamic_cast<ImageView*>(c)       ? Role::Image
               : dynamic_cast<UiButton*>(c)        ? Role::Button
                                                   : Role::None;
    // Listed before any hook runs, because setShownNow() writes its flags at the places that
    // list() assigns.
    list(c);
    if (batchDepth_ > 0) {
        // Inside a batch both hooks wait for endBatch(), so the caller can finish setting fields
        // and links before they run.
        heldCreation_.push_back(c);
    } else {
        runCreation(c);
        if (shown(node.id()) && c->created_) {
            setShownNow(c, true);
            setupWanted_ = true;
            c->onEnable();
        }
    }
    return *c;
}

void SceneTree::runCreation(Component* c) {
    if (c->created_) return;
    // Marked before the call, so a nested request during onCreate() does not run it twice.
    c->created_ = true;
    c->onCreate();
}

void SceneTree::beginBatch() {
    ++batchDepth_;
}

void SceneTree::endBatch() {
    // Batches nest: the hooks run when the outermost one closes.
    if (batchDepth_ == 0) return;  // no batch open
    if (--batchDepth_ > 0) return;
    // Taken out first, so a batch opened by one of these hooks collects into an empty list and
    // does not disturb the loops below.
    auto held = std::move(heldCreation_);
    heldCreation_.clear();
    // A creation step may remove its own node (a duplicate music node): the request waits for the end of
    // the frame, so every held component still exists here.
    for (Component* c : held)
        runCreation(c);
    // A second pass, so each held component has had onCreate() before the first of them gets
    // onEnable(). One that is already enabled, because an earlier hook switched its node, is
    // passed over.
    for (Component* c : held) {
        if (!c->node_ || c->enabledSeen_) continue;
        if (shown(c->node_.id())) {
            setShownNow(c, true);
            setupWanted_ = true;
            c->onEnable();
        }
    }
}

SceneNode SceneTree::clone(SceneNode original) {
    if (!original || original.tree() != this) return {};
    // From each original id to its copy's id, for redirecting references once the whole subtree is
    // copied.
    std::unordered_map<NodeId, NodeId> map;
    std::vector<std::pair<Component*, const Component*>> copies;
    beginBatch();
    std::function<NodeId(NodeId, NodeId)> copy = [&](NodeId src, NodeId parent) -> NodeId {
        // This reference survives the createNode() below, since growing nodes_ moves the pointers
        // and not the records. A reference into slots_ would not survive.
        const NodeData& s = at(src);
        SceneNode made = createNode(s.name, parent == kNoNode ? SceneNode{} : handle(parent));
        NodeId id = made.id();
        map[src] = id;
        NodeData& d = at(id);
        // createNode() made the copy active. Taking over the original's flag before the children
        // are copied lets them start from the right shown state.
        slots_[id].active = slots_[src].active;
        refreshShown(id);
        d.localPos = s.localPos;
        d.localScale = s.localScale;
        d.size = s.size;
        d.tags = s.tags;
        for (const auto& c : s.components) {
            d.components.push_back(c->type_->clone(*c));
            Component* nc = d.components.back().get();
            nc->engine_ = &engine_;
            nc->node_ = made;
            nc->type_ = c->type_;
            nc->classTag_ = c->classTag_;
            nc->role_ = c->role_;
            // The copy begins its own life: creation, setup and enabling are still to come,
            // whatever stage the original has reached.
            nc->created_ = false;
            nc->setupDone_ = false;
            nc->enabledSeen_ = false;
            list(nc);
            heldCreation_.push_back(nc);
            copies.emplace_back(nc, c.get());
        }
        for (NodeId child : std::vector<NodeId>(s.children))
            copy(child, id);
        return id;
    };
    Vec3 world = worldOf(original.id());
    NodeId root = copy(original.id(), kNoNode);
    at(root).name += "(Clone)";
    // The clone stands at the top level, so its local position is the original's world position: a
    // child at (10, 5) under a parent at (100, 50) gives a clone at (110, 55).
    at(root).localPos = world;
    NodeRemap remap = [&](SceneNode n) -> SceneNode {
        if (!n || n.tree() != this) return n;
        auto it = map.find(n.id());
        // References into the copied subtree go to the copies; those to nodes outside it stay. A
        // button pointing at its own label thus points at the cloned label.
        return it == map.end() ? n : handle(it->second);
    };
    for (auto& [made, _] : copies)
        for (const auto& f : made->type_->fields)
            if (f.remap) f.remap(*made, remap);
    // Runs the creation hooks after the remapping, so they see the clone's own nodes and not the
    // original's.
    endBatch();
    return handle(root);
}

// Recomputes the cached flag from the node's own active flag and its parent's shown flag, so the
// parent must be up to date first. The walk down stops at each node whose result did not change.
void SceneTree::refreshShown(NodeId id) {
    const NodeData& d = at(id);
    const bool shown = slots_[id].active && (d.parent == kNoNode || slots_[d.parent].shown);
    if (slots_[id].shown == shown) return;  // then so is everything below it
    slots_[id].shown = shown;
    for (NodeId c : d.children)
        refreshShown(c);
}

// Adds the local positions up to the top level. Scales take no part: a parent scaled by 2 does not
// move its children.
Vec3 SceneTree::worldOf(NodeId id) const {
    Vec3 p;
    while (id != kNoNode) {
        p = p + at(id).localPos;
        id = at(id).parent;
    }
    return p;
}

// The list that holds the node's id. It is chosen by the parent and persistent fields, so both
// must still describe the old place when a node is detached.
std::vector<NodeId>& SceneTree::siblingsOf(NodeId id) {
    NodeData& d = at(id);
    if (d.parent != kNoNode) return at(d.parent).children;
    return d.persistent ? persistentRoots_ : screenRoots_;
}

// Leaves the node in no list at all; the caller must attach it again or destroy it. The sibling
// list is found before the parent is cleared, as it depends on it.
void SceneTree::detach(NodeId id) {
    auto& sib = siblingsOf(id);
    sib.erase(std::remove(sib.begin(), sib.end(), id), sib.end());
    NodeId parent = at(id).parent;
    if (parent != kNoNode) childrenChanged(parent);
    at(id).parent = kNoNode;
}

// Only marks the parent's grids dirty. Placing the children waits for layoutAndAnimate(), so many
// changes in one frame cost one layout.
void SceneTree::childrenChanged(NodeId parent) {
    if (parent == kNoNode) return;
    for (const auto& c : at(parent).components)
        if (c->role_ == Component::EngineRole::Grid) static_cast<GridLayout*>(c.get())->markDirty();
}

void SceneTree::collectShown(NodeId id, std::vector<NodeId>& out) const {
    if (!shown(id)) return;
    out.push_back(id);
    for (NodeId c : at(id).children)
        collectShown(c, out);
}

void SceneTree::setActive(NodeId id, bool active) {
    NodeData& d = at(id);
    if (slots_[id].active == active) return;
    std::vector<NodeId> before;
    // Taken before the flag changes, since afterwards nothing tells which nodes were shown. When
    // the node is being switched on, the list is empty and the disable step has nothing to do.
    collectShown(id, before);
    slots_[id].active = active;
    refreshShown(id);
    childrenChanged(d.parent);
    notifyVisibility(before);
    if (active) enableShown(id);
}

// Runs onEnable() for components below the node that are created, shown and not yet enabled. The
// nodes are collected first, because a hook may change the child lists.
void SceneTree::enableShown(NodeId id) {
    std::vector<NodeId> after;
    collectShown(id, after);
    for (NodeId n : after) {
        if (!nodes_[n]->alive) continue;
        // Goes by index and reads the list anew each time, because onEnable() may add a component
        // and make the vector reallocate.
        for (size_t i = 0; i < at(n).components.size(); ++i) {
            Component* c = at(n).components[i].get();
            // An enable step before this one may have hidden the node again.
            if (c->created_ && !c->enabledSeen_ && shown(n)) {
                setShownNow(c, true);
                setupWanted_ = true;
                c->onEnable();
            }
        }
    }
}

// The counterpart of enableShown(): `before` holds the nodes shown before a change, and those now
// hidden get onDisable() on each component that was enabled.
void SceneTree::notifyVisibility(const std::vector<NodeId>& before) {
    for (NodeId n : before) {
        if (shown(n)) continue;
        for (size_t i = 0; i < at(n).components.size(); ++i) {
            Component* c = at(n).components[i].get();
            // A disable step before this one may have shown the node again.
            if (c->enabledSeen_ && !shown(n)) {
                setShownNow(c, false);
                c->onDisable();
            }
        }
    }
}

// Destroys at once, children first. The node leaves its sibling list, its scheduled work and the
// component lists before its components are destroyed, and its id becomes free last, so a node
// created by a destructor cannot land in this slot.
void SceneTree::destroyNode(NodeId id) {
    NodeData& d = at(id);
    if (!d.alive) return;
    // A copy, as each child erases itself from d.children when it is detached.
    for (NodeId child : std::vector<NodeId>(d.children))
        destroyNode(child);
    detach(id);
    for (auto& c : d.components)
        engine_.scheduler().dropOwner(c.get());
    componentsRemoved_ = componentsRemoved_ || !d.components.empty();
    for (auto& c : d.components)
        unlist(c.get());
    auto comps = std::move(d.components);
    comps.clear();  // destructors may still read the (alive) node
    NodeData& again = at(id);
    again.alive = false;
    again.children.clear();
    again.tags.clear();
    // From here on each handle made for this node fails its check.
    if (++again.gen == 0) again.gen = 1;  // 0 marks a free slot
    slots_[id].liveGen = 0;
    slots_[id].shown = false;
    free_.push_back(id);
    --liveCount_;
}

void SceneTree::completeRemovalsNow() {
    if (!pendingRemoval_.empty()) {
        // Swapped out first, so removals requested by a destructor go into a new list and wait for
        // the next call.
        auto pending = std::move(pendingRemoval_);
        pendingRemoval_.clear();
        // If both a parent and its child were queued, the child may already have gone with the
        // parent; the alive and removePending tests pass over it.
        for (NodeId id : pending)
            if (id < nodes_.size() && nodes_[id]->alive && nodes_[id]->removePending) destroyNode(id);
    }
    if (componentsRemoved_) {
        // Closes the holes and renumbers: [A, null, B] becomes [A, B], and B's place goes from 2
        // to 1. This must not run during a walk of these lists, whose places would shift.
        std::vector<Component*>* lists[] = {&ordered_, &framed_, &animated_};
        for (size_t k = 0; k < 3; ++k) {
            std::vector<Component*>& v = *lists[k];
            v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
            for (size_t i = 0; i < v.size(); ++i)
                v[i]->listedAt_[k] = static_cast<std::uint32_t>(i);
        }
        // The flags go by place, so after the renumbering each one is worked out again from its
        // component.
        framedDue_.resize(framed_.size());
        animatedShown_.resize(animated_.size());
        for (Component* c : framed_)
            refreshDue(c);
        for (Component* c : animated_)
            refreshDue(c);
        // framedNow_ holds places in framed_, which have just moved, so it must be rebuilt before
        // its next use.
        animatedNowStale_ = true;
        framedNowStale_ = true;
        componentsRemoved_ = false;
    }
}

void SceneTree::unloadScreen() {
    for (NodeId id : std::vector<NodeId>(screenRoots_))
        destroyNode(id);
    // Requests for nodes that went with the screen are dropped; those for kept nodes remain and
    // are completed next.
    pendingRemoval_.erase(std::remove_if(pendingRemoval_.begin(), pendingRemoval_.end(),
                                         [&](NodeId id) { return !nodes_[id]->alive; }),
                          pendingRemoval_.end());
    completeRemovals();
}

void SceneTree::setPersistent(NodeId id) {
    NodeData& d = at(id);
    if (d.persistent && d.parent == kNoNode) return;
    Vec3 world = worldOf(id);
    // Detached before the flag is set: siblingsOf() would otherwise look for a former screen root
    // in persistentRoots_ and leave its id behind in screenRoots_.
    detach(id);
    d.persistent = true;
    d.localPos = world;
    ++placeWrites_;
    persistentRoots_.push_back(id);
    refreshShown(id);
}

// Depth first in sibling order, without copying child lists: removals wait for the end of the frame, so
// every id stays valid, and children added during the walk (past the count taken here) wait for the next.
// `visit(id, depth)` returns false to end the whole walk; hidden subtrees are skipped when `shownOnly`.
template <class F>
bool SceneTree::visitFrom(NodeId id, int depth, bool shownOnly, F& visit) const {
    // The node's own flag is enough: the walk starts at the top level and turns back at inactive
    // nodes, so all parents of a node reached here are active.
    if (shownOnly && !slots_[id].active) return true;
    if (!visit(id, depth)) return false;
    const size_t count = at(id).children.size();
    // The second bound covers a visit that moves children away and makes the list shorter than the
    // count taken.
    for (size_t i = 0; i < count && i < at(id).children.size(); ++i) {
        NodeId c = at(id).children[i];
        if (nodes_[c]->alive && !visitFrom(c, depth + 1, shownOnly, visit)) return false;
    }
    return true;
}

template <class F>
void SceneTree::visitAll(bool shownOnly, F&& visit) const {
    // Screen roots come first and persistent ones after, so the latter lie on top in drawing
    // order; pointerTargetAt() goes the opposite way.
    for (const std::vector<NodeId>* roots : {&screenRoots_, &persistentRoots_}) {
        const size_t count = roots->size();
        for (size_t i = 0; i < count && i < roots->size(); ++i)
            if (!visitFrom((*roots)[i], 0, shownOnly, visit)) return;
    }
}

void SceneTree::walk(const std::function<void(SceneNode, int)>& visit) const {
    visitAll(false, [&](NodeId id, int depth) {
        visit(handle(id), depth);
        return true;
    });
}

void SceneTree::walkShown(const std::function<void(SceneNode, int)>& visit) const {
    visitAll(true, [&](NodeId id, int depth) {
        visit(handle(id), depth);
        return true;
    });
}

std::vector<SceneNode> SceneTree::topLevel() const {
    std::vector<SceneNode> out;
    for (NodeId id : screenRoots_)
        out.push_back(handle(id));
    for (NodeId id : persistentRoots_)
        out.push_back(handle(id));
    return out;
}

// search() looks for the first part of the path, from the starts or, with `anywhere`, at any
// depth; descend() then matches the rest through direct children. Both go on to the next candidate
// after a dead end: with two nodes "A" of which only the second has a "B", "A/B" finds the
// second's.
SceneNode SceneTree::findPath(const std::vector<NodeId>& starts, std::string_view path, bool anywhere,
                              bool shownOnly) const {
    auto parts = splitPath(path);
    if (parts.empty()) return {};
    std::function<SceneNode(NodeId, size_t)> descend = [&](NodeId node, size_t part) -> SceneNode {
        if (part == parts.size()) return handle(node);
        for (NodeId c : at(node).children) {
            const NodeData& cd = at(c);
            if ((slots_[c].active || !shownOnly) && cd.name == parts[part]) {
                if (SceneNode found = descend(c, part + 1)) return found;
            }
        }
        return {};
    };
    std::function<SceneNode(NodeId)> search = [&](NodeId node) -> SceneNode {
        const NodeData& d = at(node);
        if (!slots_[node].active && shownOnly) return {};
        if (d.name == parts[0])
            if (SceneNode found = descend(node, 1)) return found;
        if (anywhere)
            for (NodeId c : d.children)
                if (SceneNode found = search(c)) return found;
        return {};
    };
    for (NodeId s : starts)
        if (!shownOnly || shown(s))
            if (SceneNode found = search(s)) return found;
    return {};
}

// Finds shown nodes only. "/Canvas/Timer" needs a top-level Canvas, while "Canvas/Timer" takes the
// first match at any depth, with screen roots tried before persistent ones.
SceneNode SceneTree::find(std::string_view path) const {
    bool rooted = !path.empty() && path.front() == '/';
    std::vector<NodeId> starts = screenRoots_;
    starts.insert(starts.end(), persistentRoots_.begin(), persistentRoots_.end());
    return findPath(starts, path, !rooted, true);
}

SceneNode SceneTree::findBelow(SceneNode from, std::string_view path) const {
    const NodeData* d = from ? data(from.id(), from.generation()) : nullptr;
    if (!d) return {};
    // The search starts from the children, so the first part must name a direct child; hidden
    // nodes count too.
    return findPath(d->children, path, false, false);
}

std::vector<SceneNode> SceneTree::findAllByName(std::string_view name) const {
    std::vector<SceneNode> out;
    visitAll(true, [&](NodeId id, int) {
        if (at(id).name == name) out.push_back(handle(id));
        return true;
    });
    return out;
}

SceneNode SceneTree::findByName(std::string_view name) const {
    SceneNode found;
    visitAll(true, [&](NodeId id, int) {
        if (at(id).name == name) found = handle(id);
        // Returning false on the first match ends the walk, so the node earliest in drawing order
        // wins.
        return !found;
    });
    return found;
}

namespace {
bool tagged(const std::vector<std::string>& tags, std::string_view tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}
}  // namespace

std::vector<SceneNode> SceneTree::findAllWithTag(std::string_view tag) const {
    std::vector<SceneNode> out;
    visitAll(true, [&](NodeId id, int) {
        if (tagged(at(id).tags, tag)) out.push_back(handle(id));
        return true;
    });
    return out;
}

SceneNode SceneTree::findWithTag(std::string_view tag) const {
    SceneNode found;
    visitAll(true, [&](NodeId id, int) {
        if (tagged(at(id).tags, tag)) found = handle(id);
        return !found;
    });
    return found;
}

// Walks the drawing order backwards (a node's children, last first, before the node itself), so the first
// node that catches the point is the topmost and the walk ends there. Each node's world place and scale are
// made top-down as the drawing makes them.
bool SceneTree::pointerTargetFrom(NodeId id, Vec3 parentWorld, Vec2 parentScale, Vec2 point,
                                  NodeId& top) const {
    if (!slots_[id].active) return false;
    const NodeData& d = at(id);
    // Made as in worldOf(): the scale gathered on the way down changes the size of the rect but
    // not its place.
    const Vec3 world = parentWorld + d.localPos;
    const Vec2 scale{parentScale.x * d.localScale.x, parentScale.y * d.localScale.y};
    // Children are tried even if this node catches nothing or does not contain the point, since a
    // child may stick out of its parent's rect.
    for (size_t i = d.children.size(); i-- > 0;)
        if (pointerTargetFrom(d.children[i], world, scale, point, top)) return true;
    bool catches = false;
    for (const auto& c : d.components) {
        if (c->role_ == Component::EngineRole::Image) {
            const auto& image = static_cast<const ImageView&>(*c);
            catches = catches || (image.enabled && image.raycastTarget);
        } else if (c->role_ == Component::EngineRole::Button) {
            catches = catches || static_cast<const UiButton&>(*c).enabled;
        }
    }
    if (!catches) return false;
    // The rect is centred, so it reaches half its size each way: 100 x 40 at scale 2 around (200,
    // 100) covers x 100 to 300 and y 60 to 140, edges included. The absolute value keeps a
    // mirrored node, with a negative scale, touchable.
    const float hw = std::fabs(d.size.x * scale.x) / 2.0f;
    const float hh = std::fabs(d.size.y * scale.y) / 2.0f;
    if (!(point.x >= world.x - hw && point.x <= world.x + hw && point.y >= world.y - hh &&
          point.y <= world.y + hh))
        return false;
    top = id;
    return true;
}

SceneNode SceneTree::pointerTargetAt(Vec2 point) const {
    NodeId top = kNoNode;
    for (const std::vector<NodeId>* roots : {&persistentRoots_, &screenRoots_})
        for (size_t i = roots->size(); i-- > 0;)
            if (pointerTargetFrom((*roots)[i], Vec3{}, Vec2{1.0f, 1.0f}, point, top)) return handle(top);
    return {};
}

// Stricter than find(): the path starts at the screen's top level, persistent roots are not
// searched, and hidden nodes count. Each level takes the first node of that name and does not turn
// back, so a twin further on that has the rest of the path is not found.
SceneNode SceneTree::resolveExact(std::string_view path) const {
    auto parts = splitPath(path);
    if (parts.empty()) return {};
    const std::vector<NodeId>* level = &screenRoots_;
    NodeId found = kNoNode;
    for (auto part : parts) {
        found = kNoNode;
        for (NodeId id : *level)
            if (at(id).name == part) {
                found = id;
                break;
            }
        if (found == kNoNode) return {};
        level = &at(found).children;
    }
    return handle(found);
}

// Enters the component in the list of all, in that of types with a frame step, and in that of
// grids and animations, as far as each applies. listedAt_ remembers its place in each, so unlist()
// and refreshDue() need no search.
void SceneTree::list(Component* c) {
    std::vector<Component*>* lists[] = {&ordered_, &framed_, &animated_};
    const bool in[] = {
        true, c->type_->hasFrameStep,
        c->role_ == Component::EngineRole::Grid || c->role_ == Component::EngineRole::Animation};
    for (size_t k = 0; k < 3; ++k) {
        c->listedAt_[k] = Component::kNotListed;
        if (!in[k]) continue;
        c->listedAt_[k] = static_cast<std::uint32_t>(lists[k]->size());
        lists[k]->push_back(c);
    }
    // The flag lists run parallel to framed_ and animated_, so they must grow before refreshDue()
    // writes at the new place.
    framedDue_.resize(framed_.size());
    animatedShown_.resize(animated_.size());
    refreshDue(c);
}

// Leaves a hole where the component was listed: walks under way skip it, the end of the frame closes it.
void SceneTree::unlist(Component* c) {
    std::vector<Component*>* lists[] = {&ordered_, &framed_, &animated_};
    for (size_t k = 0; k < 3; ++k) {
        const std::uint32_t at = c->listedAt_[k];
        if (at != Component::kNotListed && at < lists[k]->size() && (*lists[k])[at] == c) {
            (*lists[k])[at] = nullptr;
            if (k == 1) {
                // The list of due steps needs rebuilding only if this component was in it.
                framedNowStale_ = framedNowStale_ || framedDue_[at];
                framedDue_[at] = 0;
            }
            if (k == 2) {
                animatedNowStale_ = animatedNowStale_ || animatedShown_[at];
                animatedShown_[at] = 0;
            }
        }
        c->listedAt_[k] = Component::kNotListed;
    }
}

// Brings the flags in line with the component's state; call it after each change of setupDone_ or
// enabledSeen_. A frame step is due once setup is done and the component is enabled, while grids
// and animations need only be enabled. The ready lists go stale only when a flag really changes.
void SceneTree::refreshDue(Component* c) {
    if (const std::uint32_t at = c->listedAt_[1]; at != Component::kNotListed) {
        const std::uint8_t due = c->setupDone_ && c->enabledSeen_;
        framedNowStale_ = framedNowStale_ || framedDue_[at] != due;
        framedDue_[at] = due;
    }
    if (const std::uint32_t at = c->listedAt_[2]; at != Component::kNotListed) {
        const std::uint8_t shown = c->enabledSeen_;
        animatedNowStale_ = animatedNowStale_ || animatedShown_[at] != shown;
        animatedShown_[at] = shown;
    }
}

// Gathers places and not pointers, in the order of listing. A removed component's flag is 0, so
// its hole is not taken in.
void SceneTree::listFrameStepsDue() {
    framedNow_.clear();
    for (size_t i = 0; i < framedDue_.size(); ++i)
        if (framedDue_[i]) framedNow_.push_back(static_cast<std::uint32_t>(i));
    framedNowStale_ = false;
}

// Called just before onEnable() or onDisable(), so a hook that switches nodes itself finds the new
// state and does not repeat the step.
void SceneTree::setShownNow(Component* c, bool shown) {
    c->enabledSeen_ = shown;
    refreshDue(c);
}

void SceneTree::setupDone(Component* c) {
    c->markSetupDone();
    refreshDue(c);
}

void SceneTree::layoutAndAnimate(float deltaTime) {
    // Rebuilt only after a change. unlist() marks it stale when an enabled component goes, so no
    // pointer to a destroyed one is walked.
    if (animatedNowStale_) {
        animatedNow_.clear();
        for (size_t i = 0; i < animated_.size(); ++i)
            if (animatedShown_[i]) animatedNow_.push_back(animated_[i]);  // 0 also where one was removed
        animatedNowStale_ = false;
    }
    // Laying out and sampling show, hide, add and remove nothing, so the list holds for the whole walk.
    for (Component* c : animatedNow_) {
        if (c->role_ == Component::EngineRole::Grid)
            static_cast<GridLayout*>(c)->layoutIfDirty();
        else if (c->role_ == Component::EngineRole::Animation) {
            auto* player = static_cast<AnimationPlayer*>(c);
            // A real-time player advances by the unscaled step, the others by the step passed in.
            player->sample(player->realTime ? player->engine().clock().unscaledDeltaTime() : deltaTime);
        }
    }
}

// ---- SceneNode ----------------------------------------------------------------------------------------

const std::string& SceneNode::name() const {
    auto* d = tree_ ? tree_->data(id_, gen_) : nullptr;
    return d ? d->name : kEmpty;
}

void SceneNode::setName(std::string name) const {
    if (auto* d = tree_ ? tree_->data(id_, gen_) : nullptr) d->name = std::move(name);
}

// Twins under one parent give the same text; tracePath() is the one that tells them apart.
std::string SceneNode::path() const {
    auto* d = tree_ ? tree_->data(id_, gen_) : nullptr;
    if (!d) return {};
    std::string p = d->name;
    NodeId up = d->parent;
    while (up != kNoNode) {
        p = tree_->at(up).name + "/" + p;
        up = tree_->at(up).parent;
    }
    return p;
}

// Builds the path from the node upwards. Places count from 0 and appear only if the name is
// shared: among siblings A, B, A the last is "A#1" and B stays "B".
std::string SceneNode::tracePath() const {
    auto* d = tree_ ? tree_->data(id_, gen_) : nullptr;
    if (!d) return {};
    std::string p;
    for (SceneNode n = *this; n; n = n.parent()) {
        std::vector<SceneNode> siblings = n.parent() ? n.parent().children() : tree_->topLevel();
        const bool shown = n.shown();
        int place = 0, same = 0;
        for (const SceneNode& s : siblings) {
            // For a shown node hidden twins are not counted, which fits find(), as that sees shown
            // nodes only.
            if (s.name() != n.name() || (shown && !s.shown())) continue;
            if (s == n) place = same;
            ++same;
        }
        std::string segment = same > 1 ? n.name() + "#" + std::to_string(place) : n.name();
        p = p.empty() ? segment : segment + "/" + p;
    }
    return p;
}

void SceneNode::setActive(bool active) const {
    if (valid()) tree_->setActive(id_, active);
}

SceneNode SceneNode::parent() const {
    auto* d = tree_ ? tree_->data(id_, gen_) : nullptr;
    return d ? tree_->handle(d->parent) : SceneNode{};
}

std::vector<SceneNode> SceneNode::children() const {
    std::vector<SceneNode> out;
    if (auto* d = tree_ ? tree_->data(id_, gen_) : nullptr)
        for (NodeId c : d->children)
            out.push_back(tree_->handle(c));
    return out;
}

int SceneNode::childCount() const {
    auto* d = tree_ ? tree_->data(id_, gen_) : nullptr;
    return d ? static_cast<int>(d->children.size()) : 0;
}

SceneNode SceneNode::child(int index) const {
    auto* d = tree_ ? tree_->data(id_, gen_) : nullptr;
    if (!d || index < 0 || index >= static_cast<int>(d->children.size())) return {};
    return tree_->handle(d->children[static_cast<size_t>(index)]);
}

SceneNode SceneNode::childNamed(std::string_view name) const {
    if (auto* d = tree_ ? tree_->data(id_, gen_) : nullptr)
        for (NodeId c : d->children)
            if (tree_->at(c).name == name) return tree_->handle(c);
    return {};
}

void SceneNode::setParent(SceneNode parent) const {
    if (!valid() || (parent && parent.tree_ != tree_)) return;
    if (parent && !parent.valid()) return;
    // Refuse to make a node its own ancestor.
    for (SceneNode up = parent; up; up = up.parent())
        if (up == *this) return;
    // World position and shown nodes are both taken before the move, as neither can be worked out
    // afterwards.
    Vec3 world = position();
    std::vector<NodeId> before;
    tree_->collectShown(id_, before);
    tree_->detach(id_);
    auto& d = tree_->at(id_);
    // Cleared after detach(), which needs the old value to find the right list. A kept node moved
    // this way, even to the top level, no longer survives a screen load by itself.
    d.persistent = false;
    if (parent) {
        d.parent = parent.id_;
        tree_->at(parent.id_).children.push_back(id_);
        tree_->childrenChanged(parent.id_);
    } else {
        tree_->screenRoots_.push_back(id_);
    }
    tree_->refreshShown(id_);
    // Only now, since the local position is worked out from the new parent's world position.
    setPosition(world);
    // Moving under a hidden parent hides the node, and under a shown one may show it.
    tree_->notifyVisibility(before);
    tree_->enableShown(id_);
}

// The place in the parent's list or, at the top level, in the screen or the persistent list; -1
// for a dead handle.
int SceneNode::siblingIndex() const {
    if (!valid()) return -1;
    auto& sib = tree_->siblingsOf(id_);
    return static_cast<int>(std::find(sib.begin(), sib.end(), id_) - sib.begin());
}

void SceneNode::setSiblingIndex(int index) const {
    if (!valid()) return;
    auto& sib = tree_->siblingsOf(id_);
    int from = siblingIndex();
    int last = static_cast<int>(sib.size()) - 1;
    int to = std::clamp(index, 0, last);
    if (from == to) return;
    // `to` is the place after the removal: moving A to 2 in [A, B, C, D] leaves [B, C, D] and then
    // gives [B, C, A, D].
    sib.erase(sib.begin() + from);
    sib.insert(sib.begin() + to, id_);
    tree_->childrenChanged(tree_->at(id_).parent);
}

void SceneNode::setAsFirstSibling() const {
    setSiblingIndex(0);
}

void SceneNode::setAsLastSibling() const {
    // Checked here because siblingsOf() reads the node before setSiblingIndex() has a chance to
    // refuse a dead handle.
    if (valid()) setSiblingIndex(static_cast<int>(tree_->siblingsOf(id_).size()) - 1);
}

Vec3 SceneNode::position() const {
    return valid() ? tree_->worldOf(id_) : Vec3{};
}

void SceneNode::setPosition(Vec3 world) const {
    if (!valid()) return;
    auto& d = tree_->at(id_);
    Vec3 parentWorld = d.parent == kNoNode ? Vec3{} : tree_->worldOf(d.parent);
    // Under a parent at (100, 50), a world position of (110, 55) is stored as (10, 5).
    d.localPos = world - parentWorld;
    ++tree_->placeWrites_;
}

Vec3 SceneNode::localPosition() const {
    auto* d = tree_ ? tree_->data(id_, gen_) : nullptr;
    return d ? d->localPos : Vec3{};
}

void SceneNode::setLocalPosition(Vec3 local) const {
    if (auto* d = tree_ ? tree_->data(id_, gen_) : nullptr) {
        d->localPos = local;
        ++tree_->placeWrites_;
    }
}

Vec3 SceneNode::localScale() const {
    auto* d = tree_ ? tree_->data(id_, gen_) : nullptr;
    // A scale of 1 is neutral when multiplied, unlike the zero given for other values.
    return d ? d->localScale : Vec3{1.0f, 1.0f, 1.0f};
}

void SceneNode::setLocalScale(Vec3 scale) const {
    if (auto* d = tree_ ? tree_->data(id_, gen_) : nullptr) d->localScale = scale;
}

Vec2 SceneNode::size() const {
    auto* d = tree_ ? tree_->data(id_, gen_) : nullptr;
    return d ? d->size : Vec2{};
}

// Multiplies the scales up to the top level: width 100 at scale 0.5 under a parent at scale 2 is
// drawn 100 wide. Signs are dropped, so the size agrees with the area that pointerTargetFrom()
// tests.
Vec2 SceneNode::drawnSize() const {
    Vec2 drawn = size();
    for (SceneNode p = *this; p; p = p.parent()) {
        const Vec3 s = p.localScale();
        drawn.x *= std::fabs(s.x);
        drawn.y *= std::fabs(s.y);
    }
    return drawn;
}

void SceneNode::setSize(Vec2 size) const {
    if (auto* d = tree_ ? tree_->data(id_, gen_) : nullptr) d->size = size;
}

const std::vector<std::string>& SceneNode::tags() const {
    auto* d = tree_ ? tree_->data(id_, gen_) : nullptr;
    return d ? d->tags : kNoTags;
}

bool SceneNode::hasTag(std::string_view tag) const {
    const auto& t = tags();
    return std::find(t.begin(), t.end(), tag) != t.end();
}

void SceneNode::addTag(const std::string& tag) const {
    if (auto* d = tree_ ? tree_->data(id_, gen_) : nullptr)
        if (!hasTag(tag)) d->tags.push_back(tag);
}

SceneNode SceneNode::find(std::string_view path) const {
    return tree_ ? tree_->findBelow(*this, path) : SceneNode{};
}

// With several components of one type, gives the one added first; nullptr when there is none.
Component* SceneNode::component(std::string_view typeName) const {
    if (auto* d = tree_ ? tree_->data(id_, gen_) : nullptr)
        for (const auto& c : d->components)
            if (c->typeName() == typeName) return c.get();
    return nullptr;
}

// The live list and not a copy: adding a component while walking it can invalidate the walk.
const std::vector<std::unique_ptr<Component>>* SceneNode::components() const {
    const SceneTree::Slot* s = tree_ ? tree_->slot(id_, gen_) : nullptr;
    return s ? s->components : nullptr;
}

Component& SceneNode::add(std::string_view typeName) const {
    if (!tree_) std::terminate();  // a programmer's error: no node
    const ComponentType* type = tree_->engine().registry().find(typeName);
    // An unknown type name ends the program, as does a dead node in addComponent().
    if (!type) std::terminate();
    return tree_->addComponent(*this, *type);
}

void SceneNode::remove() const {
    auto* d = tree_ ? tree_->data(id_, gen_) : nullptr;
    // A second request does nothing, so a node is queued once.
    if (!d || d->removePending) return;
    if (tree_->engine().tracing()) tree_->engine().trace("remove", {{"node", tracePath()}});
    d->removePending = true;
    tree_->pendingRemoval_.push_back(id_);
}

// Tells of the node's own request only: a child whose parent is waiting for removal answers false,
// though it goes with it.
bool SceneNode::removalPending() const {
    auto* d = tree_ ? tree_->data(id_, gen_) : nullptr;
    return d && d->removePending;
}

void SceneNode::keepAcrossScreens() const {
    if (valid()) tree_->setPersistent(id_);
}

bool SceneNode::keptAcrossScreens() const {
    auto* d = tree_ ? tree_->data(id_, gen_) : nullptr;
    // Survival belongs to the top-level node: everything below a kept node is kept with it.
    while (d && d->parent != kNoNode)
        d = &tree_->at(d->parent);
    return d && d->persistent;
}

}  // namespace zipai
