/*
 * Sets up the world that the control tests share and adds objects to it on request. Types are
 * registered first, then the world is built, and then the fixture's constructor installs the
 * preferences, the screen size and the systems. Elements hang under one canvas that is made when
 * first needed. Audio, Hub and ScopeCamera also fill the static instance through which other code
 * finds their component, and tests that want them call them before Controller.
 */
#include "controls_fixture.h"

#include "combat/register_types.h"
#include "core/register_audio_game_types.h"
#include "enemies/register_types.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/clip_player.h"
#include "platform/anim/register_types.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/input/virtual_input.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/register_types.h"
#include "platform/ui/register_types.h"
#include "platform/ui/ui_system.h"
#include "player/character_audio_manager.h"
#include "player/input_handler.h"
#include "player/register_camera_types.h"
#include "player/register_control_types.h"
#include "player/register_types.h"
#include "player/state_manager.h"

namespace tf::test {

// Each test builds a new fixture, so these registrations run many times in one process and have to
// bear repetition.
ControlsTypes::ControlsTypes() {
    RegisterRenderTypes();
    RegisterUiTypes();
    RegisterAnimTypes();
    RegisterPlayerTypes();
    RegisterCameraTypes();
    RegisterControlTypes();
    RegisterAudioGameTypes();  // the HUD's call-out subtitle line
    RegisterCombatTypes();     // the hub's siblings and the takedown
    RegisterEnemyTypes();      // the target lock and marking
    SetLogToStderr(false);
}

// Runs after types_ and world are built, so these settings come after the world's reset of
// statics. The new store keeps one test's preferences from reaching the next.
ControlsTest::ControlsTest() {
    PreferenceStore::Install(std::make_unique<PreferenceStore>());
    Input::SetScreenSize({1280, 720});
    world.engine().AddSystem(std::make_unique<InputSystem>());
    world.engine().AddSystem(std::make_unique<UiSystem>());
    world.engine().AddSystem(std::make_unique<AnimationSystem>());
}

Canvas& ControlsTest::TheCanvas() {
    if (!canvas_) {
        SceneObject& o = world.Create("Canvas");
        o.AddComponent<RectTransform>();
        canvas_ = &o.AddComponent<Canvas>();
    }
    return *canvas_;
}

// Anchors and pivot at zero make the position an offset from the canvas's bottom-left corner:
// position (640, 0) with size (640, 720) covers x from 640 to 1280.
SceneObject& ControlsTest::Element(const char* name, Vec2 pos, Vec2 size, bool active) {
    SceneObject& o = world.Create(name, &TheCanvas().transform());
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = Vec2(0);
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    o.AddComponent<UiImage>();
    o.SetActive(active);
    return o;
}

void ControlsTest::AddPanelClips(SceneObject& panel) {
    auto& player = panel.AddComponent<ClipPlayer>();
    // The panel must stay still until the settings button asks for a clip by name.
    player.playAutomatically = false;
    player.clips = {"SettingOn", "SettingOf"};
}

CharacterAudioManager& ControlsTest::Audio() {
    SceneObject& o = world.Create("Audio");
    auto& audio = o.AddComponent<CharacterAudioManager>();
    CharacterAudioManager::Instance = &audio;
    return audio;
}

StateManager& ControlsTest::Hub() {
    SceneObject& o = world.Create("Player");
    // Switched off before the component is added, so the hub's creation code does not run and the
    // instance has to be assigned by hand below.
    o.SetActive(false);
    auto& hub = o.AddComponent<StateManager>();
    StateManager::Instance = &hub;
    return hub;
}

Camera& ControlsTest::ScopeCamera(float fov) {
    SceneObject& camObj = world.Create("ScopeCamera");
    auto& cam = camObj.AddComponent<Camera>();
    cam.fieldOfView = fov;
    // The input mapping only lends its scope record here; it never starts.
    SceneObject& player = world.Create("Input");
    player.SetActive(false);
    auto& input = player.AddComponent<InputHandler>();
    // The scope camera is found through this record, so both the record and the instance must be
    // set; the returned camera lets a test watch its field of view.
    input.sniperValues.SniperCameraObj = &camObj;
    InputHandler::Instance = &input;
    return cam;
}

}  // namespace tf::test
