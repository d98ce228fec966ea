/*
 * Builds the level that the mission tests run on: numbered level roots, environments, player, HUD
 * objects, weapon objects and a game manager wired to all of them. Component types are registered
 * through CoreTypes, and the constructor installs a fresh preference store before it creates any
 * object. The game manager stays inactive, so a test can still change its tables or preferences.
 * Start then writes the chosen mission and switches it on, in that order, and the destructor
 * removes the store.
 */
#include "mission_fixture.h"

#include <string>

#include "core/preference_keys.h"
#include "missions/register_types.h"
#include "platform/physics/register_types.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/register_types.h"
#include "platform/ui/register_types.h"
#include "player/register_types.h"

namespace tf::test {

CoreTypes::CoreTypes() {
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterUiTypes();
    RegisterPlayerTypes();
    RegisterMissionTypes();
}

// The object is created first and then set to the wanted state, so it should carry no components
// that mind being active for a moment.
SceneObject& MissionTest::Obj(const char* name, bool active, Transform* parent) {
    SceneObject& o = world.Create(name, parent);
    o.SetActive(active);
    return o;
}

// A single triangle is enough: the collider needs some mesh to be real, not a particular shape.
SceneObject& MissionTest::WithMeshCollider(const char* name) {
    SceneObject& o = Obj(name, true);
    o.AddComponent<MeshCollider>().SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
    return o;
}

MissionTest::MissionTest() {
    PreferenceStore::Install(std::make_unique<PreferenceStore>());
    // Names count from 1 and the array from 0, so levels[4] is "Level_5".
    for (int i = 0; i < 10; ++i) levels[i] = &Obj(("Level_" + std::to_string(i + 1)).c_str(), true);
    for (int i = 0; i < 3; ++i) envs[i] = &Obj(("Env" + std::to_string(i + 1)).c_str(), false);
    terrain = &Obj("Terrain", false);
    group = &Obj("PlayerGroup", false);
    // The player is active itself but sits under the inactive group, so it is not active in the
    // hierarchy until the group is switched on.
    player = &Obj("Player", true, &group->transform());
    scope = &Obj("ScopeImage", true);
    slider = &Obj("Slider", true);
    joystick = &Obj("Joystick", true);
    walkOrRun = &Obj("WalkOrRun", true);
    sniperOn = &Obj("SniperOn", false);
    sniperOff = &Obj("SniperOff", true);
    sniperSolid = &WithMeshCollider("SniperSolid");
    cameraObj = &Obj("Main Camera", true);
    camera = &cameraObj->AddComponent<Camera>();
    machineOn = &Obj("MachineOn", false);
    machineOff = &Obj("MachineOff", true);
    machineSolid = &WithMeshCollider("MachineSolid");
    silencerOff = &Obj("SilencerOff", true);

    // Created inactive so that adding the manager does not start it before its references are
    // filled.
    SceneObject& host = Obj("GameManager", false);
    gm = &host.AddComponent<GameManager>();
    Ref<SceneObject>* slots[] = {&gm->Level_1, &gm->Level_2, &gm->Level_3, &gm->Level_4,
                                 &gm->Level_5, &gm->Level_6, &gm->Level_7, &gm->Level_8,
                                 &gm->Level_9, &gm->Level_10};
    // Ties array index to field: slot 0 is Level_1 and slot 9 is Level_10, so the order of the
    // list above must be kept.
    for (int i = 0; i < 10; ++i) *slots[i] = levels[i];
    gm->Env1 = envs[0];
    gm->Env2 = envs[1];
    gm->Env3 = envs[2];
    gm->TerrainObj = terrain;
    gm->scopeImage = scope;
    gm->Slider = slider;
    gm->PlayerControls = {player};
    for (int i = 0; i < 10; ++i) gm->Player_Positions_AcordToLevel.push_back(StartPoint(i));
    // There are seven skies for ten missions, each with its own shade of red so that a test can
    // tell which was applied.
    for (int i = 0; i < 7; ++i) {
        Material sky;
        sky.shader = ShaderKind::Sky;
        sky.color = Color{SkyShade(i), 0, 0, 1};
        gm->Skybox_According_To_Level.push_back(sky);
    }
    // These records are filled by position, so the values must follow the order in which the
    // fields are declared.
    gm->SniperLevel = {{sniperOn}, {sniperOff}, {sniperSolid}, joystick, walkOrRun};
    gm->MachineLevel = {{machineOn}, {machineOff}, {machineSolid}, cameraObj};
    gm->SilencerLevel = {{silencerOff}};
}

// Drops the store so that preferences written by one test do not reach the next.
MissionTest::~MissionTest() { PreferenceStore::Install(nullptr); }

GameManager& MissionTest::Start(int mission) {
    // Mission 0 leaves the key unwritten, which lets a test start with no selection or with one it
    // wrote itself.
    if (mission != 0) Write(pref::kLevelSelected, mission);
    gm->object().SetActive(true);
    return *gm;
}

}  // namespace tf::test
