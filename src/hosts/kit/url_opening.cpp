#include "hosts/kit/url_opening.h"

#include "platform/web_address.h"

namespace zipai::kit {

std::string addressToOpen(const std::string& asked, Log& log) {
    WebAddress checked = checkWebAddress(asked);
    // A refused address may be megabytes long: the log shows its start.
    if (!checked.ok()) log.warn("not opened: \"" + asked.substr(0, 200) + "\": " + checked.refusal);
    return checked.address;
}

}  // namespace zipai::kit
