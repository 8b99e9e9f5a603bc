// Placeholder until the start-up lands.
#include "game/GameScript.h"

const MessageTable& GameScript::messageTable() {
    static const MessageTable table = MessageTable(&Component::messageTable());
    return table;
}

void GameScript::BroadcastToAll(std::string_view, const Value&) {}

void GameScript::Start() {
    s_Game = Ref<GameScript>(this);
}

void GameScript::OnEnable() {}

void GameScript::OnDisable() {}
