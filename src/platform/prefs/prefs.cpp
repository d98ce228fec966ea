/*
 * Forwards each static call to the process-wide store, adding no state, checks or conversions of
 * its own. Writes made here are visible to reads at once but reach the file only when the store
 * commits, which nothing in this class does.
 */
#include "platform/prefs/prefs.h"

#include <utility>

#include "platform/prefs/preference_store.h"

namespace tf {

int Prefs::GetInt(std::string_view key, int absent) {
    return PreferenceStore::Instance().GetInt(key, absent);
}
float Prefs::GetFloat(std::string_view key, float absent) {
    return PreferenceStore::Instance().GetFloat(key, absent);
}
std::string Prefs::GetString(std::string_view key, std::string absent) {
    // `absent` is already this call's own copy, so moving it on saves a second one.
    return PreferenceStore::Instance().GetString(key, std::move(absent));
}
bool Prefs::HasKey(std::string_view key) { return PreferenceStore::Instance().HasKey(key); }

void Prefs::SetInt(std::string_view key, int value) {
    PreferenceStore::Instance().SetInt(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    PreferenceStore::Instance().SetFloat(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    PreferenceStore::Instance().SetString(key, value);
}
void Prefs::DeleteAll() { PreferenceStore::Instance().DeleteAll(); }

}  // namespace tf
