// Reads, writes and types of the preference store, in memory and across a reopen of its file.
#include "platform/prefs/preference_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "temp_dir.h"

namespace tf {
namespace {

using testing::TempDir;

TEST(PreferenceStore, AbsentKeysReadTheDefaultOrTheGivenAbsentValue) {
    PreferenceStore store;
    EXPECT_EQ(store.GetInt("Coins"), 0);
    EXPECT_EQ(store.GetInt("Coins", 50), 50);
    EXPECT_EQ(store.GetFloat("HealthBar"), 0.0f);
    EXPECT_EQ(store.GetFloat("HealthBar", 1.0f), 1.0f);
    EXPECT_EQ(store.GetString("LevelName"), "");
    EXPECT_EQ(store.GetString("LevelName", "Level"), "Level");
    // Neither kind of read above stores anything: asking for Coins with 50 as the absent value
    // returned 50 but left no key behind.
    EXPECT_FALSE(store.HasKey("Coins"));
}

TEST(PreferenceStore, WriteIsVisibleAtOnceAndAnotherTypeReadsAbsent) {
    PreferenceStore store;
    store.SetInt("K", 5);
    EXPECT_TRUE(store.HasKey("K"));
    EXPECT_EQ(store.GetInt("K", -1), 5);
    // The key holds the int 5, and a read of another type does not convert it to 5.0 or "5"; it
    // gives the caller's absent value.
    EXPECT_EQ(store.GetFloat("K", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("K", "none"), "none");

    // Writing with another type replaces the value and its type.
    store.SetString("K", "five");
    EXPECT_EQ(store.GetString("K"), "five");
    EXPECT_EQ(store.GetInt("K", -1), -1);
    store.SetFloat("K", 0.5f);
    EXPECT_EQ(store.GetFloat("K"), 0.5f);
    EXPECT_EQ(store.GetString("K", "none"), "none");
    // Three writes in three types leave one entry, because the key alone identifies it and the
    // type is part of the value.
    EXPECT_EQ(store.List().size(), 1u);
}

TEST(PreferenceStore, KeysAreCaseSensitive) {
    PreferenceStore store;
    store.SetInt("Coins", 5);
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_FALSE(store.HasKey("COINS"));
    store.SetInt("coins", 7);
    EXPECT_EQ(store.GetInt("Coins"), 5);
    EXPECT_EQ(store.GetInt("coins"), 7);
}

TEST(PreferenceStore, DeleteAllRemovesEveryKey) {
    PreferenceStore store;
    store.SetInt("Coins", 5);
    store.SetFloat("HealthBar", 1.0f);
    store.SetString("LevelName", "Level");
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("Coins"));
    EXPECT_FALSE(store.HasKey("HealthBar"));
    EXPECT_EQ(store.GetString("LevelName", "gone"), "gone");
    EXPECT_TRUE(store.List().empty());
    store.SetInt("Coins", 1);  // the store stays usable
    EXPECT_EQ(store.GetInt("Coins"), 1);
}

// The keys are written in nearly the reverse of their sorted order, so a list in order of
// insertion would fail.
TEST(PreferenceStore, ListIsSortedByKeyWithValuesAsText) {
    PreferenceStore store;
    store.SetString("LevelName", "Level");
    store.SetFloat("HealthBar", 0.33333334f);
    store.SetInt("Coins", -50);
    store.SetInt("Aim", 2147483647);
    const auto list = store.List();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].key, "Aim");
    EXPECT_EQ(list[0].value, "2147483647");
    EXPECT_EQ(list[1].key, "Coins");
    EXPECT_EQ(list[1].type, PrefType::kInt);
    EXPECT_EQ(list[1].value, "-50");
    EXPECT_EQ(list[2].key, "HealthBar");
    EXPECT_EQ(list[2].type, PrefType::kFloat);
    EXPECT_EQ(list[2].value, "0.33333334");  // shortest text that reads back as the same float
    EXPECT_EQ(list[3].key, "LevelName");
    EXPECT_EQ(list[3].type, PrefType::kString);
    EXPECT_EQ(list[3].value, "Level");
}

