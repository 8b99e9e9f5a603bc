#include "engine/PlayerPrefs.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/Debug.h"

namespace {

// close_v2 puts off the real close until the last statement on the connection is finalized, so the
// order in which the two kinds of handle die does not matter.
struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The type codes written to disk; never renumber them.
enum class StoredType { integer = 0, real = 1, text = 2 };

struct Store {
    std::map<std::string, PrefValue> values;
    // Changes since the last Save; an empty optional is a deletion.
    std::map<std::string, std::optional<PrefValue>> pending;
    bool deleteAllPending = false;
    Database db;  // null while the store lives in memory only
    std::filesystem::path directory;
};

Store& store() {
    static Store instance;
    return instance;
}

constexpr const char* kFileName = "settings.db";
constexpr int kBusyTimeoutMilliseconds = 2000;
// Far above any setting the game writes, far below what SQLite refuses in one row.
constexpr std::size_t kMaxBytes = 1 << 20;

// On failure SQLite leaves raw null, so the statement ends up empty and only the returned code
// matters.
int prepare(sqlite3* db, const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    statement.reset(raw);
    return rc;
}

// Runs a fixed statement to completion, ignoring any rows it returns.
int execute(sqlite3* db, const char* sql) {
    Statement statement;
    if (const int rc = prepare(db, sql, statement); rc != SQLITE_OK) return rc;
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(statement.get());
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Steps a bound statement that returns no rows, leaving it ready for the next binding.
int stepOnce(sqlite3_stmt* statement) {
    // The step's own code is kept, and the reset follows on failure too, because a statement that
    // has been stepped takes no new bindings until it is reset.
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The explicit length keeps any zero bytes inside the text, and SQLITE_TRANSIENT makes SQLite take
// its own copy, so the string may go away after the call.
int bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

std::string columnText(sqlite3_stmt* row, int column) {
    // The text is fetched before its size, because sqlite3_column_bytes then counts the bytes of
    // that UTF-8 form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)))
                : std::string();
}

StoredType storedTypeOf(const PrefValue& value) {
    if (std::holds_alternative<int>(value)) return StoredType::integer;
    if (std::holds_alternative<float>(value)) return StoredType::real;
    return StoredType::text;
}

// Binds each alternative in its own storage class, which decodeValue later compares with the type
// code. A float widens to double without loss, so it reads back as the same number.
int bindValue(sqlite3_stmt* statement, int index, const PrefValue& value) {
    if (const int* number = std::get_if<int>(&value))
        return sqlite3_bind_int(statement, index, *number);
    if (const float* number = std::get_if<float>(&value))
        return sqlite3_bind_double(statement, index, *number);
    return bindText(statement, index, std::get<std::string>(value));
}

// The value of a (key, type, value) row, or nothing when the row is not one this code writes.
std::optional<PrefValue> decodeValue(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 type = sqlite3_column_int64(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    if (type == static_cast<int>(StoredType::integer) && storage == SQLITE_INTEGER) {
        const sqlite3_int64 number = sqlite3_column_int64(row, 2);
        // SQLite integers have 64 bits, so a number such as 3000000000 is turned away here rather
        // than cut down to an int.
        if (number < INT_MIN || number > INT_MAX) return std::nullopt;
        return static_cast<int>(number);
    }
    if (type == static_cast<int>(StoredType::real) && storage == SQLITE_FLOAT) {
        const double number = sqlite3_column_double(row, 2);
        // Written as a negated <= so that NaN, which fails every comparison, is refused along with
        // infinities and doubles beyond the float range.
        if (!(std::fabs(number) <= std::numeric_limits<float>::max())) return std::nullopt;
        return static_cast<float>(number);
    }
    if (type == static_cast<int>(StoredType::text) && storage == SQLITE_TEXT)
        return columnText(row, 2);
    return std::nullopt;
}

// SQLITE_OK when the quick check reports "ok", SQLITE_CORRUPT when it finds damage.
int checkIntegrity(sqlite3* db) {
    Statement statement;
    // The argument 1 stops the check at the first problem, which is enough because only the first
    // row is compared with "ok".
    if (const int rc = prepare(db, "PRAGMA quick_check(1)", statement); rc != SQLITE_OK) return rc;
    if (const int rc = sqlite3_step(statement.get()); rc != SQLITE_ROW) return rc;
    return columnText(statement.get(), 0) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
}

int loadRows(sqlite3* db, std::map<std::string, PrefValue>& values) {
    Statement statement;
    if (const int rc = prepare(db, "SELECT key, type, value FROM prefs", statement);
        rc != SQLITE_OK)
        return rc;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const std::string key = columnText(statement.get(), 0);
        // A row that cannot be decoded costs only that setting, and loading goes on. The row
        // itself stays in the file until its key is written again or everything is deleted.
        if (std::optional<PrefValue> value = decodeValue(statement.get()))
            values[key] = std::move(*value);
        else
            Debug::LogWarning("PlayerPrefs: skipped damaged setting '" + key + "'");
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The failure rc of `db`, made SQLITE_PERM when the system refused access to a file: that says
// nothing about the file's contents.
int failureOf(sqlite3* db, int rc) {
    const int error = sqlite3_system_errno(db);
    return error == EACCES || error == EPERM ? SQLITE_PERM : rc;
}

// Opens, checks and reads `file`; on success `db` and `values` hold the result.
int openDatabase(const std::filesystem::path& file, Database& db,
                 std::map<std::string, PrefValue>& values) {
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database candidate(raw);  // a failed open still hands back a handle to close
    if (rc != SQLITE_OK) return failureOf(raw, rc);
    sqlite3_busy_timeout(raw, kBusyTimeoutMilliseconds);
    // Closing would checkpoint a leftover WAL into a file that may be about to be moved aside.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Nothing before the read writes to a file that already has its table, so a damaged one is
    // moved aside as it was found.
    rc = checkIntegrity(raw);
    if (rc == SQLITE_OK)
        rc = execute(raw,
                     "CREATE TABLE IF NOT EXISTS prefs("
                     "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL)");
    std::map<std::string, PrefValue> loaded;
    if (rc == SQLITE_OK) rc = loadRows(raw, loaded);
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
        if (rc == SQLITE_OK) rc = execute(raw, sql);
    }
    if (rc != SQLITE_OK) return failureOf(raw, rc);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    db = std::move(candidate);
    values = std::move(loaded);
    return SQLITE_OK;
}

// A URI naming `file` as immutable: SQLite then reads it without the shared-memory file that a
// WAL database otherwise needs beside it, which a read-only directory cannot take. A WAL left
// there by a crash is not read, so such a session may see older settings; it writes nothing.
std::string immutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr const char* kHex = "0123456789ABCDEF";
            uri += {'%', kHex[(c >> 4) & 0xf], kHex[c & 0xf]};
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Checks and reads `file` without writing anything.
int readDatabase(const std::filesystem::path& file, std::map<std::string, PrefValue>& values) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(immutableUri(file).c_str(), &raw,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    const Database db(raw);
    if (rc == SQLITE_OK) rc = checkIntegrity(raw);
    if (rc == SQLITE_OK) rc = loadRows(raw, values);
    return rc;
}

bool isEmptyFile(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) &&
           std::filesystem::file_size(file, error) == 0;
}

// Failures that speak about the file itself. Others (busy, disk full, read-only, I/O) do not, so
// the file is left alone.
bool isDamage(int rc) {
    // The low byte is the primary code, whatever extended detail sits above it:
    // SQLITE_CORRUPT_INDEX is 779, or 3 * 256 + 11, and 11 is SQLITE_CORRUPT. SQLITE_ERROR counts
    // as damage because a prefs table lacking the expected columns makes the SELECT fail with it.
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_CANTOPEN:
        case SQLITE_ERROR:
            return true;
        default:
            return false;
    }
}

std::string utcTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The format gives 15 characters, eight digits, a dash and six digits, so the buffer has room
    // to spare.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Tries the plain name, then "-1", "-2" and so on, since a rename would replace an earlier damaged
// copy made within the same second. An error from exists reads as false and ends the search.
std::filesystem::path unusedDamagedName(const std::filesystem::path& file) {
    const std::string base = file.string() + ".damaged-" + utcTimestamp();
    std::filesystem::path candidate = base;
    std::error_code error;
    for (int suffix = 1; std::filesystem::exists(candidate, error); ++suffix)
        candidate = base + "-" + std::to_string(suffix);
    return candidate;
}

// Renames the file and its journals aside; false when the main file could not be moved.
bool moveAside(const std::filesystem::path& file, const std::filesystem::path& damaged) {
    std::error_code error;
    std::filesystem::rename(file, damaged, error);
    if (error) return false;
    // The journals belong with the damaged copy: a WAL may hold its newest saved changes.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        // Each journal keeps its suffix after the new name, so SQLite finds it beside the moved
        // file and the fresh database does not meet it under the old name. A journal that fails to
        // move does not change the result.
        std::filesystem::path journal = file.string() + suffix;
        if (std::filesystem::exists(journal, error))
            std::filesystem::rename(journal, damaged.string() + suffix, error);
    }
    return true;
}

// Only logs. What keeps the settings in memory is that Store::db is still null when open returns.
void fallBackToMemory(const std::string& reason) {
    Debug::LogWarning("PlayerPrefs: " + reason + "; settings are kept in memory this session");
}

void warnReadOnly(const std::filesystem::path& file) {
    Debug::LogWarning("PlayerPrefs: " + file.string() +
                      " cannot be written here; its settings were read, and changes are kept in "
                      "memory this session");
}

void readWithoutWriting(const std::filesystem::path& file,
                        std::map<std::string, PrefValue>& values) {
    if (const int rc = readDatabase(file, values); rc != SQLITE_OK) {
        fallBackToMemory("cannot read " + file.string() + " (" + sqlite3_errstr(rc) + ")");
        return;
    }
    warnReadOnly(file);
}

void replace(const std::string& key, PrefValue value) {
    if (key.empty()) {
        Debug::LogError("PlayerPrefs: refused a value for an empty key");
        return;
    }
    if (key.size() > kMaxBytes) {
        Debug::LogError("PlayerPrefs: refused a key of " + std::to_string(key.size()) +
                        " bytes; keys and values are kept to " + std::to_string(kMaxBytes) +
                        " bytes");
        return;
    }
    Store& s = store();
    s.pending[key] = value;
    s.values[key] = std::move(value);
}

// Returns the default for a missing key and also for a value of another type. Nothing is
// converted: GetFloat on a setting stored with SetInt gives the default.
template <typename T>
T read(const std::string& key, const T& defaultValue) {
    const Store& s = store();
    const auto found = s.values.find(key);
    if (found == s.values.end()) return defaultValue;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

int writeRow(sqlite3_stmt* upsert, const std::string& key, const PrefValue& value) {
    int rc = bindText(upsert, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert, 2, static_cast<int>(storedTypeOf(value)));
    if (rc == SQLITE_OK) rc = bindValue(upsert, 3, value);
    return rc == SQLITE_OK ? stepOnce(upsert) : rc;
}

int deleteRow(sqlite3_stmt* remove, const std::string& key) {
    const int rc = bindText(remove, 1, key);
    return rc == SQLITE_OK ? stepOnce(remove) : rc;
}

// Failures that come from one row's contents, which the other rows need not share.
bool isRowFault(int rc) {
    switch (rc & 0xff) {
        case SQLITE_TOOBIG:
        case SQLITE_CONSTRAINT:
        case SQLITE_MISMATCH:
            return true;
        default:
            return false;
    }
}

// Writes the pending changes inside an open transaction. A change the database refuses for its
// contents is logged and left out, so that it cannot take the others with it; any other failure
// is returned, and the whole transaction is to be rolled back.
int writePending(sqlite3* db, const Store& s) {
    if (s.deleteAllPending) {
        if (const int rc = execute(db, "DELETE FROM prefs"); rc != SQLITE_OK) return rc;
    }
    Statement upsert;
    Statement remove;
    int rc =
        prepare(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", upsert);
    if (rc == SQLITE_OK) rc = prepare(db, "DELETE FROM prefs WHERE key = ?1", remove);
    if (rc != SQLITE_OK) return rc;
    for (const auto& [key, change] : s.pending) {
        rc = change ? writeRow(upsert.get(), key, *change) : deleteRow(remove.get(), key);
        if (rc == SQLITE_OK) continue;
        // A statement may roll the transaction back itself, leaving nothing to commit.
        if (!isRowFault(rc) || sqlite3_get_autocommit(db)) return rc;
        Debug::LogError("PlayerPrefs: cannot save '" + key + "' (" + sqlite3_errstr(rc) +
                        "); it keeps its value in memory this session only");
    }
    return SQLITE_OK;
}

}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) {
    replace(key, value);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    // SQLite binds NaN as NULL, which the NOT NULL column rejects, so one such value would make
    // the whole Save fail. An infinity would be stored and then refused by decodeValue at the next
    // load.
    if (!std::isfinite(value)) {
        Debug::LogError("PlayerPrefs: refused a non-finite float for '" + key + "'");
        return;
    }
    replace(key, value);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    if (value.size() > kMaxBytes) {
        Debug::LogError("PlayerPrefs: refused a value of " + std::to_string(value.size()) +
                        " bytes for '" + key + "'; keys and values are kept to " +
                        std::to_string(kMaxBytes) + " bytes");
        return;
    }
    replace(key, value);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return read(key, defaultValue);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return read(key, defaultValue);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return read(key, defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return store().values.contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& s = store();
    // Only a key that is present leaves a deletion behind. If it was set since the last Save, the
    // deletion replaces that pending value.
    if (s.values.erase(key) > 0) s.pending[key] = std::nullopt;
}

void PlayerPrefs::DeleteAll() {
    Store& s = store();
    s.values.clear();
    // Earlier changes no longer matter once the whole table is to be emptied. Those made from here
    // on collect in pending again.
    s.pending.clear();
    s.deleteAllPending = true;
}

void PlayerPrefs::Save() {
    Store& s = store();
    if (s.db) {
        sqlite3* db = s.db.get();
        // IMMEDIATE takes the write lock at the start, so waiting for another connection, up to
        // the busy timeout, happens before any row is touched.
        int rc = execute(db, "BEGIN IMMEDIATE");
        if (rc == SQLITE_OK) rc = writePending(db, s);
        if (rc == SQLITE_OK) rc = execute(db, "COMMIT");
        if (rc != SQLITE_OK) {
            // The result is ignored, since there may be no transaction to undo when BEGIN itself
            // failed. The early return keeps the pending changes, so the next Save tries them
            // again.
            execute(db, "ROLLBACK");
            Debug::LogError(std::string("PlayerPrefs: saving settings failed: ") +
                            sqlite3_errstr(rc));
            return;
        }
    }
    // Also reached without a database, where there is nowhere to write and the changes would only
    // pile up.
    s.pending.clear();
    s.deleteAllPending = false;
}

std::filesystem::path PlayerPrefs::dataDirectory() {
    return store().directory;
}

void PlayerPrefs::open(const std::filesystem::path& dataDirectory) {
    close();
    Store& s = store();
    s.values.clear();
    s.pending.clear();
    s.deleteAllPending = false;
    s.directory = dataDirectory;

    std::error_code error;
    std::filesystem::create_directories(dataDirectory, error);
    if (error) {
        fallBackToMemory("cannot create data directory " + dataDirectory.string() + " (" +
                         error.message() + ")");
        return;
    }
    const std::filesystem::path file = dataDirectory / kFileName;
    // SQLite takes an empty file for an empty database; it is more likely one cut short.
    if (isEmptyFile(file))
        Debug::LogWarning("PlayerPrefs: " + file.string() +
                          " is empty, so no settings were read; starting fresh settings");
    const int rc = openDatabase(file, s.db, s.values);
    if (rc == SQLITE_OK) {
        // SQLite opens a file it may not write read-only, and every Save would then fail.
        if (sqlite3_db_readonly(s.db.get(), "main") == 1) {
            s.db.reset();
            warnReadOnly(file);
        }
        return;
    }
    if ((rc & 0xff) == SQLITE_READONLY) {
        readWithoutWriting(file, s.values);
        return;
    }
    if (!isDamage(rc) || !std::filesystem::exists(file, error)) {
        fallBackToMemory("cannot open " + file.string() + " (" + sqlite3_errstr(rc) + ")");
        return;
    }
    const std::filesystem::path damaged = unusedDamagedName(file);
    if (!moveAside(file, damaged)) {
        fallBackToMemory(file.string() + " is damaged and cannot be moved aside");
        return;
    }
    Debug::LogWarning("PlayerPrefs: " + file.string() + " was damaged (" + sqlite3_errstr(rc) +
                      "); moved it to " + damaged.string() + " and started fresh settings");
    if (const int retry = openDatabase(file, s.db, s.values); retry != SQLITE_OK)
        fallBackToMemory("cannot create " + file.string() + " (" + sqlite3_errstr(retry) + ")");
}

// Saves first, because Save without a handle would discard the pending changes. The loaded values
// stay readable afterwards.
void PlayerPrefs::close() {
    Save();
    store().db.reset();
}

// Returns a copy, sorted by key as the map holds it, so later changes do not affect it.
std::vector<std::pair<std::string, PrefValue>> PlayerPrefs::all() {
    const Store& s = store();
    return {s.values.begin(), s.values.end()};
}

// An empty variable counts as unset. With only HOME set to /home/me, a game called Reef gets
// /home/me/.local/share/Reef; with neither variable, the result is relative to the working
// directory.
std::filesystem::path defaultDataDirectory(const std::string& gameName) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) return std::filesystem::path(dataHome) / gameName;
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / gameName;
    return gameName;
}
