#pragma once
// How game code reaches the preference store: Prefs::GetInt("Coins"). Every call goes to the
// process-wide store (PreferenceStore::Instance()) at the moment of use, so nothing caches a
// setting and a test can install a fresh store between cases.
#include <string>
#include <string_view>

namespace tf {

class Prefs {
public:
    Prefs() = delete;

    static int GetInt(std::string_view key, int absent = 0);
    static float GetFloat(std::string_view key, float absent = 0.0f);
    static std::string GetString(std::string_view key, std::string absent = "");
    static bool HasKey(std::string_view key);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteAll();
};

}  // namespace tf
