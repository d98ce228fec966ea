#pragma once
// The aiming crosshair: a screen-space group of images around the screen centre whose distance
// from it (the spread) widens when the player fires or turns fast and eases back.
#include <string>
#include <vector>

#include "platform/core/reflect.h"
#include "platform/ui/ui_image.h"

namespace tf {

class Crosshair : public Behaviour {
public:
    // One image that moves with the spread: placed at anchored position `up` × spread.
    struct CrosshairPart {
        Ref<UiImage> image;  // may be absent (skipped)
        Vec2 up{0, 1};       // direction away from the centre, canvas units per spread unit
        static void Describe(TypeInfo<CrosshairPart>& t) {
            t.Field("image", &CrosshairPart::image).Field("up", &CrosshairPart::up);
        }
    };

    // The crosshair group that started last; absent before any started.
    static inline Ref<SceneObject> ThisRef;

    std::string CrosshairName;  // not used
    float defaultSpread = 15;   // resting spread, canvas units
    float maxSpread = 50;       // not used
    float wiggleSpread = 50;    // spread target of a wiggle, canvas units
    // A wiggle's target holds until this many seconds of frames have each finished a whole
    // ease; only reached when one frame finishes an ease (spreadSpeed below the step).
    float wiggleSpreadMaxTimer = 60;
    float currentSpread = 15;  // the applied spread
    float targetSpread = 15;   // where the spread is heading
    float spreadT = 0;         // progress of the current ease, 0..1
    Quat defaultRotation{1, 0, 0, 0};
    bool isSpreadWorking = true;  // the spread is being animated
    float spreadSpeed = 0.2f;     // seconds of a full ease, > 0
    // A spin that nothing starts; kept for content.
    float rotationSpeed = 0.5f;
    bool allowRotating = true;
    float rotationTimer = 0;
    bool isRotating = false;
    bool spreadWhileRotating = false;
    float rotationSpread = 0;
    bool allowSpread = true;  // spread changes are allowed
    bool wiggle = false;      // a wiggle is running
    float wiggleTimer = 0;    // seconds
    std::vector<CrosshairPart> parts;

    // Eases toward `value` (when allowSpread).
    void ChangeCursorSpread(float value);
    // Pushes the spread out to wiggleSpread (when allowSpread).
    void WiggleCrosshair();
    // Places every part at up × currentSpread.
    void ApplySpread();
    // Cosine ease-in-out from `start` (t = 0) to `end` (t = 1).
    static float AccelDecelInterpolation(float start, float end, float t);
    // Switch the image on every direct child of ThisRef off / on (deeper ones are left alone).
    // Tints every part's image `c`, keeping each image's own opacity.
    void SetColour(Color c);
    // The same on the crosshair that started last (the settings' colour, at once).
    static void ApplyColour(Color c);
    static void DisableCursorImage();
    static void EnableCursorImage();

    void OnStart() override;
    void OnFrame() override;

    static void ResetStatics() { ThisRef.reset(); }
    static void Describe(TypeInfo<Crosshair>& t);

private:
    static void SetCursorImages(bool on);
};

}  // namespace tf
