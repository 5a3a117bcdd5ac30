/*
 * Ties each menu and shell component class to the name it is registered under, in one function
 * that fills the registry passed in.
 */
#include "shell/shell_components.h"

#include "shell/arrival_focus.h"
#include "shell/countdown_warning.h"
#include "shell/global_music.h"
#include "shell/level_select.h"
#include "shell/next_level_button.h"
#include "shell/node_switch.h"
#include "shell/play_sound.h"
#include "shell/screen_loader.h"
#include "shell/select_button.h"
#include "shell/toggle_sound.h"

namespace zipai {

// The names carry no namespace, so the TMX and PBD prefixes are what keep the two families'
// entries apart. Where both families share a core class, each subclass is registered on its own
// line; the core itself is not. A new shell component needs its header above and a line here.
void registerShellComponents(ComponentRegistry& registry) {
    registry.add<shell::LevelScriptCY>("LevelScriptCY");
    registry.add<shell::LevelScriptXHY>("LevelScriptXHY");
    registry.add<shell::LevelScriptYY>("LevelScriptYY");
    registry.add<Tilemix::TMXLoadLevel>("TMXLoadLevel");
    registry.add<Pairboard::PBDLoadLevel>("PBDLoadLevel");
    registry.add<Tilemix::TMXGlobalMusic>("TMXGlobalMusic");
    registry.add<Pairboard::PBDGlobalMusic>("PBDGlobalMusic");
    registry.add<Tilemix::Types::TMXToggleSound>("TMXToggleSound");
    registry.add<Pairboard::Types::PBDToggleSound>("PBDToggleSound");
    registry.add<Tilemix::TMXPlaySound>("TMXPlaySound");
    registry.add<Tilemix::TMXSelectButton>("TMXSelectButton");
    registry.add<Pairboard::PBDSelectButton>("PBDSelectButton");
    registry.add<shell::NodeSwitch>("NodeSwitch");
    registry.add<shell::ArrivalFocus>("ArrivalFocus");
    registry.add<shell::NextLevelButton>("NextLevelButton");
    registry.add<shell::CountdownWarning>("CountdownWarning");
}

}  // namespace zipai
