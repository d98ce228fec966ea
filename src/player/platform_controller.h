#pragma once
// Which controls drive the player: the on-screen touch controls (Mobile) or the keyboard and
// mouse (Pc). Decided once, when the gameplay scene is created; the input mapping and the
// camera rig copy the flag at their own start. Creating one also installs the look pads' game
// rules (LookPadGameRules).
#include <vector>

#include "platform/core/reflect_fwd.h"

namespace tf {

class PlatformController : public Behaviour {
public:
    // Console variable that overrides the authored flags at creation: 1 touch, 0 keyboard and
    // mouse; unset (or negative) keeps what the scene says.
    static constexpr const char* kTouchVar = "controls.touch";

    // Copies of the two flags, taken at creation; false before any PlatformController.
    static inline bool MobileRef = false;
    static inline bool PcRef = false;

    bool Mobile = false;
    bool Pc = false;
    // The touch control objects: shown with Mobile, hidden otherwise. Entries may be absent.
    std::vector<Ref<Transform>> MobileControles;

    void OnCreate() override;

    static void ResetStatics() {
        MobileRef = false;
        PcRef = false;
    }
    static void Describe(TypeInfo<PlatformController>& t);
};

}  // namespace tf
