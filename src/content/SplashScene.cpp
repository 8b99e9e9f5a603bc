// The splash: the game's name on its menu colours, until the main menu takes over.
#include <string>

#include "content/BattleScenes.h"
#include "content/GameUiParts.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "engine/UIRoot.h"
#include "game/VariantTable.h"
#include "ui/SplashScreen.h"

// Builds the scene as four objects: a camera that clears to dark blue, a UI root, a title node
// under that root anchored at its centre, and a separate object carrying the SplashScreen
// component. The variant picks both the title's text and its accent colour; the background is the
// same for all.
void buildSplashScene(WhichGame variant) {
    const gameui::Palette& look = gameui::palette(variant);
    GameObject& view = GameObject::Create("SplashCamera");
    view.AddComponent<Camera>().backgroundColor = Color(0.08f, 0.10f, 0.16f);
    GameObject& root = GameObject::Create("UI Root (2D)");
    root.AddComponent<UIRoot>();
    GameObject& title = gameui::node("splashTitle", root.transform());
    gameui::anchorTo(title, UIAnchor::Side::Center);
    UILabel& name =
        gameui::label(title, std::string(variantConstants(variant).title), 96.0f, look.accent);
    name.effect = UILabel::Effect::Outline;
    name.effectDistance = Vector2(3.0f);
    GameObject::Create("_Splash").AddComponent<SplashScreen>();
}
