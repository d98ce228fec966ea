// What a killed process leaves behind: every committed frame, nothing of the frame in flight,
// and a file that opens without complaint.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "temp_dir.h"

namespace tf {
namespace {

using testing::TempDir;

enum class Death { kExit, kSigkill };

void Die(Death how) {
    if (how == Death::kSigkill) kill(getpid(), SIGKILL);
    _exit(0);  // skips every destructor, so nothing gets a last chance to save
}

TEST(PreferenceStoreDurability, KilledProcessKeepsCommittedAndLosesUncommittedValues) {
    for (Death how : {Death::kExit, Death::kSigkill}) {
        SCOPED_TRACE(how == Death::kExit ? "_exit" : "SIGKILL");
        TempDir dir;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SetLogToStderr(false);
            auto store = PreferenceStore::Open(dir.path());
            store->SetInt("Coins", 100);
            store->SetString("LevelName", "Level");
            store->Commit();
            store->SetInt("Coins", 150);  // the frame in flight
            store->SetInt("Level3Completed", 1);
            Die(how);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        LogCapture log;
        auto store = PreferenceStore::Open(dir.path());
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        EXPECT_EQ(store->GetInt("Coins"), 100);
        EXPECT_EQ(store->GetString("LevelName"), "Level");
        EXPECT_FALSE(store->HasKey("Level3Completed"));
    }
}

// The child commits frame after frame, each frame writing its number under 20 keys, and is
// killed at some moment mid-stream. The file must hold one whole frame, at least the last one
// the child reported as committed.
TEST(PreferenceStoreDurability, KillDuringCommitsLeavesOneWholeFrame) {
    constexpr int kKeys = 20;
    for (int killAfter : {40, 170, 300}) {
        SCOPED_TRACE(killAfter);
        TempDir dir;
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            SetLogToStderr(false);
            auto store = PreferenceStore::Open(dir.path());
            for (int frame = 1;; ++frame) {
                for (int k = 0; k < kKeys; ++k) store->SetInt("Key" + std::to_string(k), frame);
                store->SetString("Payload",
                                 std::string(static_cast<std::size_t>(frame % 5000), 'p'));
                if (!store->Commit()) _exit(3);
                if (write(pipeFds[1], &frame, sizeof frame) != sizeof frame) _exit(4);
            }
        }
        close(pipeFds[1]);
        int lastCommitted = 0;
        while (lastCommitted < killAfter)
            ASSERT_EQ(read(pipeFds[0], &lastCommitted, sizeof lastCommitted),
                      static_cast<ssize_t>(sizeof lastCommitted));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped on its own with " << WEXITSTATUS(status);

        LogCapture log;
        auto store = PreferenceStore::Open(dir.path());
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        const int frame = store->GetInt("Key0");
        EXPECT_GE(frame, lastCommitted);
        for (int k = 1; k < kKeys; ++k) EXPECT_EQ(store->GetInt("Key" + std::to_string(k)), frame);
        EXPECT_EQ(store->GetString("Payload").size(), static_cast<std::size_t>(frame % 5000));
    }
}

// Two games started at once on a new data folder both find the file fresh; neither may fail
// or set the other's file aside. Children start together on a pipe and each saves a key.
TEST(PreferenceStoreDurability, ProcessesOpeningOneNewFolderAtOnceAllKeepTheirValues) {
    constexpr int kChildren = 8;
    for (int round = 0; round < 3; ++round) {
        TempDir dir;
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        pid_t children[kChildren];
        for (int i = 0; i < kChildren; ++i) {
            children[i] = fork();
            ASSERT_GE(children[i], 0);
            if (children[i] == 0) {
                SetLogToStderr(false);
                close(go[1]);
                char c = 0;
                if (read(go[0], &c, 1) < 0) _exit(3);
                auto store = PreferenceStore::Open(dir.path());
                if (!store || !store->IsPersistent()) _exit(2);
                store->SetInt("Child" + std::to_string(i), i + 1);
                store->Commit();
                _exit(0);
            }
        }
        close(go[0]);
        close(go[1]);  // every child reads end-of-file at once: the start signal
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a child could not open";
        }
        auto store = PreferenceStore::Open(dir.path());
        for (int i = 0; i < kChildren; ++i)
            EXPECT_EQ(store->GetInt("Child" + std::to_string(i)), i + 1);
    }
}

}  // namespace
}  // namespace tf
