/*
 * Both buttons pass their click through tellPanel, which differs only in the message it sends.
 */
#include "game/ButtonYesNo.h"

#include <string_view>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace {

constexpr float kDebounceSeconds = 0.1f;

void tellPanel(const Component& button, float& lastClickTime, std::string_view message) {
    // Each button hands in its own lastClickTime, so a No right after a Yes is not held back by
    // it.
    if (!Time::realtimeDebounce(lastClickTime, kDebounceSeconds)) return;
    Transform* parent = button.transform().parent();
    if (!parent) return;
    // Both levels get the message, so an operation of that name on each would run twice for one
    // press.
    parent->gameObject().SendMessage(message);
    if (Transform* grandparent = parent->parent()) grandparent->gameObject().SendMessage(message);
}

}  // namespace

const MessageTable& ButtonYes::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&ButtonYes::OnClick>("OnClick");
    return table;
}

void ButtonYes::OnClick() {
    tellPanel(*this, lastClickTime, "ButtonYesPressed");
}

const MessageTable& ButtonNo::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&ButtonNo::OnClick>("OnClick");
    return table;
}

void ButtonNo::OnClick() {
    tellPanel(*this, lastClickTime, "ButtonNoPressed");
}
