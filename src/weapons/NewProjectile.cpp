// Placeholder until the weapons land.
#include "weapons/NewProjectile.h"

const MessageTable& NewProjectile::messageTable() {
    static const MessageTable table = MessageTable(&Component::messageTable());
    return table;
}
void NewProjectile::init() {}
void NewProjectile::die() {}
void NewProjectile::Awake() {}
void NewProjectile::Update() {}
void NewProjectile::LateUpdate() {}
void NewProjectile::describe(FieldVisitor&) const {}
