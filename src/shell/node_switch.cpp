/*
 * Offers ops that switch one node on, off, or to the opposite of what active() reports at the
 * call; all of them pick the node through subject().
 */
#include "shell/node_switch.h"

namespace zipai::shell {

void NodeSwitch::describe(SchemaBuilder<NodeSwitch>& s) {
    s.field("target", &NodeSwitch::target)
        .op("Show", &NodeSwitch::Show)
        .op("Hide", &NodeSwitch::Hide)
        .op("Toggle", &NodeSwitch::Toggle);
}

void NodeSwitch::Show() {
    if (SceneNode n = subject()) n.setActive(true);
}

void NodeSwitch::Hide() {
    if (SceneNode n = subject()) n.setActive(false);
}

void NodeSwitch::Toggle() {
    if (SceneNode n = subject()) n.setActive(!n.active());
}

}  // namespace zipai::shell
