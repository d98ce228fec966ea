/*
 * Picks a cluster of soldiers once, then spends up to a second turning onto that point before
 * pressing the throw key. While the lining timer runs no new group is looked for, so the aim point
 * stays put even if the soldiers walk on.
 */
#include "bot/grenade_skill.h"

#include "bot/aim_skill.h"
#include "bot/bot_input_writer.h"
#include "bot/bot_perception.h"

namespace tf {
namespace {
constexpr float kCooldown = 8;       // s between throws
constexpr float kLiningSeconds = 1;  // at most this long turning onto the group
}  // namespace

bool GrenadeSkill::FindGroup(const BotWorld& w, Vec3& centre) {
    // A soldier counts himself, so starting from 1 demands a second man. Only he must be visible
    // and in range; his neighbours need only be alive. With no group, centre is left as it was.
    int bestCount = 1;
    for (const BotEnemy& a : w.enemies) {
        if (!a.alive || !a.visible || a.distance < kMinRange || a.distance > kMaxRange) continue;
        int count = 0;
        Vec3 sum(0);
        for (const BotEnemy& b : w.enemies) {
            if (!b.alive || glm::distance(a.position, b.position) > kGroupRadius) continue;
            ++count;
            sum += b.position;
        }
        if (count > bestCount) {
            bestCount = count;
            centre = sum / static_cast<float>(count);
        }
    }
    return bestCount >= 2;
}

bool GrenadeSkill::Step(const BotWorld& w, AimSkill& aim, BotInputWriter& input, float dt) {
    cooldown_ -= dt;
    if (w.grenades <= 0 || w.takedownRunning) return false;
    if (lining_ <= 0) {
        if (cooldown_ > 0 || !FindGroup(w, centre_)) return false;
        lining_ = kLiningSeconds;
    }
    lining_ -= dt;
    // Lobbed: aim above the group's feet, more the farther it is.
    const float range = glm::distance(centre_, w.playerPosition);
    // At 10 m this aims 2.2 m above the centre.
    aim.Track(this, centre_ + Vec3(0, 1 + range * 0.12f, 0));
    if (aim.OnAim(4) || lining_ <= 0) {
        input.PressKey("G");
        ++thrown_;
        cooldown_ = kCooldown;
        lining_ = 0;
    }
    return true;
}

}  // namespace tf
