#pragma once
// A small gameplay scene for the mission bootstrap: ten mission objects (authored on), a player
// group (authored off) holding the player, three environments and the terrain (off), ten
// distinct start points, seven skies told apart by colour, and the objects of the three
// special modes. The GameManager is built switched off so its fields can be filled; Start()
// writes "LevelSelected" and switches it on, which runs the bootstrap.
#include <array>

#include <gtest/gtest.h>

#include "missions/game_manager.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/camera.h"
#include "testkit/test_world.h"

namespace tf::test {

struct CoreTypes {
    CoreTypes();
};

class MissionTest : public ::testing::Test {
protected:
    MissionTest();
    ~MissionTest() override;

    // Writes "LevelSelected" (unless `mission` is 0: absent) and creates the GameManager.
    GameManager& Start(int mission);

    static Vec3 StartPoint(int i) { return Vec3(10.0f * i, 0, 1); }
    static float SkyShade(int i) { return 0.1f * (i + 1); }
    SceneObject& Obj(const char* name, bool active, Transform* parent = nullptr);
    SceneObject& WithMeshCollider(const char* name);

    CoreTypes types_;
    TestWorld world;
    GameManager* gm = nullptr;
    std::array<SceneObject*, 10> levels{};
    std::array<SceneObject*, 3> envs{};
    SceneObject *terrain, *group, *player, *scope, *slider;
    SceneObject *joystick, *walkOrRun, *sniperOn, *sniperOff, *sniperSolid;
    SceneObject *cameraObj, *machineOn, *machineOff, *machineSolid, *silencerOff;
    Camera* camera;
};

}  // namespace tf::test
