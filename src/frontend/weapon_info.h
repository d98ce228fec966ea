#pragma once
// The three stat bars of the weapon screen, moving towards the values of the slot shown at
// 1/`time` of their length per second. The direction latches Up and Down are shared by the
// bars and reset only by the screen's arrows, so after a change of slot the first bar that
// moves fixes the direction for all three until the next arrow press.
#include <vector>

#include "platform/core/reflect.h"

namespace tf {

class UiImage;

class WeaponInfo : public Behaviour {
public:
    static inline bool Up = false;
    static inline bool Down = false;

    Ref<UiImage> Bar1, Bar2, Bar3;
    float time = 0.5f;  // s for a full bar
    // Target fills of Bar1..Bar3 for slot 0 .. slot 5.
    std::vector<float> Weapon1Range, Weapon2Range, Weapon3Range, Weapon4Range, Weapon5Range,
        Weapon6Range;

    void OnFrame() override;

    static void ResetStatics() { Up = Down = false; }
    static void Describe(TypeInfo<WeaponInfo>& t);
};

}  // namespace tf
