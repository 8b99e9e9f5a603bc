// Stored settings (volume, key bindings, last faction picked...). Reads come from an in-memory
// cache; changes reach the disk only when Save() (or close()) runs, all in one transaction, so a
// crash after Save loses nothing and a crash before it loses only the unsaved changes.
//
// On disk: <data directory>/settings.db, an SQLite database (WAL journal, synchronous=FULL) with
//   prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL)
// where type 0 holds an INTEGER value (int), 1 a REAL (float), 2 a TEXT (string).
// A file SQLite cannot open or read, or that fails its integrity check, is renamed to
// settings.db.damaged-YYYYMMDD-HHMMSS (UTC, "-N" added when taken) and replaced by an empty one.
// A file the system does not let the game open is not damaged: it is left as it is. One that may
// be read but not written (itself or its directory) is read, and changes stay in memory. An empty
// file starts fresh settings with a warning. Rows whose type code or value does not fit are
// skipped with a warning.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

using PrefValue = std::variant<int, float, std::string>;

class PlayerPrefs {
  public:
    // Gives the key this value and its type. Empty keys, non-finite floats, and keys or strings
    // above 1 MiB are refused with an error.
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    // The stored value, or defaultValue when the key is missing or holds another type.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    // True when the key holds a value, whatever its type.
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes every change since the last Save in one transaction, durable on return; a change the
    // database refuses is logged and kept in memory only, and the others are written. Without a
    // database (before open, or after falling back to memory) it just forgets what was pending.
    static void Save();

    // Binds the store to dataDirectory/settings.db, creating both as needed, and replaces the
    // cache with its contents; an open store is closed first. When the directory or the file
    // cannot be used, a warning is logged and the session keeps its settings in memory.
    static void open(const std::filesystem::path& dataDirectory);
    // Saves and closes the database. Values stay readable; later changes stay in memory.
    static void close();
    // The directory of the last open, where the game keeps its other files too; empty before.
    static std::filesystem::path dataDirectory();

    // Every key with its value, sorted by key.
    static std::vector<std::pair<std::string, PrefValue>> all();
};

// Where a game keeps its files: $XDG_DATA_HOME/<gameName> when XDG_DATA_HOME is set and not
// empty, else $HOME/.local/share/<gameName>, else <gameName> under the working directory.
std::filesystem::path defaultDataDirectory(const std::string& gameName);
