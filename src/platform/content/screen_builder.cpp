/*
 * Turns a ScreenPlan into live nodes and components in the engine. Builder::run creates the whole
 * tree, gives its roots to BuildContext so that node paths can resolve, sets the fields in two
 * passes, lets the components react, and then examines click listeners and, on request, runs the
 * types' own checks. Field setters receive the BuildContext and look up assets, banks and nodes
 * through it. A mistake in the content is added to the shared problem list with its place in the
 * JSON, and the build goes on with the next item, so one run can report many.
 */
#include "platform/content/screen_builder.h"

#include "platform/content/node_path.h"
#include "platform/ui_button.h"

namespace zipai::content {

Sprite BuildContext::sprite(std::string_view name, std::string& error) const {
    return folder_.sprite(name, error);
}

SoundClip BuildContext::sound(std::string_view name, std::string& error) const {
    return folder_.sound(name, error);
}

std::shared_ptr<const AnimationClipSet> BuildContext::clipSet(std::string_view name,
                                                              std::string& error) const {
    return folder_.clipSet(name, error);
}

SceneNode BuildContext::node(std::string_view path, std::string& error) const {
    // "." depends on setSelf having been called for the component being filled. Without it the
    // null node is returned along with an error. Other paths start from the roots, which are empty
    // until run calls setRoots.
    if (path == ".") {
        if (!self_) error = "\".\" names the component's own node, and there is none here";
        return self_;
    }
    return resolveNodePath(roots_, path, false, error);
}

std::shared_ptr<const Table> BuildContext::table(std::string_view name, std::string& error) const {
    auto bank = folder_.bank(name, error);
    if (!bank) return nullptr;
    return {bank, &bank->table};  // owned by the folder's parsed bank: no copy per load
}

namespace {

struct Built {
    const NodePlan* plan;
    SceneNode node;
};

// The names a "no field" message offers: working-state fields are left out, since content may not
// set them. Two configurable fields a and b give "a, b"; a type without any gives "none".
std::string fieldList(const ComponentType& type) {
    std::string out;
    for (const auto& f : type.fields)
        if (f.configurable) out += (out.empty() ? "" : ", ") + f.name;
    return out.empty() ? "none" : out;
}

const char* argumentKind(OpKind kind) {
    switch (kind) {
        case OpKind::Plain:
        case OpKind::Sequence:
            return "no argument";
        case OpKind::WithNode:
            return "a node ({\"node\": PATH})";
        case OpKind::WithFloat:
        case OpKind::SequenceWithFloat:
            return "a number";
        case OpKind::WithBool:
            return "true or false";
    }
    return "";
}

// Compares the type held by the variant and converts nothing: an operation that takes a number
// accepts 0.5 but refuses true, and one without an argument needs the monostate, so a superfluous
// argument is refused too. Keep the cases in step with argumentKind, which words the message for a
// refusal.
bool argumentFits(OpKind kind, const OpArg& arg) {
    switch (kind) {
        case OpKind::Plain:
        case OpKind::Sequence:
            return std::holds_alternative<std::monostate>(arg);
        case OpKind::WithNode:
            return std::holds_alternative<SceneNode>(arg);
        case OpKind::WithFloat:
        case OpKind::SequenceWithFloat:
            return std::holds_alternative<float>(arg);
        case OpKind::WithBool:
            return std::holds_alternative<bool>(arg);
    }
    return false;
}

// Meant for a single run: the lists it gathers are never cleared, so a second run would go through
// the first one's components again.
class Builder {
  public:
    Builder(const ScreenPlan& plan, Engine& engine, const ContentFolder& folder, Problems& problems)
        : plan_(plan), engine_(engine), folder_(folder), problems_(problems), ctx_(folder, {}) {}

    // Goes back to the JSON file named by the origin, so that the problem is tied to the place
    // where the value was written. The origin must have its file set, as it is dereferenced here.
    void problem(const Origin& at, std::string message, bool warning = false) {
        problems_.push_back(folder_.json(*at.file)->at(at.pointer, std::move(message), warning));
    }

    std::vector<SceneNode> run(bool runChecks) {
        std::vector<SceneNode> roots;
        for (const auto& n : plan_.nodes)
            roots.push_back(create(*n, {}));
        ctx_.setRoots(roots);
        setFields(false);
        setFields(true);
        // Runs after both field passes, so a component sees its plain values and its node
        // references together.
        for (auto& [c, origin] : components_)
            if (c->type().onContentEdited) c->type().onContentEdited(*c);
        checkListeners();
        if (runChecks) {
            for (auto& [c, origin] : components_) {
                if (!c->type().check) continue;
                std::vector<ContentProblem> found;
                c->type().check(*c, found);
                for (const auto& p : found)
                    problem(*origin, c->node().path() + ": " + c->typeName() + ": " + p.message, p.warning);
            }
        }
        return roots;
    }

