#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/component.h"
#include "platform/content_context.h"
#include "platform/field_traits.h"
#include "platform/timed_sequence.h"

namespace zipai {

using Json = nlohmann::json;

// The argument of an operation reached by name (content, messages, click listeners, the scripted runner).
using OpArg = std::variant<std::monostate, SceneNode, float, bool>;

// Maps a node of a cloned subtree to its copy; nodes outside the subtree map to themselves.
using NodeRemap = std::function<SceneNode(SceneNode)>;

// The whole numbers a count may hold. Content gives counts (pairs on a board, columns of a grid) that the
// game multiplies, adds to and allocates by, so each has a range that keeps that arithmetic within an int
// and the memory within a phone's; `zipai check` and every setter enforce it.
struct IntRange {
    int min = 0;
    int max = 0;
    bool contains(long long v) const { return v >= min && v <= max; }
    std::string text() const;  // "1 to 1000"
};

struct FieldDesc {
    std::string name;
    std::string typeName;  // "bool", "int", "float", "string", "node", "sprite", "sound", ...
    bool configurable = true;
    std::optional<IntRange> range;  // for counts: the values content may give
    std::function<Json(const Component&)> get;
    // Sets from content; returns "" or a one-line reason ("expected a number").
    std::function<std::string(Component&, const Json&, const ContentContext&)> set;
    std::function<void(Component&, const NodeRemap&)> remap;  // only for fields that hold nodes
};

enum class OpKind { Plain, WithNode, WithFloat, WithBool, Sequence, SequenceWithFloat };

struct OpDesc {
    std::string name;
    OpKind kind = OpKind::Plain;
    std::function<void(Component&, const OpArg&)> call;
    bool isSequence() const { return kind == OpKind::Sequence || kind == OpKind::SequenceWithFloat; }
};

// A problem `zipai check` reports about a component's configured values; a warning does not fail the check.
struct ContentProblem {
    bool warning = false;
    std::string message;
};

struct ComponentType {
    std::string name;
    // Runs whenever content sets the component's fields (the authoring-time validation step).
    std::function<void(Component&)> onContentEdited;
    // Checks of the configured values that only this type understands (for `zipai check`).
    std::function<void(const Component&, std::vector<ContentProblem>&)> check;
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    const void* classTag = nullptr;  // &kComponentClassTag<T> for the class add<T> registered
    std::vector<FieldDesc> fields;
    std::vector<OpDesc> ops;
    // Whether the type has a frame step of its own: the frame loop visits only the components that do.
    bool hasFrameStep = true;

    const FieldDesc* field(std::string_view fieldName) const;
    const OpDesc* op(std::string_view opName) const;
};

// Calls an operation with an argument of the kind it takes; returns "" or why it could not.
std::string callOperation(Component& target, const OpDesc& op, const OpArg& arg);

template <class T>
class SchemaBuilder {
  public:
    explicit SchemaBuilder(ComponentType& type) : type_(type) {}

    // A field configured by content (and shown by dumps).
    template <class V>
    SchemaBuilder& field(std::string name, V T::*member) {
        return addField<V>(std::move(name), member, true);
    }
    // A count configured by content, refused outside `range`.
    SchemaBuilder& field(std::string name, int T::*member, IntRange range) {
        addField<int>(std::move(name), member, true);
        FieldDesc& f = type_.fields.back();
        f.range = range;
        f.set = [member, range](Component& c, const Json& j, const ContentContext& ctx) {
            int value = 0;
            std::string error = FieldTraits<int>::fromJson(j, value, ctx);
            if (error.empty() && !range.contains(value))
                error = "expected a whole number from " + range.text();
            if (error.empty()) {
                static_cast<T&>(c).*member = value;
                c.noteFieldWritten();
            }
            return error;
        };
        return *this;
    }
    // Working state: readable in dumps and by the scripted runner, set by `set` too, but not by content.
    template <class V>
    SchemaBuilder& state(std::string name, V T::*member) {
        return addField<V>(std::move(name), member, false);
    }
    // A field behind a getter and a setter (a clamped value, say).
    template <class V>
    SchemaBuilder& property(std::string name, V (T::*getter)() const, void (T::*setter)(V),
                            bool configurable = true) {
        FieldDesc f;
        f.name = std::move(name);
        f.typeName = FieldTraits<V>::typeName();
        f.configurable = configurable;
        f.get = [getter](const Component& c) {
            return FieldTraits<V>::toJson((static_cast<const T&>(c).*getter)());
        };
        f.set = [setter](Component& c, const Json& j, const ContentContext& ctx) {
            V value{};
            std::string error = FieldTraits<V>::fromJson(j, value, ctx);
            if (error.empty()) {
                (static_cast<T&>(c).*setter)(std::move(value));
                c.noteFieldWritten();
            }
            return error;
        };
        type_.fields.push_back(std::move(f));
        return *this;
    }

