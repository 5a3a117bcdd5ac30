#pragma once

#include <string>

#include "platform/services.h"

namespace zipai::kit {

// What every host's opener does first with an address the game asks it to open: the one check of web
// addresses (platform/web_address.h), even though the shell checked it already, since any component may
// ask. Returns the address to hand to the platform's opener, or "" after one log line saying why not.
std::string addressToOpen(const std::string& asked, Log& log);

}  // namespace zipai::kit
