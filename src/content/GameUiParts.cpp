/*
 * Builds UI objects from small helpers and paints their icons at run time. node() creates a placed
 * object; plate(), icon() and label() each add one widget to an object at a fixed Layer depth and
 * return it, so a caller can still override a field. button() and modal() are assembled from those
 * helpers. Icons take another path: on a cache miss glyph() gets a coverage function from
 * shapeOf(), and paint() samples it into the alpha of a white texture. Shapes combine by maximum
 * for union and minimum for intersection, and their values stay unclamped until paint().
 */
#include "content/GameUiParts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UISprite.h"

namespace gameui {

namespace {

// Big enough to cover any screen the root lays out, even under the manager's 0.5 panel scale.
constexpr float kShadeSize = 8192.0f;
constexpr float kRim = 3.0f;

// The palettes are filled by position, in the order of Palette's fields: plate, edge, button,
// accent, text, dim, gold. All of them are colours, so a field inserted in the middle of the
// struct would silently shift the later ones.
const Palette kSaltreign{
    Color(0.04f, 0.09f, 0.16f, 0.84f), Color(0.85f, 0.7f, 0.38f, 0.9f),
    Color(0.14f, 0.32f, 0.52f, 1.0f),  Color(0.93f, 0.68f, 0.22f, 1.0f),
    Color(0.95f, 0.96f, 1.0f, 1.0f),   Color(0.66f, 0.74f, 0.84f, 1.0f),
    Color(1.0f, 0.84f, 0.3f, 1.0f),
};
const Palette kZephra{
    Color(0.06f, 0.05f, 0.14f, 0.84f), Color(0.45f, 0.9f, 0.95f, 0.9f),
    Color(0.22f, 0.2f, 0.46f, 1.0f),   Color(0.3f, 0.85f, 0.9f, 1.0f),
    Color(0.95f, 0.96f, 1.0f, 1.0f),   Color(0.7f, 0.7f, 0.86f, 1.0f),
    Color(0.55f, 1.0f, 0.75f, 1.0f),
};
const Palette kDunmarch{
    Color(0.08f, 0.09f, 0.06f, 0.84f), Color(0.78f, 0.62f, 0.3f, 0.9f),
    Color(0.27f, 0.33f, 0.2f, 1.0f),   Color(0.95f, 0.56f, 0.17f, 1.0f),
    Color(0.96f, 0.95f, 0.9f, 1.0f),   Color(0.76f, 0.76f, 0.68f, 1.0f),
    Color(0.55f, 0.75f, 1.0f, 1.0f),
};

// --- icons --------------------------------------------------------------------------------------

constexpr int kIconSide = 64;
using Coverage = std::function<float(Vector2)>;

// Coverage of simple shapes, in pixels: 1 inside, 0 outside, a pixel of soft edge between.
float disc(Vector2 p, Vector2 centre, float radius) {
    // Falls by 1 per pixel of distance and passes 0.5 on the rim: with radius 7 it is 1 at 6.5
    // pixels from the centre, 0 at 7.5 and negative beyond.
    return radius + 0.5f - glm::length(p - centre);
}
float box(Vector2 p, Vector2 centre, Vector2 half) {
    const Vector2 inside = half - glm::abs(p - centre);
    return std::min(inside.x, inside.y) + 0.5f;
}
// A line with round ends: t is where p projects onto the segment, clamped so that points past an
// end measure to that end. `width` is the full thickness, and the caps reach half of it beyond a
// and b. The two ends must differ, because their squared distance is the divisor.
float bar(Vector2 p, Vector2 a, Vector2 b, float width) {
    const Vector2 along = b - a;
    const float t = std::clamp(glm::dot(p - a, along) / glm::dot(along, along), 0.0f, 1.0f);
    return width * 0.5f + 0.5f - glm::length(p - (a + along * t));
}
float any(std::initializer_list<float> parts) {
    return std::max(parts);
}

// Samples the coverage at pixel centres. The shapes use fixed coordinates for a side of 64, so
// another kIconSide would crop or pad them rather than scale them. Row 0 of the buffer is y = 0,
// the bottom of the shapes: a soldier's feet are near y 6 and the head at y 50.
TexturePtr paint(const char* name, const Coverage& coverage) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kIconSide * kIconSide) * 4, 255);
    for (int y = 0; y < kIconSide; ++y) {
        for (int x = 0; x < kIconSide; ++x) {
            const float alpha = std::clamp(coverage(Vector2(x + 0.5f, y + 0.5f)), 0.0f, 1.0f);
            // Only the fourth byte of a pixel changes; the other three keep the 255 of the fill.
            // Pixel (3, 2) writes byte (2 * 64 + 3) * 4 + 3 = 527, and a coverage of 0.5 is stored
            // as 128.
            rgba[static_cast<std::size_t>(y * kIconSide + x) * 4 + 3] =
                static_cast<std::uint8_t>(alpha * 255.0f + 0.5f);
        }
    }
    return std::make_shared<Texture>(name, kIconSide, kIconSide, std::move(rgba));
}

