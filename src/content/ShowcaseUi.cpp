/*
 * Builds the HUD panel and wires its two controls to one status line. buildShowcaseUi creates the
 * status label first, then passes a Ref to it into the launch button and the sound toggle. Each of
 * these carries a small component that receives its control's message by name and rewrites the
 * label, so the line shows whichever was used last. Child positions are offsets from the panel's
 * top left corner, and depth layers them: 1 for plates and captions, 2 for what lies on a control.
 */
#include "content/ShowcaseUi.h"

#include <string>

#include "content/GameUiParts.h"
#include "engine/GameObject.h"
#include "engine/UIAnchor.h"
#include "engine/UIButton.h"
#include "engine/UICheckbox.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "engine/UITextures.h"

namespace {

using gameui::label;
using gameui::node;
using gameui::plate;

constexpr Color kPanelColor(0.05f, 0.07f, 0.11f, 0.8f);
constexpr Color kTextColor(0.93f, 0.95f, 1.0f, 1.0f);
constexpr Color kDimTextColor(0.62f, 0.68f, 0.78f, 1.0f);
constexpr Color kAccentColor(0.95f, 0.56f, 0.17f, 1.0f);
constexpr Color kBarColor(0.28f, 0.78f, 0.95f, 1.0f);
constexpr Color kTrackColor(1.0f, 1.0f, 1.0f, 0.1f);
constexpr Color kBoxColor(0.16f, 0.2f, 0.28f, 1.0f);
constexpr Color kCheckColor(0.55f, 0.92f, 0.62f, 1.0f);

constexpr float kPanelWidth = 380.0f;
constexpr float kPanelHeight = 200.0f;
constexpr float kMargin = 20.0f;  // inside the panel, and between the panel and the screen edge

// Counts launches on the status line.
class LaunchCounter : public Component {
  public:
    // Extends Component's own table, so messages registered there stay reachable, and binds the
    // "OnClick" name to the method. The static local is built once and shared by all instances.
    static const MessageTable& messageTable() {
        static const MessageTable table =
            MessageTable(&Component::messageTable()).on<&LaunchCounter::OnClick>("OnClick");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }

    void OnClick() {
        // Counts even when the label is gone; just the text is skipped. The sound switch may
        // overwrite the line in between without resetting the count: two launches, a switch and
        // another launch read 3.
        ++mLaunches;
        if (UILabel* line = status.get())
            line->text = "Launched \u00D7" + std::to_string(mLaunches);
    }

    Ref<UILabel> status;

  private:
    int mLaunches = 0;
};

// Reports the sound switch on the status line.
class SoundSwitch : public Component {
  public:
    static const MessageTable& messageTable() {
        static const MessageTable table =
            MessageTable(&Component::messageTable()).on<&SoundSwitch::OnActivate>("OnActivate");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }

    void OnActivate(bool on) {
        if (UILabel* line = status.get()) line->text = on ? "Sound on" : "Sound off";
    }

