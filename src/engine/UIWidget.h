// The base of everything the UI draws: a rectangle of virtual pixels placed by its transform
// under a UIRoot, with a colour and a draw order.
//
// Widgets draw by panel depth, then widget depth, then creation order, so later and deeper
// widgets cover earlier ones. A widget draws while it is active and
// enabled, its nearest panel (if any) is enabled and its root is active and enabled.
#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Rect.h"

class DrawList2D;
class UIPanel;
class UIRoot;

// Which widget is on top: compared in this order, larger draws later and is hit first.
struct UIOrder {
    int panelDepth = 0;  // of its nearest panel; 0 without one
    int depth = 0;
    std::uint64_t id = 0;  // the component's instance id: creation order
    auto operator<=>(const UIOrder&) const = default;
};

// Where and how a widget draws this frame, worked out once for all of its shapes.
struct UIPlacement {
    Rect rect;            // screen pixels
    Vector2 scale{1.0f};  // screen pixels per virtual pixel along x and y
    Color color;          // finalColor()
};

class UIWidget : public Component {
  public:
    enum class Pivot {
        TopLeft,
        Top,
        TopRight,
        Left,
        Center,
        Right,
        BottomLeft,
        Bottom,
        BottomRight
    };

    float width = 100.0f;  // virtual pixels; labels size themselves from their text instead
    float height = 100.0f;
    Color color = Color::white();
    float alpha = 1.0f;           // multiplies color.a
    int depth = 0;                // draw order within its panel
    Pivot pivot = Pivot::Center;  // the point of its rectangle at its transform's position

    // Where `pivot` sits in a rectangle: (0, 0) at the bottom left, (1, 1) at the top right.
    static Vector2 pivotFraction(Pivot pivot);

    // Its size in virtual pixels before transform scale.
    virtual Vector2 size() const { return Vector2(width, height); }
    // Its rectangle in screen pixels; empty at the origin when it is under no root.
    Rect screenRect() const;
    // Screen pixels per virtual pixel along x and y; (1, 1) when it is under no root.
    Vector2 screenScale() const;
    // The nearest root on or above its object; may be null.
    UIRoot* root() const;
    // The nearest panel on or above its object; may be null.
    UIPanel* panel() const;
    bool isVisible() const;
    // color × alpha × every panel's alpha above it × the tint of a button on its object.
    Color finalColor() const;
    UIOrder order() const;

    // Adds its shapes to the list, in screen pixels; nothing when it is under no root.
    void fill(DrawList2D& list) const;

    // Fills the list with every visible widget, in drawing order.
    static void fillAll(DrawList2D& list);

    // Widgets that override these call them too.
    void OnEnable() override;
    void OnDisable() override;

  protected:
    virtual void draw(DrawList2D& list, const UIPlacement& placement) const = 0;

  private:
    // What it takes from the objects above it, found in one walk up to its root.
    struct Lineage {
        const UIRoot* root = nullptr;
        const UIPanel* panel = nullptr;  // the nearest
        float alpha = 1.0f;              // of every panel on the way
    };
    Lineage lineage() const;
    bool visibleIn(const Lineage& lineage) const;
    UIOrder orderIn(const Lineage& lineage) const;
    Color colorIn(const Lineage& lineage) const;
    float screenTurn(const UIRoot& owner) const;
    void fillIn(DrawList2D& list, const Lineage& lineage) const;
};
