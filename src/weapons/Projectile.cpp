// Placeholder until the weapons land.
#include "weapons/Projectile.h"

void Projectile::Start() {}
void Projectile::Update() {}
void Projectile::FixedUpdate() {}
