#pragma once
// The preference store: everything the game keeps between runs (progress, coins, settings)
// and everything the menu hands to a mission, as int, float and string values under
// case-sensitive keys. Main thread only.
//
// The in-memory map is the truth: a write is visible to every later read at once. The file
// (prefs.db in the data folder, SQLite in WAL mode) is its durable copy, brought up to date by
// Commit(), which the engine calls at the end of every frame and at exit. A killed process
// therefore loses at most the changes of the frame in flight, and the file stays whole.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/pref_value.h"

namespace tf {

class PrefsDatabase;

class PreferenceStore {
public:
    static constexpr std::string_view kFileName = "prefs.db";

    // One saved value, as the prefs command lists it; `value` is the value as text.
    struct Entry {
        std::string key;
        PrefType type;
        std::string value;
    };

    // A store that lives in memory only (tests, and the fallback when no file can be used).
    PreferenceStore();
    // Saves what is still pending, so a normal exit loses nothing.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Opens <dataDir>/prefs.db, creating the folder and the file as needed. A damaged file is
    // set aside under a timestamped name and a fresh one started (one log line names the
    // set-aside file); if no file can be used at all, the store logs why and lives in memory.
    // Never fails and never throws.
    static std::unique_ptr<PreferenceStore> Open(const std::string& dataDir);

    // Reads give `absent` when the key holds nothing, or holds a value of another type.
    int GetInt(std::string_view key, int absent = 0) const;
    float GetFloat(std::string_view key, float absent = 0.0f) const;
    std::string GetString(std::string_view key, std::string absent = "") const;
    bool HasKey(std::string_view key) const;

    // Writes replace whatever the key held, whatever its type.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteAll();

    // Writes every change since the last commit (DeleteAll included) to the file in one
    // transaction. Nothing pending costs no disk work. Returns whether the file now matches
    // memory: false when the write failed (the changes stay pending and are retried at the next
    // commit) or when the store lives in memory only and something changed.
    bool Commit();
    bool HasPendingChanges() const { return clearPending_ || !pending_.empty(); }

    // Whether a file backs the store, and its path (empty when in memory only).
    bool IsPersistent() const { return db_ != nullptr; }
    const std::string& FilePath() const { return path_; }
    // The file could not be written but its values were read (FilePath() names it); changes
    // stay in memory.
    bool IsReadOnly() const { return readOnly_; }
    // Why the saved values could not be had at all (a file that cannot be read, a folder
    // that cannot be made); empty when they could, or when there were none yet.
    const std::string& OpenProblem() const { return problem_; }

    // Every value, sorted by key.
    std::vector<Entry> List() const;

    // The process-wide store that game code reaches through Prefs. Until the app installs the
    // one it opened, an in-memory store stands in. Installing null brings back a fresh
    // in-memory one; the replaced store commits on its way out.
    static PreferenceStore& Instance();
    static void Install(std::unique_ptr<PreferenceStore> store);

    // Told of every change a store takes (a write that changes a value: the key and the new
    // value; DeleteAll: an empty key and null), after it took effect. A recording of a game
    // notes the changes made from outside it (docs/replays.md). nullptr: nobody.
    using ChangeObserver = void (*)(const PreferenceStore& store, std::string_view key,
                                    const PrefValue* value);
    static void SetChangeObserver(ChangeObserver observer);

private:
    struct Slot {
        PrefValue value;
        bool pending = false;
    };
    using Map = std::map<std::string, Slot, std::less<>>;

    const PrefValue* Find(std::string_view key) const;
    void Put(std::string_view key, PrefValue value);

    Map values_;
    // Keys changed since the last commit, each once. Map nodes never move, and only DeleteAll
    // erases them (clearing this list too), so the iterators stay valid.
    std::vector<Map::iterator> pending_;
    bool clearPending_ = false;
    bool saveFailing_ = false;
    std::unique_ptr<PrefsDatabase> db_;
    std::string path_;
    bool readOnly_ = false;
    std::string problem_;
};

}  // namespace tf
