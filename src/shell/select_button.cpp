#include "shell/select_button.h"

#include "platform/engine.h"

namespace zipai::shell {

// Every screen of this engine has a focus service, so there is no absent one to allow for.
void SelectionKeeperCore::onEnable() {
    previousButton = engine().focus().focused();
    if (selectedButton) engine().focus().setFocus(selectedButton);
}

void SelectionKeeperCore::onFrame() {
    if (forceSelect && !engine().focus().focused()) engine().focus().setFocus(selectedButton);
}

void SelectionKeeperCore::RevertSelection() {
    engine().focus().setFocus(previousButton);
}

}  // namespace zipai::shell
