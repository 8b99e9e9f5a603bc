/*
 * Passes a click on to the object named "_Game", looked up afresh at each press; without one, the
 * press does nothing.
 */
#include "game/ButtonNextTutorialStep.h"

#include "engine/GameObject.h"

const MessageTable& ButtonNextTutorialStep::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&ButtonNextTutorialStep::OnClick>("OnClick");
    return table;
}

void ButtonNextTutorialStep::OnClick() {
    if (GameObject* manager = GameObject::Find("_Game"))
        manager->SendMessage("nextTutorialStepButtonPressed");
}