// A standing soldier, the common part of the three foot units.
float soldier(Vector2 p, float x) {
    return any({disc(p, Vector2(x, 50.0f), 7.0f), box(p, Vector2(x, 33.0f), Vector2(7.0f, 10.0f)),
                bar(p, Vector2(x - 4.0f, 22.0f), Vector2(x - 6.0f, 6.0f), 6.0f),
                bar(p, Vector2(x + 4.0f, 22.0f), Vector2(x + 6.0f, 6.0f), 6.0f)});
}
float tankHull(Vector2 p) {
    return any({box(p, Vector2(32.0f, 18.0f), Vector2(26.0f, 8.0f)),
                box(p, Vector2(30.0f, 31.0f), Vector2(12.0f, 6.0f))});
}
float star(Vector2 p) {
    const Vector2 d = p - Vector2(32.0f);
    // With x passed first the angle is 0 straight up, so one point faces up. Points come every 72
    // degrees: at 0 the swing is 1 and the radius 29, at 36 degrees they are 0 and 12. Cubing the
    // swing narrows the points: at 18 degrees the radius is only about 18.
    const float angle = std::atan2(d.x, d.y);
    // Five points: the radius swings between the inner and the outer one.
    const float swing = std::abs(std::cos(angle * 2.5f));
    const float radius = 12.0f + 17.0f * std::pow(swing, 3.0f);
    return radius + 0.5f - glm::length(d);
}
float lock(Vector2 p) {
    const float shackle =
        std::min(disc(p, Vector2(32.0f, 38.0f), 14.0f), -disc(p, Vector2(32.0f, 38.0f), 8.0f));
    // The box keeps just the part of the ring above y 36, which is also the top of the body, so
    // the ring becomes a bow standing on it.
    return any({box(p, Vector2(32.0f, 22.0f), Vector2(18.0f, 14.0f)),
                std::min(shackle, box(p, Vector2(32.0f, 46.0f), Vector2(15.0f, 10.0f)))});
}
// Pointing up; turned over, it points down.
float upArrow(Vector2 p) {
    const float head = std::min({p.y - 30.0f, 56.0f - p.y - std::abs(p.x - 32.0f)}) + 0.5f;
    return any({head, box(p, Vector2(32.0f, 20.0f), Vector2(7.0f, 12.0f))});
}

