/*
 * Reports the state of a GameScript to a FieldVisitor as named values, without changing the game
 * object. GameScript::describe calls one describe function for each group, and those push name and
 * value pairs into the visitor in source order. References to scene objects, components and
 * templates first pass through small helpers that turn them into plain pointers, names or ids, so
 * an empty reference arrives as null instead of being dereferenced. The pointers and spans handed
 * over are borrowed from the game or from locals, so a visitor that needs them after the call must
 * copy what they refer to.
 */
#include "game/GameScript.h"

#include <optional>
#include <string_view>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/UILabel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "engine/VectorLine.h"
#include "game/LevelConf.h"
#include "game/QualityScript.h"
#include "input/ButtonSelectUnit.h"
#include "units/ShipController.h"
#include "waves/UpgradeButton.h"

namespace {

// A Ref<GameObject> fits the template below as well, but overload resolution prefers this
// non-template version when both match equally. That lets callers write objectOf(...) without
// caring whether a member refers to an object or to a component.
const GameObject* objectOf(const Ref<GameObject>& ref) {
    return ref.get();
}

// Reduces a component to the object that carries it. The call to gameObject() needs the complete
// component type, so the header of a component passed here must be included, not just forward
// declared.
template <class T>
const GameObject* objectOf(const Ref<T>& ref) {
    // Fetched once and tested before use: gameObject() yields a reference, so calling it through a
    // null component would be undefined behaviour.
    const T* component = ref.get();
    return component ? &component->gameObject() : nullptr;
}

// Both objectOf overloads have to be declared above this template. They sit in an unnamed
// namespace, where argument-dependent lookup at instantiation would not find one declared later.
template <class T>
std::vector<const GameObject*> objectsOf(const std::vector<Ref<T>>& refs) {
    std::vector<const GameObject*> objects;
    objects.reserve(refs.size());
    // Null entries are kept, so positions in the result match positions in the source. Three
    // references with the second one empty give three pointers with null at index 1, not a list of
    // two.
    for (const Ref<T>& ref : refs)
        objects.push_back(objectOf(ref));
    // The vector owns only the pointers; the objects stay with the scene, so the result should be
    // used at once and not stored.
    return objects;
}

// Templates are shared, not scene objects, so their name is all there is to show.
std::optional<std::string_view> templateName(const Prefab* prefab) {
    // An unset template gives no value at all, which keeps it distinct from a template whose name
    // is empty.
    if (!prefab) return std::nullopt;
    // The view does not own its characters, so the template's name must stay unchanged until the
    // visitor has finished with it.
    return prefab->name();
}

// A selected unit destroyed since it was selected shows as null, so a stale selection is visible.
std::vector<std::optional<int>> uniqueIds(const std::vector<Ref<ShipController>>& units) {
    // One entry per selected unit, in selection order. Units with ids 7 and 9 around a destroyed
    // one come out as 7, null, 9, so the length still equals the size of the selection.
    std::vector<std::optional<int>> ids;
    ids.reserve(units.size());
    for (const Ref<ShipController>& unit : units) {
        // The pointer is taken once, so the test and the read of uniqueId below are sure to
        // concern the same unit.
        const ShipController* ctrl = unit.get();
        // The optional type is spelled out because a plain int and std::nullopt have no common
        // type for the conditional operator.
        ids.push_back(ctrl ? std::optional<int>(ctrl->uniqueId) : std::nullopt);
    }
    return ids;
}

// Serves the pose entry, which needs the transform itself and not just the object. The null check
// matters because transform() can't be called without an object.
const Transform* transformOf(const Ref<GameObject>& ref) {
    const GameObject* object = ref.get();
    return object ? &object->transform() : nullptr;
}

// Takes no GameScript because these are class-wide values: they read the same whichever instance
// is being described.
void describeStatics(FieldVisitor& fields) {
    fields.field("releaseBuild", GameScript::releaseBuild);
    // Enums go out as the text from toString, so the output doesn't depend on the numeric values
    // of the enumerators.
    fields.enumField("buildForStore", toString(GameScript::buildForStore));
    fields.field("useMouseInput", GameScript::useMouseInput);
    fields.field("DEBUG_BUILD", GameScript::DEBUG_BUILD);
    fields.enumField("whichGame", toString(GameScript::whichGame));
    fields.enumField("backButtonAction", toString(GameScript::backButtonAction));
    fields.field("timeSinceAdShown", GameScript::timeSinceAdShown);
    // The one entry here that belongs to another class; its name drops the s_ prefix of the
    // member.
    fields.field("qualityNum", QualityScript::s_qualityNum);
}

void describeSettings(const GameScript& game, FieldVisitor& fields) {
    fields.field("adsEnabled", game.adsEnabled);
    fields.field("freeVersion", game.freeVersion);
    fields.field("adTestMode", game.adTestMode);
    fields.field("testAds", game.testAds);
    fields.field("sharingEnabled", game.sharingEnabled);
    fields.field("useNewDifficulty", game.useNewDifficulty);
    fields.field("maxTeams", game.maxTeams);
    fields.field("saveLevels", game.saveLevels);
    fields.field("loadLevel", game.loadLevel);
    fields.field("loadLevelName", game.loadLevelName);
    const Color& light = game.ambientLight;
    // Copied into an array in the order red, green, blue, alpha, because a span needs adjacent
    // floats and Color's memory layout is not relied on. Index 3 is therefore alpha.
    const float ambient[] = {light.r, light.g, light.b, light.a};
    // The span points into the local array above, which ends with this function, so the visitor
    // has to read the values during the call.
    fields.field("ambientLight", std::span<const float>(ambient));
}

void describeLevel(const GameScript& game, FieldVisitor& fields) {
    // Shows just the object holding the level configuration; the settings inside it are not
    // expanded here.
    fields.objectField("conf", objectOf(game.conf));
    fields.field("levelPrefix", game.levelPrefix);
    fields.field("levelNum", game.levelNum);
    fields.field("firstTimePlayingLevel", game.firstTimePlayingLevel);
    fields.field("levelTime", game.levelTime);
    fields.field("teamWon", game.teamWon);
    fields.field("endMessage", game.endMessage);
    fields.field("difficulty", game.difficulty);
    fields.field("AIScaleFactor", game.AIScaleFactor);
    // The span covers the whole container, so its length follows the declaration in GameScript and
    // an entry's position is its index there.
    fields.field("energy", std::span<const float>(game.energy));
    fields.field("energyRate", std::span<const float>(game.energyRate));
    fields.field("godShots", game.godShots);
    fields.field("maxShipsPerTeam", game.maxShipsPerTeam);
    fields.field("xMin", game.xMin);
    fields.field("xMax", game.xMax);
    fields.field("zMin", game.zMin);
    fields.field("zMax", game.zMax);
}

void describeMatchTimers(const GameScript& game, FieldVisitor& fields) {
    fields.field("tutorialStep", game.tutorialStep);
    fields.field("timeUntilNextTutorialStep", game.timeUntilNextTutorialStep);
    fields.field("lastNextButtonPress", game.lastNextButtonPress);
    fields.field("numHintsShownInLevel", game.numHintsShownInLevel);
    fields.field("hasCheckedHint", game.hasCheckedHint);
    fields.field("timeScaleBeforeHint", game.timeScaleBeforeHint);
    fields.field("confirmDialogYesFunc", game.confirmDialogYesFunc);
    fields.field("unitBeingUnlocked", game.unitBeingUnlocked);
    fields.field("showedMessage", game.showedMessage);
    fields.field("firstUpdate", game.firstUpdate);
    fields.field("timeSincePeriodicUpdatesTasks", game.timeSincePeriodicUpdatesTasks);
    fields.field("soundsPlayedRolling", game.soundsPlayedRolling);
    fields.field("timeSincePause", game.timeSincePause);
    fields.field("camMovedFramesAgo", game.camMovedFramesAgo);
    // The string repeats the member's spelling letter for letter, so a search for the name seen in
    // the output finds the member. The compiler doesn't tie the two together: a rename has to
    // change both.
    fields.field("timeUntilHideNotifitcationLabel", game.timeUntilHideNotifitcationLabel);
    fields.field("timeSinceCombatVoice", game.timeSinceCombatVoice);
    fields.field("timeSinceCannonSfx", game.timeSinceCannonSfx);
    fields.field("isMuted", game.isMuted);
    fields.field("nextUniqueId", game.nextUniqueId);
    fields.enumField("levelTheme", toString(game.levelTheme));
    fields.objectField("gameWinUnit", objectOf(game.gameWinUnit));
}

void describeCatalogue(const GameScript& game, FieldVisitor& fields) {
    // These lists are passed separately, each with its own length. They are not joined into one
    // record per unit, so a reader matches entries by index.
    fields.field("unitNames", std::span<const std::string>(game.unitNames));
    fields.field("unitCosts", std::span<const int>(game.unitCosts));
    fields.field("unitUnlockCosts", std::span<const int>(game.unitUnlockCosts));
    // A span needs real adjacent bools, which std::vector<bool> does not provide. Changing the
    // member to that type would stop this line from compiling.
    fields.field("unitUnlocked", std::span<const bool>(game.unitUnlocked));
    fields.field("heroCostFactor", game.heroCostFactor);
    fields.field("activeUnitType", game.activeUnitType);
    fields.field("activeUnitLevel", game.activeUnitLevel);
}

void describeAiState(const GameScript& game, FieldVisitor& fields) {
    fields.field("timeSinceSpawn1", game.timeSinceSpawn1);
    fields.field("timeSinceSpawn2", game.timeSinceSpawn2);
    fields.field("timeSinceTap", game.timeSinceTap);
    fields.field("lastAITime", game.lastAITime);
    fields.field("aiStratId", game.aiStratId);
    fields.field("numAiShipsLaunched", game.numAiShipsLaunched);
    // References such as this one are resolved at the moment of the call. A target that has been
    // destroyed and one that was never set both appear as null, so the output can't tell them
    // apart.
    fields.objectField("AIBlockedBy", objectOf(game.AIBlockedBy));
    fields.field("AIBlockedLastTime", game.AIBlockedLastTime);
    fields.objectField("aiTarget", objectOf(game.aiTarget));
    fields.objectField("targetBehindFronLineAI", objectOf(game.targetBehindFronLineAI));
    fields.field("finalEnemySent", game.finalEnemySent);
    fields.field("waveStructuresHeld", game.waveStructuresHeld);
}

void describeInputState(const GameScript& game, FieldVisitor& fields) {
    fields.field("cancelTap", game.cancelTap);
    fields.field("dragStarted", game.dragStarted);
    fields.field("totalDragDist", game.totalDragDist);
    fields.field("prevTouchCount", game.prevTouchCount);
    fields.field("dragStartPos", game.dragStartPos);
    fields.field("dragEndPos", game.dragEndPos);
    fields.field("dragStartPos2d", game.dragStartPos2d);
    fields.field("dragEndPos2d", game.dragEndPos2d);
    fields.objectField("selectLine", objectOf(game.selectLine));
    // Ids stand in for the units here, unlike other references, which go out as objects. The
    // vector is a local because the span on the next line only views it and needs it alive until
    // the call returns.
    const std::vector<std::optional<int>> selected = uniqueIds(game.selectedUnits);
    fields.field("selectedUnits", std::span<const std::optional<int>>(selected));
    fields.field("lastTapSeq", game.lastTapSeq);
    fields.field("tapSeqLen", game.tapSeqLen);
    fields.field("lastTapSeq2", game.lastTapSeq2);
    fields.field("tapSeqLen2", game.tapSeqLen2);
    fields.field("inSettingsPanel", game.inSettingsPanel);
    fields.field("zoom", game.zoom);
    fields.objectField("groundIndicator", objectOf(game.groundIndicator));
    fields.field("groundIndicatorTimeout", game.groundIndicatorTimeout);
    fields.objectField("selectedUpgradeButton", objectOf(game.selectedUpgradeButton));
}

// Every entry here goes through templateName, so a template missing from the scene setup shows as
// having no value, while an assigned one shows its name.
void describeTemplates(const GameScript& game, FieldVisitor& fields) {
    fields.field("ShipPrefab1", templateName(game.ShipPrefab1));
    fields.field("ShipPrefabBig1", templateName(game.ShipPrefabBig1));
    fields.field("EnemyPrefab1", templateName(game.EnemyPrefab1));
    fields.field("EnemyPrefabBig1", templateName(game.EnemyPrefabBig1));
    fields.field("LaunchIndicator", templateName(game.LaunchIndicator));
    fields.field("LaunchIndicator2", templateName(game.LaunchIndicator2));
    fields.field("SpawnShipFX", templateName(game.SpawnShipFX));
    fields.field("UpgradeFX", templateName(game.UpgradeFX));
    fields.field("destroyedFX", templateName(game.destroyedFX));
    fields.field("buildingDestroyedFX", templateName(game.buildingDestroyedFX));
    fields.field("splashFX", templateName(game.splashFX));
    fields.field("splashBigFX", templateName(game.splashBigFX));
    fields.field("healthLabelPrefab", templateName(game.healthLabelPrefab));
    fields.field("hudPrefab", templateName(game.hudPrefab));
    fields.field("uiLevelBeatenPrefab", templateName(game.uiLevelBeatenPrefab));
}

// The same objectOf call serves panels held as objects and those held as components; the member's
// type picks the overload.
void describePanels(const GameScript& game, FieldVisitor& fields) {
    fields.objectField("panelPause", objectOf(game.panelPause));
    fields.objectField("panelEndLevel", objectOf(game.panelEndLevel));
    fields.objectField("panelHint", objectOf(game.panelHint));
    fields.objectField("panelPreview", objectOf(game.panelPreview));
    fields.objectField("panelDifficulty", objectOf(game.panelDifficulty));
    fields.objectField("panelFeedback", objectOf(game.panelFeedback));
    fields.objectField("panelInGame", objectOf(game.panelInGame));
    fields.objectField("askToSetDifficultyUi", objectOf(game.askToSetDifficultyUi));
    fields.objectField("startupMessageUi", objectOf(game.startupMessageUi));
    fields.objectField("uiRoot2d", objectOf(game.uiRoot2d));
}

void describeLabels(const GameScript& game, FieldVisitor& fields) {
    // Labels skip objectOf and go out as the component itself, so the visitor can get at the label
    // and not only its object. Nothing checks for null on the way, so labelField must accept a
    // null label.
    fields.labelField("hintLabel", game.hintLabel.get());
    fields.labelField("hintLabelInGame", game.hintLabelInGame.get());
    fields.labelField("labelEndLevelMessage", game.labelEndLevelMessage.get());
    fields.labelField("labelEndLevelMessage2", game.labelEndLevelMessage2.get());
    fields.labelField("resourceLabel", game.resourceLabel.get());
    fields.labelField("resourceLabel2", game.resourceLabel2.get());
    fields.labelField("notificationLabel", game.notificationLabel.get());
}

void describeButtons(const GameScript& game, FieldVisitor& fields) {
    fields.objectField("hintButton", objectOf(game.hintButton));
    fields.objectField("confirmButton1", objectOf(game.confirmButton1));
    fields.objectField("confirmButton2", objectOf(game.confirmButton2));
    fields.objectField("nextLevelButton", objectOf(game.nextLevelButton));
    fields.objectField("pauseButton", objectOf(game.pauseButton));
    fields.objectField("fastForwardButton", objectOf(game.fastForwardButton));
    fields.objectField("tutorialNextButton", objectOf(game.tutorialNextButton));
    fields.objectField("world2Button", objectOf(game.world2Button));
    fields.objectField("world3Button", objectOf(game.world3Button));
    fields.objectField("world4Button", objectOf(game.world4Button));
    // Built as a local so that the pointer list outlives the call below. Empty button slots stay
    // in it as null, which keeps each button's index.
    const std::vector<const GameObject*> unitButtons = objectsOf(game.unitButtons);
    fields.objectListField("unitButtons", unitButtons);
}

void describeFrontEnd(const GameScript& game, FieldVisitor& fields) {
    fields.objectField("mainMenuNode", objectOf(game.mainMenuNode));
    fields.objectField("worldSelectNode", objectOf(game.worldSelectNode));
    fields.objectField("lockWorld2", objectOf(game.lockWorld2));
    fields.objectField("lockWorld3", objectOf(game.lockWorld3));
    fields.objectField("lockWorld4", objectOf(game.lockWorld4));
    fields.objectField("panelWorld2", objectOf(game.panelWorld2));
    fields.objectField("panelWorld3", objectOf(game.panelWorld3));
    fields.objectField("panelWorld4", objectOf(game.panelWorld4));
    fields.objectField("skirmishButton", objectOf(game.skirmishButton));
    fields.objectField("skirmishModeFrontEndUi", objectOf(game.skirmishModeFrontEndUi));
    fields.objectField("moreGamesUi", objectOf(game.moreGamesUi));
}

void describeHelp(const GameScript& game, FieldVisitor& fields) {
    fields.objectField("helpPanel", objectOf(game.helpPanel));
    fields.objectField("helpPanelMain", objectOf(game.helpPanelMain));
    fields.objectField("helpPanelBasics", objectOf(game.helpPanelBasics));
    fields.objectField("helpPanelAdvanced", objectOf(game.helpPanelAdvanced));
    fields.objectField("helpPanelUnits", objectOf(game.helpPanelUnits));
    fields.objectField("unlockUnitPrompt", objectOf(game.unlockUnitPrompt));
    fields.objectField("tutorialBackdrop", objectOf(game.tutorialBackdrop));
    fields.objectField("tutorialBackdrop2", objectOf(game.tutorialBackdrop2));
    fields.objectField("firstWorldGuide1", objectOf(game.firstWorldGuide1));
    fields.objectField("firstWorldGuide2", objectOf(game.firstWorldGuide2));
    fields.objectField("styxWorldGuide1", objectOf(game.styxWorldGuide1));
    fields.objectField("styxWorldGuide2", objectOf(game.styxWorldGuide2));
}

void describeSceneParts(const GameScript& game, FieldVisitor& fields) {
    fields.objectField("newUi", objectOf(game.newUi));
    fields.objectField("buttonCancel", objectOf(game.buttonCancel));
    fields.objectField("unitButtonsPanel", objectOf(game.unitButtonsPanel));
    fields.objectField("unitPanelButtonIcon", objectOf(game.unitPanelButtonIcon));
    fields.objectField("uiPanel", objectOf(game.uiPanel));
    fields.objectField("resourceUpgradeIcon", objectOf(game.resourceUpgradeIcon));
    fields.objectField("team2Bases", objectOf(game.team2Bases));
    fields.objectField("team1WideBases", objectOf(game.team1WideBases));
    fields.objectField("team2WideBases", objectOf(game.team2WideBases));
    fields.objectField("randLevelParent", objectOf(game.randLevelParent));
    // Converted in the same way as the unit buttons: an unassigned entry remains as null, so the
    // index of each later parent doesn't shift.
    const std::vector<const GameObject*> themeParents = objectsOf(game.themeParents);
    fields.objectListField("themeParents", themeParents);
    // Only the object carrying the music source goes out, with nothing about the clip or its
    // playback.
    fields.objectField("bgMusicSource", objectOf(game.bgMusicSource));
}

void describeStore(const GameScript& game, FieldVisitor& fields) {
    fields.field("currentGameTitleBase", game.currentGameTitleBase);
    fields.field("currentGameSimpleTitleBase", game.currentGameSimpleTitleBase);
    fields.field("currentGameShortDescription", game.currentGameShortDescription);
    fields.field("currentGameUrl", game.currentGameUrl);
    fields.field("analyticsKey", game.analyticsKey);
    fields.field("reviewUrl", game.reviewUrl);
    fields.field("adsGameId", game.adsGameId);
    fields.field("privacyUrl", game.privacyUrl);
}

}  // namespace

// Clips are left out: they are assets, and the audio section shows the ones that play.
void GameScript::describe(FieldVisitor& fields) const {
    // The visitor receives the groups in the order of these calls. No group uses a result of an
    // earlier one, so moving a call changes only the order of the output; a new group has to be
    // added here to appear at all.
    describeStatics(fields);
    describeSettings(*this, fields);
    describeLevel(*this, fields);
    describeMatchTimers(*this, fields);
    describeCatalogue(*this, fields);
    describeAiState(*this, fields);
    describeInputState(*this, fields);
    fields.objectField("mainCam", objectOf(mainCam));
    // The camera is reported twice, as an object above and here by its transform. With no camera,
    // transformOf passes null, so poseField must accept that.
    fields.poseField("camera", transformOf(mainCam));
    describeTemplates(*this, fields);
    describePanels(*this, fields);
    describeLabels(*this, fields);
    describeButtons(*this, fields);
    describeFrontEnd(*this, fields);
    describeHelp(*this, fields);
    describeSceneParts(*this, fields);
    describeStore(*this, fields);
}