    SchemaBuilder& op(std::string name, void (T::*fn)()) {
        return addOp(std::move(name), OpKind::Plain,
                     [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); });
    }
    SchemaBuilder& op(std::string name, void (T::*fn)(SceneNode)) {
        return addOp(std::move(name), OpKind::WithNode, [fn](Component& c, const OpArg& a) {
            (static_cast<T&>(c).*fn)(std::get<SceneNode>(a));
        });
    }
    SchemaBuilder& op(std::string name, void (T::*fn)(float)) {
        return addOp(std::move(name), OpKind::WithFloat,
                     [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<float>(a)); });
    }
    SchemaBuilder& op(std::string name, void (T::*fn)(bool)) {
        return addOp(std::move(name), OpKind::WithBool,
                     [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<bool>(a)); });
    }
    SchemaBuilder& sequence(std::string name, TimedSequence (T::*fn)()) {
        return addOp(std::move(name), OpKind::Sequence,
                     [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); });
    }
    SchemaBuilder& sequence(std::string name, TimedSequence (T::*fn)(float)) {
        return addOp(std::move(name), OpKind::SequenceWithFloat,
                     [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<float>(a)); });
    }

    SchemaBuilder& onContentEdited(void (T::*fn)()) {
        type_.onContentEdited = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }
    SchemaBuilder& check(std::function<void(const T&, std::vector<ContentProblem>&)> fn) {
        type_.check = [fn](const Component& c, std::vector<ContentProblem>& out) {
            fn(static_cast<const T&>(c), out);
        };
        return *this;
    }

  private:
    template <class V>
    SchemaBuilder& addField(std::string name, V T::*member, bool configurable) {
        FieldDesc f;
        f.name = std::move(name);
        f.typeName = FieldTraits<V>::typeName();
        f.configurable = configurable;
        f.get = [member](const Component& c) {
            return FieldTraits<V>::toJson(static_cast<const T&>(c).*member);
        };
        f.set = [member](Component& c, const Json& j, const ContentContext& ctx) {
            V value{};
            std::string error = FieldTraits<V>::fromJson(j, value, ctx);
            if (error.empty()) {
                static_cast<T&>(c).*member = std::move(value);
                c.noteFieldWritten();
            }
            return error;
        };
        if constexpr (FieldTraits<V>::holdsNodes) {
            f.remap = [member](Component& c, const NodeRemap& map) {
                FieldTraits<V>::remap(static_cast<T&>(c).*member, map);
            };
        }
        type_.fields.push_back(std::move(f));
        return *this;
    }
    SchemaBuilder& addOp(std::string name, OpKind kind, std::function<void(Component&, const OpArg&)> call) {
        type_.ops.push_back(OpDesc{std::move(name), kind, std::move(call)});
        return *this;
    }

    ComponentType& type_;
};

// Every component type the game knows, by name. Content, messages, delayed calls and the scripted runner
// all reach components through this one table.
class ComponentRegistry {
  public:
    // T must be copy-constructible (clones copy components) and offer `static void
    // describe(SchemaBuilder<T>&)`.
    template <class T>
    const ComponentType& add(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        auto type = std::make_unique<ComponentType>();
        type->name = std::move(name);
        type->classTag = &kComponentClassTag<T>;
        type->create = [] { return std::unique_ptr<Component>(new T()); };
        type->clone = [](const Component& c) {
            return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
        };
        if constexpr (requires { &T::onFrame; })
            type->hasFrameStep = !std::is_same_v<decltype(&T::onFrame), void (Component::*)()>;
        SchemaBuilder<T> builder(*type);
        T::describe(builder);
        const ComponentType& result = *type;
        byName_[result.name] = std::move(type);
        byCppType_[std::type_index(typeid(T))] = &result;
        return result;
    }

    const ComponentType* find(std::string_view name) const;
    template <class T>
    const ComponentType* typeOf() const {
        auto it = byCppType_.find(std::type_index(typeid(T)));
        return it == byCppType_.end() ? nullptr : it->second;
    }
    std::vector<std::string> names() const;

  private:
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
    std::map<std::type_index, const ComponentType*> byCppType_;
};

}  // namespace zipai
