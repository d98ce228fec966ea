#pragma once
// The durable copy of the preference store: one SQLite file in WAL mode. Only PreferenceStore
// talks to it; the in-memory map there stays the truth for every read.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prefs/pref_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tf {

class PrefsDatabase {
public:
    using Row = std::pair<std::string, PrefValue>;

    // Opens the file at `path`, or creates it. A file that is not a healthy preference database
    // (not a database at all, damaged, another schema) is renamed to
    // "<path>.corrupt-YYYYMMDD-HHMMSS" together with its -wal and -shm files, one log line says
    // so, and a fresh file takes its place. Returns null (after logging why) when no usable
    // file can be had; the caller then keeps its values in memory only. The saved values are
    // appended to `rows`.
    static std::unique_ptr<PrefsDatabase> Open(const std::string& path, std::vector<Row>& rows);
    // Reads the saved values of a file that cannot be opened for writing (a read-only file or
    // folder) without changing anything on disk. False (with `why`) when it cannot be read.
    static bool ReadOnly(const std::string& path, std::vector<Row>& rows, std::string& why);

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // One save is one transaction: BeginSave, any number of SaveValue, FinishSave. On any
    // failure call AbandonSave; the file then keeps its previous state.
    bool BeginSave(bool clearFirst);
    bool SaveValue(std::string_view key, const PrefValue& value);
    bool FinishSave();
    void AbandonSave();

    // SQLite's message for the last failure.
    std::string LastError() const;

private:
    explicit PrefsDatabase(sqlite3* db);
    bool Prepare();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
};

}  // namespace tf
