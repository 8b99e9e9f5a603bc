// Position, rotation and scale of a GameObject relative to its parent, and the tree of objects.
// World values are derived from the parents and cached until something above them moves.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/MathTypes.h"

enum class Space { World, Self };

class Transform final : public Component {
  public:
    Transform() = default;

    Vector3 localPosition() const { return mLocalPosition; }
    void setLocalPosition(Vector3 position);
    Quaternion localRotation() const { return mLocalRotation; }
    void setLocalRotation(Quaternion rotation);
    Vector3 localScale() const { return mLocalScale; }
    void setLocalScale(Vector3 scale);
    Vector3 localEulerAngles() const;
    void setLocalEulerAngles(Vector3 degrees);

    Vector3 position() const;
    void setPosition(Vector3 position);
    Quaternion rotation() const;
    void setRotation(Quaternion rotation);
    Vector3 eulerAngles() const;
    void setEulerAngles(Vector3 degrees);
    void setPositionAndRotation(Vector3 position, Quaternion rotation);
    Vector3 lossyScale() const;

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;

    const Matrix4x4& localToWorldMatrix() const;
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 TransformDirection(Vector3 direction) const;
    Vector3 InverseTransformDirection(Vector3 direction) const;

    void Translate(Vector3 offset, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    // Turns forward toward `target`; nothing happens when it is (almost) at this position.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3(0, 1, 0));

    // Hierarchy.
    Transform* parent() const { return mParent; }
    // Moves under `parent` (nullptr: to the roots) as the last child; keeps the world pose when
    // `worldPositionStays`, else keeps the local values. Refuses to make a cycle.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(mChildren.size()); }
    Transform& GetChild(int index) const { return *mChildren.at(index); }
    int GetSiblingIndex() const;
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;
    // The descendant reached by a path of child names such as "turret/barrel"; nullptr if none.
    Transform* find(std::string_view path) const;

  private:
    friend class Lifecycle;
    void invalidate();

    Vector3 mLocalPosition{0.0f};
    Quaternion mLocalRotation = kIdentityRotation;
    Vector3 mLocalScale{1.0f};
    Transform* mParent = nullptr;       // kept in step with the parent's mChildren
    std::vector<Transform*> mChildren;  // in sibling order
    mutable Matrix4x4 mWorldMatrix{1.0f};
    mutable Quaternion mWorldRotation = kIdentityRotation;
    mutable bool mWorldDirty = true;
};
