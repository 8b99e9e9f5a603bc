// What the store builds know about each game: its titles, blurb and web pages (plain data, kept
// here) and its service keys (kept out of the code, in the shipped settings file services.json).
// Zephra is not sold on its own and has none of them.
#pragma once

#include <string>

#include "game/GameTypes.h"

struct GameTitle {
    std::string title;             // display title
    std::string simpleTitle;       // one word, usable as a mail subject
    std::string shortDescription;  // the store blurb
    std::string url;               // the product page
};

struct StoreLinks {
    std::string reviewUrl;   // the store page where the game is rated
    std::string privacyUrl;  // the privacy policy
};

struct ServiceKeys {
    std::string analyticsKey;  // 20 upper-case letters and digits
    std::string adsGameId;     // the advertising service's game id, 5 to 7 digits
};

GameTitle gameTitle(WhichGame variant);
StoreLinks storeLinks(WhichGame variant, BuildForStore store);

// The keys of `variant` built for `store`, read from services.json in shippedDataDir(). A missing
// or unreadable file, a parse error (with its line), any other error of the reader or a value of
// the wrong form logs a warning naming the file and leaves that key empty; a store the file does
// not list has no keys. Never throws.
ServiceKeys loadServiceKeys(WhichGame variant, BuildForStore store);

// The address of `variant`'s help page, "helpUrl" under the game in services.json; empty, with a
// warning naming the file, when it is missing or not a string. Never throws.
std::string loadHelpUrl(WhichGame variant);
