#include "game/NotBuiltYet.h"

#include <functional>
#include <set>
#include <string>

#include "engine/Debug.h"

void notBuiltYet(std::string_view operation) {
    // Looked up before it is stored: most calls are repeats, and they must not allocate.
    static std::set<std::string, std::less<>> reported;
    if (reported.contains(operation)) return;
    reported.emplace(operation);
    Debug::Log(std::string(operation) + " is not built yet");
}
