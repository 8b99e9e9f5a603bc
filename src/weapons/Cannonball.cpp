// Placeholder until the weapons land.
#include "weapons/Cannonball.h"

const MessageTable& Cannonball::messageTable() {
    static const MessageTable table = MessageTable(&Component::messageTable());
    return table;
}
void Cannonball::init() {}
void Cannonball::hitSolid() {}
bool Cannonball::removedOnHit() const {
    return false;
}
void Cannonball::Awake() {}
void Cannonball::Update() {}
void Cannonball::FixedUpdate() {}
void Cannonball::OnDespawned() {}
void Cannonball::describe(FieldVisitor&) const {}
