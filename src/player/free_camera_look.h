#pragma once
// The third-person camera rig. The rig object follows the player (or an override point beside
// a cover) and turns about the vertical axis (lookAngle, degrees); its tilt pivot turns about
// its local horizontal axis (tiltAngle, degrees). Look input comes from the on-screen look pad
// on touch and from the mouse otherwise. While aiming from cover the yaw stays inside a window
// around the player's facing; while an enemy is auto-targeted the shoulder pivot points at it.
//
// Hierarchy relied on: this object's first child is the shoulder pivot; a camera lies among
// the descendants and its grandparent is the tilt pivot (`pivot`).
#include "platform/core/reflect_fwd.h"
#include "platform/ui/ui_text.h"
#include "player/crosshair_manager.h"
#include "player/pivot.h"

namespace tf {

class FreeCameraLook : public Pivot {
public:
    // The last one created; absent before any was created.
    static inline Ref<FreeCameraLook> instance;
    static constexpr float LookDistance = 100;  // not used

    Ref<UiText> IsTouch;  // diagnostic line written every frame; may be absent
    Vec3 OffSet{0};       // not used
    // Added component-wise (x, y, z) to the target-lock orientation; set per weapon.
    Quat OffSetQuat{1, 0, 0, 0};
    float moveSpeed = 5;         // follow rate: fraction moveSpeed × step of the gap per step
    float turnSpeed = 1.5f;      // degrees of turn per unit of smoothed input
    float turnsmoothing = 0.1f;  // smoothing time of the look input, s; <= 0: none
    float tiltMax = 75;          // highest tilt, degrees (looking down)
    float tiltMin = 45;          // tiltAngle stays in -tiltMin .. tiltMax
    // Lock the mouse cursor at start (mouse look only: the touch controls need a free pointer);
    // released when the rig goes.
    bool lockCursor = false;
    float lookAngle = 0;  // yaw, degrees, kept within -360 .. 360
    float tiltAngle = 0;  // pitch, degrees
    float smoothX = 0, smoothY = 0, smoothXvelocity = 0, smoothYvelocity = 0;
    float crosshairOffsetWiggle = 0.2f;      // look input size above which the crosshair spreads
    Ref<CrosshairManager> crosshairManager;  // found at start; may be absent
    Vec3 Tempe{0, 2, 0};                     // not used
    bool overrideTarget = false;             // follow newTargetPosition instead of the player
    Vec3 newTargetPosition{0};               // the follow point; the player's position at start
    float coverAngleMax = 0, coverAngleMin = 0;  // yaw window while aiming from cover, degrees
    bool inCover = false;                        // the yaw window is active
    int coverDirection = 0;                      // the player's cover direction, -1 or +1
    // The player, whose LookTarget holds the lock marker; may be absent.
    Ref<SceneObject> Player_For_LockTarget;
    float x = 0, y = 0;             // look input of this frame
    float px = 0, py = 0;           // not used
    bool OnlyOnce = false;          // set during a target lock, not read
    Quat rotation{1, 0, 0, 0};      // target-lock orientation (not normalised)
    Ref<SceneObject> CameraLookAt;  // not used
    bool Mobile = false;  // touch look (true) or mouse look; the platform switch's, at creation
    float offsetX = 0, offsetY = 0;  // kick added to the mouse look input; decays to 0

    static FreeCameraLook* GetInstance() { return instance.get(); }

    // Spreads the active crosshair and sets offsetY to `kickback`.
    void WiggleCrosshairAndCamera(float kickback);
    // The sign that turns the player's unsigned yaw `angle` (0..180) into a signed one.
    int DotOrientation(float angle) const;
    // +1 for a value of at least 0 (east), -1 otherwise.
    int WestOrEast(float value) const { return value >= 0 ? 1 : -1; }
    void HandleOffsets();
    void HandleRotationMovement();
    void Follow(float deltaTime) override;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnFrame() override;

    static void ResetStatics() { instance.reset(); }
    static void Describe(TypeInfo<FreeCameraLook>& t);

private:
    bool lockedCursor_ = false;  // this rig locked the cursor and has to release it
    // Points the shoulder pivot at the locked enemy; releases the lock when it is off screen.
    void HandleTargetLock();
    // The player's forward, or world forward without a player.
    Vec3 PlayerForward() const;
};

}  // namespace tf
