#pragma once
// The handlers of the gameplay screen's on-screen buttons, on the gameplay canvas. Buttons
// bind the handlers by name; the one-shot requests (NextWeapon, PrevWeapon, PickUpWeapon) are
// raised here and lowered by their consumers (the weapon inventory, the pickups). It also
// eases the scope camera's field of view toward the zoom slider, slides the in-game settings
// panel in and out, and starts the stealth takedown.
//
// Objects relied on (all authored, any may be absent; what needs an absent one is skipped):
//   SettingSliderButton  an Image (its sprite is DefaultTexture or ClickTexture)
//   SettingPanel         a ClipPlayer with the clips "SettingOn" and "SettingOf"
//   WalkAndRunObj        an Image (its sprite is WalkTexture or RunTexture)
//   SniperSlider         a Slider, whose value is the scope's wanted field of view (degrees)
// The scope camera is the Camera on InputHandler::Instance->sniperValues.SniperCameraObj.
#include <string>

#include "platform/core/reflect_fwd.h"

namespace tf {

class Camera;
class Slider;
class UiImage;

class ButtonController : public Behaviour {
public:
    // ---- One-shot requests, raised by a press, lowered by the consumer.
    // Switch to the next / previous carried weapon on the inventory's next tick.
    static inline bool NextWeapon = false;
    static inline bool PrevWeapon = false;
    static inline bool Fire = false;  // not used
    // Pick up the item on offer.
    static inline bool PickUpWeapon = false;
    // The last one created; absent before any was created.
    static inline Ref<ButtonController> Instance;

    // Zoom rate: the scope's field of view covers 2.5 × frame time of the gap per frame.
    static constexpr float kZoomRate = 2.5f;
    static constexpr float kZoomSeconds = 2;        // easing runs this long after a change
    static constexpr float kReloadMuteSeconds = 3;  // reload sound muted after a switch
    // The settings button stays hidden this long while the panel slides.
    static constexpr float kSettingFaceSeconds = 1;
    static constexpr float kFirstMissionSwitchSeconds = 1;
    // The scene the restart button loads.
    static constexpr const char* kRestartScene = "LevelSelection";

    // ---- Authored. Sprites are content paths of image files ("ui/hud/walk.png").
    std::string DefaultTexture, ClickTexture;  // the settings button's closed / open faces
    std::string WalkTexture, RunTexture;       // the walk/run button's two faces
    Ref<SceneObject> SettingSliderButton;
    Ref<SceneObject> SettingPanel;
    Ref<SceneObject> StealthKillObj;  // the takedown button, shown by the takedown itself
    Ref<SceneObject> WalkAndRunObj;
    Ref<SceneObject> SniperSlider;
    bool Walk = true;                 // the walk/run toggle's own state
    int RandomNumberFor_Stealth = 0;  // takedown kind chosen by the button: 0, 1 or 2
    bool Zoom = false;                // the scope's field of view is easing

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    // ---- Button handlers.
    void NextButton();
    void PreviousButton();
    void PickUpWeaponButton();
    void WalkOrRunButton();
    void StealthKillButton();
    void SettingSlider();
    void RestartButton();
    void SniperFOV();  // bound to the zoom slider

    // ---- Scheduled by name.
    void ReloadSound();         // lets the character's reload sound play again
    void ClickTextureFunc();    // shows the settings button with ClickTexture
    void DefaultTextureFunc();  // shows the settings button with DefaultTexture
    void SniperZOOM();
    void StopZOOM();

    static void ResetStatics() {
        NextWeapon = PrevWeapon = Fire = PickUpWeapon = false;
        Instance.reset();
    }
    static void Describe(TypeInfo<ButtonController>& t);

private:
    Slider* ZoomSlider() const;
    static Camera* ScopeCamera();
    void StoreSliderValue() const;
    void ShowSettingFace(const std::string& sprite);
};

}  // namespace tf
