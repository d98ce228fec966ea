// The app's part of replays: saved values changed from outside the game between frames are
// recorded as events and come back on replay; the game's own writes, inside frames, are not.
#include <gtest/gtest.h>

#include "platform/prefs/preference_store.h"
#include "platform/runner/replay_file.h"
#include "platform/runner/replay_recorder.h"
#include "replay_session.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

// The game's own write: a menu saving a setting while a frame runs.
class SavesEveryFrame : public Behaviour {
public:
    void OnFrame() override { PreferenceStore::Instance().SetInt("Frames", ++frames); }
    int frames = 0;
};

TEST(ReplaySession, OutsideChangesOfSavedValuesAreRecordedAndReplayed) {
    test::TempDir dir;
    const std::string path = dir.File("p.rec");
    PreferenceStore::Install(std::make_unique<PreferenceStore>());
    {
        test::TestWorld world;
        world.Create("Menu").AddComponent<SavesEveryFrame>();
        world.engine().AddSystem(std::make_unique<ReplayRecorder>(path, ReplayStart{}));
        NoteOutsidePrefChanges(true);
        world.Frames(1);
        PreferenceStore::Instance().SetInt("Level2Completed", 1);  // a tool, between frames
        PreferenceStore::Instance().SetString("Name", "two words");
        world.Frames(1);
        PreferenceStore::Instance().DeleteAll();
        world.Frames(1);
        NoteOutsidePrefChanges(false);
    }
    ReplayFile f;
    std::vector<std::string> errors;
    ASSERT_TRUE(f.Load(path, errors)) << errors.front();
    ASSERT_EQ(f.events.size(), 3u);  // not the menu's three writes
    EXPECT_EQ(f.events[0].frame, 2);
    EXPECT_EQ(f.events[0].name, "Level2Completed");
    EXPECT_EQ(f.events[1].argument, "two words");
    EXPECT_EQ(f.events[2].frame, 3);
    EXPECT_EQ(f.events[2].name, "");  // every value deleted

    PreferenceStore::Install(std::make_unique<PreferenceStore>());
    PreferenceStore::Instance().SetInt("Stale", 1);
    ApplyReplayEvent(f.events[0].event());
    ApplyReplayEvent(f.events[1].event());
    EXPECT_EQ(PreferenceStore::Instance().GetInt("Level2Completed"), 1);
    EXPECT_EQ(PreferenceStore::Instance().GetString("Name"), "two words");
    ApplyReplayEvent(f.events[2].event());
    EXPECT_FALSE(PreferenceStore::Instance().HasKey("Stale"));
    PreferenceStore::Install(nullptr);
}

}  // namespace
}  // namespace tf
