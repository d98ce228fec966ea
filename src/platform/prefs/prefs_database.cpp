#include "platform/prefs/prefs_database.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/core/log.h"

namespace tf {
namespace {

namespace fs = std::filesystem;

// Marks the file as ours, so a stray database dropped in the data folder is not mistaken for
// saved progress. Bump kSchemaVersion only together with a migration of older files.
constexpr int kApplicationId = 0x54465052;  // "TFPR"
constexpr int kSchemaVersion = 1;

enum class Health { kOk, kDamaged, kUnavailable };

struct Attempt {
    Health health = Health::kOk;
    std::string reason;
    sqlite3* db = nullptr;
};

// SQLite says "not a database" or "malformed" only about the file's contents; every other
// failure (permissions, locks, full disk) is about the surroundings and must not cost the
// player a healthy file.
Health Classify(int rc) {
    const int primary = rc & 0xff;
    return (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) ? Health::kDamaged
                                                                   : Health::kUnavailable;
}

Attempt Fail(sqlite3* db, Health health, std::string reason) {
    // Closing would otherwise fold the log into the main file: a damaged file is set aside
    // exactly as it was found.
    if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db);
    return Attempt{health, std::move(reason), nullptr};
}

Attempt FailWith(sqlite3* db, int rc) {
    std::string msg = sqlite3_errmsg(db);
    if (msg.empty()) msg = sqlite3_errstr(rc);
    return Fail(db, Classify(rc), msg);
}

// Runs a statement that yields at most one row and hands back its first column.
struct Scalar {
    int rc = SQLITE_OK;
    bool hasRow = false;
    long long number = 0;
    std::string text;
};

Scalar QueryScalar(sqlite3* db, const char* sql) {
    Scalar out;
    sqlite3_stmt* st = nullptr;
    out.rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (out.rc != SQLITE_OK) return out;
    out.rc = sqlite3_step(st);
    if (out.rc == SQLITE_ROW) {
        out.hasRow = true;
        out.number = sqlite3_column_int64(st, 0);
        if (const unsigned char* t = sqlite3_column_text(st, 0))
            out.text.assign(reinterpret_cast<const char*>(t), sqlite3_column_bytes(st, 0));
        out.rc = SQLITE_OK;
    } else if (out.rc == SQLITE_DONE) {
        out.rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return out;
}

// True for a missing or empty file (both become a fresh store) and for a file that starts
// with SQLite's header; false for anything else.
bool LooksLikeSqlite(const std::string& path) {
    static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its NUL
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return true;  // missing, or unreadable: SQLite gives the precise reason
    char head[sizeof kMagic] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return got == 0 || (got == sizeof head && std::memcmp(head, kMagic, sizeof head) == 0);
}

std::optional<PrefValue> ReadValue(sqlite3_stmt* st) {
    const int kind = sqlite3_column_type(st, 2);
    switch (sqlite3_column_int64(st, 1)) {
        case static_cast<int>(PrefType::kInt): {
            if (kind != SQLITE_INTEGER) return std::nullopt;
            const long long v = sqlite3_column_int64(st, 2);
            if (v < std::numeric_limits<std::int32_t>::min() ||
                v > std::numeric_limits<std::int32_t>::max())
                return std::nullopt;
            return PrefValue{static_cast<std::int32_t>(v)};
        }
        case static_cast<int>(PrefType::kFloat):
            // SQLite keeps no NaN: it turns one into NULL, so NULL reads back as NaN.
            if (kind == SQLITE_NULL) return PrefValue{std::numeric_limits<float>::quiet_NaN()};
            if (kind != SQLITE_FLOAT && kind != SQLITE_INTEGER) return std::nullopt;
            return PrefValue{static_cast<float>(sqlite3_column_double(st, 2))};
        case static_cast<int>(PrefType::kString): {
            if (kind != SQLITE_TEXT) return std::nullopt;
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            return PrefValue{std::string(t, sqlite3_column_bytes(st, 2))};
        }
        default:
            return std::nullopt;
    }
}

int ReadRows(sqlite3* db, const std::string& path, std::vector<PrefsDatabase::Row>& rows);

// Opens `path` and checks it is a healthy preference database (or an empty file that becomes
// one); on success the saved values are appended to `rows`.
Attempt TryOpen(const std::string& path, std::vector<PrefsDatabase::Row>& rows) {
    // Anything without SQLite's header is refused before SQLite sees it, which would otherwise
    // already start a write-ahead log or index beside it.
    if (!LooksLikeSqlite(path)) return Attempt{Health::kDamaged, "not a database file", nullptr};
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return FailWith(db, rc);
    // The prefs command may run while the game is playing; wait for its commit instead of
    // failing outright.
    sqlite3_busy_timeout(db, 2000);

    // Check before anything writes: a damaged file is set aside exactly as it was found.
    Scalar check = QueryScalar(db, "PRAGMA integrity_check(1)");
    if (check.rc != SQLITE_OK) return FailWith(db, check.rc);
    if (check.text != "ok") {
        // SQLite's report spans lines; the log wants one.
        for (char& c : check.text)
            if (c == '\n') c = ' ';
        return Fail(db, Health::kDamaged, "integrity check: " + check.text);
    }

    Scalar appId = QueryScalar(db, "PRAGMA application_id");
    Scalar version = QueryScalar(db, "PRAGMA user_version");
    Scalar objects = QueryScalar(db, "SELECT count(*) FROM sqlite_schema");
    for (const Scalar* s : {&appId, &version, &objects})
        if (s->rc != SQLITE_OK) return FailWith(db, s->rc);
    const bool fresh = objects.number == 0 && version.number == 0 && appId.number == 0;
    if (!fresh) {
        if (appId.number != kApplicationId)
            return Fail(db, Health::kDamaged, "not a preference database");
        if (version.number != kSchemaVersion)
            return Fail(db, Health::kDamaged,
                        "schema version " + std::to_string(version.number) + ", expected " +
                            std::to_string(kSchemaVersion));
    }

    if (!fresh) {
        sqlite3_stmt* probe = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &probe, nullptr);
        sqlite3_finalize(probe);
        // A plain error here means the table or a column is missing: another schema.
        if ((rc & 0xff) == SQLITE_ERROR) return Fail(db, Health::kDamaged, sqlite3_errmsg(db));
        if (rc != SQLITE_OK) return FailWith(db, rc);
    }

    // WAL: a commit is one append to the log, a process killed mid-write leaves the file
    // whole, and synchronous NORMAL keeps commits cheap (only a power cut may drop the last
    // few, never corrupt the file).
    Scalar mode = QueryScalar(db, "PRAGMA journal_mode=WAL");
    if (mode.rc != SQLITE_OK) return FailWith(db, mode.rc);
    if (mode.text != "wal") return Fail(db, Health::kUnavailable, "cannot use a write-ahead log");
    rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return FailWith(db, rc);

    if (fresh) {
        const std::string create =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
            " WITHOUT ROWID;"
            "PRAGMA application_id=" +
            std::to_string(kApplicationId) +
            ";"
            "PRAGMA user_version=" +
            std::to_string(kSchemaVersion) +
            ";"
            "COMMIT;";
        rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return FailWith(db, rc);
        return Attempt{Health::kOk, {}, db};
    }

    rc = ReadRows(db, path, rows);
    if (rc != SQLITE_DONE) return FailWith(db, rc);
    return Attempt{Health::kOk, {}, db};
}

// Appends every readable saved value to `rows`; SQLITE_DONE on success (and `rows` unchanged
// otherwise).
int ReadRows(sqlite3* db, const std::string& path, std::vector<PrefsDatabase::Row>& rows) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    const std::size_t first = rows.size();
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        std::string key = k ? std::string(k, sqlite3_column_bytes(st, 0)) : std::string();
        if (auto value = ReadValue(st)) {
            rows.emplace_back(std::move(key), std::move(*value));
        } else {
            // Only another program writes such a row; losing it beats losing the whole file.
            LogWarning({"prefs"}, "prefs: ignoring unreadable saved value '", key, "' in ", path);
        }
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) rows.resize(first);
    return rc;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

