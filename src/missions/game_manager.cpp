/*
 * Prepares the gameplay scene for the mission stored under pref::kLevelSelected. OnCreate runs
 * Bootstrap, which resets shared static state and hands a known mission to StartMission; that
 * applies the mission's table row, its special setup if it has one, its level object, the player's
 * place and the environment. Missions 3, 5 and 9 also choose a weapon through
 * WeaponManager::MissionWeapon, and 3 and 5 finish their setup in a scheduled call. Missing
 * content is mostly logged or skipped, so the rest of the setup still runs.
 */
#include "missions/game_manager.h"

#include "combat/weapon_manager.h"
#include "core/preference_keys.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"
#include "platform/ui/touch_look_pad.h"
#include "player/button_controller.h"
#include "player/input_handler.h"

namespace tf {

namespace {

// What each mission uses: its start point, its sky and its environment (1, 2, 3).
struct MissionRow {
    int startPoint;
    int sky;
    int environment;
};
// Indexed by mission - 1, so the order of the rows matters. Mission 6 reads the sixth row, {6, 4,
// 1}: start point 6, sky 4, environment 1. The first two columns are 0-based indices into the
// scene's lists, while the environment counts from 1.
constexpr MissionRow kMissions[pref::kMissionCount] = {
    {0, 0, 1}, {1, 1, 2}, {2, 2, 3}, {3, 3, 3}, {5, 5, 2},
    {6, 4, 1}, {7, 6, 2}, {8, 6, 3}, {9, 6, 2}, {8, 6, 3},
};
constexpr int kSniperMission = 3;
constexpr int kMachineGunMission = 5;
constexpr int kSilencerMission = 9;

bool IsMission(int n) { return n >= 1 && n <= pref::kMissionCount; }

void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool on) {
    for (const auto& o : objects)
        if (o) o->SetActive(on);
}

// An object without a mesh collider is logged and the loop goes on, so one wrong entry does not
// stop the others.
void DisableMeshColliders(const std::vector<Ref<SceneObject>>& objects) {
    for (const auto& o : objects) {
        if (!o) continue;
        if (auto* mc = o->GetComponent<MeshCollider>()) {
            mc->SetEnabled(false);
        } else {
            LogWarning({"missions"}, o->Path(), ": listed to lose its mesh collider but has none");
        }
    }
}

}  // namespace

void GameManager::Describe(TypeInfo<GameManager>& t) {
    t.Static("Instance", &GameManager::Instance);
    using G = GameManager;
    t.Field("GameState", &G::GameState)
        .Field("Level_1", &G::Level_1)
        .Field("Level_2", &G::Level_2)
        .Field("Level_3", &G::Level_3)
        .Field("Level_4", &G::Level_4)
        .Field("Level_5", &G::Level_5)
        .Field("Level_6", &G::Level_6)
        .Field("Level_7", &G::Level_7)
        .Field("Level_8", &G::Level_8)
        .Field("Level_9", &G::Level_9)
        .Field("Level_10", &G::Level_10)
        .Field("scopeImage", &G::scopeImage)
        .Field("Slider", &G::Slider)
        .Field("PlayerControls", &G::PlayerControls)
        .Field("Player_Positions_AcordToLevel", &G::Player_Positions_AcordToLevel)
        .Field("Skybox_According_To_Level", &G::Skybox_According_To_Level)
        .Field("Env1", &G::Env1)
        .Field("Env2", &G::Env2)
        .Field("Env3", &G::Env3)
        .Field("TerrainObj", &G::TerrainObj)
        .Field("SniperLevel", &G::SniperLevel)
        .Field("MachineLevel", &G::MachineLevel)
        .Field("SilencerLevel", &G::SilencerLevel)
        .Operation("ActivateLevel", &G::ActivateLevel)
        .Operation("SniperLevelFunc", &G::SniperLevelFunc)
        .Operation("MachineGunLevelFunc", &G::MachineGunLevelFunc)
        .Operation("SilencerLevelFunc", &G::SilencerLevelFunc)
        .Operation("SniperWaitFunc", &G::SniperWaitFunc)
        .Operation("MachineGunDelay_Aim", &G::MachineGunDelay_Aim);
}

// The array must list the levels in mission order, as mission 1 reads entry 0. Returns null for a
// number outside the missions and for a level that is not set, so callers have to test the result.
SceneObject* GameManager::Level(int mission) const {
    const Ref<SceneObject>* levels[pref::kMissionCount] = {&Level_1, &Level_2, &Level_3, &Level_4,
                                                           &Level_5, &Level_6, &Level_7, &Level_8,
                                                           &Level_9, &Level_10};
    return IsMission(mission) ? levels[mission - 1]->get() : nullptr;
}

void GameManager::OnCreate() { Bootstrap(); }

void GameManager::Bootstrap() {
    // A mission can end with time frozen, as EnemyCollisionObjective does by setting the scale to
    // 0; the next one must not start that way.
    Time::SetTimeScale(1);
    if (TerrainObj) TerrainObj->SetActive(true);
    Instance = this;
    Difficulty::Install(*this, GameState);
    // Has to come before StartMission, where the special missions fill it in. It is static, so an
    // ordinary mission would otherwise inherit the weapon of an earlier special one.
    WeaponManager::MissionWeapon.clear();

    int mission = Read(pref::kLevelSelected);
    if (IsMission(mission)) StartMission(mission);
    // Every mission start, known or not, begins without aim input.
    InputHandler::mouse2 = 0;
}

