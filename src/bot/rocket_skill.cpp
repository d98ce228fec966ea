#include "bot/rocket_skill.h"

#include <cmath>

#include "bot/aim_skill.h"
#include "bot/bot_input_writer.h"
#include "bot/bot_perception.h"
#include "bot/cover_skill.h"
#include "bot/move_skill.h"
#include "bot/shoot_skill.h"
#include "combat/handle_shooting.h"
#include "enemies/tank_field_of_view.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

namespace tf {
namespace {
constexpr float kButtonGap = 1.2f;  // s between weapon or pick-up taps (the switch plays out)
constexpr float kFireRange = 45;    // rockets fly straight and fast; closer is surer
constexpr float kClosest = 17;  // walking on for a clear line stops here: out of a tank gun's 15 m
constexpr float kCircleSeconds = 4;     // then it circles the tank, this long each way
constexpr float kShoulder = 1.45f;      // the launcher's height above the feet
constexpr float kHullHeight = 0.9f;     // the middle of the hull
constexpr float kRocketSpeed = 40;      // m/s, a little under the measured flight
constexpr float kSettleSeconds = 0.9f;  // a fresh aim: reaction, the turn, the error settling
constexpr float kShellHeight = 1;       // a shell flies at the player's feet plus this
constexpr float kViewPoint = 100;       // the point along the view a rocket steers for
constexpr float kBlockedMove = 1.5f;    // m to walk before a blocked launcher line is tried again
constexpr float kOverdue = 1.5f;        // s past a shell's earliest time without its flash
}  // namespace

float RocketSkill::ShotSeconds(float distance, bool onAim) {
    return (onAim ? 0.25f : kSettleSeconds) + distance / kRocketSpeed + 0.2f;
}

Vec3 RocketSkill::RocketEnd(const Vec3& muzzle, const Vec3& viewPosition, const Vec3& target) {
    const Vec3 steer = viewPosition + glm::normalize(target - viewPosition) * kViewPoint;
    return muzzle + glm::normalize(steer - muzzle) * glm::distance(muzzle, target);
}

bool RocketSkill::RocketLineClear(const BotWorld& w, const Vec3& hull, const SceneObject& tank) {
    const HandleShooting* gun = HandleShooting::Instance.get();
    const Transform* muzzle = gun ? gun->bulletSpawnPoint.get() : nullptr;
    if (!muzzle) return true;
    const Vec3 from = muzzle->position();
    return BotPerception::LineOfSight(from, RocketEnd(from, w.viewPosition, hull), tank);
}

float RocketSkill::WatchTanks(const BotWorld& w) {
    if (clocks_.size() != w.tanks.size()) clocks_.assign(w.tanks.size(), TankShellClock());
    float soonest = TankShellClock::kNothingComing;
    for (std::size_t i = 0; i < w.tanks.size(); ++i) {
        const BotTank& t = w.tanks[i];
        const TankFieldOfView* gun = t.alive ? t.object->GetComponent<TankFieldOfView>() : nullptr;
        if (!gun) continue;
        const Transform* muzzle = gun->ShellSpawnPoint.get();
        const Vec3 from = muzzle ? muzzle->position() : t.position + Vec3(0, 2, 0);
        // Beyond its sight it schedules nothing (a shell already on its way shows its flash).
        const bool exposed = t.distance <= gun->viewRadius + 1 &&
                             BotPerception::LineOfSight(w.playerPosition + Vec3(0, kShellHeight, 0),
                                                        from, *t.object);
        const bool flash = gun->MainGunFlash && gun->MainGunFlash->activeSelf();
        clocks_[i].Update(w.time, gun->EnemySeesThePlayerStatic, flash, exposed);
        if (exposed) soonest = std::min(soonest, clocks_[i].SafeFor(w.time));
    }
    return soonest;
}

const BotTank* RocketSkill::NearestTank(const BotWorld& w, bool visibleOnly) {
    const BotTank* best = nullptr;
    for (const BotTank& t : w.tanks)
        if (t.alive && (!visibleOnly || t.visible) && (!best || t.distance < best->distance))
            best = &t;
    return best;
}

bool RocketSkill::Step(Scene& scene, const BotWorld& w, AimSkill& aim, MoveSkill& move,
                       ShootSkill& shoot, CoverSkill& cover, BotInputWriter& input, Vec2& stick,
                       float dt) {
    cooldown_ -= dt;
    const BotTank* tank = NearestTank(w, false);
    if (!tank) return false;
    const float safe = WatchTanks(w);
    // A rocket just left: hold the view on its tank until it lands (it steers for the view;
    // turning away to walk on sends it off into the hills).
    if (w.Holding("RPG") && lastMagazine_ >= 0 && w.magazine < lastMagazine_) {
        if (const BotTank* at = NearestTank(w, true)) {
            guide_ = std::min(2.5f, at->distance / kRocketSpeed + 0.3f);
            guided_ = at->object.get();
            guidePoint_ = at->position + Vec3(0, kHullHeight, 0);
        }
    }
    lastMagazine_ = w.Holding("RPG") ? w.magazine : -1;
    if (guide_ > 0) {
        guide_ -= dt;
        bool alive = false;
        for (const BotTank& t : w.tanks) alive = alive || (t.alive && t.object.get() == guided_);
        if (alive) {
            move.Stop();
            stick = Vec2(0);
            aim.Track(guided_, guidePoint_);
            shoot.WantAim(true);
            shoot.WantFire(false);
            doing_ = "guiding a rocket";
            return true;
        }
        guide_ = 0;
    }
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
            doing_ = "picking up rockets";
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
            doing_ = "stepping off the pickup";
            return true;
        }
        move.Go(best->position, 0.3f);
        stick = move.Step(w, dt);
        aim.Face(move.heading());
        doing_ = "fetching rockets";
        return true;
    }
    if (!w.Holding("RPG")) {
        shoot.WantAim(false);
        shoot.WantFire(false);
        if (cooldown_ <= 0 && input.Tap(scene, "PlayerGroup/Hud/NextWeaponButton"))
            cooldown_ = kButtonGap;
        stick = Vec2(0);
        doing_ = "bringing up the launcher";
        return true;
    }
    const BotTank* seen = NearestTank(w, true);
    // The rocket leaves from the shoulder and goes off on the first volume it meets (a fallen
    // soldier's too): fire only along a clear line from there, else walk on toward the tank.
    const Vec3 hull = seen ? seen->position + Vec3(0, kHullHeight, 0) : Vec3(0);
    // The launcher's own line is known only while it is up (the muzzle moves with the aim): a
    // line found blocked stays blocked until the soldier has moved on, so that lowering the
    // launcher to walk does not clear it again at once.
    if (seen && w.aiming && !RocketLineClear(w, hull, *seen->object)) {
        blockedAt_ = w.playerPosition;
        blocked_ = seen->object.get();
    }
    const bool blocked = seen && blocked_ == seen->object.get() &&
                         glm::distance(blockedAt_, w.playerPosition) < kBlockedMove;
    const bool clear =
        seen && !blocked &&
        BotPerception::LineOfSight(w.playerPosition + Vec3(0, kShoulder, 0), hull, *seen->object);
    // A shell due before a shot would land: behind the cover first, the view kept on the tank
    // and the launcher lowered (ducking), until the gun has fired or can no longer reach.
    // A shell overdue (no flash well after it could have come) says the tank has not seen
    // the player at its scans of late: no window can be told then, and waiting on gains
    // nothing, so the bot fights on.
    const bool overdue = safe < -kOverdue;
    const float need =
        seen ? ShotSeconds(seen->distance, aim.OnAim(1.5f) && aim.key() == seen->object.get())
             : 1.0f;
    if (safe < need && !overdue &&
        (cover.seeking() || cover.Seek(w, (seen ? *seen : *tank).position))) {
        stick = cover.Step(w, move, dt);
        if (seen)
            aim.Track(seen->object.get(), hull);
        else
            aim.Face(move.heading());
        shoot.WantAim(false);
        shoot.WantFire(false);
        doing_ = "waiting out a shell";
        return true;
    }
    if (!seen || seen->distance > kFireRange || !clear) {
        cover.Cancel();
        const BotTank& goal = seen ? *seen : *tank;
        move.Go(goal.position, seen && !clear ? kClosest : 20);
        stick = move.Step(w, dt);
        aim.Face(move.heading());
        doing_ = "closing on a tank";
        if (move.arrived()) {
            // Near enough but something still in the line: circle the tank for another one,
            // changing sides now and then.
            circle_ += dt;
            const Vec3 to = goal.position - w.playerPosition;
            const float side =
                std::fmod(circle_, 2 * kCircleSeconds) < kCircleSeconds ? 1.0f : -1.0f;
            const Vec3 around(to.z * side, 0, -to.x * side);
            stick = MoveSkill::StickToward(around, w.viewForward);
            aim.Face(around);
            doing_ = "circling a tank";
        }
        if (w.inCover) {
            // Walking on ran it into a cover (the front barriers): the stick then slides it
            // along the wall and the walk stalls under the rifles. Pull back out first.
            stick = Vec2(0, -1);
            doing_ = "leaving a cover";
        }
        shoot.WantAim(false);
        shoot.WantFire(false);
        return true;
    }
    // In a cover the stick stays still (aiming rises over it); in the open the bot stands.
    stick = cover.seeking() ? cover.Step(w, move, dt) : Vec2(0);
    if (!cover.seeking()) move.Stop();
    aim.Track(seen->object.get(), hull);
    shoot.WantAim(true);
    // An empty tube is reloaded by a press, whatever the tanks do.
    const bool reload = w.magazine <= 0 && w.reserve > 0;
    shoot.WantFire(reload ||
                   (aim.OnAim(1.5f) && (overdue || safe >= ShotSeconds(seen->distance, true))));
    doing_ = "aiming a rocket";
    return true;
}

}  // namespace tf