// The commit in the middle sets the state that later writes are compared with. NaN is the hard
// case: it is unequal to itself, so a plain == on floats would take the second write of it for a
// change.
TEST(PreferenceStore, RewritingAnEqualValueLeavesNothingToCommit) {
    TempDir dir;
    auto store = PreferenceStore::Open(dir.path());
    store->SetInt("Sound", 1);
    store->SetFloat("Aim", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(store->Commit());
    store->SetInt("Sound", 1);
    store->SetFloat("Aim", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(store->HasPendingChanges());
    store->SetFloat("Sound", 1.0f);  // same number, other type: a real change
    EXPECT_TRUE(store->HasPendingChanges());
}

TEST(Prefs, ForwardsToTheInstalledStore) {
    auto owned = std::make_unique<PreferenceStore>();
    // Kept because the move below gives up ownership. It may be used only until another store is
    // installed, so the last checks go through Prefs and Instance instead.
    PreferenceStore* store = owned.get();
    PreferenceStore::Install(std::move(owned));
    Prefs::SetInt("Coins", 50);
    Prefs::SetFloat("HealthBar", 1.0f);
    Prefs::SetString("LevelName", "Level");
    EXPECT_EQ(store->GetInt("Coins"), 50);
    EXPECT_EQ(Prefs::GetInt("Coins"), 50);
    EXPECT_EQ(Prefs::GetInt("Missing", 3), 3);
    EXPECT_EQ(Prefs::GetFloat("HealthBar"), 1.0f);
    EXPECT_EQ(Prefs::GetString("LevelName"), "Level");
    EXPECT_TRUE(Prefs::HasKey("Coins"));
    Prefs::DeleteAll();
    EXPECT_FALSE(store->HasKey("Coins"));

    // Installing nothing brings back an empty in-memory store.
    Prefs::SetInt("Coins", 9);
    PreferenceStore::Install(nullptr);
    EXPECT_FALSE(Prefs::HasKey("Coins"));
    EXPECT_FALSE(PreferenceStore::Instance().IsPersistent());
}

// --- The file ---------------------------------------------------------------------------------

struct Saved {
    const char* key;
    PrefValue value;
};

// Looks the entry up in List to check its stored type first, since a getter of the wrong type
// would quietly return a default that could equal the wanted value. Floats are compared by their
// bits: == would take -0.0 for 0.0 and would never match NaN. A failed ASSERT leaves only this
// helper, so the caller goes on to its next value.
void ExpectSameBits(const PrefValue& want, const PreferenceStore& store, const std::string& key) {
    const auto list = store.List();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.key == key; });
    ASSERT_NE(it, list.end()) << key;
    ASSERT_EQ(it->type, TypeOf(want)) << key;
    if (const auto* f = std::get_if<float>(&want))
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(key)),
                  std::bit_cast<std::uint32_t>(*f))
            << key;
    else if (const auto* i = std::get_if<std::int32_t>(&want))
        EXPECT_EQ(store.GetInt(key), *i) << key;
    else
        EXPECT_EQ(store.GetString(key), std::get<std::string>(want)) << key;
}

