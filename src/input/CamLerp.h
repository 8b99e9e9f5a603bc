// The menu camera: glides between the viewpoints of the menu scene in one second of real time,
// so a menu whose game clock stands still still moves. Positions move in a straight line,
// rotations turn by slerp.
#pragma once

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Object.h"

class Transform;

class CamLerp : public Component {
  public:
    Ref<Transform> oldNode, newNode;   // where the glide started and where it goes; may be null
    float timeSinceChangeNode = 1.0f;  // real seconds since the last setNewNode; 1 and on: arrived

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }

    // Starts a glide to `node` ("setNewNode"). It starts at the node the previous glide was
    // heading to, or at the camera's own pose on the first call; shows the panel of the new place
    // and hides the one of the old. A null node is refused with a warning.
    void setNewNode(Transform* node);
    void Update() override;
    void describe(FieldVisitor& fields) const override;

  private:
    static void showPanelOf(const Transform* node, bool show);

    Vector3 mFromPosition{0.0f};
    Quaternion mFromRotation = kIdentityRotation;
};
