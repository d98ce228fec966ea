// A damaged preference file is set aside under a timestamped name, never deleted, and a fresh
// store takes its place; a healthy file is never reset.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "temp_dir.h"

namespace tf {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Runs statements through SQLite directly, to make files that PreferenceStore would not write
// itself. sqlite3_open creates a missing file, which the foreign-database case relies on. A failed
// ASSERT here leaves this helper but not the calling test. Callers close their store first.
void Sql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    // SQLite allocates the message, so SQLite must free it. On success the pointer is still null,
    // and freeing null does nothing.
    sqlite3_free(error);
    sqlite3_close(db);
}

// A real preference file spread over many pages, then cut in half.
void MakeTruncated(const TempDir& dir) {
    {
        // 300 values of 200 bytes make about 60,000 bytes, or some fifteen pages of 4096. There is
        // no Commit() because closing the store saves them.
        auto store = PreferenceStore::Open(dir.path());
        for (int i = 0; i < 300; ++i)
            store->SetString("Key" + std::to_string(i), std::string(200, 'a' + i % 26));
    }  // closing folds the log into the main file
    const std::string path = dir / "prefs.db";
    // If a log were left over, part of the data would lie outside the main file, and halving that
    // file would not give the damage this case is about.
    ASSERT_FALSE(fs::exists(path + "-wal"));
    fs::resize_file(path, fs::file_size(path) / 2);
}

// Damages the pages behind an intact first page. SQLite keeps its file header and schema in page
// 1, so the file still looks like a database and the damage shows when further pages are read.
void MakeBadPage(const TempDir& dir) {
    {
        auto store = PreferenceStore::Open(dir.path());
        for (int i = 0; i < 300; ++i)
            store->SetString("Key" + std::to_string(i), std::string(200, 'a' + i % 26));
    }
    const std::string path = dir / "prefs.db";
    // Pages count from 1, so page p starts at (p - 1) * 4096: page 2 at byte 4096, page 3 at 8192.
    // The loop's limit keeps each write inside the string.
    std::string bytes = ReadFile(path);
    // Scribble over the page headers of the table's leaf pages.
    for (std::size_t page = 2; page * 4096 < bytes.size(); ++page)
        for (std::size_t i = 0; i < 16; ++i) bytes[(page - 1) * 4096 + i] = '\xff';
    WriteFile(path, bytes);
}

// One way to arrive at a bad prefs.db. `make` gets an empty folder and must leave the file closed;
// std::function lets the table mix named helpers with lambdas.
struct DamagedCase {
    const char* name;
    std::function<void(const TempDir&)> make;
};

