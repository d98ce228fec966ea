// The played world the content tests and benchmarks start from: each one starts from a clean
// process whatever the one before left behind, and a scene or folder that is not there is a
// problem it reports, not a crash or a file left on the disk.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/nav/nav_system.h"
#include "platform/prefs/prefs.h"
#include "testkit/played_world.h"

namespace tf::test {
namespace {

TEST(PlayedWorld, EachStartsFromACleanProcess) {
    float first = 0;
    {
        PlayedWorld w({.seed = 7});
        first = Random::value();
        Prefs::SetInt("Coins", 900);
        Input::FeedKey("W", true);
        w.Frames(1);
        ASSERT_TRUE(Input::GetKey("W"));
    }
    PlayedWorld w({.seed = 7});
    EXPECT_EQ(Random::value(), first) << "seeded afresh";
    EXPECT_FALSE(Prefs::HasKey("Coins")) << "a fresh store";
    w.Frames(1);
    EXPECT_FALSE(Input::GetKey("W")) << "no key held over";
    EXPECT_TRUE(w.problems().empty()) << ::testing::PrintToString(w.problems());
}

TEST(PlayedWorld, AMissingSceneIsAProblemAndItsOwnFolderGoesWithIt) {
    std::string cache;
    {
        PlayedWorld w({.systems = kGameNavSystem, .bindings = false});
        cache = w.engine().GetSystem<NavSystem>()->cacheDir;
        ASSERT_FALSE(cache.empty());
        std::filesystem::create_directories(cache);
        EXPECT_FALSE(w.Load("Nowhere"));
        ASSERT_EQ(w.problems().size(), 1u);
        EXPECT_NE(w.problems()[0].find("Nowhere.json"), std::string::npos) << w.problems()[0];
        EXPECT_TRUE(w.TakeProblems().size() == 1 && w.problems().empty());
        EXPECT_EQ(w.Spawn("NoSuchTemplate"), nullptr);
        EXPECT_FALSE(w.problems().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(cache).parent_path().parent_path()))
        << "the temporary data folder is removed";
}

}  // namespace
}  // namespace tf::test
