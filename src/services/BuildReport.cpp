// The manager's report of the build it runs in, sent once from the main menu.
#include <string>

#include "game/GameScript.h"
#include "services/Analytics.h"

namespace {

// Reads the build's store at each call: google gives "Android" here and "Play" from buildStore.
std::string buildPlatform() {
    switch (GameScript::buildForStore) {
        case BuildForStore::iOS:
            return "iOS";
        case BuildForStore::google:
        case BuildForStore::plovan:
            return "Android";
        default:
            return "Unkown";
    }
}

std::string buildStore() {
    const BuildForStore store = GameScript::buildForStore;
    return store == BuildForStore::google || store == BuildForStore::plovan ? "Play" : "Unkown";
}

}  // namespace

// The title is the one fillTitleData stored, so startServices has to run first. CustomEvent logs a
// failed delivery instead of throwing, so the caller needs no handling of its own.
void GameScript::reportBuild() const {
    Analytics::CustomEvent({"GameBuildEvent",
                            {{"game", currentGameTitleBase},
                             {"platform", buildPlatform()},
                             {"store", buildStore()},
                             {"free", freeVersion},
                             {"editor", false}}});
}