bool Exists(const std::string& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

// Renames the file and its companions to an unused timestamped name; returns that name, or
// an empty string (with `error` set) when the file could not be moved. Nothing is deleted.
std::string SetAside(const std::string& path, std::string& error) {
    const std::string base = path + ".corrupt-" + Timestamp();
    std::string target = base;
    for (int n = 1; Exists(target) || Exists(target + "-wal"); ++n)
        target = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!Exists(path + suffix)) continue;
        fs::rename(path + suffix, target + suffix, ec);
        // A log left behind would be replayed into the fresh file; the index is rebuilt anyway.
        if (ec) fs::remove(path + suffix, ec);
    }
    return target;
}

}  // namespace

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const std::string& path,
                                                   std::vector<Row>& rows) {
    Attempt a = TryOpen(path, rows);
    if (a.health == Health::kDamaged) {
        std::string error;
        const std::string aside = SetAside(path, error);
        if (aside.empty()) {
            LogWarning({"prefs"}, "prefs: ", path, " is damaged (", a.reason,
                       ") and could not be set aside (", error,
                       "); preferences are kept in memory only for this run");
            return nullptr;
        }
        LogWarning({"prefs"}, "prefs: ", path, " was damaged (", a.reason, "); set it aside as ",
                   aside, " and started with empty preferences");
        a = TryOpen(path, rows);
    }
    if (a.health != Health::kOk) {
        LogError({"prefs"}, "prefs: cannot open ", path, " (", a.reason,
                 "); preferences are kept in memory only for this run");
        return nullptr;
    }
    std::unique_ptr<PrefsDatabase> out(new PrefsDatabase(a.db));
    if (!out->Prepare()) {
        LogError({"prefs"}, "prefs: cannot use ", path, " (", out->LastError(),
                 "); preferences are kept in memory only for this run");
        return nullptr;
    }
    return out;
}

