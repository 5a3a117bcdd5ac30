/*
 * Prints a reference of the registered component types, either as indented plain text or as
 * Markdown tables. For each name in the registry it creates one sample component and reads the
 * field defaults from it, while signature() and argumentOf() turn each operation into text. Both
 * formats go to stdout.
 */
#include <cstdio>
#include <string>

#include "app/commands.h"

namespace zipai::app {

namespace {

const char* argumentOf(OpKind kind) {
    switch (kind) {
        case OpKind::Plain:
        case OpKind::Sequence:
            return "";
        case OpKind::WithNode:
            return "node";
        case OpKind::WithFloat:
        case OpKind::SequenceWithFloat:
            return "float";
        case OpKind::WithBool:
            return "bool";
    }
    // The switch has no default label, so a compiler that warns about unhandled enumerators can
    // point here when a kind is added. Such a kind would print as taking no argument.
    return "";
}

// An operation "fade" of kind WithFloat gives "fade(float)", with " sequence" added when
// isSequence() holds.
std::string signature(const OpDesc& op) {
    std::string s = op.name + "(" + argumentOf(op.kind) + ")";
    if (op.isSequence()) s += " sequence";
    return s;
}

}  // namespace

// Defaults are read from a component made by the type's factory and never attached to a node.
int runComponents(const Args& args, const ComponentRegistry& registry) {
    bool markdown = args.has("markdown");
    for (const auto& name : registry.names()) {
        const ComponentType* type = registry.find(name);
        auto sample = type->create();
        if (markdown) {
            std::printf("### %s\n\n", name.c_str());
            if (!type->fields.empty()) {
                std::printf("| field | type | default | set by |\n|---|---|---|---|\n");
                for (const auto& f : type->fields) {
                    std::string def = f.get(*sample).dump();
                    // A bare bar would end the table cell. Stepping by 2 skips the backslash and
                    // the bar just written, otherwise the same bar would be found forever: in
                    // "a|b" the bar at 1 is replaced and the search resumes at 3.
                    for (size_t i = 0; (i = def.find('|', i)) != std::string::npos; i += 2)
                        def.replace(i, 1, "\\|");
                    // Inside this loop body the text hides the outer `type` pointer.
                    std::string type = f.typeName + (f.range ? " (" + f.range->text() + ")" : "");
                    std::printf("| `%s` | %s | `%s` | %s |\n", f.name.c_str(), type.c_str(), def.c_str(),
                                f.configurable ? "content" : "state");
                }
                std::printf("\n");
            }
            if (!type->ops.empty()) {
                std::printf("Operations:");
                for (size_t i = 0; i < type->ops.size(); ++i)
                    std::printf("%s `%s`", i ? "," : "", signature(type->ops[i]).c_str());
                std::printf("\n\n");
            }
        } else {
            std::printf("%s\n", name.c_str());
            for (const auto& f : type->fields)
                std::printf("  %-7s %s: %s = %s%s\n", f.configurable ? "field" : "state", f.name.c_str(),
                            f.typeName.c_str(), f.get(*sample).dump().c_str(),
                            f.range ? (" (" + f.range->text() + ")").c_str() : "");
            for (const auto& op : type->ops)
                std::printf("  op      %s\n", signature(op).c_str());
        }
    }
    return 0;
}

}  // namespace zipai::app
