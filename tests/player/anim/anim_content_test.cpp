// The player's animation content: the controller and its clips load cleanly and carry every
// name the game drives, the soldier model is a complete humanoid of the right size, and the
// committed clips are what the generator writes.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "anim_fixture.h"
#include "platform/anim/anim_library.h"
#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"
#include "player_clips.h"

namespace tf::test {
namespace {

using AnimContentTest = AnimTest;

TEST_F(AnimContentTest, PlayerControllerLoadsWithEveryDrivenName) {
    std::vector<std::string> errors;
    auto asset = AnimLibrary::Get().Controller("Player", errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    ASSERT_NE(asset, nullptr);

    struct Param {
        const char* name;
        ParamType type;
    };
    const Param params[] = {
        {"unarmed", ParamType::Bool},        {"Aim", ParamType::Bool},
        {"OnGround", ParamType::Bool},       {"WeaponType", ParamType::Int},
        {"ExitLocomotion", ParamType::Bool}, {"Forward", ParamType::Float},
        {"Sideways", ParamType::Float},      {"Cover", ParamType::Bool},
        {"CoverDirection", ParamType::Int},  {"CrouchToUpAim", ParamType::Bool},
        {"Stance", ParamType::Float},        {"AimAtSides", ParamType::Bool},
        {"Reload", ParamType::Trigger},      {"Reloading", ParamType::Bool},
        {"CurveSpeed", ParamType::Float},
    };
    for (const Param& p : params) {
        const int i = asset->FindParam(p.name);
        ASSERT_GE(i, 0) << p.name;
        EXPECT_EQ(asset->params[i].type, p.type) << p.name;
    }

    std::set<std::string> states;
    for (const auto& layer : asset->layers)
        for (const auto& s : layer.states) {
            states.insert(s.name);
            for (const auto& m : s.motions) EXPECT_NE(m.clip, nullptr) << s.name;
        }
    for (const char* s : {"Locomotion Rifle", "Vault", "Climb", "DrawWeapon", "Reload", "Die",
                          "Pickup", "Strangle", "stabbing", "GernadeThrow"})
        EXPECT_TRUE(states.count(s)) << s;
}

// A model that walks into a reload: the controller's hooks instance and every clip binds to
// the model's bones without a message.
TEST_F(AnimContentTest, SoldierModelIsACompleteHumanoid) {
    LogCapture log;
    BuildPlayer();
    hub->canRun = true;
    hub->vertical = 1;
    anims->StartReload();
    world.Seconds(1, kStep);
    for (const auto& line : log.lines()) ADD_FAILURE() << line;

    for (int b = 0; b < kHumanBoneCount; ++b) {
        const auto bone = static_cast<HumanBone>(b);
        if (bone == HumanBone::LeftEye || bone == HumanBone::RightEye) continue;
        EXPECT_NE(anim->GetBoneTransform(bone), nullptr) << HumanBoneName(bone);
    }
    EXPECT_TRUE(hub->reloading);

    // Standing at rest: feet at the origin, about 1.8 tall, facing +Z (the face ahead of the head).
    SceneObject& rest = world.Spawn("SoldierModel", Vec3(10, 0, 0));
    rest.GetComponent<AnimationController>()->SetEnabled(false);
    world.Frames(1);
    float low = 1e9f, high = -1e9f;
    for (auto* r : rest.GetComponentsInChildren<MeshRenderer>()) {
        const BoundingBox b = r->worldBounds();
        low = std::min(low, b.min().y);
        high = std::max(high, b.max().y);
    }
    EXPECT_NEAR(low, 0, 0.02f);
    EXPECT_NEAR(high, 1.8f, 0.06f);
    Transform* face = rest.transform().Find("Hips/Spine/Chest/Neck/Head/EyesMesh");
    ASSERT_NE(face, nullptr);
    EXPECT_GT(face->position().z, 0.05f);
    for (const char* part : {"LeftHandGrip", "RightHandGrip", "LeftElbowHint", "RightElbowHint"})
        EXPECT_NE(FindDescendant(rest.transform(), part), nullptr) << part;
}

// The hub's climb follows "CurveSpeed", which only the climb clip publishes.
TEST_F(AnimContentTest, ClimbPublishesCurveSpeedAndVaultReturnsToLocomotion) {
    Box("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));  // on ground: no fall state
    BuildPlayer();
    EXPECT_EQ(anim->GetFloat("CurveSpeed"), 0);
    anim->CrossFade("Climb", 0.2f);
    world.Seconds(0.6f, kStep);
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Climb"));
    EXPECT_GT(anim->GetFloat("CurveSpeed"), 0.8f);

    anim->CrossFade("Vault", 0.2f);
    world.Seconds(0.3f, kStep);
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Vault"));
    world.Seconds(0.7f, kStep);
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Locomotion Rifle"));
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(PlayerClipFiles, CommittedClipsMatchTheGenerator) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(TENFOLD_TEST_CONTENT) / "anim" / "clips";
    std::set<std::string> generated;
    for (const auto& f : animgen::GeneratePlayerClips()) {
        generated.insert(f.name);
        const std::string committed = ReadFile(dir / f.name);
        if (committed == f.text) continue;
        // Name the first line that differs rather than printing two whole files.
        std::istringstream a(committed), b(f.text);
        std::string la, lb;
        int line = 1;
        while (std::getline(a, la) && std::getline(b, lb) && la == lb) ++line;
        ADD_FAILURE() << f.name << ":" << line
                      << ": differs from what the generator writes (run tenfold-animgen from "
                         "the repository root)";
    }
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("player_", 0) == 0) {
            EXPECT_TRUE(generated.count(name)) << name << " is not written by the generator";
        }
    }
}

TEST(PlayerClipFiles, EveryGeneratedClipParses) {
    for (const auto& f : animgen::GeneratePlayerClips()) {
        std::vector<std::string> errors;
        EXPECT_TRUE(AnimLibrary::Get().AddClipText("check_" + f.name, f.text, errors)) << f.name;
        for (const auto& e : errors) ADD_FAILURE() << e;
    }
}

}  // namespace
}  // namespace tf::test
