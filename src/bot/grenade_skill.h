#pragma once
// Throwing a grenade at a group: two or more soldiers that know of the player standing close
// together at a throwing distance. The view turns onto the group, then the grenade key goes.
#include "platform/core/math.h"

namespace tf {

struct BotWorld;
class AimSkill;
class BotInputWriter;

class GrenadeSkill {
public:
    // Looks for a group; true while a throw is being lined up or made (the aim is taken).
    bool Step(const BotWorld& world, AimSkill& aim, BotInputWriter& input, float dt);
    int thrown() const { return thrown_; }
    void Reset() {
        cooldown_ = 3;
        lining_ = 0;
        thrown_ = 0;
    }

    static constexpr float kMinRange = 7, kMaxRange = 20, kGroupRadius = 4;
    // The centre of the largest group in range (two or more), if there is one.
    static bool FindGroup(const BotWorld& world, Vec3& centre);

private:
    float cooldown_ = 3;
    float lining_ = 0;
    Vec3 centre_{0};
    int thrown_ = 0;
};

}  // namespace tf