// Inside the triangle below `apex` whose sides fall `slope` per unit across, down to `base`.
float peak(Vector2 p, Vector2 apex, float slope, float base) {
    // `slope` turns distance across into a drop: with the apex at y 46, slope 1 and base 30, the
    // sides meet the base 16 pixels from the middle.
    return std::min(p.y - base, apex.y - p.y - slope * std::abs(p.x - apex.x)) + 0.5f;
}
// A sailing ship seen from the side, bow to the right: it fires across its beam.
float broadsideShip(Vector2 p) {
    return any({box(p, Vector2(28.0f, 16.0f), Vector2(20.0f, 6.0f)),
                bar(p, Vector2(46.0f, 14.0f), Vector2(57.0f, 24.0f), 6.0f),
                bar(p, Vector2(26.0f, 22.0f), Vector2(26.0f, 58.0f), 3.0f),
                box(p, Vector2(26.0f, 42.0f), Vector2(12.0f, 10.0f)),
                bar(p, Vector2(44.0f, 22.0f), Vector2(44.0f, 48.0f), 3.0f),
                box(p, Vector2(44.0f, 38.0f), Vector2(6.0f, 7.0f))});
}
// A ship seen from above, bow up, with its bowsprit: it fires ahead.
float bowShip(Vector2 p) {
    // Two circles of radius 24 with centres 24 apart overlap in a lens pointed at both ends. At y
    // 30 it spans x 20 to 44, and its upper tip is near y 51, so the bowsprit starting at y 48
    // joins it.
    const float hull = std::min({disc(p, Vector2(20.0f, 30.0f), 24.0f),
                                 disc(p, Vector2(44.0f, 30.0f), 24.0f), p.y - 8.0f + 0.5f});
    const float hatch = 1.0f - disc(p, Vector2(32.0f, 30.0f), 4.0f);
    return any({std::min(hull, hatch), bar(p, Vector2(32.0f, 48.0f), Vector2(32.0f, 61.0f), 3.0f)});
}
float town(Vector2 p) {
    return any({box(p, Vector2(22.0f, 20.0f), Vector2(10.0f, 12.0f)),
                peak(p, Vector2(22.0f, 46.0f), 1.0f, 30.0f),
                box(p, Vector2(45.0f, 16.0f), Vector2(9.0f, 8.0f)),
                peak(p, Vector2(45.0f, 36.0f), 1.0f, 22.0f)});
}
float rock(Vector2 p) {
    const float heap =
        any({disc(p, Vector2(25.0f, 22.0f), 14.0f), disc(p, Vector2(41.0f, 24.0f), 13.0f),
             disc(p, Vector2(32.0f, 36.0f), 11.0f)});
    return std::min(heap, p.y - 10.0f + 0.5f);
}
float crosshair(Vector2 p) {
    const Vector2 centre(32.0f);
    const float ring = std::min(disc(p, centre, 20.0f), -disc(p, centre, 15.0f) + 1.0f);
    return any({ring, disc(p, centre, 3.0f),
                bar(p, Vector2(32.0f, 4.0f), Vector2(32.0f, 22.0f), 4.0f),
                bar(p, Vector2(32.0f, 42.0f), Vector2(32.0f, 60.0f), 4.0f),
                bar(p, Vector2(4.0f, 32.0f), Vector2(22.0f, 32.0f), 4.0f),
                bar(p, Vector2(42.0f, 32.0f), Vector2(60.0f, 32.0f), 4.0f)});
}