void GameManager::StartMission(int mission) {
    // The caller must have checked the number with IsMission, as the lookup itself has no bounds
    // check.
    const MissionRow& row = kMissions[mission - 1];
    const std::string where = object().Path() + ": GameManager: mission " + std::to_string(mission);
    // The table's sky goes first: a mission's own lighting (a SceneLighting in its content,
    // switched on below) has the last word, so mission 9's night is not undone by its table
    // row, which it shares with the foggy daylight missions.
    if (row.sky < static_cast<int>(Skybox_According_To_Level.size())) {
        RenderSettings::Of(scene()).skybox = Skybox_According_To_Level[row.sky];
    } else {
        LogWarning({"missions"}, where, ": no sky ", row.sky, " in Skybox_According_To_Level");
    }

    // The three numbers differ, so at most one of these runs. They set the mission's weapon before
    // the player's group is switched on below.
    if (mission == kSniperMission) SniperLevelFunc();
    if (mission == kMachineGunMission) MachineGunLevelFunc();
    if (mission == kSilencerMission) SilencerLevelFunc();

    ActivateLevel();

    SceneObject* player = PlayerControls.empty() ? nullptr : PlayerControls[0].get();
    if (!player) {
        LogWarning({"missions"}, where,
                   ": PlayerControls has no player object; the player is not placed");
    } else {
        // The player's parent is the group that gets switched on; a player without a parent is
        // still placed.
        if (Transform* group = player->transform().parent()) group->object().SetActive(true);
        if (row.startPoint < static_cast<int>(Player_Positions_AcordToLevel.size())) {
            player->transform().SetPosition(Player_Positions_AcordToLevel[row.startPoint]);
        } else {
            LogWarning({"missions"}, where, ": no start point ", row.startPoint,
                       " in Player_Positions_AcordToLevel");
        }
    }
    // Values other than 1 and 2 fall through to Env3. The chosen environment is switched on, but
    // the other two are not switched off here, so they need to start inactive in the scene.
    const Ref<SceneObject>& env = row.environment == 1 ? Env1 : row.environment == 2 ? Env2 : Env3;
    if (env) env->SetActive(true);
}

// Reads the stored mission itself because it is also registered as an operation, which passes no
// mission number. With an unknown mission it returns early and leaves the level objects as they
// are.
void GameManager::ActivateLevel() {
    int mission = Read(pref::kLevelSelected);
    if (!IsMission(mission)) return;
    for (int m = 1; m <= pref::kMissionCount; ++m)
        if (SceneObject* level = Level(m)) level->SetActive(m == mission);
}

void GameManager::SniperLevelFunc() {
    DisableMeshColliders(SniperLevel.DisableCollider);
    // Disabling comes before enabling, so an object in both lists ends up active.
    SetAllActive(SniperLevel.Disable, false);
    SetAllActive(SniperLevel.Enable, true);
    WeaponManager::MissionWeapon = SniperLevel.Weapon;
    ButtonController::NextWeapon = true;
    // The name must match the operation registered in Describe, so rename both together.
    Schedule("SniperWaitFunc", 2.0f);
}

// Runs two seconds into the sniper mission and removes the walk and joystick objects for good,
// rather than hiding them. Each reference is tested before it is dereferenced, so an unset one is
// skipped.
void GameManager::SniperWaitFunc() {
    if (SniperLevel.WalkOrRun) scene().Destroy(*SniperLevel.WalkOrRun);
    if (SniperLevel.JoyStickObj) scene().Destroy(*SniperLevel.JoyStickObj);
}

void GameManager::MachineGunLevelFunc() {
    Camera* camera =
        MachineLevel.MainCameraObj ? MachineLevel.MainCameraObj->GetComponent<Camera>() : nullptr;
    // A missing camera costs just the far clip distance; the weapon and the delayed aim are still
    // set up.
    if (camera) {
        camera->farClipPlane = kMachineGunFarClip;
    } else {
        LogWarning({"missions"}, object().Path(),
                   ": GameManager: MachineLevel.MainCameraObj has no camera");
    }
    WeaponManager::MissionWeapon = MachineLevel.Weapon;
    ButtonController::NextWeapon = true;
    // The delay also puts the aim after Bootstrap's last step, which sets mouse2 to 0 and would
    // wipe out an aim set here.
    Schedule("MachineGunDelay_Aim", 1.0f);
}

// Puts the player into aim without a press. The look pad and the input handler hold separate aim
// flags, so all three values are set together.
void GameManager::MachineGunDelay_Aim() {
    InputHandler::Aim = true;
    TouchLookPad::aiming = true;
    InputHandler::mouse2 = 1;
    DisableMeshColliders(MachineLevel.DisableCollider);
    SetAllActive(MachineLevel.Disable, false);
    SetAllActive(MachineLevel.Enable, true);
}

// Unlike the other two special missions this one needs no delayed step: its objects are hidden and
// its weapon is set at once.
void GameManager::SilencerLevelFunc() {
    SetAllActive(SilencerLevel.Disable, false);
    WeaponManager::MissionWeapon = SilencerLevel.Weapon;
    ButtonController::NextWeapon = true;
}

void GameManager::OnFrame() {
    // The machine-gun mission never shows the sniper scope, whatever switches it on.
    if (Read(pref::kLevelSelected) != kMachineGunMission) return;
    // Repeated each frame in mission 5, so a scope or slider switched on elsewhere is switched off
    // again at the next pass.
    if (scopeImage) scopeImage->SetActive(false);
    if (Slider) Slider->SetActive(false);
}

// Answered by Difficulty, to which Bootstrap hands this object and its GameState; no copy is kept
// here.
const GameStates* GameManager::CurrentGameState() { return Difficulty::CurrentGameState(); }

}  // namespace tf
