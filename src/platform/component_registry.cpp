/*
 * Finds component types, fields and operations by name, and runs an operation once its argument
 * has been matched to the kind it takes. A lookup that finds nothing gives null, and a refused
 * argument gives a sentence for the content's writer.
 */
#include "platform/component_registry.h"

namespace zipai {

std::string IntRange::text() const {
    return std::to_string(min) + " to " + std::to_string(max);
}

const FieldDesc* ComponentType::field(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const OpDesc* ComponentType::op(std::string_view opName) const {
    for (const auto& o : ops)
        if (o.name == opName) return &o;
    return nullptr;
}

std::string callOperation(Component& target, const OpDesc& op, const OpArg& arg) {
    auto wrong = [&](const char* wanted) { return target.typeName() + "." + op.name + " takes " + wanted; };
    switch (op.kind) {
        case OpKind::Plain:
        case OpKind::Sequence:
            if (!std::holds_alternative<std::monostate>(arg)) return wrong("no argument");
            break;
        case OpKind::WithNode:
            if (!std::holds_alternative<SceneNode>(arg)) return wrong("a node");
            break;
        case OpKind::WithFloat:
        case OpKind::SequenceWithFloat:
            if (!std::holds_alternative<float>(arg)) return wrong("a number");
            break;
        case OpKind::WithBool:
            if (!std::holds_alternative<bool>(arg)) return wrong("true or false");
            break;
    }
    // The switch above must come first: the calls stored by SchemaBuilder read the argument with
    // std::get, which throws when the variant holds another type.
    op.call(target, arg);
    return {};
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    // The map compares with std::less<>, so a string_view is looked up without building a string.
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, _] : byName_)
        out.push_back(name);
    return out;
}

}  // namespace zipai
