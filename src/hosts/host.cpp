/*
 * Joins the names of the lacking facilities into one comma-separated phrase, in the fixed order of
 * the calls below rather than the order of adding.
 */
#include "hosts/host.h"

namespace zipai::hosts {

std::string CapabilitySet::describe() const {
    std::string out;
    auto say = [&](Capability c, const char* what) {
        if (!has(c)) return;
        if (!out.empty()) out += ", ";
        out += what;
    };
    say(Capability::AudioDevice, "no sound device");
    say(Capability::SpeechVoice, "no speech voice");
    say(Capability::UrlOpener, "no web-address opener");
    say(Capability::Font, "no font");
    return out;
}

}  // namespace zipai::hosts
