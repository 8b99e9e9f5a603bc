// A Dunmarch command-bar button that orders the selection, or with none the whole army, to
// advance, hold or retreat.
#pragma once

#include "engine/Component.h"
#include "game/GameTypes.h"

class ButtonOrder : public Component {
  public:
    Order order = Order::none;  // the scene sets advance, stop or retreat

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }

    // Sends the order; the release that clicked must not also land on the field.
    void OnClick();
};
