// The manager's start-up share of the services: the store data and keys of this build, the
// advertising service, and the title the promotion shows.
#include <string>
#include <utility>

#include "game/GameScript.h"
#include "services/Advertisement.h"
#include "services/StoreData.h"

namespace {

void fillStoreData(GameScript& game) {
    if (GameScript::playing(WhichGame::Zephra)) return;
    const StoreLinks links = storeLinks(GameScript::whichGame, GameScript::buildForStore);
    const ServiceKeys keys = loadServiceKeys(GameScript::whichGame, GameScript::buildForStore);
    game.analyticsKey = keys.analyticsKey;
    game.reviewUrl = links.reviewUrl;
    // Other builds keep the id the manager already holds; here a missing or malformed key makes it
    // empty.
    if (GameScript::buildForStore == BuildForStore::plovan) game.adsGameId = keys.adsGameId;
    game.privacyUrl = links.privacyUrl;
}

void startAdvertising(const GameScript& game) {
    if (!game.adsEnabled) return;
    // The service outlives this call and keeps its first id, so later start-ups skip to the
    // preload, which does nothing before initialize.
    if (!Advertisement::isInitialized()) Advertisement::initialize(game.adsGameId, game.adTestMode);
    Advertisement::preloadInterstitial();
}

void fillTitleData(GameScript& game) {
    // gameTitle returns empty strings for Zephra; without this return they would replace the
    // titles the manager holds.
    if (GameScript::playing(WhichGame::Zephra)) return;
    GameTitle title = gameTitle(GameScript::whichGame);
    game.currentGameTitleBase = std::move(title.title);
    game.currentGameSimpleTitleBase = std::move(title.simpleTitle);
    game.currentGameShortDescription = std::move(title.shortDescription);
    game.currentGameUrl = std::move(title.url);
}

}  // namespace

// The store data goes first because startAdvertising hands adsGameId to the service, which cannot
// change it afterwards.
void GameScript::startServices() {
    fillStoreData(*this);
    startAdvertising(*this);
    fillTitleData(*this);
}