bool PrefsDatabase::ReadOnly(const std::string& path, std::vector<Row>& rows, std::string& why) {
    if (!LooksLikeSqlite(path)) {
        why = "not a database file";
        return false;
    }
    // First as an ordinary reader (it sees a write-ahead log left beside the file); in a
    // folder that cannot be written even that needs to create files, so then the file alone.
    for (const std::string& uri : {"file:" + path + "?mode=ro", "file:" + path + "?immutable=1"}) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            Scalar appId = QueryScalar(db, "PRAGMA application_id");
            if (appId.rc == SQLITE_OK && appId.number != kApplicationId) {
                sqlite3_close_v2(db);
                why = "not a preference database";
                return false;
            }
            rc = appId.rc == SQLITE_OK ? ReadRows(db, path, rows) : appId.rc;
        }
        why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        if (rc == SQLITE_DONE) return true;
    }
    return false;
}

PrefsDatabase::PrefsDatabase(sqlite3* db) : db_(db) {}

PrefsDatabase::~PrefsDatabase() {
    for (sqlite3_stmt* st : {begin_, clear_, put_, commit_, rollback_}) sqlite3_finalize(st);
    sqlite3_close_v2(db_);
}

bool PrefsDatabase::Prepare() {
    const std::pair<sqlite3_stmt**, const char*> all[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&clear_, "DELETE FROM prefs"},
        {&put_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (auto [st, sql] : all)
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr) != SQLITE_OK)
            return false;
    return true;
}

namespace {
bool Run(sqlite3_stmt* st) {
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    return rc == SQLITE_DONE;
}
}  // namespace

bool PrefsDatabase::BeginSave(bool clearFirst) {
    if (!Run(begin_)) return false;
    return !clearFirst || Run(clear_);
}

bool PrefsDatabase::SaveValue(std::string_view key, const PrefValue& value) {
    sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(put_, 2, static_cast<int>(TypeOf(value)));
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(put_, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        if (std::isnan(*f))
            sqlite3_bind_null(put_, 3);
        else
            sqlite3_bind_double(put_, 3, *f);
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_text(put_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    const bool ok = Run(put_);
    sqlite3_clear_bindings(put_);
    return ok;
}

bool PrefsDatabase::FinishSave() { return Run(commit_); }

void PrefsDatabase::AbandonSave() {
    if (!sqlite3_get_autocommit(db_)) Run(rollback_);
}

std::string PrefsDatabase::LastError() const { return sqlite3_errmsg(db_); }

}  // namespace tf
