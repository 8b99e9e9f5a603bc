// The pieces the game's UI is built from: placed objects, anchors, panels, plates, labels,
// buttons and modal frames, in one look per variant. Positions are virtual pixels from the
// parent, y up.
//
// Buttons follow one shape so the button behaviours can find their parts: the object carries the
// UIButton (hit area = the face), a child "Background" sprite is the face and a child "Label"
// the caption.
#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/MathTypes.h"
#include "engine/UIAnchor.h"
#include "engine/UIWidget.h"
#include "game/GameTypes.h"

class GameObject;
class Transform;
class UILabel;
class UIPanel;
class UISprite;

namespace gameui {

// Draw order of the screens: later ones cover and take presses before earlier ones.
enum Depth : int {
    kHealthLabels = -1,
    kHud = 1,
    kCommandBar = 2,
    kMenu = 3,
    kSkirmish = 4,
    kUpgrades = 9,
    kPreview = 10,
    kDifficulty = 11,
    kPause = 12,
    kEndLevel = 13,
    kFeedback = 14,
    kHelp = 15,
    kUnlockPrompt = 16,
    kHint = 17,
    kMoreGames = 18,
    kStartupMessage = 19,
    kNotification = 20,
};

// Widget depths within a panel.
enum Layer : int { kShade = -1, kPlate = 0, kFace = 1, kIcon = 2, kText = 3 };

struct Palette {
    Color plate;   // panel backgrounds
    Color edge;    // the rim around modal panels
    Color button;  // ordinary button faces
    Color accent;  // the main action and titles
    Color text;
    Color dim;   // secondary text
    Color gold;  // the player's resources
};

const Palette& palette(WhichGame variant);
// Locks and the unlock price of a locked unit, the same yellow in every variant.
inline constexpr Color kLockYellow(1.0f, 0.92156863f, 0.015686275f, 1.0f);
inline constexpr Color kStarGold(1.0f, 0.8f, 0.25f, 1.0f);  // hero marks

GameObject& node(const std::string& name, Transform& parent, Vector2 at = Vector2(0.0f));
// Keeps `object` at a side of the screen, applied at once so the layout is right before the first
// frame.
UIAnchor& anchorTo(GameObject& object, UIAnchor::Side side, Vector2 offset = Vector2(0.0f));
UIPanel& panelOn(GameObject& object, int depth);
// A rounded, translucent panel background.
UISprite& plate(GameObject& object, Vector2 size, Color color, float radius = 14.0f,
                UIWidget::Pivot pivot = UIWidget::Pivot::Center);
UISprite& icon(GameObject& object, const TexturePtr& texture, Vector2 size, Color color);
UILabel& label(GameObject& object, std::string text, float size, Color color,
               UIWidget::Pivot pivot = UIWidget::Pivot::Center);
// A label sized by its transform's scale (font size 1), for the labels the manager resizes by
// setting that scale.
UILabel& scaledLabel(GameObject& object, std::string text, float size, Color color,
                     float wrapWidth);
// A button in the shape described above.
GameObject& button(const std::string& name, Transform& parent, Vector2 at, Vector2 size,
                   const std::string& caption, Color face, float fontSize = 22.0f);
// A centred modal panel: a dimmed screen that swallows presses, and a rimmed plate of `size`
// with `heading` at its top (none when empty). Returns the panel's object.
GameObject& modal(const std::string& name, Transform& parent, Vector2 size, int depth,
                  const std::string& heading, const Palette& look);

// Icons drawn in code: white shapes in alpha, tinted by the widget.
enum class Glyph {
    infantry,
    sniper,
    grenadier,
    chopper,
    tank,
    mortarTank,
    star,
    lock,
    up,
    broadsideShip,
    bowShip,
    town,
    rock,
    crosshair,
};
const TexturePtr& glyph(Glyph shape);

}  // namespace gameui
