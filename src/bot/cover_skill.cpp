/*
 * Takes the soldier to a half cover and keeps him there. Bind lists the covers of a mission, Seek
 * picks one against a threat, and Step, called each frame, returns the stick for the current
 * phase: walk to a spot behind the cover, push into it, then hold. A cover not reached in time is
 * marked failed and skipped until Bind rebuilds the list. Seek keeps the current choice while one
 * is under way.
 */
#include "bot/cover_skill.h"

#include "bot/bot_perception.h"
#include "bot/move_skill.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "player/cover_position.h"

namespace tf {
namespace {

constexpr float kSearchRadius = 12;    // covers farther from the soldier are not sought
constexpr float kBehind = 1.4f;        // the spot behind a cover the bot walks to first
constexpr float kApproachSeconds = 6;  // then gives up on it
constexpr float kEnterSeconds = 2;

Vec3 Flat(const Vec3& v) { return Vec3(v.x, 0, v.z); }

}  // namespace

void CoverSkill::Bind(SceneObject* root) {
    covers_.clear();
    phase_ = Phase::Idle;
    chosen_ = -1;
    if (!root) return;
    for (CoverPosition* c : root->GetComponentsInChildren<CoverPosition>()) {
        if (c->coverType != CoverType::half) continue;
        Cover k;
        k.cover = c;
        k.position = c->transform().position();
        // The tiny z keeps normalize from dividing by zero when the cover points straight up or
        // down.
        k.forward = glm::normalize(Flat(c->transform().forward()) + Vec3(0, 0, 1e-6f));
        covers_.push_back(k);
    }
}

bool CoverSkill::taken(const BotWorld& w) const { return phase_ == Phase::Hold && w.inCover; }

bool CoverSkill::Seek(const BotWorld& w, const Vec3& threat) {
    if (phase_ != Phase::Idle) return true;
    int best = -1;
    float bestScore = 1e9f;
    for (int i = 0; i < static_cast<int>(covers_.size()); ++i) {
        const Cover& c = covers_[static_cast<std::size_t>(i)];
        if (c.failed || !c.cover || !c.cover->object().activeInHierarchy()) continue;
        const float d = glm::distance(Flat(c.position), Flat(w.playerPosition));
        if (d > kSearchRadius) continue;
        const Vec3 toThreat = Flat(threat - c.position);
        const float range = glm::length(toThreat);
        // The distance test comes first so that the division is not by zero. A dot of 0.55 lets
        // the cover face up to about 57 degrees away from the threat.
        if (range < 5 || glm::dot(toThreat / range, c.forward) < 0.55f) continue;
        // Lower is better: short walks win, with a mild pull towards 18 from the threat. A cover 4
        // away and 23 from the threat scores 4 + 1 = 5 and beats one 3 away and 33 from it, at 3 +
        // 3 = 6.
        const float score = d + 0.2f * std::abs(range - 18);
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    if (best < 0) return false;
    chosen_ = best;
    phase_ = Phase::Approach;
    phaseTime_ = 0;
    return true;
}

void CoverSkill::Cancel() {
    phase_ = Phase::Idle;
    chosen_ = -1;
}

Vec2 CoverSkill::Step(const BotWorld& w, MoveSkill& move, float dt) {
    if (phase_ == Phase::Idle || chosen_ < 0) return Vec2(0);
    Cover& c = covers_[static_cast<std::size_t>(chosen_)];
    phaseTime_ += dt;
    if (!c.cover) {
        Cancel();
        return Vec2(0);
    }
    // The game's own flag decides, so getting into cover early, even during the approach, goes
    // straight to Hold.
    if (w.inCover) {
        if (phase_ != Phase::Hold) move.Stop();
        phase_ = Phase::Hold;
        return Vec2(0);
    }
    switch (phase_) {
        case Phase::Approach: {
            move.Go(c.position - c.forward * kBehind, 0.5f);
            const Vec2 stick = move.Step(w, dt);
            if (move.arrived()) {
                phase_ = Phase::Enter;
                phaseTime_ = 0;
                move.Stop();
            } else if (phaseTime_ > kApproachSeconds) {
                c.failed = true;
                Cancel();
                move.Stop();
            }
            return stick;
        }
        case Phase::Enter:
            if (phaseTime_ > kEnterSeconds) {
                c.failed = true;
                Cancel();
                return Vec2(0);
            }
            return MoveSkill::StickToward(c.position - w.playerPosition, w.viewForward);
        case Phase::Hold:
            // Pushed out of it (a vault, a blast): take it again.
            phase_ = Phase::Enter;
            phaseTime_ = 0;
            return Vec2(0);
        case Phase::Idle:
            break;
    }
    return Vec2(0);
}

}  // namespace tf
