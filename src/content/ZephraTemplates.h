// The Zephra unit templates: the player's pirate ship, generators, towns and rocks, and the alien
// swarm of bugs and ships.
#pragma once

// Registers "ShipPrefab1", "goldGen", "town", "blocking" (the player's, team 1), "bug1" to "bug4"
// and "ship1" to "ship4" (the computer's, team 2, each stronger than the one before).
void registerZephraTemplates();
