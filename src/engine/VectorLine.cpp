/*
 * Keeps one list of all living lines, which the constructor and destructor maintain and
 * visibleLines() filters anew on each call. Create checks the width, makes a new object and adds
 * the line to it as a component, so the list holds plain pointers and owns nothing.
 */
#include "engine/VectorLine.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace {

// Every line alive, in creation order; lines enter when built and leave when destroyed.
std::vector<VectorLine*>& allLines() {
    static std::vector<VectorLine*> lines;
    return lines;
}

}  // namespace

const char* lineSpaceName(LineSpace space) {
    return space == LineSpace::screen ? "screen" : "world";
}

VectorLine& VectorLine::Create(std::string name, std::vector<Vector3> points, float width,
                               LineSpace space) {
    // A NaN is not below zero, so the finite test is needed to catch it.
    if (!std::isfinite(width) || width < 0.0f) {
        Debug::LogError("line " + name + ": width must be finite and >= 0, got " +
                        std::to_string(width) + "; using 1 pixel");
        width = 1.0f;
    }
    GameObject& object = GameObject::Create(std::move(name));
    return object.AddComponent<VectorLine>(std::move(points), width, space);
}

VectorLine::VectorLine(std::vector<Vector3> linePoints, float lineWidth, LineSpace lineSpace)
    : points(std::move(linePoints)), width(lineWidth), mSpace(lineSpace) {
    allLines().push_back(this);
}

VectorLine::~VectorLine() {
    // Without this the list would keep a dangling pointer that visibleLines() would follow.
    std::erase(allLines(), this);
}

bool VectorLine::visible() const {
    return mDrawn && active && isActiveAndEnabled();
}

std::vector<VectorLine*> VectorLine::visibleLines() {
    std::vector<VectorLine*> shown;
    for (VectorLine* line : allLines()) {
        if (line->visible()) shown.push_back(line);
    }
    return shown;
}
