/*
 * Holds preferences in a sorted map and mirrors changes to a database in batches. Open fills the
 * map from the file, falling back to a read-only load and then to memory alone. The setters meet
 * in Put, which drops writes that change nothing and queues the others for Commit. Commit sends
 * the queue as one save and resets it only when that succeeds or when there is no database, so a
 * failed save is retried whole. The observer and the installed store are shared by the whole
 * process.
 */
#include "platform/prefs/preference_store.h"

#include <filesystem>
#include <system_error>

#include "platform/core/log.h"
#include "platform/prefs/prefs_database.h"

namespace tf {

PreferenceStore::PreferenceStore() = default;

PreferenceStore::~PreferenceStore() {
    if (db_) Commit();
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& dataDir) {
    auto store = std::make_unique<PreferenceStore>();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        store->problem_ = "cannot create the data folder " + dataDir + " (" + ec.message() + ")";
        LogWarning({"prefs"}, "prefs: ", store->problem_,
                   "; preferences are kept in memory only for this run");
        return store;
    }
    const std::string path = (std::filesystem::path(dataDir) / kFileName).string();
    std::vector<PrefsDatabase::Row> rows;
    std::error_code exists;
    // Asked before the database is opened, because opening may create the file. When there was no
    // file and opening fails, nothing was lost, so the store stays in memory with an empty
    // OpenProblem().
    const bool hadFile = std::filesystem::exists(path, exists);
    store->db_ = PrefsDatabase::Open(path, rows);
    if (store->db_) {
        store->path_ = path;
    } else if (hadFile) {
        // The saved values are still there: read them rather than start empty, and say that
        // changes will not reach the file.
        rows.clear();
        std::string why;
        if (PrefsDatabase::ReadOnly(path, rows, why)) {
            store->readOnly_ = true;
            store->path_ = path;
            LogWarning({"prefs"}, "prefs: ", path,
                       " cannot be written; its values are read and changes are "
                       "kept in memory only for this run");
        } else {
            store->problem_ = path + " cannot be read (" + why + ")";
            LogWarning({"prefs"}, "prefs: ", store->problem_);
        }
    }
    // Goes around Put on purpose: loaded values are already in the file, so they must not become
    // pending or reach the observer.
    for (auto& [key, value] : rows) store->values_.emplace(std::move(key), Slot{std::move(value)});
    return store;
}

const PrefValue* PreferenceStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second.value;
}

int PreferenceStore::GetInt(std::string_view key, int absent) const {
    const PrefValue* v = Find(key);
    const auto* i = v ? std::get_if<std::int32_t>(v) : nullptr;
    return i ? *i : absent;
}

float PreferenceStore::GetFloat(std::string_view key, float absent) const {
    const PrefValue* v = Find(key);
    const auto* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : absent;
}

std::string PreferenceStore::GetString(std::string_view key, std::string absent) const {
    const PrefValue* v = Find(key);
    const auto* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : absent;
}

bool PreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

namespace {
// One pointer for all stores, not one per store; the observer tells them apart by its first
// argument.
PreferenceStore::ChangeObserver g_observer = nullptr;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Put(key, PrefValue{static_cast<std::int32_t>(value)});
}

void PreferenceStore::SetFloat(std::string_view key, float value) { Put(key, PrefValue{value}); }

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Put(key, PrefValue{std::string(value)});
}

// The order matters: the value is in the map before it is queued, and queued before the observer
// hears of it.
void PreferenceStore::Put(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), Slot{std::move(value)}).first;
    } else {
        // Menus rewrite the same settings every frame; an unchanged value costs no commit.
        if (SameStoredValue(it->second.value, value)) return;
        it->second.value = std::move(value);
    }
    // The flag keeps a key from being queued twice. Setting "Coins" to 5 and then 7 before a
    // commit leaves one queue entry, and the commit reads the slot then, so only 7 is written.
    if (!it->second.pending) {
        it->second.pending = true;
        pending_.push_back(it);
    }
    // The key and value passed point into the map, so an observer that wants them later must copy
    // them.
    if (g_observer) g_observer(*this, it->first, &it->second.value);
}

void PreferenceStore::DeleteAll() {
    // Clearing the map invalidates the iterators in pending_, so both must be emptied together.
    // clearPending_ makes the next save start with a clear; values set after this call are queued
    // again and follow it.
    values_.clear();
    pending_.clear();
    clearPending_ = true;
    if (g_observer) g_observer(*this, {}, nullptr);
}

void PreferenceStore::SetChangeObserver(ChangeObserver observer) { g_observer = observer; }

bool PreferenceStore::Commit() {
    if (!HasPendingChanges()) return true;
    bool saved = false;
    if (db_) {
        saved = db_->BeginSave(clearPending_);
        for (auto it : pending_) {
            if (!saved) break;
            saved = db_->SaveValue(it->first, it->second.value);
        }
        saved = saved && db_->FinishSave();
        if (!saved) {
            // Read before AbandonSave, so that the warning names what broke the save.
            const std::string why = db_->LastError();
            db_->AbandonSave();
            // Once per run of failures, not once per frame.
            if (!saveFailing_)
                LogWarning({"prefs"}, "prefs: cannot save to ", path_, " (", why,
                           "); retrying every frame");
            saveFailing_ = true;
            // Leaves the queue, its flags and clearPending_ as they are, so the next commit
            // repeats the save with whatever values the slots hold by then.
            return false;
        }
        if (saveFailing_) LogInfo({"prefs"}, "prefs: saving to ", path_, " works again");
        saveFailing_ = false;
    }
    // Also reached without a database, with `saved` still false: the queue is emptied all the
    // same, and the caller learns that nothing was written.
    for (auto it : pending_) it->second.pending = false;
    pending_.clear();
    clearPending_ = false;
    return saved;
}

std::vector<PreferenceStore::Entry> PreferenceStore::List() const {
    std::vector<Entry> out;
    out.reserve(values_.size());
    for (const auto& [key, slot] : values_)
        out.push_back(Entry{key, TypeOf(slot.value), PrefValueText(slot.value)});
    return out;
}

namespace {
std::unique_ptr<PreferenceStore>& Installed() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}
}  // namespace

// The reference is good until the next Install, which destroys the store behind it.
PreferenceStore& PreferenceStore::Instance() {
    auto& store = Installed();
    if (!store) store = std::make_unique<PreferenceStore>();
    return *store;
}

void PreferenceStore::Install(std::unique_ptr<PreferenceStore> store) {
    Installed() = std::move(store);
}

}  // namespace tf