TEST(PreferenceStoreRecovery, DamagedFileIsSetAsideAndAFreshStoreStarts) {
    // The cases range from bytes that are no database at all to valid databases that are not a
    // usable preference file: foreign tables, a version number of 99, or the right id and version
    // with no preference table.
    const DamagedCase cases[] = {
        {"garbage bytes",
         [](const TempDir& d) { WriteFile(d / "prefs.db", std::string(3000, '\x5a')); }},
        {"text file", [](const TempDir& d) { WriteFile(d / "prefs.db", "Coins=50\n"); }},
        {"truncated database", MakeTruncated},
        {"damaged pages", MakeBadPage},
        {"another program's database",
         [](const TempDir& d) { Sql(d / "prefs.db", "CREATE TABLE scores(name, points);"); }},
        {"future schema version",
         [](const TempDir& d) {
             { PreferenceStore::Open(d.path())->SetInt("Coins", 5); }
             // The temporary store on the line above is destroyed at its semicolon, which saves
             // and closes the file before SQLite opens it here to change the version.
             Sql(d / "prefs.db", "PRAGMA user_version=99;");
         }},
        {"our id without the table",
         [](const TempDir& d) {
             Sql(d / "prefs.db",
                 "PRAGMA application_id=1413894226; PRAGMA user_version=1;"
                 "CREATE TABLE other(x);");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.make(dir);
        // Must be read before Open(), which moves this file away and puts a new one under the same
        // name.
        const std::string original = ReadFile(dir / "prefs.db");

        LogCapture log;
        auto store = PreferenceStore::Open(dir.path());
        // One damaged file gives exactly one log line. The test stops here otherwise, since the
        // line is indexed next.
        ASSERT_EQ(log.lines().size(), 1u);
        // A match holds iterators into the searched string, not copies, so `line` has to stay as
        // it is while `m` is in use; the log is cleared after the last use.
        std::smatch m;
        const std::string& line = log.lines()[0];
        ASSERT_TRUE(std::regex_search(
            line, m, std::regex("set it aside as (\\S+/prefs\\.db\\.corrupt-\\d{8}-\\d{6})")))
            << line;
        EXPECT_NE(line.find(dir / "prefs.db"), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        // Compares inside EXPECT_TRUE, so a mismatch prints this message and not two whole binary
        // files.
        EXPECT_TRUE(ReadFile(m[1]) == original) << "the set-aside file must be the file as found";

        EXPECT_TRUE(store->IsPersistent());
        EXPECT_TRUE(store->List().empty());
        store->SetInt("Coins", 50);
        ASSERT_TRUE(store->Commit());
        store.reset();

        // Drops the line about the damaged file, so the check below covers the second opening
        // alone: the fresh file must load without any complaint.
        log.Clear();
        EXPECT_EQ(PreferenceStore::Open(dir.path())->GetInt("Coins"), 50);
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    }
}

// SQLite finds a log by its database's name, so a stale one left behind would sit beside the fresh
// file as if it belonged to it. All three files therefore move together.
TEST(PreferenceStoreRecovery, LogAndIndexFilesAreSetAsideWithTheDamagedFile) {
    TempDir dir;
    WriteFile(dir / "prefs.db", std::string(5000, '\x01'));
    WriteFile(dir / "prefs.db-wal", "stale log");
    WriteFile(dir / "prefs.db-shm", "stale index");
    LogCapture log;
    auto store = PreferenceStore::Open(dir.path());
    ASSERT_EQ(log.lines().size(), 1u);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(log.lines()[0], m, std::regex("as (\\S+corrupt-\\d{8}-\\d{6})")));
    // The pattern ends after the time digits, so this is the base name; the companions must carry
    // the same name plus their usual endings.
    const std::string aside = m[1];
    EXPECT_EQ(ReadFile(aside + "-wal"), "stale log");
    EXPECT_EQ(ReadFile(aside + "-shm"), "stale index");
    EXPECT_TRUE(store->List().empty());
}

TEST(PreferenceStoreRecovery, SecondDamagedFileInTheSameSecondGetsItsOwnName) {
    TempDir dir;
    std::string asides[2];
    for (std::string& aside : asides) {
        // Comparing addresses tells the first round from the second, so the two files differ and
        // each can be recognised under its new name.
        WriteFile(dir / "prefs.db", "junk " + std::string(&aside == &asides[0] ? "one" : "two"));
        LogCapture log;
        // The returned store is dropped at once, which closes the fresh file before the next round
        // overwrites it with junk.
        PreferenceStore::Open(dir.path());
        std::smatch m;
        // Accepts whatever follows "corrupt-", not just the date and time digits, because two
        // names from the same second need something more to tell them apart.
        ASSERT_TRUE(std::regex_search(log.lines().at(0), m, std::regex("as (\\S+corrupt-\\S+)")));
        aside = m[1];
    }
    EXPECT_NE(asides[0], asides[1]);
    EXPECT_EQ(ReadFile(asides[0]), "junk one");
    EXPECT_EQ(ReadFile(asides[1]), "junk two");
}

TEST(PreferenceStoreRecovery, EmptyFileIsTakenAsAFreshStoreWithoutComplaint) {
    TempDir dir;
    WriteFile(dir / "prefs.db", "");  // what a crash during the very first start can leave
    LogCapture log;
    auto store = PreferenceStore::Open(dir.path());
    EXPECT_TRUE(log.lines().empty());
    store->SetInt("Coins", 50);
    EXPECT_TRUE(store->Commit());
    // Counted while the store is still open and after a commit, when the log and index files
    // exist. A set-aside copy would raise the number above 3.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3)
        << "only prefs.db and its -wal and -shm files";
}

TEST(PreferenceStoreRecovery, UnreadableRowIsSkippedAndTheRestKept) {
    TempDir dir;
    {
        auto store = PreferenceStore::Open(dir.path());
        store->SetInt("Coins", 50);
        store->SetInt("Level1Completed", 1);
    }
    // Rows the store cannot turn into values, in a file that is otherwise sound. 99999999999 does
    // not fit in 32 bits, and 'abc' is text where a number belongs.
    Sql(dir / "prefs.db",
        "INSERT INTO prefs VALUES('Weird', 7, 1);"
        "INSERT INTO prefs VALUES('Huge', 0, 99999999999);"
        "INSERT INTO prefs VALUES('TextAsInt', 0, 'abc');");
    LogCapture log;
    auto store = PreferenceStore::Open(dir.path());
    // One line for each skipped row; the two good values must load without adding any.
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.Contains("'Weird'"));
    EXPECT_EQ(store->GetInt("Coins"), 50);
    EXPECT_EQ(store->GetInt("Level1Completed"), 1);
    EXPECT_FALSE(store->HasKey("Huge"));
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().string().find("corrupt"), std::string::npos) << "healthy file reset";
}

}  // namespace
}  // namespace tf
