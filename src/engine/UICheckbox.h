// A control that a click turns on and off; it starts checked. Each change sends OnActivate(bool)
// to its object and shows or hides its check mark.
#pragma once

#include "engine/UIControl.h"

class UISprite;

class UICheckbox : public UIControl {
  public:
    Ref<UISprite> checkSprite;  // enabled while checked; may be null

    bool isChecked() const { return mChecked; }
    // A change sends OnActivate(checked) to its object; setting the same state does nothing.
    void setChecked(bool checked);

    void onClick() override { setChecked(!mChecked); }
    void OnEnable() override;
    void describe(FieldVisitor& fields) const override;

  private:
    void showMark() const;

    bool mChecked = true;
};
