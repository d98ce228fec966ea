// The state dump and the per-step trace, read from outside as a test or a bug report would:
// what the game decided (statics, animation parameters, scheduled operations), and a vault's
// arc over a run.
#include <gtest/gtest.h>

#include <algorithm>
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

// Walking at a crate with the jump button held vaults it. The trace of every second step shows
// the arc, and the pose over the crate is the vault's: its state, the tucked feet clear of the
// crate's top (1.0), the left hand off the rifle and down toward it.
TEST_F(DumpTest, ATraceEveryFewStepsShowsTheVaultsArcAndPose) {
    AppOptions o;
    o.scene = std::string(TENFOLD_TEST_SOURCE) + "/app/fixtures/vault_yard.json";
    o.seconds = 2.5f;
    o.inputFile = Script("0.1 key down W\n0.1 key down Space\n0.6 key up Space\n");
    o.dumpEvery = 2;
    o.dumpEveryFile = dir.File("trace.jsonl");
    ASSERT_EQ(Run(o), 0);

    struct Sample {
        float y, z, lowestFoot, leftHand, rightHand;
        std::string state;
    };
    std::vector<Sample> samples;
    std::ifstream in(o.dumpEveryFile);
    long lastStep = 0;
    for (std::string line; std::getline(in, line);) {
        Value v;
        std::vector<std::string> errors;
        ASSERT_TRUE(ParseJson(line, "trace", v, errors));
        const long step = static_cast<long>(v.Find("step")->AsInt());
        EXPECT_EQ(step, lastStep + 2);
        lastStep = step;
        auto y = [&](const char* path) {
            const Value* obj = ObjectAt(v, path);
            EXPECT_NE(obj, nullptr) << path;
            return obj ? static_cast<float>(obj->Find("position")->items()[1].AsDouble()) : 0.f;
        };
        const std::string bones = "PlayerGroup/Player/Model/Hips/";
        const Value* player = ObjectAt(v, "PlayerGroup/Player");
        ASSERT_NE(player, nullptr);
        const Value* anim =
            ComponentOf(*ObjectAt(v, "PlayerGroup/Player/Model"), "AnimationController");
        Sample s;
        s.y = y("PlayerGroup/Player");
        s.z = static_cast<float>(player->Find("position")->items()[2].AsDouble());
        s.lowestFoot = std::min(y((bones + "LeftUpperLeg/LeftLowerLeg/LeftFoot").c_str()),
                                y((bones + "RightUpperLeg/RightLowerLeg/RightFoot").c_str()));
        const std::string arms = bones + "Spine/Chest/";
        s.leftHand = y((arms + "LeftShoulder/LeftUpperArm/LeftLowerArm/LeftHand").c_str());
        s.rightHand = y((arms + "RightShoulder/RightUpperArm/RightLowerArm/RightHand").c_str());
        s.state = anim->Find("state")->Find("layers")->items()[0].Find("state")->AsString();
        samples.push_back(s);
    }
    ASSERT_GT(samples.size(), 50u);
    int over = 0;
    for (const Sample& s : samples) {
        if (s.z < 1.5f || s.z > 2.3f) continue;  // over the crate's top
        ++over;
        SCOPED_TRACE(s.z);
        EXPECT_EQ(s.state, "Vault");
        EXPECT_GT(s.lowestFoot, 1.0f) << "the feet pass over the crate's top";
        EXPECT_LT(s.lowestFoot, 1.4f) << "just over it, not floating high above";
        EXPECT_LT(s.leftHand, s.rightHand - 0.2f) << "the left hand reaches for the crate";
    }
    EXPECT_GE(over, 2) << "the trace catches the player over the crate";
    EXPECT_LT(samples.back().y, 0.1f) << "and the player comes down";
    EXPECT_GT(samples.back().z, 2.5f) << "beyond it";
}

}  // namespace
}  // namespace tf
