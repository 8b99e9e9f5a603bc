#include "content/ShowcaseUi.h"

#include <string>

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
    static const MessageTable& messageTable() {
        static const MessageTable table =
            MessageTable(&Component::messageTable()).on<&LaunchCounter::OnClick>("OnClick");
        return table;
    }
    const MessageTable& messages() const override { return messageTable(); }

    void OnClick() {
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

GameObject& child(const char* name, Transform& parent, Vector2 at) {
    GameObject& object = GameObject::Create(name, &parent);
    object.transform().setLocalPosition(Vector3(at, 0.0f));
    return object;
}

UISprite& roundedSprite(GameObject& object, Vector2 size, float radius, Color color) {
    auto& sprite = object.AddComponent<UISprite>();
    sprite.type = UISprite::Type::Sliced;
    sprite.width = size.x;
    sprite.height = size.y;
    sprite.cornerRadius = radius;
    sprite.color = color;
    return sprite;
}

UILabel& label(GameObject& object, std::string text, float size, Color color,
               UIWidget::Pivot pivot) {
    auto& label = object.AddComponent<UILabel>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = color;
    label.pivot = pivot;
    label.effect = UILabel::Effect::Shadow;
    return label;
}

void addEnergyBar(Transform& panel, float top) {
    const float width = kPanelWidth - 2.0f * kMargin;
    GameObject& track = child("EnergyTrack", panel, Vector2(kMargin, top));
    roundedSprite(track, Vector2(width, 12.0f), 6.0f, kTrackColor).pivot = UIWidget::Pivot::TopLeft;
    GameObject& fill = child("EnergyFill", panel, Vector2(kMargin, top));
    UISprite& bar = roundedSprite(fill, Vector2(width, 12.0f), 6.0f, kBarColor);
    bar.pivot = UIWidget::Pivot::TopLeft;
    bar.fillAmount = 0.65f;
    bar.depth = 1;
}

void addLaunchButton(Transform& panel, const Ref<UILabel>& status) {
    GameObject& launch = child("Launch", panel, Vector2(kMargin, -128.0f));
    UISprite& face = roundedSprite(launch, Vector2(150.0f, 48.0f), 12.0f, kAccentColor);
    face.pivot = UIWidget::Pivot::TopLeft;
    face.depth = 1;
    launch.AddComponent<UIButton>();
    launch.AddComponent<LaunchCounter>().status = status;
    GameObject& text = child("Label", launch.transform(), Vector2(75.0f, -24.0f));
    label(text, "Launch", 22.0f, Color::white(), UIWidget::Pivot::Center).depth = 2;
}

void addSoundToggle(Transform& panel, const Ref<UILabel>& status) {
    GameObject& sound = child("Sound", panel, Vector2(200.0f, -152.0f));
    roundedSprite(sound, Vector2(32.0f, 32.0f), 8.0f, kBoxColor).pivot = UIWidget::Pivot::Left;
    auto& box = sound.AddComponent<UICheckbox>();
    // The words beside the box take presses too.
    box.hitSize = Vector2(140.0f, 44.0f);
    box.hitCenter = Vector2(64.0f, 0.0f);
    sound.AddComponent<SoundSwitch>().status = status;
    GameObject& mark = child("Checkmark", sound.transform(), Vector2(16.0f, 0.0f));
    auto& tick = mark.AddComponent<UISprite>();
    tick.texture = checkmarkTexture();
    tick.width = 26.0f;
    tick.height = 26.0f;
    tick.color = kCheckColor;
    tick.depth = 2;
    box.checkSprite = Ref<UISprite>(tick);
    GameObject& text = child("Label", sound.transform(), Vector2(44.0f, 0.0f));
    label(text, "Sound", 22.0f, kTextColor, UIWidget::Pivot::Left).depth = 2;
}

}  // namespace

void buildShowcaseUi() {
    GameObject& root = GameObject::Create("UI Root (2D)");
    root.AddComponent<UIRoot>();

    GameObject& hud = child("HUD", root.transform(), Vector2(0.0f));
    hud.AddComponent<UIPanel>();
    auto& anchor = hud.AddComponent<UIAnchor>();
    anchor.side = UIAnchor::Side::TopRight;
    anchor.offset = Vector2(-kMargin - kPanelWidth, -kMargin);

    // Everything below is placed from the panel's top left corner, y going down.
    Transform& panel = hud.transform();
    GameObject& background = child("Background", panel, Vector2(0.0f));
    UISprite& plate =
        roundedSprite(background, Vector2(kPanelWidth, kPanelHeight), 16.0f, kPanelColor);
    plate.pivot = UIWidget::Pivot::TopLeft;

    GameObject& title = child("Title", panel, Vector2(kMargin, -16.0f));
    label(title, "Saltreign \u00B7 Zephra \u00B7 Dunmarch", 22.0f, kTextColor,
          UIWidget::Pivot::TopLeft)
        .depth = 1;

    GameObject& energy = child("EnergyCaption", panel, Vector2(kMargin, -62.0f));
    label(energy, "Energy", 16.0f, kDimTextColor, UIWidget::Pivot::TopLeft).depth = 1;
    GameObject& statusObject = child("Status", panel, Vector2(kPanelWidth - kMargin, -62.0f));
    UILabel& status = label(statusObject, "Ready", 16.0f, kDimTextColor, UIWidget::Pivot::TopRight);
    status.depth = 1;
    addEnergyBar(panel, -88.0f);

    const Ref<UILabel> statusRef(status);
    addLaunchButton(panel, statusRef);
    addSoundToggle(panel, statusRef);
}
