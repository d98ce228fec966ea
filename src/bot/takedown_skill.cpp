#include "bot/takedown_skill.h"

#include <algorithm>
#include <cmath>

#include "bot/aim_skill.h"
#include "bot/bot_input_writer.h"
#include "bot/bot_perception.h"
#include "bot/move_skill.h"
#include "bot/patrol_forecast.h"
#include "bot/shoot_skill.h"
#include "bot/sight_blockers.h"
#include "bot/stalk_planner.h"
#include "platform/physics/physics.h"

namespace tf {
namespace {

constexpr float kTapGap = 0.4f;
constexpr float kEyeHeight = 1.5f;  // the soldiers look from here, level
constexpr float kFaceVictim = 8;    // metres: the view turns to the victim (the button needs it)
constexpr float kReplan = 1.0f;     // seconds between searches
constexpr float kClose = 3.2f;      // metres: behind him this near, the last steps go straight in
constexpr float kArrived = 0.25f;
// The tap: within this of the victim and this squarely behind him (cos of ~30°).
constexpr float kTapReach = 2.2f, kTapCos = 0.86f;
constexpr float kBackLine = 1.2f;
constexpr float kLookAhead = 1.25f;  // seconds of the victim's turn the last steps look ahead    //
                                     // metres behind him: where the last steps come in from
constexpr float kApproachLimit = 6;  // seconds of last steps without a takedown: another one  //
                                     // metres from a planned cell: wait there for its second
constexpr float kGiveUp = 16;        // seconds without a safe takedown before another victim
constexpr float kExposureCost = 4;   // metres a victim counts farther per second its body is seen

Vec3 Flat(const Vec3& v) { return Vec3(v.x, 0, v.z); }

}  // namespace

TakedownSkill::TakedownSkill()
    : forecast_(std::make_unique<PatrolForecast>()),
      planner_(std::make_unique<StalkPlanner>()),
      blockers_(std::make_unique<SightBlockers>()),
      walking_(std::make_unique<StalkPlan>()) {
    planner_->SetBlockers(blockers_.get());
}
TakedownSkill::~TakedownSkill() = default;

void TakedownSkill::Reset() {
    victim_ = nullptr;
    cooldown_ = 0;
    done_ = 0;
    wasRunning_ = false;
    replan_ = 0;
    noGoal_ = approach_ = 0;
    passed_ = chosen_ = nullptr;
    choice_ = 0;
    bestScore_ = 1e9f;
    searchFor_ = nullptr;
    planStart_ = searchStart_ = 0;
    forecast_->Clear();
    planner_->Reset();
    blockers_->Reset();
    coverBuilt_ = false;
    *walking_ = StalkPlan();
}

void TakedownSkill::Prepare(Scene& scene) {
    frame_ = FrameWork{};
    frame_.indexGrown = !blockers_->ready();
    if (!blockers_->begun())
        blockers_->Begin(scene, kSightLayers);
    else if (!blockers_->ready())
        blockers_->Grow(kBuildBudget);
}

bool TakedownSkill::InCone(const Pose& p, const Vec3& at, float range, float halfAngle) {
    const Vec3 d = Flat(at - p.position);
    const float l = glm::length(d);
    if (l > range) return false;
    if (l < 1e-3f) return true;
    const Vec3 f = Flat(p.forward);
    const float fl = glm::length(f);
    if (fl < 1e-3f) return true;
    return glm::dot(d / l, f / fl) > std::cos(halfAngle * 0.017453293f);
}

bool TakedownSkill::InCone(const BotEnemy& e, const Vec3& at, float range, float halfAngle) {
    return InCone(Pose{e.position, e.forward}, at, range, halfAngle);
}

bool TakedownSkill::Sees(const BotEnemy& e, const Vec3& at) {
    if (!InCone(e, at, e.viewRange + kRangeMargin, e.viewHalfAngle + kConeMargin)) return false;
    return SightClear(e.position, at);
}

bool TakedownSkill::SightClear(const Vec3& from, const Vec3& at, SightBlockers* blockers) {
    // As the soldiers look: level at eye height toward where the player stands.
    const Vec3 eye = from + Vec3(0, kEyeHeight, 0);
    const Vec3 d = Flat(at - from);
    const float l = glm::length(d);
    RaycastHit hit;
    if (l < 1e-3f) return true;
    return blockers ? !blockers->Blocked(eye, d / l, l)
                    : !Physics::Raycast(eye, d / l, l, kSightLayers, false, hit);
}

bool TakedownSkill::VictimLooks(const BotWorld& w, const BotEnemy& victim, const Vec3& at,
                                float seconds) const {
    // The victim's own sight counts: he sounds the alarm like anyone, and a patrol turning at
    // a corner swings his cone over a player right behind him.
    for (float t = 0; t <= seconds; t += 0.25f) {
        const Pose p = forecast_->At(w, victim, t);
        if (InCone(p, at, p.range, p.halfAngle)) return true;
    }
    return false;
}

bool TakedownSkill::SquarelyBehind(const BotWorld& w) const {
    // The button starts the takedown with a level ray from the chest toward the victim: it must
    // meet his back marker, not his body's side (a miss uses the button up until he is left).
    for (const BotEnemy& e : w.enemies) {
        if (!e.alive || e.object.get() != victim_) continue;
        const Vec3 to = Flat(e.position - w.playerPosition);
        const float d = glm::length(to);
        const Vec3 heading = Flat(e.forward);
        const float hl = glm::length(heading);
        return d > 1e-3f && hl > 1e-3f && d < kTapReach && glm::dot(to / d, heading / hl) > kTapCos;
    }
    return false;
}

bool TakedownSkill::Choose(const BotWorld& w) {
    const int n = static_cast<int>(w.enemies.size());
    while (choice_ < n) {
        const BotEnemy& e = w.enemies[static_cast<std::size_t>(choice_++)];
        if (!e.alive || e.aware) continue;
        if (e.object.get() == passed_ && w.AliveEnemies() > 1) continue;
        frame_.victimWeighed = true;
        const float score =
            e.distance + kExposureCost * static_cast<float>(StalkPlanner::Exposure(
                                             w, e, *forecast_, e.position, blockers_.get()));
        if (score < bestScore_) {
            bestScore_ = score;
            chosen_ = e.object.get();
        }
        return false;  // one a frame
    }
    choice_ = 0;
    bestScore_ = 1e9f;
    return true;
}

Vec2 TakedownSkill::FollowPlan(const BotWorld& w, const BotEnemy& victim, AimSkill& aim, float dt) {
    const StalkPlan& plan = *walking_;
    const Vec3 toVictim = Flat(victim.position - w.playerPosition);
    const float d = glm::length(toVictim);
    if (d < kFaceVictim) aim.Face(victim.position - w.playerPosition, -10);
    // The last steps, from behind him: onto the line of his back, then straight at him, so
    // the body turns to him (the button picks a soldier ahead of the player) and the
    // takedown's ray from the chest meets his back, not his side.
    const Vec3 heading = Flat(victim.forward);
    const float behind = d > 1e-3f ? glm::dot(toVictim / d, heading) : 0;
    if (plan.found && d < kClose && behind > 0.3f &&
        !VictimLooks(w, victim, w.playerPosition, kLookAhead) &&
        !VictimLooks(w, victim, victim.position - heading * kBackLine, kLookAhead)) {
        approach_ += dt;
        if (behind > kTapCos) return MoveSkill::StickToward(toVictim, w.viewForward);
        const Vec3 to = Flat(victim.position - heading * kBackLine - w.playerPosition);
        const float l = glm::length(to);
        return l > 0.05f ? MoveSkill::StickToward(to / l, w.viewForward) : Vec2(0);
    }
    if (!plan.any) return Vec2(0);
    // Where to be now by the plan: the cell of the coming second, waited on when reached early.
    const float since = (w.time - planStart_) / StalkPlanner::kLayer;
    const int k = std::clamp(static_cast<int>(since) + 1, 1, plan.layers);
    const Vec3 to = Flat(plan.cells[k] - w.playerPosition);
    const float l = glm::length(to);
    if (l < kArrived) return Vec2(0);
    if (d >= kFaceVictim) aim.Face(to);
    return MoveSkill::StickToward(to / l, w.viewForward);
}

bool TakedownSkill::Step(Scene& scene, const BotWorld& w, AimSkill& aim, MoveSkill& move,
                         ShootSkill& shoot, BotInputWriter& input, Vec2& stick, float dt) {
    cooldown_ -= dt;
    const bool off = forecast_->Update(w, dt);
    frame_.trackRemade = forecast_->remadeNow();
    shoot.WantFire(false);
    shoot.WantAim(false);
    if (w.takedownRunning) {
        wasRunning_ = true;
        move.Stop();
        stick = Vec2(0);
        aim.Rest();
        return true;
    }
    if (wasRunning_) {
        wasRunning_ = false;
        ++done_;
        victim_ = nullptr;
    }
    if (w.takedownButton && cooldown_ <= 0 && SquarelyBehind(w)) {
        stick = Vec2(0);
        if (input.Tap(scene, "PlayerGroup/Hud/StealthKillButton")) cooldown_ = kTapGap;
        return true;
    }
    coverBuilt_ = coverBuilt_ || blockers_->ready();
    if (!forecast_->ready() || !coverBuilt_) {
        // The first frames of a try: the tracks and the cover index (Prepare) are being made.
        // (An index filed again later answers by casts meanwhile: nothing waits for it.)
        stick = Vec2(0);
        return true;
    }
    // The victim: the nearest soldier that knows nothing whose body no comrade will come to
    // see; the one chosen is kept while it stays unaware.
    const BotEnemy* victim = nullptr;
    for (const BotEnemy& e : w.enemies)
        if (e.alive && !e.aware && e.object.get() == victim_) victim = &e;
    if (victim && (noGoal_ > kGiveUp || approach_ > kApproachLimit)) {
        // No safe takedown of this one in sight: another for a while.
        passed_ = victim_;
        victim = nullptr;
    }
    if (!victim) {
        // Another victim: the candidates weighed one a frame (a body's exposure is a few
        // dozen sight lines), the player standing meanwhile.
        victim_ = nullptr;
        noGoal_ = approach_ = 0;
        if (!Choose(w)) {
            stick = Vec2(0);
            move.Stop();
            return true;
        }
        for (const BotEnemy& e : w.enemies)
            if (e.alive && !e.aware && e.object.get() == chosen_) victim = &e;
        chosen_ = nullptr;
        replan_ = 0;
        if (!victim) return false;
    }
    victim_ = victim ? static_cast<const void*>(victim->object.get()) : nullptr;
    if (!victim) return false;

    // The way to its back through the coming seconds: a search a second (at once when a
    // soldier leaves his forecast), spread over frames.
    replan_ -= dt;
    if (searchFor_ != victim_) {  // another victim: the last walk leads nowhere now
        *walking_ = StalkPlan();
    }
    // A search a second (at once when a soldier left his forecast or the victim changed). The
    // plan is timed from the search's start: the player walks the last one meanwhile.
    if (off || searchFor_ != victim_ || (replan_ <= 0 && !planner_->busy())) {
        replan_ = kReplan;
        planner_->Begin(w, *victim, *forecast_, w.playerPosition, 0);
        frame_.searchBegun = true;
        searchStart_ = w.time;
        searchFor_ = victim_;
    }
    // A frame that made a track again leaves the search for the next (one dear job a frame).
    frame_.searchSliced = planner_->busy() && !forecast_->remadeNow();
    if (frame_.searchSliced && planner_->Continue(kSearchBudget)) {
        *walking_ = planner_->plan();
        planStart_ = searchStart_;
        noGoal_ = walking_->found ? 0 : noGoal_ + kReplan;
    }
    move.Stop();
    stick = FollowPlan(w, *victim, aim, dt);
    return true;
}

}  // namespace tf
