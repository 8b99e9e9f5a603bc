/*
 * Builds the store links and titles from the variant and store alone, and reads the service keys
 * and help address from services.json. Each load parses the file anew, then walks from the game's
 * object to the store's entry for keys, or straight to helpUrl for the address. Problems end in a
 * warning and empty strings, never in an exception from the JSON library, so start-up and the help
 * button carry on.
 */
#include "services/StoreData.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "engine/Debug.h"
#include "game/ShippedData.h"
#include "game/VariantTable.h"

namespace {

using Json = nlohmann::json;

constexpr const char* kServicesFile = "services.json";

std::string page(std::string_view game, std::string_view path = {}) {
    return "https://www.plovan.com/" + std::string(game) + std::string(path);
}

// The Android stores identify the app by the package name in `app`, while the Apple and Microsoft
// addresses end in the bare game name.
std::string reviewPage(std::string_view game, BuildForStore store) {
    const std::string app = "com.plovan." + std::string(game);
    switch (store) {
        case BuildForStore::google:
        case BuildForStore::plovan:
            return "https://play.google.com/store/apps/details?id=" + app;
        case BuildForStore::amazon:
            return "https://www.amazon.com/gp/mas/dl/android?p=" + app;
        case BuildForStore::samsung:
            return "https://galaxystore.samsung.com/detail/" + app;
        case BuildForStore::iOS:
        case BuildForStore::mac:
            return "https://apps.apple.com/app/" + std::string(game);
        case BuildForStore::windowsStore:
        case BuildForStore::windowsPhone:
        case BuildForStore::winClassic:
            return "https://apps.microsoft.com/detail/" + std::string(game);
    }
    // Reached only by a store value the switch does not list; the game's own page stands in.
    return page(game);
}

void warn(const std::filesystem::path& file, const std::string& problem) {
    Debug::LogWarning(file.string() + ": " + problem + "; the game runs without its service keys");
}

int lineAt(const std::string& text, std::size_t byte) {
    const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(byte, text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

// Returns nullopt after reporting an unreadable file or a syntax error. Other JSON exceptions pass
// through, so both callers wrap this in their own try block.
std::optional<Json> readServicesFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        warn(file, "cannot be read");
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        // The parser counts the byte it stopped at from 1.
        const std::size_t offset = error.byte > 0 ? error.byte - 1 : 0;
        warn(file, "parse error at line " + std::to_string(lineAt(text, offset)));
        return std::nullopt;
    }
}

// Exactly 20 characters, each an upper-case letter or a digit. The lambda takes unsigned char
// because the cctype functions are undefined for negative values.
bool isAnalyticsKey(const std::string& value) {
    return value.size() == 20 && std::all_of(value.begin(), value.end(), [](unsigned char c) {
               return std::isupper(c) || std::isdigit(c);
           });
}

// Five to seven digits: "12345" passes, "1234" and "12345678" do not.
bool isAdsGameId(const std::string& value) {
    return value.size() >= 5 && value.size() <= 7 &&
           std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The string under `name` when it has the form `valid` checks; absent is fine, anything else is
// reported.
std::string keyValue(const Json& entry, const char* name, bool (*valid)(const std::string&),
                     const std::string& where, const std::filesystem::path& file) {
    const auto found = entry.find(name);
    if (found == entry.end()) return {};
    // An empty string fails both validators, so a key left blank in the file is reported while one
    // left out is not.
    if (found->is_string() && valid(found->get<std::string>())) return found->get<std::string>();
    warn(file, where + "." + name + " is not a valid " + name);
    return {};
}

// The object under `name` in `parent`; null when absent, reported when not an object.
const Json* member(const Json& parent, std::string_view name, const std::string& where,
                   const std::filesystem::path& file) {
    const auto found = parent.find(name);
    if (found == parent.end()) return nullptr;
    // The pointer refers into `parent`, so it is good only while the parsed document lives.
    if (found->is_object()) return &*found;
    warn(file, where + " is not an object");
    return nullptr;
}

// Descends from the root to the game and then to the store. A level that is absent gives empty
// keys quietly; one of the wrong type is warned about. `root` has to stay alive until the return,
// since `stores` and `entry` point into it and keyValue copies the strings out.
ServiceKeys readServiceKeys(const std::filesystem::path& file, WhichGame variant,
                            BuildForStore store) {
    const std::optional<Json> root = readServicesFile(file);
    if (!root) return {};
    if (!root->is_object()) {
        warn(file, "the top level is not an object");
        return {};
    }
    const std::string game(executableName(variant));
    const Json* stores = member(*root, game, game, file);
    if (!stores) return {};
    const std::string where = game + "." + std::string(toString(store));
    const Json* entry = member(*stores, toString(store), where, file);
    if (!entry) return {};
    // Each key is checked on its own, so a malformed one comes back empty without costing the
    // other.
    return {keyValue(*entry, "analyticsKey", isAnalyticsKey, where, file),
            keyValue(*entry, "adsGameId", isAdsGameId, where, file)};
}

}  // namespace

// The full and the simple title both come from the row's one title. Zephra gets empty fields
// before its row is looked up.
GameTitle gameTitle(WhichGame variant) {
    if (variant == WhichGame::Zephra) return {};
    const VariantConstants& row = variantConstants(variant);
    return {std::string(row.title), std::string(row.title), std::string(row.storeBlurb),
            page(executableName(variant))};
}

StoreLinks storeLinks(WhichGame variant, BuildForStore store) {
    if (variant == WhichGame::Zephra) return {};
    const std::string_view game = executableName(variant);
    return {reviewPage(game, store), page(game, "/privacy")};
}

// Zephra returns before the file is touched, so it causes no warnings about missing keys.
ServiceKeys loadServiceKeys(WhichGame variant, BuildForStore store) {
    if (variant == WhichGame::Zephra) return {};
    const std::filesystem::path file = shippedDataDir() / kServicesFile;
    // The start-up goes on without the keys whatever is wrong with the file, including what the
    // JSON library reports as something other than a parse error (a number out of range).
    try {
        return readServiceKeys(file, variant, store);
    } catch (const std::exception& error) {
        warn(file, error.what());
        return {};
    }
}

std::string loadHelpUrl(WhichGame variant) {
    const std::filesystem::path file = shippedDataDir() / kServicesFile;
    const std::string game(executableName(variant));
    try {
        const std::optional<Json> root = readServicesFile(file);
        // readServicesFile has already reported the cause, so no second warning is added here.
        if (!root) return {};
        // A root that is not an object yields end(), which sends it down the same path as a game
        // without an entry: one warning and an empty result.
        const auto entry = root->is_object() ? root->find(game) : root->end();
        if (entry != root->end() && entry->is_object()) {
            const auto url = entry->find("helpUrl");
            // The address is returned as written, with no check of its form; OnClick treats an
            // empty one as no address.
            if (url != entry->end() && url->is_string()) return url->get<std::string>();
        }
        Debug::LogWarning(file.string() + ": no helpUrl for " + game);
    } catch (const std::exception& error) {
        Debug::LogWarning(file.string() + ": " + error.what());
    }
    return {};
}
