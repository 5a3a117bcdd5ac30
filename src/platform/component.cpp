/*
 * Lets a component run its own operations by name, later through the scheduler or at once through
 * its type's description.
 */
#include "platform/component.h"

#include "platform/engine.h"
#include "platform/scheduler.h"

namespace zipai {

Component::~Component() = default;

const std::string& Component::typeName() const {
    return type_->name;
}

void Component::invoke(std::string_view op, float seconds) {
    // The name is copied because the view's text may be gone when the call comes due.
    engine_->scheduler().invokeLater(*this, std::string(op), seconds);
}

// Errors from the call itself, such as a refused argument, are also logged and give false.
bool Component::startSequence(std::string_view name, std::optional<float> argument) {
    const OpDesc* op = type_->op(name);
    if (!op || !op->isSequence()) {
        engine_->log().warn(typeName() + " has no sequence named \"" + std::string(name) + "\"");
        return false;
    }
    OpArg arg;
    if (argument) arg = *argument;
    std::string error = callOperation(*this, *op, arg);
    if (!error.empty()) engine_->log().warn(error);
    return error.empty();
}

}  // namespace zipai