TEST(PreferenceStoreFile, ReopenReadsBackEveryCommittedValueExactly) {
    // Values that a careless conversion would spoil: the ends of the int range, floats that lose
    // bits or their sign when rounded or printed, and strings that are empty, not ASCII or very
    // long. The length 3 given with the embedded NUL keeps the "b", which a plain C string would
    // cut off.
    const Saved values[] = {
        {"IntMin", std::numeric_limits<std::int32_t>::min()},
        {"IntMax", std::numeric_limits<std::int32_t>::max()},
        {"Third", 0.33333334f},
        {"Denormal", std::numeric_limits<float>::denorm_min()},
        {"NegativeZero", -0.0f},
        {"Infinity", std::numeric_limits<float>::infinity()},
        {"NaN", std::numeric_limits<float>::quiet_NaN()},
        {"Empty", std::string()},
        {"Unicode", std::string("Opération \xe5\x8d\x81")},
        {"EmbeddedNul", std::string("a\0b", 3)},
        {"Long", std::string(100000, 'x')},
        {"", 7},  // even the empty key
    };
    TempDir dir;
    {
        auto store = PreferenceStore::Open(dir.path());
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->FilePath(), dir / "prefs.db");
        store->SetString("Retyped", "old");
        for (const auto& v : values) {
            // A value holds exactly one of the three types, so just one of these tests passes for
            // each row.
            if (const auto* i = std::get_if<std::int32_t>(&v.value)) store->SetInt(v.key, *i);
            if (const auto* f = std::get_if<float>(&v.value)) store->SetFloat(v.key, *f);
            if (const auto* s = std::get_if<std::string>(&v.value)) store->SetString(v.key, *s);
        }
        ASSERT_TRUE(store->Commit());
        // The first commit saved this key as the string "old", so the second has to replace both
        // type and value in the file, not add a second entry.
        store->SetInt("Retyped", 3);  // a new type replaces the saved one
        ASSERT_TRUE(store->Commit());
    }
    // Set up before the reopen so that it catches whatever Open logs; reading a good file must log
    // nothing. The first store is already gone, its scope having ended.
    LogCapture log;
    auto store = PreferenceStore::Open(dir.path());
    EXPECT_TRUE(log.lines().empty());
    for (const auto& v : values) ExpectSameBits(v.value, *store, v.key);
    ExpectSameBits(PrefValue{3}, *store, "Retyped");
    // The 12 rows of the table and "Retyped" make 13 entries, so nothing was lost or stored twice.
    EXPECT_EQ(store->List().size(), std::size(values) + 1);
}

TEST(PreferenceStoreFile, DeleteAllIsDurableAtTheNextCommit) {
    TempDir dir;
    {
        auto store = PreferenceStore::Open(dir.path());
        store->SetInt("Coins", 50);
        store->SetInt("Level1Completed", 1);
        ASSERT_TRUE(store->Commit());
        // The reset and the write after it go into the same commit, so their order must survive:
        // clearing the file last would lose PanelNumber, and not clearing it would bring Coins
        // back.
        store->DeleteAll();
        store->SetInt("PanelNumber", 0);  // written after the reset: kept
        ASSERT_TRUE(store->Commit());
    }
    {
        auto store = PreferenceStore::Open(dir.path());
        EXPECT_FALSE(store->HasKey("Coins"));
        EXPECT_FALSE(store->HasKey("Level1Completed"));
        EXPECT_TRUE(store->HasKey("PanelNumber"));
        // With no write to follow it, the reset alone must count as something to commit.
        store->DeleteAll();  // a reset with nothing after it
        ASSERT_TRUE(store->Commit());
    }
    EXPECT_TRUE(PreferenceStore::Open(dir.path())->List().empty());
}

TEST(PreferenceStoreFile, DestroyingTheStoreSavesWhatIsPending) {
    TempDir dir;
    // The store is a temporary that dies at the end of this statement. No Commit is called, so the
    // 100 read by the next line can only have been saved by the destructor.
    PreferenceStore::Open(dir.path())->SetInt("Coins", 100);
    EXPECT_EQ(PreferenceStore::Open(dir.path())->GetInt("Coins"), 100);
}

TEST(PreferenceStoreFile, RunsInMemoryWhenTheDataFolderCannotBeMade) {
    TempDir dir;
    // An ordinary file stands where the parent folder would have to be, so the folder "file/data"
    // cannot be created whatever the permissions.
    testing::WriteFile(dir / "file", "not a folder");
    LogCapture log;
    auto store = PreferenceStore::Open(dir / "file/data");  // works even as root
    // One message for the whole failure, and it names the folder that could not be used.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("in memory only"));
    EXPECT_TRUE(log.Contains(dir / "file/data"));
    EXPECT_FALSE(store->IsPersistent());
    store->SetInt("Coins", 5);
    EXPECT_EQ(store->GetInt("Coins"), 5);
    // False tells the caller that the value will not outlast the store, even though the read just
    // above still returns 5.
    EXPECT_FALSE(store->Commit());  // nothing reached a disk
}

}  // namespace
}  // namespace tf
