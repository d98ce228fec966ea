// The state dump and the per-step trace, read from outside as a test or a bug report would:
// what the game decided (statics, animation parameters, scheduled operations), and a vault's
// arc over a run.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/content/json_reader.h"
#include "platform/core/log.h"
#include "platform/core/value.h"
#include "run_game.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

Value ReadJson(const std::string& path) {
    Value v;
    std::vector<std::string> errors;
    EXPECT_TRUE(ReadJsonFile(path, v, errors)) << (errors.empty() ? path : errors[0]);
    return v;
}

const Value* ObjectAt(const Value& dump, const std::string& path) {
    for (const Value& o : dump.Find("objects")->items())
        if (o.Find("path")->AsString() == path) return &o;
    return nullptr;
}

const Value* ComponentOf(const Value& object, const std::string& type) {
    for (const Value& c : object.Find("components")->items())
        if (c.Find("type")->AsString() == type) return &c;
    return nullptr;
}

class DumpTest : public ::testing::Test {
protected:
    DumpTest() { SetLogToStderr(false); }
    ~DumpTest() override { SetLogToStderr(true); }

    int Run(AppOptions o) {
        o.headless = true;
        o.dataDir = dir.path();
        return RunGame(o);
    }
    std::string Script(const char* text) {
        const std::string path = dir.File("script.txt");
        std::ofstream(path) << text;
        return path;
    }
    test::TempDir dir;
};

// The first mission's start draws the next weapon a second in: at 0.5 s the dump shows that
// operation pending, the aim the right button holds (a static of the input mapping, and the
// animation parameter it drives) and the time scale.
TEST_F(DumpTest, TheDumpShowsStaticsAnimationParametersAndScheduledOperations) {
    AppOptions prefs;
    prefs.command = AppOptions::Command::Prefs;
    prefs.prefsArgs = {"set", "LevelSelected", "int", "1"};
    ASSERT_EQ(Run(prefs), 0);

    AppOptions o;
    o.scene = "Proving";
    o.seconds = 0.5f;
    o.inputFile = Script("0.1 mouse down 1\n");
    o.dumpFile = dir.File("dump.json");
    ASSERT_EQ(Run(o), 0);
    const Value dump = ReadJson(o.dumpFile);

    EXPECT_EQ(dump.Find("timeScale")->AsDouble(), 1);
    const Value* input = dump.Find("statics")->Find("InputHandler");
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->Find("mouse2")->AsDouble(), 1) << "the right button aims";
    EXPECT_EQ(dump.Find("statics")->Find("ButtonController")->Find("NextWeapon")->AsBool(), false);
    EXPECT_EQ(dump.Find("renderSettings")->Find("skybox")->Find("shader")->AsString(), "Sky");

    const Value* model = ObjectAt(dump, "PlayerGroup/Player/Model");
    ASSERT_NE(model, nullptr);
    const Value* anim = ComponentOf(*model, "AnimationController");
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->Find("state")->Find("parameters")->Find("Aim")->AsBool());
    EXPECT_FALSE(anim->Find("state")->Find("layers")->items().empty());
    EXPECT_NE(model->Find("localPosition"), nullptr);

    bool found = false;
    for (const Value& s : dump.Find("scheduled")->items()) {
        if (s.Find("operation")->AsString() != "NextButton") continue;
        found = true;
        EXPECT_EQ(s.Find("component")->AsString(), "ButtonController");
        EXPECT_NEAR(s.Find("remaining")->AsDouble(), 0.5, 0.05);
    }
    EXPECT_TRUE(found) << "NextButton is pending";
}

// Walking at the low wall with the jump button held vaults it: the trace of every second step
// shows the feet rising clear of the wall's top and coming down beyond it.
TEST_F(DumpTest, ATraceEveryFewStepsShowsTheVaultsArc) {
    AppOptions o;
    o.scene = std::string(TENFOLD_TEST_SOURCE) + "/app/fixtures/vault_yard.json";
    o.seconds = 2.5f;
    o.inputFile = Script("0.1 key down W\n0.1 key down Space\n0.6 key up Space\n");
    o.dumpEvery = 2;
    o.dumpEveryFile = dir.File("trace.jsonl");
    ASSERT_EQ(Run(o), 0);

    std::ifstream in(o.dumpEveryFile);
    std::vector<float> heights, depths;
    long lastStep = 0;
    for (std::string line; std::getline(in, line);) {
        Value v;
        std::vector<std::string> errors;
        ASSERT_TRUE(ParseJson(line, "trace", v, errors));
        const long step = static_cast<long>(v.Find("step")->AsInt());
        EXPECT_EQ(step, lastStep + 2);
        lastStep = step;
        const Value* player = ObjectAt(v, "PlayerGroup/Player");
        ASSERT_NE(player, nullptr);
        const auto& p = player->Find("position")->items();
        heights.push_back(static_cast<float>(p[1].AsDouble()));
        depths.push_back(static_cast<float>(p[2].AsDouble()));
    }
    ASSERT_GT(heights.size(), 50u);
    float peak = 0;
    std::size_t peakAt = 0;
    for (std::size_t i = 0; i < heights.size(); ++i)
        if (heights[i] > peak) peak = heights[i], peakAt = i;
    EXPECT_GT(peak, 0.85f) << "the feet clear the wall's top (0.85)";
    EXPECT_NEAR(depths[peakAt], 1.4f, 0.6f) << "the peak is over the wall";
    EXPECT_LT(heights.back(), 0.1f) << "and the player comes down";
    EXPECT_GT(depths.back(), 1.9f) << "beyond it";
}

}  // namespace
}  // namespace tf
