// The Dunmarch templates: the six launchable units, the structures of the level files and the
// home bases, the obstacles and avoid zones, and the bar display "hudPrefab".
#pragma once

// Registers "unitGuy", "unitGirl", "unitGrenadier", "unitChopper", "unitTank", "unitMortarTank",
// "StructureFactory", "StructureBunker", "StructureTurret", "StructureMortar",
// "StructureAttackBuf", "StructureProductionBuf", "StructureLoot", "HomeBase", "ObstacleWall",
// "ObstacleWallWide", "ObstacleWallXWide", "ObstacleHill", "ObstacleRock", "AvoidZoneSphere",
// "AvoidZoneBox" and "hudPrefab".
void registerDunmarchTemplates();

// The parts of registerDunmarchTemplates, one per file.
void registerDunmarchUnits();
void registerDunmarchStructures();
void registerDunmarchObstacles();
