// The Saltreign unit templates: the player's and the computer's small and big ships, and the
// structures of the sea levels.
#pragma once

// Registers "ShipPrefab1", "ShipPrefabBig1" (the player's, team 1), "EnemyPrefab1",
// "EnemyPrefabBig1" (the computer's, team 2), "Town", "GuardTower", "ObeliskAttack",
// "ObeliskGold" and "Shipyard".
void registerSaltreignTemplates();