    Ref<UILabel> status;
};

void addEnergyBar(Transform& panel, float top) {
    // Both margins come off: 380 - 40 = 340. Track and fill share place and size, and the fill's
    // depth puts it in front; at 0.65 it covers 221 of the 340.
    const float width = kPanelWidth - 2.0f * kMargin;
    GameObject& track = node("EnergyTrack", panel, Vector2(kMargin, top));
    plate(track, Vector2(width, 12.0f), kTrackColor, 6.0f).pivot = UIWidget::Pivot::TopLeft;
    GameObject& fill = node("EnergyFill", panel, Vector2(kMargin, top));
    UISprite& bar = plate(fill, Vector2(width, 12.0f), kBarColor, 6.0f);
    bar.pivot = UIWidget::Pivot::TopLeft;
    bar.fillAmount = 0.65f;
    bar.depth = 1;
}

void addLaunchButton(Transform& panel, const Ref<UILabel>& status) {
    GameObject& launch = node("Launch", panel, Vector2(kMargin, -128.0f));
    UISprite& face = plate(launch, Vector2(150.0f, 48.0f), kAccentColor, 12.0f);
    face.pivot = UIWidget::Pivot::TopLeft;
    face.depth = 1;
    launch.AddComponent<UIButton>();
    launch.AddComponent<LaunchCounter>().status = status;
    // Half the button's 150 by 48, so the centred text sits in its middle. Resizing the face means
    // changing this too.
    GameObject& text = node("Label", launch.transform(), Vector2(75.0f, -24.0f));
    label(text, "Launch", 22.0f, Color::white(), UIWidget::Pivot::Center).depth = 2;
}

void addSoundToggle(Transform& panel, const Ref<UILabel>& status) {
    // With a left pivot, y is the box's middle: -152 matches the launch button's, -128 - 24.
    GameObject& sound = node("Sound", panel, Vector2(200.0f, -152.0f));
    plate(sound, Vector2(32.0f, 32.0f), kBoxColor, 8.0f).pivot = UIWidget::Pivot::Left;
    auto& box = sound.AddComponent<UICheckbox>();
    // The words beside the box take presses too.
    box.hitSize = Vector2(140.0f, 44.0f);
    // The area spans x from 64 - 70 = -6 to 134 around the box, or 194 to 334 on the panel, clear
    // of the launch button's right edge at 170.
    box.hitCenter = Vector2(64.0f, 0.0f);
    sound.AddComponent<SoundSwitch>().status = status;
    GameObject& mark = node("Checkmark", sound.transform(), Vector2(16.0f, 0.0f));
    auto& tick = mark.AddComponent<UISprite>();
    tick.texture = checkmarkTexture();
    tick.width = 26.0f;
    tick.height = 26.0f;
    tick.color = kCheckColor;
    tick.depth = 2;
    box.checkSprite = Ref<UISprite>(tick);
    GameObject& text = node("Label", sound.transform(), Vector2(44.0f, 0.0f));
    label(text, "Sound", 22.0f, kTextColor, UIWidget::Pivot::Left).depth = 2;
}

}  // namespace

void buildShowcaseUi() {
    GameObject& root = GameObject::Create("UI Root (2D)");
    root.AddComponent<UIRoot>();

    GameObject& hud = node("HUD", root.transform(), Vector2(0.0f));
    hud.AddComponent<UIPanel>();
    auto& anchor = hud.AddComponent<UIAnchor>();
    anchor.side = UIAnchor::Side::TopRight;
    // Shifts the node left by the panel's width plus the margin, 400 in all, so the origin its
    // children use is the panel's top left corner rather than the screen's right edge.
    anchor.offset = Vector2(-kMargin - kPanelWidth, -kMargin);

    // Everything below is placed from the panel's top left corner, y going down.
    Transform& panel = hud.transform();
    GameObject& background = node("Background", panel, Vector2(0.0f));
    plate(background, Vector2(kPanelWidth, kPanelHeight), kPanelColor, 16.0f,
          UIWidget::Pivot::TopLeft);

    GameObject& title = node("Title", panel, Vector2(kMargin, -16.0f));
    label(title, "Saltreign \u00B7 Zephra \u00B7 Dunmarch", 22.0f, kTextColor,
          UIWidget::Pivot::TopLeft)
        .depth = 1;

    GameObject& energy = node("EnergyCaption", panel, Vector2(kMargin, -62.0f));
    label(energy, "Energy", 16.0f, kDimTextColor, UIWidget::Pivot::TopLeft).depth = 1;
    // Pinned by its right edge, so longer messages grow leftwards, towards the "Energy" caption on
    // the same row, and not out of the panel.
    GameObject& statusObject = node("Status", panel, Vector2(kPanelWidth - kMargin, -62.0f));
    UILabel& status = label(statusObject, "Ready", 16.0f, kDimTextColor, UIWidget::Pivot::TopRight);
    status.depth = 1;
    addEnergyBar(panel, -88.0f);

    const Ref<UILabel> statusRef(status);
    addLaunchButton(panel, statusRef);
    addSoundToggle(panel, statusRef);
}
