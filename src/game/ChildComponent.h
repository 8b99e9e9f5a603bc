// The buttons find their face and caption as named children ("Background", "Label").
#pragma once

#include "engine/Component.h"
#include "engine/Transform.h"

// The `T` on the child of `owner` named `name`; null when there is no such child or component.
template <class T>
T* childComponent(const Component& owner, const char* name) {
    const Transform* child = owner.transform().find(name);
    return child ? child->GetComponent<T>() : nullptr;
}
