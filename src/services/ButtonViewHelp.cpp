/*
 * Turns a press into an opened help page, looking the address up afresh each time through
 * loadHelpUrl.
 */
#include "services/ButtonViewHelp.h"

#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "game/GameScript.h"
#include "services/StoreData.h"

const MessageTable& ButtonViewHelp::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&ButtonViewHelp::OnClick>("OnClick");
    return table;
}

void ButtonViewHelp::OnClick() {
    // Comes first so that a rejected repeat neither counts as a button press nor reads the file
    // again.
    if (!Time::realtimeDebounce(lastClickTime, kDebounceSeconds)) return;
    if (GameScript* game = GameScript::s_Game.get()) game->buttonPressed();
    const std::string url = loadHelpUrl(GameScript::whichGame);
    if (url.empty()) {
        Debug::LogWarning("ButtonViewHelp: this build ships no help page address");
        return;
    }
    Application::OpenURL(url);
}
