// Lines drawn over the scene: capture lines between units, the selection box. Each line is a
// component on its own object, so it goes with its scene, can be hidden with its object and is
// kept by Ref. Lines are state only here; the renderer draws the visible ones every frame.
//
//   VectorLine& box = VectorLine::Create("selectionBox", corners, 2.0f, LineSpace::screen);
//   box.color = Color::green();
//   box.Draw();
#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/MathTypes.h"

enum class LineSpace { world, screen };
enum class LineJoints { none, fill, weld };

const char* lineSpaceName(LineSpace space);

class VectorLine final : public Component {
  public:
    // A new line on a new active root object named `name`; hidden until its first Draw. A width
    // that is negative or not finite is refused with an error and 1 pixel used instead.
    static VectorLine& Create(std::string name, std::vector<Vector3> points, float width,
                              LineSpace space);

    // For AddComponent; game code uses Create.
    VectorLine(std::vector<Vector3> linePoints, float lineWidth, LineSpace lineSpace);
    ~VectorLine() override;

    LineSpace space() const { return mSpace; }
    // Marks the line drawn: from now on it shows whenever it is visible.
    void Draw() { mDrawn = true; }
    bool drawn() const { return mDrawn; }
    void SetActive(bool show) { active = show; }
    // Drawn, active, enabled and on an object active in the hierarchy.
    bool visible() const;

    // Visible lines in creation order.
    static std::vector<VectorLine*> visibleLines();

    // World units in world space; pixels from the bottom left in screen space (z ignored).
    std::vector<Vector3> points;
    Color color = Color::white();
    float width = 1.0f;  // pixels
    LineJoints joints = LineJoints::none;
    bool active = true;  // hides the line without touching its object

  private:
    LineSpace mSpace;
    bool mDrawn = false;
};
