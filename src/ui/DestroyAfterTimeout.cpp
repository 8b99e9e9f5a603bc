/*
 * Adds up game time and destroys the owning object on the first update whose total exceeds the
 * limit.
 */
#include "ui/DestroyAfterTimeout.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

void DestroyAfterTimeout::Update() {
    timer += Time::deltaTime();
    if (timer > timeout) Destroy(gameObject());
}

void DestroyAfterTimeout::describe(FieldVisitor& fields) const {
    fields.field("timeout", timeout);
    fields.field("timer", timer);
}
