#pragma once
// The soldiers an alerted comrade's relay would still change: not alerted, or patrolling, or
// with the follower off (FieldOfView::Relayed). Every scan of an alerted soldier relays the
// alert to each comrade in its sight; once the whole pack has it that changes nothing, and
// walking through every comrade in every soldier's sight is the square of the pack on the
// frame they all scan together. A scan that finds none of these soldiers near skips the walk
// (FieldOfView::FindVisibleTargets); with one near it relays as ever.
//
// The list is made again, from every soldier, when any flag was lowered, any behaviour
// switched on or off, or a soldier came or went; a soldier on it that has since been alerted
// is passed over.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace tf {

class FieldOfView;

class AlertedPack {
public:
    static void Join(FieldOfView& soldier);
    static void Leave(FieldOfView& soldier);
    // Whether a soldier the relay would change has a collider on its root within `radius` of
    // `center` (a centimetre more, so rounding never hides one).
    static bool AnyToRelayNear(const Vec3& center, float radius);
    // How many times the list was made: what tells a test that it is kept.
    static std::uint64_t builds() { return builds_; }

private:
    static void Refresh();
    // Never destroyed: a soldier of a scene that outlives the statics can still leave.
    static std::vector<FieldOfView*>& members();
    static std::vector<FieldOfView*>& toRelay();

    static inline std::uint64_t membership_ = 0;  // joins and leaves so far
    // What the list was made at.
    static inline std::uint64_t madeMembership_ = ~0ull, madeLowerings_ = 0, madeEnables_ = 0;
    static inline std::uint64_t builds_ = 0;
};

}  // namespace tf
