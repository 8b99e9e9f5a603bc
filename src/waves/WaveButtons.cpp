#include "waves/WaveButtons.h"

#include "game/NotBuiltYet.h"

const MessageTable& ButtonZephraUpgradesDone::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&ButtonZephraUpgradesDone::OnClick>("OnClick");
    return table;
}

void ButtonZephraUpgradesDone::OnClick() {
    notBuiltYet("ButtonZephraUpgradesDone::OnClick");
}

const MessageTable& ButtonZephraNext::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&ButtonZephraNext::OnClick>("OnClick");
    return table;
}

void ButtonZephraNext::OnClick() {
    notBuiltYet("ButtonZephraNext::OnClick");
}
