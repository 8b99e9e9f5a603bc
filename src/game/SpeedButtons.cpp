/*
 * Turns button clicks into changes of the engine's time scale, the one state these four classes
 * share. Each class registers OnClick in its message table, through which the click reaches it by
 * name. A click reads the current scale and picks the next from it, so the buttons stay in step
 * with speeds set elsewhere. The speed button also polls the scale each frame to colour its face.
 */
#include "game/SpeedButtons.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "game/GameScript.h"

namespace {

constexpr float kPauseDebounce = 0.5f;  // real seconds
constexpr float kFastDebounce = 0.1f;
constexpr float kFast = 2.0f;
constexpr float kSlow = 0.33f;
constexpr float kHalf = 0.5f;
constexpr float kBlinkPeriod = 1.0f;
constexpr float kBlinkOn = 0.5f;
const Color kRed(1.0f, 0.0f, 0.0f, 1.0f);
const Color kGreen(0.0f, 1.0f, 0.0f, 1.0f);

// Null when the child is missing, so callers test the result and a button without that part still
// works.
template <class T>
T* childComponent(const Component& owner, const char* name) {
    const Transform* child = owner.transform().find(name);
    return child ? child->GetComponent<T>() : nullptr;
}

// A panel that stopped the clock for the player to read or choose keeps it stopped until the
// panel itself lets go: the end panel, the pause panel, a hint or confirmation, the preview and
// the difficulty choice.
bool clockHeldByPanel(const GameScript& game) {
    for (const Ref<GameObject>* panel : {&game.panelEndLevel, &game.panelPause, &game.panelHint,
                                         &game.panelPreview, &game.panelDifficulty})
        if (*panel && (*panel)->activeInHierarchy()) return true;
    return false;
}

}  // namespace

// Pause --------------------------------------------------------------------------------------

const MessageTable& ButtonPause::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&ButtonPause::OnClick>("OnClick");
    return table;
}

void ButtonPause::Start() {
    lastClickTime = 0.0f;
}

void ButtonPause::OnClick() {
    GameScript* game = GameScript::s_Game.get();
    // Real time is needed because the scaled clock stands still during a pause, and the click that
    // resumes must still pass.
    if (!game || !Time::realtimeDebounce(lastClickTime, kPauseDebounce)) return;
    if (Time::timeScale() == 0.0f)
        game->unpause();
    else
        game->pause();
}

const MessageTable& ButtonUnPause::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&ButtonUnPause::OnClick>("OnClick");
    return table;
}

// Sets the clock directly, so it needs no game manager.
void ButtonUnPause::OnClick() {
    Time::setTimeScale(1.0f);
}

// Speed --------------------------------------------------------------------------------------

const MessageTable& ButtonFast::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&ButtonFast::OnClick>("OnClick");
    return table;
}

void ButtonFast::Start() {
    lastClickTime = 0.0f;
    bg = Ref<UISprite>(childComponent<UISprite>(*this, "Background"));
    animColor = Color(0.5f, 0.0f, 0.0f, 1.0f);
    animColor2 = Color(0.0f, 0.5f, 0.0f, 1.0f);
    setLabel(">");
}

void ButtonFast::setLabel(const char* text) const {
    if (UILabel* label = childComponent<UILabel>(*this, "Label")) label->text = text;
}

// Steps from 1 to 2, from 2 to 0.33, and from anything below 1, such as 0.33, 0.5 or 0, back to 1.
void ButtonFast::OnClick() {
    GameScript* game = GameScript::s_Game.get();
    if (!game || !Time::realtimeDebounce(lastClickTime, kFastDebounce)) return;
    // The release must not also launch a unit on the field behind the button.
    game->cancelTap = true;
    // Tested after cancelTap is set, so a tap ignored here still does not reach the field.
    if (clockHeldByPanel(*game)) return;
    const float scale = Time::timeScale();
    if (scale > 1.0f) {
        Time::setTimeScale(kSlow);
        if (bg) bg->color = kGreen;
        setLabel("slow");
    } else if (scale < 1.0f) {
        Time::setTimeScale(1.0f);
        if (bg) bg->color = Color::white();
        setLabel(">");
    } else {
        game->unpause();
        // Set after unpause() so that 2 is the scale that remains.
        Time::setTimeScale(kFast);
        if (bg) bg->color = kRed;
        setLabel(">>");
    }
}

void ButtonFast::Update() {
    const float scale = Time::timeScale();
    animTime += Time::deltaTime();
    // At normal speed the timer runs on unwrapped, so once it has passed 1 the first frame at
    // another speed restarts it and the blink begins lit.
    if (animTime > kBlinkPeriod && scale != 1.0f) animTime = 0.0f;
    const bool lit = animTime < kBlinkOn;
    if (bg) {
        if (scale <= 1.0f) bg->color = Color::white();
        if (scale > 1.0f) bg->color = lit ? kRed : animColor;
        // Comes last because 0.33 is also below 1 and was just painted white; half speed and a
        // pause stay white.
        if (scale == kSlow) bg->color = lit ? kGreen : animColor2;
    }
    if (scale == 0.0f) setLabel(">");
}

const MessageTable& ButtonSlow::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&ButtonSlow::OnClick>("OnClick");
    return table;
}

void ButtonSlow::OnClick() {
    // Read once for both tests: a fresh read after the first would see 0.5 and switch straight
    // back to 1.
    const float scale = Time::timeScale();
    if (scale == 1.0f) Time::setTimeScale(kHalf);
    if (scale == kHalf) Time::setTimeScale(1.0f);
}
