#pragma once
// The light of an explosion: for a quarter of a second the scene's ambient light jumps toward
// the blast's colour and fades back, so the ground and walls around light up with the
// fireball. (The renderer draws no point lights; the scene-wide ambient boost is what reads
// as a flash.) It restores the ambient it found, also when switched off mid-flash.
#include "platform/core/reflect.h"

namespace tf {

class BlastFlash : public Behaviour {
public:
    float duration = 0.25f;           // s from the peak back to normal
    float boost = 1.6f;               // ambient intensity added at the peak
    Color color{1, 0.62f, 0.28f, 1};  // the flash's tint at the peak

    void Flash();
    bool flashing() const { return left_ > 0; }

    void OnFrame() override;
    void OnDisable() override;

    static void Describe(TypeInfo<BlastFlash>& t) {
        t.Field("duration", &BlastFlash::duration)
            .Field("boost", &BlastFlash::boost)
            .Field("color", &BlastFlash::color)
            .Operation("Flash", &BlastFlash::Flash);
    }

private:
    void Apply(float k);
    void Restore();
    float left_ = 0;
    Color baseColor_{};
    float baseIntensity_ = 1;
};

}  // namespace tf