  private:
    // Depth first, parent before child, because createNode needs the parent. A null parent, as run
    // passes, makes a top-level node. No field is set here: a node path may lead to a sibling that
    // does not exist yet.
    SceneNode create(const NodePlan& s, SceneNode parent) {
        SceneNode node = engine_.tree().createNode(s.name, parent);
        if (!s.active) node.setActive(false);
        node.setLocalPosition(s.position);
        node.setSize(s.size);
        node.setLocalScale(s.scale);
        if (s.anchor != Anchor::None) engine_.anchors().anchor(node, s.anchor);
        for (const auto& t : s.tags)
            node.addTag(t);
        built_.push_back({&s, node});
        for (const auto& c : s.components) {
            const ComponentType* type = engine_.registry().find(c.type);
            if (!type) {
                problem(c.origin, node.path() + ": unknown component type \"" + c.type +
                                      "\" (zipai components lists the known types)");
                // The component's fields are skipped with it, so an unknown type gives one problem
                // and not another for each of its fields.
                continue;
            }
            if (node.component(c.type)) continue;  // one of each type per node; the reader merged them
            Component& made = engine_.tree().addComponent(node, *type);
            // components_ and plans_ are read by the same index in setFields, so both must grow
            // together. The skips above come before either push and keep them aligned.
            components_.push_back({&made, &c.origin});
            plans_.push_back(&c);
        }
        for (const auto& child : s.children)
            create(*child, node);
        return node;
    }

    // First every value that needs no node, then (with the whole tree in place) those that refer to nodes.
    void setFields(bool nodeFields) {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i].first;
            const ComponentPlan& cs = *plans_[i];
            ctx_.setSelf(c.node());
            for (const auto& f : cs.fields) {
                const FieldDesc* desc = c.type().field(f.name);
                if (!desc) {
                    // Both passes meet an unknown field; reporting it in the first alone avoids a
                    // duplicate.
                    if (!nodeFields)
                        problem(f.origin, c.node().path() + ": " + cs.type + " has no field \"" + f.name +
                                              "\" (expected one of: " + fieldList(c.type()) + ")");
                    continue;
                }
                // A field with a remap is one that refers to nodes. The test sends each known
                // field to exactly one pass, so it is set once and its problems are reported once.
                if (static_cast<bool>(desc->remap) != nodeFields) continue;
                if (!desc->configurable) {
                    problem(f.origin, c.node().path() + ": " + cs.type + "." + f.name +
                                          " is working state, not set by content");
                    continue;
                }
                std::string error;
                // A setter may return an error or throw, for instance when the JSON library meets
                // a value of the wrong type. Both end as a problem on this field, and the fields
                // after it are still set.
                try {
                    error = desc->set(c, f.value, ctx_);
                } catch (const std::exception& e) {
                    error = std::string("cannot be read: ") + e.what();
                }
                // A listeners field is remembered only when it was set without error, so
                // checkListeners adds nothing to a field already reported.
                if (!error.empty())
                    problem(f.origin, c.node().path() + ": " + cs.type + "." + f.name + ": " + error);
                else if (desc->typeName == "listeners")
                    listenerFields_.push_back({&c, &f.origin});
            }
        }
        // Clears the node of the last component, so that a later "." is an error and does not
        // quietly mean that node.
        ctx_.setSelf({});
    }

    // A click that would call nothing is a content mistake: say so while the screen is built.
    void checkListeners() {
        for (const auto& [c, origin] : listenerFields_) {
            auto* button = dynamic_cast<UiButton*>(c);
            if (!button) continue;
            for (size_t i = 0; i < button->onClick.size(); ++i) {
                const ClickTarget& t = button->onClick[i];
                // Points at the single listener, not the whole field: index 1 of a field at P is
                // reported at P/1.
                Origin at{origin->file, origin->pointer + "/" + std::to_string(i)};
                std::string what = c->node().path() + ": listener " + std::to_string(i) + " calls " +
                                   t.component + "." + t.operation + " on " + t.target.path();
                Component* target = t.target.component(t.component);
                if (!target) {
                    problem(at, what + ", which has no " + t.component);
                    continue;
                }
                const OpDesc* op = target->type().op(t.operation);
                if (!op) {
                    std::string ops;
                    for (const auto& o : target->type().ops)
                        ops += (ops.empty() ? "" : ", ") + o.name;
                    problem(at, what + ": " + t.component + " offers no operation \"" + t.operation +
                                    "\" (expected one of: " + (ops.empty() ? "none" : ops) + ")");
                    continue;
                }
                // Tested last, since the expected argument is known only once the component and
                // its operation have been found.
                if (!argumentFits(op->kind, t.argument))
                    problem(at, what + ": expected \"argument\": " + argumentKind(op->kind));
            }
        }
    }

    const ScreenPlan& plan_;
    Engine& engine_;
    const ContentFolder& folder_;
    Problems& problems_;
    BuildContext ctx_;
    std::vector<Built> built_;
    // Where each was written, in the plan (which outlives the build).
    std::vector<std::pair<Component*, const Origin*>> components_;
    std::vector<const ComponentPlan*> plans_;
    std::vector<std::pair<Component*, const Origin*>> listenerFields_;
};

}  // namespace

// The roots come back in the order of plan.nodes. The plan must stay alive during the call,
// because the builder keeps pointers into it.
std::vector<SceneNode> buildScreen(const ScreenPlan& plan, Engine& engine, const ContentFolder& folder,
                                   Problems& problems, bool runChecks) {
    Builder b(plan, engine, folder, problems);
    return b.run(runChecks);
}

}  // namespace zipai::content
