// The effect and marker templates every variant's manager refers to: launch-column markers, the
// launch, upgrade, destruction and splash bursts, the floating health label and the level-record
// marker of the level buttons.
#pragma once

// Registers "LaunchIndicator", "LaunchIndicator2", "SpawnShipFX", "UpgradeFX", "destroyedFX",
// "buildingDestroyedFX", "splashFX", "splashBigFX", "healthLabelPrefab" and
// "uiLevelBeatenPrefab". Every burst and marker removes itself once it has played out.
void registerEffectTemplates();
