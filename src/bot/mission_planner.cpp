#include "bot/mission_planner.h"

#include <cmath>
#include <cstdio>

#include "bot/bot_input_writer.h"
#include "bot/bot_perception.h"
#include "platform/core/scene_object.h"
#include "player/free_camera_look.h"

namespace tf {
namespace {

constexpr float kChest = 1.25f;
constexpr float kBodyRadius = 0.3f;
constexpr float kFightRange = 30;      // farther targets are walked toward
constexpr float kSeenMemory = 0.6f;    // s a target out of sight is still fought
constexpr float kHurt = 0.55f;         // below this health the bot seeks cover
constexpr float kButtonGap = 1.2f;     // s between weapon-button taps
constexpr float kBriefingGap = 0.35f;  // s between the briefing's next taps
constexpr float kSweepDegrees = 35;    // the fixed missions look this far to each side
constexpr float kGiveUpApproach = 5;   // s without headway toward a far target: fight from here
constexpr float kNoEffectSeconds = 4;  // s of fire that leaves the target's bar as it was
constexpr float kRepositionSeconds = 1.5f;
constexpr float kHeldFireSeconds = 8;  // s of fire held at an aware man: then close in
constexpr float kClosingSeconds = 6;   // then run at him this long, or half the way
constexpr float kClosestApproach = 3;

Vec3 Flat(const Vec3& v) { return Vec3(v.x, 0, v.z); }

float TurnSpeed() {
    const FreeCameraLook* rig = FreeCameraLook::instance.get();
    return rig ? rig->turnSpeed : 0;
}

}  // namespace

MissionPlanner::MissionPlanner(const BotProfile& profile, BotRandom& random)
    : profile_(profile), random_(random), aim_(profile_, random), move_(random) {}

void MissionPlanner::Begin(const BotWorld& w) {
    rules_ = MissionRules::For(w.mission);
    cover_.Bind(w.missionRoot.get());
    grenade_.Reset();
    rocket_.Reset();
    takedown_.Reset();
    shoot_.ResetCount();
    move_.Stop();
    aim_.Rest();
    char path[80];
    std::snprintf(path, sizeof path, "Level_%d/Briefing/BriefingCanvas/BriefingPanel/Next",
                  w.mission);
    briefingNext_ = path;
    briefingTap_ = buttonGap_ = sweep_ = noTarget_ = 0;
    target_ = nullptr;
    hitTarget_ = nullptr;
    noEffect_ = reposition_ = 0;
    closeOn_ = nullptr;
    heldFire_ = closing_ = 0;
    heldHealth_ = w.health;
    home_ = w.playerPosition;
    homeForward_ = Flat(w.playerForward);
    activity_ = "starting";
}

const BotEnemy* MissionPlanner::PickTarget(const BotWorld& w, const MissionRules& rules,
                                           const void* current) {
    const BotEnemy* best = nullptr;
    float bestScore = 1e9f;
    for (const BotEnemy& e : w.enemies) {
        if (!e.alive || e.seenAge > kSeenMemory) continue;
        float score = e.distance;
        if (rules.priority == MissionRules::Priority::NearestBorder && w.hasBorder)
            score = std::abs(w.border.z - e.position.z) + 0.1f * e.distance;
        if (!e.aware && !rules.stealth) score += 5;  // the ones shooting first
        if (e.object.get() == current) score -= 4;   // no flicking between two
        if (score < bestScore) {
            bestScore = score;
            best = &e;
        }
    }
    return best;
}

void MissionPlanner::Fight(const BotWorld& w, const BotEnemy& t, Vec2& stick, float dt) {
    activity_ = "fighting";
    // Hurt, or reloading in the open: get behind something first.
    if (rules_.canMove && !rules_.stealth && !cover_.seeking() &&
        (w.health < kHurt || (w.reloading && t.aware)))
        cover_.Seek(w, t.position);
    // Rounds that do nothing (a wall top the muzzle does not clear while the view does): step
    // aside for another line, one way and then the other.
    if (t.object.get() != hitTarget_ || t.health < hitHealth_ - 1e-3f) {
        hitTarget_ = t.object.get();
        hitHealth_ = t.health;
        noEffect_ = 0;
    } else if (shoot_.firing()) {
        noEffect_ += dt;
    }
    if (noEffect_ > kNoEffectSeconds && rules_.canMove && reposition_ <= 0) {
        reposition_ = kRepositionSeconds;
        side_ = -side_;
        noEffect_ = 0;
        cover_.Cancel();
    }
    // Fire held at an aware man, for want of a line while someone hits the bot (the edge of a
    // crate can stand in the view's way and not in his muzzle's, and turning to him swings the
    // view behind it again), or with him in sight and the cross never on him (far off, the
    // aim's error is wider than he is): run at him, half the way each time.
    if (shoot_.firing() || !rules_.canMove) {
        heldFire_ = 0;
        heldHealth_ = w.health;
    } else if (t.aware && (t.visible ? aim_.OnAim(3) : true)) {
        heldFire_ += dt;
    }
    const bool hit = w.health < heldHealth_ - 1e-3f;
    if (heldFire_ > kHeldFireSeconds && (hit || t.visible) && closing_ <= 0) {
        closeOn_ = t.object.get();
        closing_ = kClosingSeconds;
        closeTo_ = std::max(kClosestApproach, t.distance * 0.5f);
        heldFire_ = 0;
        heldHealth_ = w.health;
        cover_.Cancel();
    }
    if (closing_ > 0 && t.object.get() == closeOn_) {
        // With the gun lowered: aiming, the soldier only creeps.
        closing_ -= dt;
        move_.Go(t.position, closeTo_);
        stick = move_.Step(w, dt);
        if (move_.arrived()) closing_ = 0;
        activity_ = "closing in";
        aim_.Face(move_.heading());
        shoot_.WantAim(false);
        shoot_.WantFire(false);
        return;
    }
    if (reposition_ > 0) {
        reposition_ -= dt;
        const Vec3 to = Flat(t.position - w.playerPosition);
        stick = MoveSkill::StickToward(Vec3(to.z, 0, -to.x) * side_ + to * 0.4f, w.viewForward);
        activity_ = "finding a line";
        move_.Stop();
    } else if (cover_.seeking()) {
        stick = cover_.Step(w, move_, dt);
        activity_ = cover_.taken(w) ? "fighting from cover" : "taking cover";
    } else if (rules_.canMove && t.distance > kFightRange &&
               move_.stuckSeconds() < kGiveUpApproach) {
        // Closer, unless the way there is blocked (a wall between): then fire from here.
        move_.Go(t.position, kFightRange - 8);
        stick = move_.Step(w, dt);
    } else {
        move_.Stop();
    }
    const float steady = w.aiming ? rules_.scopeSteadiness : 1.0f;
    const Vec3 chest = t.position + Vec3(0, kChest, 0);
    aim_.Track(t.object.get(), chest, steady);
    // In cover, letting go of the aim ducks behind it to reload.
    const bool duck = cover_.taken(w) && w.reloading;
    shoot_.WantAim(rules_.alwaysAim || !duck);
    const float size = std::atan(kBodyRadius / std::max(t.distance, 1.0f)) * 57.29578f;
    const float tolerance = std::max(0.35f, size * 1.3f) * profile_.fireToleranceScale;
    // The bot fires when it sees the cross on the man: the turn aims off by its error, and it
    // holds fire while that leaves the cross beside him.
    shoot_.WantFire(t.visible && aim_.OnAim(3) && AimSkill::AngleTo(w, chest) < tolerance);
}

void MissionPlanner::Look(const BotWorld& /*w*/, Vec2& stick, float dt) {
    if (move_.active() && !move_.arrived() && glm::length(stick) > 0.1f) {
        aim_.Face(move_.heading());
        return;
    }
    if (!rules_.canMove) {
        // Sweep the field ahead, slowly, waiting for someone to show.
        sweep_ += dt;
        const float a = kSweepDegrees * std::sin(sweep_ * 0.5f) * 0.017453293f;
        const Vec3 f =
            glm::length(homeForward_) > 0.1f ? glm::normalize(homeForward_) : Vec3(0, 0, 1);
        const Vec3 r(f.z, 0, -f.x);
        aim_.Face(f * std::cos(a) + r * std::sin(a), -4);
        return;
    }
    aim_.Rest();
}

bool MissionPlanner::SwitchOffLauncher(Scene& scene, const BotWorld& w, BotInputWriter& input) {
    const bool empty = !w.Holding("RPG") && w.magazine <= 0 && w.reserve <= 0 && w.weapon;
    const bool launcherIdle = w.Holding("RPG") && w.AliveTanks() == 0;
    if ((!empty && !launcherIdle) || !w.SpareWithRounds()) return false;
    if (buttonGap_ <= 0 && input.Tap(scene, "PlayerGroup/Hud/NextWeaponButton"))
        buttonGap_ = kButtonGap;
    return true;
}

bool MissionPlanner::FetchAmmunition(Scene& scene, const BotWorld& w, BotInputWriter& input,
                                     Vec2& stick, float dt) {
    const bool dry = w.magazine <= 0 && w.reserve <= 0 && !w.SpareWithRounds();
    if (!dry || !rules_.canMove) return false;
    const BotPickup* best = nullptr;
    for (const BotPickup& p : w.pickups)
        if (p.kind == BotPickup::Kind::Ammo && p.object && p.object->activeInHierarchy() &&
            (!best || glm::distance(p.position, w.playerPosition) <
                          glm::distance(best->position, w.playerPosition)))
            best = &p;
    if (!best) return false;
    if (w.pickupButton && buttonGap_ <= 0) {
        if (input.Tap(scene, "PlayerGroup/Hud/PickUpButton")) buttonGap_ = kButtonGap;
        move_.Stop();
        return true;
    }
    move_.Go(best->position, 0.3f);
    stick = move_.Step(w, dt);
    aim_.Face(move_.heading());
    return true;
}

void MissionPlanner::Step(Scene& scene, const BotWorld& w, BotInputWriter& input, float dt) {
    Vec2 stick(0);
    buttonGap_ -= dt;
    if (!w.playerFound || !w.mission || !w.outcome.empty() || w.dead) {
        activity_ = w.dead ? "dead" : "waiting";
        input.Move(0, 0);
        input.Look(0, 0);
        shoot_.WantAim(false);
        shoot_.WantFire(false);
        return;
    }
    // The silent night's cover index is built meanwhile (over the briefing's frames).
    if (rules_.stealth) takedown_.Prepare(scene);
    if (w.briefing) {
        activity_ = "briefing";
        briefingTap_ -= dt;
        if (briefingTap_ <= 0 && input.Tap(scene, briefingNext_)) briefingTap_ = kBriefingGap;
        input.Move(0, 0);
        input.Look(0, 0);
        return;
    }
    // Walk on the silent night (running is heard), run elsewhere: taking a cover switches the
    // soldier to walking, and the walk/run button switches back.
    if (w.walking != rules_.stealth && !w.inCover && buttonGap_ <= 0 &&
        input.Tap(scene, "PlayerGroup/Hud/WalkRunButton"))
        buttonGap_ = 1;

    const BotEnemy* target = PickTarget(w, rules_, target_);
    if (closing_ > 0) {
        // The man run at stays the target while out of sight: he is the one to find.
        const BotEnemy* on = nullptr;
        for (const BotEnemy& e : w.enemies)
            if (e.alive && e.object.get() == closeOn_) on = &e;
        if (on)
            target = on;
        else
            closing_ = 0;
    }
    target_ = target ? static_cast<const void*>(target->object.get()) : nullptr;
    noTarget_ = target ? 0 : noTarget_ + dt;
    bool acted = false;

    if (rules_.stealth && !w.walking) {
        // Not a step before the walk is on: a running soldier is heard 10 m off.
        stick = Vec2(0);
        input.Move(0, 0);
    }
    if (rules_.stealth && !w.walking) {
        activity_ = "switching to walk";
        acted = true;
    } else if (rules_.stealth && !(target && target->aware)) {
        shoot_.WantAim(false);
        shoot_.WantFire(false);
        if (takedown_.Step(scene, w, aim_, move_, shoot_, input, stick, dt)) {
            activity_ = "takedown";
            acted = true;
        }
    }
    if (!acted && w.AliveTanks() > 0 && !rules_.stealth && rules_.canMove &&
        (!target || w.Holding("RPG") || target->distance > 18)) {
        if (rocket_.Step(scene, w, aim_, move_, shoot_, cover_, input, stick, dt)) {
            activity_ = rocket_.doing();
            acted = true;
        }
    }
    if (!acted && FetchAmmunition(scene, w, input, stick, dt)) {
        activity_ = "fetching ammunition";
        shoot_.WantAim(false);
        shoot_.WantFire(false);
        acted = true;
    }
    if (!acted && !rules_.alwaysAim && SwitchOffLauncher(scene, w, input)) {
        activity_ = "changing weapon";
        shoot_.WantAim(false);
        shoot_.WantFire(false);
        acted = true;
    }
    if (!acted && target) {
        if (!rules_.stealth && rules_.canMove && grenade_.Step(w, aim_, input, dt)) {
            activity_ = "grenade";
            shoot_.WantFire(false);
            move_.Stop();
        } else {
            Fight(w, *target, stick, dt);
        }
        acted = true;
    }
    if (!acted) {
        shoot_.WantAim(rules_.alwaysAim);
        shoot_.WantFire(false);
        if (cover_.seeking() && noTarget_ > 2.5f) cover_.Cancel();
        if (w.inCover && !cover_.seeking() && rules_.canMove) {
            // Pull back out of the cover to go on.
            shoot_.WantAim(false);
            stick = Vec2(0, -1);
            activity_ = "leaving cover";
        } else if (cover_.seeking()) {
            stick = cover_.Step(w, move_, dt);
            activity_ = "waiting in cover";
        } else if (rules_.canMove && w.hasPoint) {
            activity_ = "to map point";
            move_.Go(w.point, 0.6f);
            stick = move_.Step(w, dt);
        } else if (rules_.canMove) {
            // Hunt: the marked target first when the mission says so, else the nearest left.
            const BotEnemy* prey = nullptr;
            for (const BotEnemy& e : w.enemies) {
                if (!e.alive) continue;
                if (rules_.majorFirst && prey && prey->major && !e.major) continue;
                if (!prey || (rules_.majorFirst && e.major && !prey->major) ||
                    e.distance < prey->distance)
                    prey = &e;
            }
            if (prey && (rules_.hunt || rules_.majorFirst || !w.hasPoint)) {
                activity_ = "hunting";
                move_.Go(prey->position, 6);
                stick = move_.Step(w, dt);
            } else {
                activity_ = "idle";
                move_.Stop();
            }
        } else {
            activity_ = "watching";
        }
        Look(w, stick, dt);
    }
    if (!rules_.canMove) stick = Vec2(0);
    if (rules_.modeAims) shoot_.WantAim(w.aiming);
    shoot_.Step(w, input, dt);
    input.Move(stick.x, stick.y);
    const Vec2 look = aim_.Step(w, dt, TurnSpeed());
    input.Look(look.x, look.y);
}

}  // namespace tf
