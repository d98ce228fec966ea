#include "player/button_controller.h"

#include "core/preference_keys.h"
#include "platform/anim/clip_player.h"
#include "platform/content/scene_manager.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/reflect.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_image.h"
#include "player/character_audio_manager.h"
#include "player/input_handler.h"
#include "player/look_pad_game_rules.h"
#include "player/state_manager.h"
#include "player/takedown.h"

namespace tf {

void ButtonController::Describe(TypeInfo<ButtonController>& t) {
    t.Static("NextWeapon", &ButtonController::NextWeapon)
        .Static("PrevWeapon", &ButtonController::PrevWeapon)
        .Static("Fire", &ButtonController::Fire)
        .Static("PickUpWeapon", &ButtonController::PickUpWeapon)
        .Static("Instance", &ButtonController::Instance);
    using B = ButtonController;
    t.Field("DefaultTexture", &B::DefaultTexture)
        .Field("ClickTexture", &B::ClickTexture)
        .Field("WalkTexture", &B::WalkTexture)
        .Field("RunTexture", &B::RunTexture)
        .Field("SettingSliderButton", &B::SettingSliderButton)
        .Field("SettingPanel", &B::SettingPanel)
        .Field("StealthKillObj", &B::StealthKillObj)
        .Field("WalkAndRunObj", &B::WalkAndRunObj)
        .Field("SniperSlider", &B::SniperSlider)
        .Field("Walk", &B::Walk)
        .Field("RandomNumberFor_Stealth", &B::RandomNumberFor_Stealth)
        .Field("Zoom", &B::Zoom)
        .Operation("NextButton", &B::NextButton)
        .Operation("PreviousButton", &B::PreviousButton)
        .Operation("PickUpWeaponButton", &B::PickUpWeaponButton)
        .Operation("WalkOrRunButton", &B::WalkOrRunButton)
        .Operation("StealthKillButton", &B::StealthKillButton)
        .Operation("SettingSlider", &B::SettingSlider)
        .Operation("RestartButton", &B::RestartButton)
        .Operation("SniperFOV", &B::SniperFOV)
        .Operation("ReloadSound", &B::ReloadSound)
        .Operation("ClickTextureFunc", &B::ClickTextureFunc)
        .Operation("DefaultTextureFunc", &B::DefaultTextureFunc)
        .Operation("SniperZOOM", &B::SniperZOOM)
        .Operation("StopZOOM", &B::StopZOOM);
}

void ButtonController::OnCreate() {
    Instance = this;
    NextWeapon = PrevWeapon = PickUpWeapon = false;
    // The pad rules are process state that a statics reset drops; every gameplay screen has
    // this component, so it puts them back.
    LookPadGameRules::Install();
    StoreSliderValue();
}

void ButtonController::OnStart() {
    // The first mission opens by drawing the next weapon.
    if (Read(pref::kLevelSelected) == 1) Schedule("NextButton", kFirstMissionSwitchSeconds);
}

void ButtonController::OnFrame() {
    if (!Zoom) return;
    Slider* slider = ZoomSlider();
    if (!slider) return;
    if (Camera* cam = ScopeCamera())
        cam->fieldOfView = Lerp(cam->fieldOfView, slider->value, kZoomRate * Time::deltaTime());
    StoreSliderValue();
}

Slider* ButtonController::ZoomSlider() const {
    return SniperSlider ? SniperSlider->GetComponent<Slider>() : nullptr;
}

Camera* ButtonController::ScopeCamera() {
    InputHandler* input = InputHandler::Instance.get();
    SceneObject* obj = input ? input->sniperValues.SniperCameraObj.get() : nullptr;
    return obj ? obj->GetComponent<Camera>() : nullptr;
}

void ButtonController::StoreSliderValue() const {
    if (Slider* slider = ZoomSlider()) Write(pref::kSniperSliderValue, slider->value);
}

void ButtonController::NextButton() {
    if (CharacterAudioManager* audio = CharacterAudioManager::Instance.get())
        audio->ReloadSound = false;
    NextWeapon = true;
    // Not cancelled by a later press: each press restores the sound 3 s after itself.
    Schedule("ReloadSound", kReloadMuteSeconds);
}

void ButtonController::PreviousButton() {
    if (CharacterAudioManager* audio = CharacterAudioManager::Instance.get())
        audio->ReloadSound = false;
    PrevWeapon = true;
    Schedule("ReloadSound", kReloadMuteSeconds);
}

void ButtonController::ReloadSound() {
    if (CharacterAudioManager* audio = CharacterAudioManager::Instance.get())
        audio->ReloadSound = true;
}

void ButtonController::PickUpWeaponButton() { PickUpWeapon = true; }

void ButtonController::WalkOrRunButton() {
    // The toggle keeps its own state: entering cover sets the hub's walk behind its back, so
    // a press may write the value the hub already has. A press in cover is also the mode the
    // player leaves the cover in.
    UiImage* face = WalkAndRunObj ? WalkAndRunObj->GetComponent<UiImage>() : nullptr;
    Walk = !Walk;
    if (face) face->SetSprite(Walk ? RunTexture : WalkTexture);
    if (StateManager* hub = StateManager::Instance.get()) hub->walk = hub->walkOutsideCover = Walk;
}

void ButtonController::StealthKillButton() {
    Takedown* kill = Takedown::Current.get();
    // A press while a takedown runs (a key, a script: the button itself is hidden then) would
    // choose the kind again and show the other tool mid-strike.
    if (!kill || kill->InProgress()) return;
    const bool started = kill->PlayerToEnemyRaycast();
    for (const Ref<SceneObject>& o : kill->ControlsHiddenDuringTakedown())
        if (o) o->SetActive(false);
    RandomNumberFor_Stealth = Random::Range(0, 3);
    kill->ShowTakedownTool(RandomNumberFor_Stealth == 1);
    if (StealthKillObj) StealthKillObj->SetActive(false);
    // Nothing to end would ever bring the hidden controls back: the player would be left
    // without a gun button next to the soldier.
    if (!started) kill->TapStartedNothing();
}

void ButtonController::SettingSlider() {
    UiImage* face = SettingSliderButton ? SettingSliderButton->GetComponent<UiImage>() : nullptr;
    if (!face) return;
    const bool closed = face->sprite == DefaultTexture;
    // Hidden, not switched off, so the button keeps its place and its pointer.
    face->SetSprite("");
    face->color.a = 0;
    ClipPlayer* slide = SettingPanel ? SettingPanel->GetComponent<ClipPlayer>() : nullptr;
    if (closed) {
        Schedule("ClickTextureFunc", kSettingFaceSeconds);
        if (slide) slide->Play("SettingOn");
    } else {
        Schedule("DefaultTextureFunc", kSettingFaceSeconds);
        if (slide) slide->Play("SettingOf");
    }
}

void ButtonController::ShowSettingFace(const std::string& sprite) {
    UiImage* face = SettingSliderButton ? SettingSliderButton->GetComponent<UiImage>() : nullptr;
    if (!face) return;
    face->color.a = 1;
    face->SetSprite(sprite);
}

void ButtonController::ClickTextureFunc() { ShowSettingFace(ClickTexture); }
void ButtonController::DefaultTextureFunc() { ShowSettingFace(DefaultTexture); }

void ButtonController::RestartButton() {
    // A name missing from the build list is refused and logged by the scene manager; the
    // current scene keeps running.
    if (!SceneManager::LoadScene(kRestartScene))
        LogWarning({"player"}, object().Path(), ": ButtonController: restart could not load '",
                   kRestartScene, "'");
}

void ButtonController::SniperFOV() { SniperZOOM(); }

void ButtonController::SniperZOOM() {
    Zoom = true;
    // The easing lasts 2 s after the latest change: a slider dragged for longer keeps easing.
    Cancel("StopZOOM");
    Schedule("StopZOOM", kZoomSeconds);
}

void ButtonController::StopZOOM() { Zoom = false; }

}  // namespace tf