// The six units are assembled here from shared parts; the other glyphs name a function above. A
// value that matches no case reaches the last line and gives a fully transparent icon.
Coverage shapeOf(Glyph shape) {
    switch (shape) {
        case Glyph::infantry:
            return [](Vector2 p) {
                return any({soldier(p, 26.0f),
                            bar(p, Vector2(34.0f, 36.0f), Vector2(50.0f, 44.0f), 4.0f)});
            };
        case Glyph::sniper:
            return [](Vector2 p) {
                return any({soldier(p, 20.0f),
                            bar(p, Vector2(26.0f, 38.0f), Vector2(60.0f, 40.0f), 3.0f),
                            box(p, Vector2(44.0f, 43.0f), Vector2(5.0f, 2.0f))});
            };
        case Glyph::grenadier:
            return [](Vector2 p) {
                return any({soldier(p, 24.0f), disc(p, Vector2(46.0f, 50.0f), 7.0f)});
            };
        case Glyph::chopper:
            return [](Vector2 p) {
                const float body = std::min(disc(p, Vector2(28.0f, 30.0f), 13.0f),
                                            box(p, Vector2(28.0f, 30.0f), Vector2(13.0f, 10.0f)));
                return any({body, bar(p, Vector2(36.0f, 32.0f), Vector2(60.0f, 36.0f), 5.0f),
                            bar(p, Vector2(6.0f, 48.0f), Vector2(56.0f, 48.0f), 3.0f),
                            box(p, Vector2(30.0f, 44.0f), Vector2(2.0f, 4.0f)),
                            bar(p, Vector2(16.0f, 14.0f), Vector2(40.0f, 14.0f), 3.0f)});
            };
        case Glyph::tank:
            return [](Vector2 p) {
                return any(
                    {tankHull(p), bar(p, Vector2(40.0f, 32.0f), Vector2(62.0f, 32.0f), 4.0f)});
            };
        case Glyph::mortarTank:
            return [](Vector2 p) {
                return any(
                    {tankHull(p), bar(p, Vector2(34.0f, 34.0f), Vector2(50.0f, 58.0f), 7.0f)});
            };
        case Glyph::star:
            return star;
        case Glyph::lock:
            return lock;
        case Glyph::up:
            return upArrow;
        case Glyph::broadsideShip:
            return broadsideShip;
        case Glyph::bowShip:
            return bowShip;
        case Glyph::town:
            return town;
        case Glyph::rock:
            return rock;
        case Glyph::crosshair:
            return crosshair;
    }
    return [](Vector2) { return 0.0f; };
}

// Indexed by the numeric value of Glyph, so the order must match the enum. The length also sizes
// the cache in glyph(): a new glyph needs a name at its own position here as well as a case in
// shapeOf().
constexpr std::array kGlyphNames{"ui:infantry", "ui:sniper",        "ui:grenadier", "ui:chopper",
                                 "ui:tank",     "ui:mortarTank",    "ui:star",      "ui:lock",
                                 "ui:up",       "ui:broadsideShip", "ui:bowShip",   "ui:town",
                                 "ui:rock",     "ui:crosshair"};

}  // namespace

const Palette& palette(WhichGame variant) {
    switch (variant) {
        case WhichGame::Saltreign:
            return kSaltreign;
        case WhichGame::Zephra:
            return kZephra;
        case WhichGame::Dunmarch:
            return kDunmarch;
    }
    return kSaltreign;
}

GameObject& node(const std::string& name, Transform& parent, Vector2 at) {
    GameObject& object = GameObject::Create(name, &parent);
    object.transform().setLocalPosition(Vector3(at, 0.0f));
    return object;
}

UIAnchor& anchorTo(GameObject& object, UIAnchor::Side side, Vector2 offset) {
    auto& anchor = object.AddComponent<UIAnchor>();
    anchor.side = side;
    anchor.offset = offset;
    anchor.apply();
    return anchor;
}

UIPanel& panelOn(GameObject& object, int depth) {
    auto& panel = object.AddComponent<UIPanel>();
    panel.depth = depth;
    return panel;
}

UISprite& plate(GameObject& object, Vector2 size, Color color, float radius,
                UIWidget::Pivot pivot) {
    auto& sprite = object.AddComponent<UISprite>();
    sprite.type = UISprite::Type::Sliced;
    sprite.width = size.x;
    sprite.height = size.y;
    sprite.cornerRadius = radius;
    sprite.color = color;
    sprite.pivot = pivot;
    sprite.depth = kPlate;
    return sprite;
}

UISprite& icon(GameObject& object, const TexturePtr& texture, Vector2 size, Color color) {
    auto& sprite = object.AddComponent<UISprite>();
    sprite.texture = texture;
    sprite.width = size.x;
    sprite.height = size.y;
    sprite.color = color;
    sprite.depth = kIcon;
    return sprite;
}

