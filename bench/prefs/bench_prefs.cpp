// The preference store's cost per frame: the end-of-frame commit and the reads game code makes
// at the moment of use.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/preference_store.h"

namespace {

// Measures commits, reads and loading of a preference store. Each benchmark first fills a store
// through FillLikeAGame, which commits, so the timed loop starts with no leftover changes. The
// commit and load benchmarks keep their files in a BenchDir, a temporary directory deleted with
// the object; it is declared before the store so that it outlives it. The two read benchmarks use
// a store constructed without a directory.
class BenchDir {
public:
    BenchDir() {
        std::string p = (std::filesystem::temp_directory_path() / "tf-bench-prefs-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, hence the writable buffer. The path is
        // kept only on success and otherwise stays empty.
        if (mkdtemp(p.data())) path = p;
    }
    ~BenchDir() {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// A store shaped like a played-through game: the catalogue's keys plus every completion key.
std::vector<std::string> FillLikeAGame(tf::PreferenceStore& store) {
    std::vector<std::string> keys;
    for (int i = 1; i <= 10; ++i) keys.push_back("Level" + std::to_string(i) + "Completed");
    for (const char* k : {"LevelSelected", "DifficultyLevel", "FirstTime", "WeaponSelectedIndex",
                          "Coins", "PanelNumber", "ModeSelected", "Sound", "Music", "AutoTarget",
                          "TwoShoot", "Helmet", "Armor", "UserRateIt"})
        keys.push_back(k);
    for (const auto& k : keys) store.SetInt(k, 1);
    for (const char* k : {"HealthBar", "Aim", "Cam", "SniperSliderValue"}) store.SetFloat(k, 0.5f);
    store.SetString("LevelName", "Level");
    store.SetString("RestartLevelName", "Level");
    store.Commit();
    // Only the 24 integer keys are returned, not the four floats or two strings.
    return keys;
}

void BM_CommitTwentyChangedKeys(benchmark::State& state) {
    BenchDir dir;
    auto store = tf::PreferenceStore::Open(dir.path);
    auto keys = FillLikeAGame(*store);
    // Cuts the 24 keys to the ten level keys and the next ten, ending at AutoTarget.
    keys.resize(20);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // The counter differs from the previous iteration's, so the commits keep having changes to
        // write.
        for (const auto& k : keys) store->SetInt(k, frame);
        benchmark::DoNotOptimize(store->Commit());
    }
}
BENCHMARK(BM_CommitTwentyChangedKeys);

void BM_CommitOneChangedKey(benchmark::State& state) {
    BenchDir dir;
    auto store = tf::PreferenceStore::Open(dir.path);
    FillLikeAGame(*store);
    float zoom = 0;
    for (auto _ : state) {
        store->SetFloat("SniperSliderValue", zoom += 0.01f);
        benchmark::DoNotOptimize(store->Commit());
    }
}
BENCHMARK(BM_CommitOneChangedKey);

void BM_CommitNothingChanged(benchmark::State& state) {
    BenchDir dir;
    auto store = tf::PreferenceStore::Open(dir.path);
    FillLikeAGame(*store);
    for (auto _ : state) {
        store->SetInt("Sound", 1);  // a rewrite of the same value, as settings screens do
        benchmark::DoNotOptimize(store->Commit());
    }
}
BENCHMARK(BM_CommitNothingChanged);

void BM_GetInt(benchmark::State& state) {
    tf::PreferenceStore store;
    FillLikeAGame(store);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("LevelSelected"));
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
    tf::PreferenceStore store;
    FillLikeAGame(store);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetString("LevelName"));
}
BENCHMARK(BM_GetString);

void BM_OpenAndLoad(benchmark::State& state) {
    BenchDir dir;
    FillLikeAGame(*tf::PreferenceStore::Open(dir.path));
    // The returned store is dropped within the iteration, so its destruction is timed too.
    for (auto _ : state) benchmark::DoNotOptimize(tf::PreferenceStore::Open(dir.path));
}
BENCHMARK(BM_OpenAndLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
