// `tenfold prefs`: what each argument line prints, returns and saves.
#include "platform/prefs/prefs_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/prefs/preference_store.h"
#include "temp_dir.h"

namespace tf {
namespace {

// What one run gives back. The two streams are kept apart so that a test can show an error leaves
// standard output empty and the other way round.
struct Result {
    int code;
    std::string out;
    std::string err;
};

// Each test starts from a store on disk in its own folder, holding one value of each type. Tests
// may close and reopen that store, so `store` can be null for part of a test.
class PrefsCommand : public ::testing::Test {
protected:
    void SetUp() override {
        store = PreferenceStore::Open(dir.path());
        store->SetInt("Coins", 50);
        // The float nearest to one third needs eight digits to be read back unchanged. A stream's
        // default six digits would print 0.333333, so the expected text 0.33333334 also checks the
        // precision.
        store->SetFloat("HealthBar", 0.33333334f);
        store->SetString("LevelName", "Level");
        // Saved here so that later checks of HasPendingChanges() speak about the command under
        // test and not about this setup. A failed ASSERT in SetUp also keeps the test body from
        // running.
        ASSERT_TRUE(store->Commit());
    }

    // Runs the command in this process against the fixture's store, which must not be null: after
    // Reopen() the result has to be assigned back to `store` first.
    Result Run(std::vector<std::string> args) {
        std::ostringstream out, err;
        const int code = RunPrefsCommand(*store, args, out, err);
        return {code, out.str(), err.str()};
    }

    // Closes the current store before opening the folder again, so what the new one holds has come
    // from disk. It leaves `store` null and hands the new store to the caller.
    std::unique_ptr<PreferenceStore> Reopen() {
        store.reset();
        return PreferenceStore::Open(dir.path());
    }