UILabel& label(GameObject& object, std::string text, float size, Color color,
               UIWidget::Pivot pivot) {
    auto& label = object.AddComponent<UILabel>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = color;
    label.pivot = pivot;
    label.depth = kText;
    label.effect = UILabel::Effect::Shadow;
    // These two pivots lie on the horizontal middle, so wrapped lines are centred around it as
    // well; any other pivot keeps the label's default alignment.
    if (pivot == UIWidget::Pivot::Center || pivot == UIWidget::Pivot::Top)
        label.alignment = UILabel::Alignment::Center;
    return label;
}

// Lengths are divided by the scale so that they come out in the parent's pixels: size 20 and
// wrapWidth 200 store a maxWidth of 10, and 10 * 20 is 200 again. A later change of scale
// therefore stretches the wrap width and the shadow along with the text. `size` must not be zero.
UILabel& scaledLabel(GameObject& object, std::string text, float size, Color color,
                     float wrapWidth) {
    UILabel& scaled = label(object, std::move(text), 1.0f, color);
    object.transform().setLocalScale(Vector3(size, size, 1.0f));
    // Everything on the label counts in units of its scale.
    scaled.maxWidth = wrapWidth / size;
    scaled.effectDistance = Vector2(1.5f / size);
    return scaled;
}

GameObject& button(const std::string& name, Transform& parent, Vector2 at, Vector2 size,
                   const std::string& caption, Color face, float fontSize) {
    GameObject& object = node(name, parent, at);
    object.AddComponent<UIButton>().hitSize = size;
    // The corner radius is 0.3 of the height, capped at 12: a face 30 high gets 9, while one 48
    // high would get 14.4 and is held to 12. kFace lifts the face above a plate in the same panel.
    plate(node("Background", object.transform()), size, face, std::min(12.0f, size.y * 0.3f))
        .depth = kFace;
    label(node("Label", object.transform()), caption, fontSize, Color::white());
    return object;
}

GameObject& modal(const std::string& name, Transform& parent, Vector2 size, int depth,
                  const std::string& heading, const Palette& look) {
    GameObject& object = node(name, parent);
    panelOn(object, depth);
    anchorTo(object, UIAnchor::Side::Center);
    Transform& frame = object.transform();
    GameObject& shade = node("Shade", frame);
    plate(shade, Vector2(kShadeSize), Color(0.0f, 0.0f, 0.0f, 0.45f), 0.0f).depth = kShade;
    // Presses around the panel must not reach the field or the HUD below.
    shade.AddComponent<UIButton>();
    // A 900 by 540 panel gets a rim of 906 by 546, and the corner radius grows by the same 3
    // pixels to keep the band even around the corners. Rim and plate share the depth kPlate, so
    // depth does not order them; the rim is created first.
    plate(node("Rim", frame), size + Vector2(2.0f * kRim), look.edge, 16.0f + kRim);
    plate(node("Plate", frame), size, Color(look.plate.r, look.plate.g, look.plate.b, 0.96f),
          16.0f);
    if (!heading.empty()) {
        GameObject& head = node("Heading", frame, Vector2(0.0f, size.y * 0.5f - 18.0f));
        label(head, heading, 30.0f, look.accent, UIWidget::Pivot::Top);
    }
    return object;
}

// Each icon is painted on its first request and kept for the rest of the run. The array never
// changes size, so returned references stay valid. at() throws for a value past the last name,
// which keeps the unchecked accesses after it in range.
const TexturePtr& glyph(Glyph shape) {
    static std::array<TexturePtr, kGlyphNames.size()> cache;
    const auto index = static_cast<std::size_t>(shape);
    if (!cache.at(index)) cache[index] = paint(kGlyphNames[index], shapeOf(shape));
    return cache[index];
}

}  // namespace gameui
