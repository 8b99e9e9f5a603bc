// A wave-mode button that buys one upgrade.
#pragma once

#include "engine/Component.h"

class UpgradeButton : public Component {};
