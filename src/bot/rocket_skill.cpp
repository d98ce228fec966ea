#include "bot/rocket_skill.h"

#include "bot/aim_skill.h"
#include "bot/bot_input_writer.h"
#include "bot/bot_perception.h"
#include "bot/move_skill.h"
#include "bot/shoot_skill.h"
#include "platform/core/scene_object.h"

namespace tf {
namespace {
constexpr float kButtonGap = 1.2f;   // s between weapon or pick-up taps (the switch plays out)
constexpr float kFireRange = 45;     // rockets fly straight and fast; closer is surer
constexpr float kClosest = 9;        // walking on for a clear line stops this near (the blast)
constexpr float kShoulder = 1.45f;   // the launcher's height above the feet
constexpr float kHullHeight = 0.9f;  // the middle of the hull
}  // namespace

const BotTank* RocketSkill::NearestTank(const BotWorld& w, bool visibleOnly) {
    const BotTank* best = nullptr;
    for (const BotTank& t : w.tanks)
        if (t.alive && (!visibleOnly || t.visible) && (!best || t.distance < best->distance))
            best = &t;
    return best;
}

bool RocketSkill::Step(Scene& scene, const BotWorld& w, AimSkill& aim, MoveSkill& move,
                       ShootSkill& shoot, BotInputWriter& input, Vec2& stick, float dt) {
    cooldown_ -= dt;
    const BotTank* tank = NearestTank(w, false);
    if (!tank) return false;
    const bool loaded = w.magazine > 0 || w.reserve > 0;
    if (!w.Carries("RPG") || (w.Holding("RPG") && !loaded)) {
        // Fetch a launcher, or rockets for the one in hand.
        const BotPickup* best = nullptr;
        for (const BotPickup& p : w.pickups) {
            if (!p.object || !p.object->activeInHierarchy()) continue;
            const bool wanted = p.kind == BotPickup::Kind::Rocket ||
                                (w.Carries("RPG") && p.kind == BotPickup::Kind::Ammo);
            if (wanted && (!best || glm::distance(p.position, w.playerPosition) <
                                        glm::distance(best->position, w.playerPosition)))
                best = &p;
        }
        if (!best) return false;  // nothing to fetch: the rifle must do
        shoot.WantAim(false);
        shoot.WantFire(false);
        if (w.pickupButton && cooldown_ <= 0) {
            move.Stop();
            stick = Vec2(0);
            if (input.Tap(scene, "PlayerGroup/Hud/PickUpButton")) cooldown_ = kButtonGap;
            return true;
        }
        // Standing on it without the button (its volume was entered while the HUD was
        // hidden): step out of the volume and back in, as a player would.
        atPickup_ = glm::distance(best->position, w.playerPosition) < 0.8f ? atPickup_ + dt : 0;
        if (atPickup_ > 1 || stepOut_ > 0) {
            if (stepOut_ <= 0) stepOut_ = 1.5f;
            stepOut_ -= dt;
            atPickup_ = 0;
            stick = MoveSkill::StickToward(w.playerPosition - best->position + Vec3(0.3f, 0, 0),
                                           w.viewForward);
            return true;
        }
        move.Go(best->position, 0.3f);
        stick = move.Step(w, dt);
        aim.Face(move.heading());
        return true;
    }
    if (!w.Holding("RPG")) {
        shoot.WantAim(false);
        shoot.WantFire(false);
        if (cooldown_ <= 0 && input.Tap(scene, "PlayerGroup/Hud/NextWeaponButton"))
            cooldown_ = kButtonGap;
        stick = Vec2(0);
        return true;
    }
    const BotTank* seen = NearestTank(w, true);
    // The rocket leaves from the shoulder and goes off on the first volume it meets (a fallen
    // soldier's too): fire only along a clear line from there, else walk on toward the tank.
    const Vec3 hull = seen ? seen->position + Vec3(0, kHullHeight, 0) : Vec3(0);
    const bool clear = seen && BotPerception::LineOfSight(w.playerPosition + Vec3(0, kShoulder, 0),
                                                          hull, *seen->object);
    if (!seen || seen->distance > kFireRange || !clear) {
        const BotTank& goal = seen ? *seen : *tank;
        move.Go(goal.position, seen && !clear ? kClosest : 20);
        stick = move.Step(w, dt);
        aim.Face(move.heading());
        shoot.WantAim(false);
        shoot.WantFire(false);
        return true;
    }
    move.Stop();
    stick = Vec2(0);
    aim.Track(seen->object.get(), hull);
    shoot.WantAim(true);
    shoot.WantFire(aim.OnAim(1.5f));
    return true;
}

}  // namespace tf
