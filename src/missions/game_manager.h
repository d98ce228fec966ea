#pragma once
// The mission bootstrap of the gameplay scene. At creation it reads the mission the menus chose
// ("LevelSelected"), switches that mission's content on and the others off, places the player,
// sets the sky and environment, and starts the special mode of missions 3 (sniper), 5 (machine
// gun) and 9 (silenced weapon). It also holds the difficulty tuning table.
#include <vector>

#include "core/difficulty.h"
#include "core/game_states.h"
#include "missions/mission_mode_records.h"
#include "platform/core/reflect_fwd.h"
#include "platform/render/material.h"

namespace tf {

class GameManager : public Behaviour {
public:
    // The last one created; absent until then.
    static inline Ref<GameManager> Instance;

    // Difficulty tuning, index 0, 1, 2 = "DifficultyLevel".
    std::vector<GameStates> GameState;
    // The content of missions 1 to 10.
    Ref<SceneObject> Level_1, Level_2, Level_3, Level_4, Level_5, Level_6, Level_7, Level_8,
        Level_9, Level_10;
    Ref<SceneObject> scopeImage;  // the sniper scope overlay
    Ref<SceneObject> Slider;      // the sniper zoom slider
    // Element 0 is the player's object; its parent is the player's group.
    std::vector<Ref<SceneObject>> PlayerControls;
    // Mission start points, world positions (10 elements; element 4 is unused).
    std::vector<Vec3> Player_Positions_AcordToLevel;
    // Sky per mission (elements 0 to 6 are used).
    std::vector<Material> Skybox_According_To_Level;
    Ref<SceneObject> Env1, Env2, Env3;
    Ref<SceneObject> TerrainObj;  // switched on at creation
    SniperLevel_EnablingDisablingObj SniperLevel;
    MachineLevel_EnablingDisablingObj MachineLevel;
    SilenceWeaponLevel_EnablingDisablingObj SilencerLevel;

    // The machine-gun mission's far clipping distance, world units.
    static constexpr float kMachineGunFarClip = 120;

    // Switches the chosen mission's content on and the nine others off; any other
    // "LevelSelected" changes nothing.
    void ActivateLevel();
    void SniperLevelFunc();
    void MachineGunLevelFunc();
    void SilencerLevelFunc();
    // Scheduled by name 2 s after the sniper mode started: removes the movement controls.
    void SniperWaitFunc();
    // Scheduled by name 1 s after the machine-gun mode started: permanent aiming and the
    // mission's object switches.
    void MachineGunDelay_Aim();

    // The difficulty row readers use: element "DifficultyLevel" of the GameState of the last
    // bootstrap created (installed into Difficulty at creation, which lower libraries read);
    // nullptr before any, for a level other than 0, 1, 2, or a table too short (readers then
    // keep their own authored values).
    static const GameStates* CurrentGameState();

    void OnCreate() override;
    void OnFrame() override;

    static void ResetStatics() {
        Instance.reset();
        Difficulty::ResetStatics();
    }
    static void Describe(TypeInfo<GameManager>& t);

private:
    void Bootstrap();
    void StartMission(int mission);
    SceneObject* Level(int mission) const;
};

}  // namespace tf
