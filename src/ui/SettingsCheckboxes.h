// The sound and text-size check boxes of the settings screen. Each sits on an object with a
// UICheckbox, shows its stored setting when it starts and stores the new state (1 or 0) when
// toggled. Music and sound take effect at once, through the manager on "_Game"; the text size at
// the next level start.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/SettingKeys.h"

class UICheckbox;

// What the three check boxes share: the box on their object and the key it shows.
class SettingCheckbox : public Component {
  public:
    Ref<UICheckbox> checkbox;  // the box on this object, taken at start; may be null

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    void Start() override;
    void OnActivate(bool checked);

  protected:
    explicit SettingCheckbox(Setting key) : mKey(key) {}
    // After the new state is stored.
    virtual void changed() {}

  private:
    Setting mKey;
    bool mShowing = false;  // showing the stored state is not a choice
};

// "music" (1 when first seen): the menu and battle music.
class MusicCheckbox : public SettingCheckbox {
  public:
    MusicCheckbox() : SettingCheckbox(Setting::music) {}
    void Start() override;

  protected:
    void changed() override;
};

// "muted": all sound off.
class MuteCheckbox : public SettingCheckbox {
  public:
    MuteCheckbox() : SettingCheckbox(Setting::muted) {}

  protected:
    void changed() override;
};

// "BigHudTxt": larger interface text from the next level start.
class BigHudTxtCheckbox : public SettingCheckbox {
  public:
    BigHudTxtCheckbox() : SettingCheckbox(Setting::BigHudTxt) {}
};