    // Declared before `store` because members are destroyed in reverse order: the store closes its
    // file first, and then the folder is removed.
    testing::TempDir dir;
    std::unique_ptr<PreferenceStore> store;
};

TEST_F(PrefsCommand, ListAndGetPrintKeyTypeAndValue) {
    Result r = Run({"list"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "Coins\tint\t50\nHealthBar\tfloat\t0.33333334\nLevelName\tstring\tLevel\n");
    EXPECT_EQ(r.err, "");

    r = Run({"get", "HealthBar"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "HealthBar\tfloat\t0.33333334\n");

    // Keys are case-sensitive, so "coins" does not find "Coins". A well-formed request that cannot
    // be met returns 1; malformed arguments return 2, as the bad-argument test below shows.
    r = Run({"get", "coins"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "prefs: no value under 'coins'\n");
}

TEST_F(PrefsCommand, SetWritesTheTypedValueAndSavesBeforeReturning) {
    // Each row has exactly four arguments, and `listed` is what `get` must print after a reopen.
    // The rows share one store, so later ones overwrite earlier ones: Coins goes from int to
    // string. "-3e-5" comes back as "-3e-05", which shows that the number is parsed and printed
    // again, not echoed.
    const struct {
        std::vector<std::string> args;
        std::string listed;
    } cases[] = {
        {{"set", "Coins", "int", "-2147483648"}, "Coins\tint\t-2147483648\n"},
        {{"set", "Level2Completed", "int", "1"}, "Level2Completed\tint\t1\n"},
        {{"set", "Aim", "float", "1.5"}, "Aim\tfloat\t1.5\n"},
        {{"set", "Cam", "float", "-3e-5"}, "Cam\tfloat\t-3e-05\n"},
        {{"set", "LevelName", "string", "two words"}, "LevelName\tstring\ttwo words\n"},
        {{"set", "LevelName", "string", ""}, "LevelName\tstring\t\n"},
        {{"set", "Coins", "string", "12x"}, "Coins\tstring\t12x\n"},  // retyped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args[3]);
        Result r = Run(c.args);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, "");
        // This must come before the reopen. Closing a store also saves what is pending, so the
        // reopened values alone would not prove that `set` had committed by itself.
        EXPECT_FALSE(store->HasPendingChanges());
        store = Reopen();
        EXPECT_EQ(Run({"get", c.args[1]}).out, c.listed);
    }
}

TEST_F(PrefsCommand, DeleteAllEmptiesTheSavedStore) {
    Result r = Run({"delete-all"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    // Read from a new store, so the empty list shows that the deletion reached the file and not
    // just memory.
    store = Reopen();
    EXPECT_EQ(Run({"list"}).out, "");
}

TEST_F(PrefsCommand, BadArgumentsGiveOneLineAndWriteNothing) {
    // Rows run from the command word through argument counts to the key, type and value. The range
    // rows sit one step outside the limits: 2147483648 is one above the largest int and
    // -2147483649 one below the smallest, while 1e39 is beyond a float's maximum of about 3.4e38.
    const struct {
        std::vector<std::string> args;
        // Written without the final newline. The check adds it and compares the whole text, so a
        // second line of output would fail.
        const char* err;
    } cases[] = {
        {{},
         "usage: tenfold prefs list | get KEY | set [--force] KEY int|float|string VALUE | "
         "delete-all"},
        {{"show"}, "prefs: unknown command 'show' (expected list, get, set or delete-all)"},
        {{"List"}, "prefs: unknown command 'List' (expected list, get, set or delete-all)"},
        {{"list", "Coins"}, "prefs: list takes no arguments"},
        {{"get"}, "prefs: get needs exactly one KEY"},
        {{"get", "Coins", "HealthBar"}, "prefs: get needs exactly one KEY"},
        {{"delete-all", "now"}, "prefs: delete-all takes no arguments"},
        {{"set", "Coins", "int"}, "prefs: set needs KEY, a type (int, float or string) and VALUE"},
        {{"set", "Coins", "int", "1", "2"},
         "prefs: set needs KEY, a type (int, float or string) and VALUE"},
        {{"set", "", "int", "1"}, "prefs: the key must not be empty"},
        {{"set", "Coins", "double", "1"},
         "prefs: unknown type 'double' (expected int, float or string)"},
        {{"set", "Coins", "Int", "1"}, "prefs: unknown type 'Int' (expected int, float or string)"},
        {{"set", "Coins", "int", "abc"}, "prefs: 'abc' is not a whole number"},
        {{"set", "Coins", "int", "12x"}, "prefs: '12x' is not a whole number"},
        {{"set", "Coins", "int", "1.5"}, "prefs: '1.5' is not a whole number"},
        {{"set", "Coins", "int", " 12"}, "prefs: ' 12' is not a whole number"},
        {{"set", "Coins", "int", ""}, "prefs: '' is not a whole number"},
        {{"set", "Coins", "int", "2147483648"},
         "prefs: '2147483648' is outside the 32-bit integer range (-2147483648 to 2147483647)"},
        {{"set", "Coins", "int", "-2147483649"},
         "prefs: '-2147483649' is outside the 32-bit integer range (-2147483648 to 2147483647)"},
        {{"set", "Aim", "float", "fast"}, "prefs: 'fast' is not a number"},
        {{"set", "Aim", "float", "1.5f"}, "prefs: '1.5f' is not a number"},
        {{"set", "Aim", "float", "1e39"}, "prefs: '1e39' does not fit in a 32-bit float"},
        {{"set", "Aim", "float", "nan"}, "prefs: 'nan' is not a finite number"},
        {{"set", "Aim", "float", "inf"}, "prefs: 'inf' is not a finite number"},
    };
    // Taken once before all rows; since every row must be refused, the same values must still be
    // there after the last one.
    const auto before = store->List();
    for (const auto& c : cases) {
        std::string line;
        // Brackets make empty arguments and stray spaces visible in a failure message: the value "
        // 12" shows as [set][Coins][int][ 12].
        for (const auto& a : c.args) line += "[" + a + "]";
        SCOPED_TRACE(line);
        Result r = Run(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, std::string(c.err) + "\n");
        EXPECT_FALSE(store->HasPendingChanges());
    }
    const auto after = Reopen()->List();
    // Has to stop the test on a mismatch, because the loop below indexes `before` with positions
    // taken from `after`.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].value, before[i].value);
}

// A default-constructed store has no file behind it. The arguments are valid, so the result is 1
// for a change that could not be saved, not 2 for bad usage.
TEST(PrefsCommandInMemory, SetReportsThatNothingWasSaved) {
    PreferenceStore store;
    std::ostringstream out, err;
    EXPECT_EQ(RunPrefsCommand(store, {"set", "Coins", "int", "5"}, out, err), 1);
    EXPECT_EQ(err.str(), "prefs: no preference file is open; the change was not saved\n");
}

TEST_F(PrefsCommand, KnownKeysTakeTheirOwnTypeAndRangeUnlessForced) {
    // Each row gives a key, its type and its lowest and highest value. These are the test's own
    // entries, so the checks do not depend on any list of keys kept elsewhere.
    static const KnownPrefKey known[] = {{"LevelSelected", PrefType::kInt, 0, 10},
                                         {"Aim", PrefType::kFloat, 0, 3.4e38},
                                         {"LevelName", PrefType::kString, 0, 0}};
    // Like Run(), but passes the table of known keys as the extra last argument; the other tests
    // leave it out and so meet no per-key limits.
    auto run = [&](std::vector<std::string> args) {
        std::ostringstream out, err;
        const int code = RunPrefsCommand(*store, args, out, err, known);
        return Result{code, out.str(), err.str()};
    };
    // Covers a wrong type in both directions and a value outside each end: 11 is one above
    // LevelSelected's maximum of 10, and -0.5 is below Aim's minimum of 0.
    const struct {
        std::vector<std::string> args;
        const char* err;
    } refused[] = {
        {{"set", "LevelSelected", "string", "x"},
         "prefs: 'LevelSelected' holds an int, not a string (--force writes it anyway)"},
        {{"set", "LevelSelected", "int", "11"},
         "prefs: 'LevelSelected' takes 0 to 10 (--force writes it anyway)"},
        {{"set", "LevelName", "int", "3"},
         "prefs: 'LevelName' holds a string, not an int (--force writes it anyway)"},
        {{"set", "Aim", "float", "-0.5"},
         "prefs: 'Aim' takes 0 to 3.4e+38 (--force writes it anyway)"},
        // "-inf" is the value, read as one (and refused as one).
        {{"set", "Aim", "float", "-inf"}, "prefs: '-inf' is not a finite number"},
    };
    for (const auto& c : refused) {
        Result r = run(c.args);
        EXPECT_EQ(r.code, 2) << c.err;
        EXPECT_EQ(r.err, std::string(c.err) + "\n");
        EXPECT_FALSE(store->HasPendingChanges());
    }
    // The accepted counterparts: 3 lies within 0 to 10, a key missing from the table may hold
    // anything, and --force puts a string under a key listed as int.
    EXPECT_EQ(run({"set", "LevelSelected", "int", "3"}).code, 0);
    EXPECT_EQ(run({"set", "Unlisted", "string", "any"}).code, 0);
    EXPECT_EQ(run({"set", "--force", "LevelSelected", "string", "x"}).code, 0);
    // The forced string has replaced the 3 saved just before, on disk too. Reopen() leaves `store`
    // null, so this has to stay the last step.
    EXPECT_EQ(Reopen()->GetString("LevelSelected"), "x");
}

TEST_F(PrefsCommand, AFileThatCannotBeWrittenIsReadNotShownEmpty) {
    // A folder where SQLite cannot make its write-ahead log (here a folder in its place, which
    // stops root too) opens the file read-only: the values show, a change is refused.
    store.reset();
    // The store must be closed by now: while it is open a real log file can occupy this name, and
    // closing removes it, which leaves the name free for the folder.
    std::filesystem::create_directory(dir.path() + "/prefs.db-wal");
    store = PreferenceStore::Open(dir.path());
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(store->IsReadOnly());
    EXPECT_EQ(store->GetInt("Coins"), 50);
    Result r = Run({"list"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "Coins\tint\t50\nHealthBar\tfloat\t0.33333334\nLevelName\tstring\tLevel\n");
    r = Run({"set", "Coins", "int", "5"});
    // The arguments are fine and the file is at fault, hence 1 and not 2.
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("cannot be written; the change was not saved"), std::string::npos)
        << r.err;

    // A file that cannot be read at all is a failure, never an empty list.
    store.reset();
    // Both names are cleared first so that a folder can take the place of prefs.db itself. Open()
    // still returns a store to run against; the failure shows when `list` is asked for its values.
    std::filesystem::remove(dir.path() + "/prefs.db-wal");
    std::filesystem::remove(dir.path() + "/prefs.db");
    std::filesystem::create_directory(dir.path() + "/prefs.db");
    store = PreferenceStore::Open(dir.path());
    r = Run({"list"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("cannot be read"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace tf
