#include "bot/patrol_forecast.h"

#include <algorithm>
#include <cmath>

#include "bot/bot_perception.h"
#include "enemies/path_follow.h"
#include "platform/core/scene_object.h"

namespace tf {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kFramesPerStep = 3;  // frames simulated as one (the turn's fraction compounded)

float Wrap(float a) {
    while (a > kPi) a -= 2 * kPi;
    while (a < -kPi) a += 2 * kPi;
    return a;
}

float YawOf(const Vec3& v) { return std::atan2(v.x, v.z); }

Vec3 Facing(float yaw) { return Vec3(std::sin(yaw), 0, std::cos(yaw)); }

const PathFollow* Walking(const BotEnemy& e) {
    const SceneObject* o = e.object.get();
    const PathFollow* p = o && e.alive ? o->GetComponent<PathFollow>() : nullptr;
    if (!p || !p->isActiveAndEnabled() || !p->Movement || !p->PathFolder || p->path.size() < 2)
        return nullptr;
    return p;
}

}  // namespace

void PatrolForecast::Simulate(const BotEnemy& e, float frameDelta, Pose* out) {
    Pose p{e.position, Vec3(0, 0, 1), e.viewRange + TakedownSkill::kRangeMargin,
           e.viewHalfAngle + TakedownSkill::kConeMargin};
    const Vec3 flat(e.forward.x, 0, e.forward.z);
    if (glm::length(flat) > 1e-3f) p.forward = glm::normalize(flat);  // flat, of length 1
    const PathFollow* patrol = Walking(e);
    if (!patrol) {
        std::fill(out, out + kPoses, p);
        return;
    }
    const float frame = frameDelta > 0 ? frameDelta : 1.0f / 60;
    // The body turns by speed × frame time of what is left each frame (the follower's slerp).
    const float keep = 1 - std::clamp(patrol->speed * frame, 0.0f, 1.0f);
    float turnOf[kFramesPerStep + 1];  // the fraction turned over n frames
    for (int k = 0; k <= kFramesPerStep; ++k) turnOf[k] = 1 - std::pow(keep, static_cast<float>(k));
    const float stride = patrol->speed * frame;  // metres a frame
    const int perPose = std::max(1, static_cast<int>(std::lround(kStep / frame)));
    const int n = static_cast<int>(patrol->path.size());
    int point = patrol->currentPoint;
    Vec3 at = e.position;
    float yaw = YawOf(p.forward);
    const Transform* goalT = nullptr;
    Vec3 goal(0);
    float goalYaw = yaw;
    auto aim = [&] {
        if (point < 1 || point >= n) point = 1;
        goalT = patrol->path[static_cast<std::size_t>(point)].get();
        if (!goalT) return;
        goal = goalT->position();
        const Vec3 to = goal - at;
        if (to.x != 0 || to.z != 0) goalYaw = YawOf(to);
    };
    aim();
    int kept = 0;
    for (int f = 0; kept < kPoses;) {
        if (f == kept * perPose) {
            p.position = at;
            p.forward = Facing(yaw);
            out[kept++] = p;
            continue;
        }
        if (!goalT) {  // a lost way point: he stands
            ++f;
            continue;
        }
        const float left = glm::length(goal - at);
        // Frames at a time, one by one where the way point is about to count as reached (the
        // follower checks the distance before each frame's move).
        int frames = std::min(kFramesPerStep, kept * perPose - f);
        if (left - patrol->reachDist < stride * static_cast<float>(frames + 1)) frames = 1;
        const float walk = stride * static_cast<float>(frames);
        // Straight at the way point: the direction holds until the point changes.
        at = left <= walk ? goal : at + (goal - at) * (walk / left);
        yaw = Wrap(yaw + Wrap(goalYaw - yaw) * turnOf[frames]);
        f += frames;
        if (left <= patrol->reachDist) {
            ++point;
            aim();
        }
    }
}

void PatrolForecast::Reset(const BotWorld& w, float frameDelta) {
    tracks_.assign(w.enemies.size(), Track{});
    now_ = w.time;
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) Make(w, i, frameDelta);
}

void PatrolForecast::Clear() {
    tracks_.clear();
    now_ = 0;
    remade_ = false;
}

bool PatrolForecast::ready() const {
    for (const Track& t : tracks_)
        if (t.made < -1e8f) return false;
    return true;
}

void PatrolForecast::Make(const BotWorld& w, int enemy, float frameDelta) {
    Track& t = tracks_[static_cast<std::size_t>(enemy)];
    Simulate(w.enemies[static_cast<std::size_t>(enemy)], frameDelta, t.poses);
    t.made = w.time;
    remade_ = true;
}

bool PatrolForecast::Update(const BotWorld& w, float frameDelta) {
    if (tracks_.size() != w.enemies.size()) {
        // A new mission's soldiers: their tracks are made one a frame from here.
        tracks_.assign(w.enemies.size(), Track{});
    }
    now_ = w.time;
    remade_ = false;
    if (tracks_.empty()) return false;
    // One soldier off his forecast is made again now; otherwise the stalest in turn.
    const float cosOff = std::cos(kOffFacing * kPi / 180);
    int off = -1;
    for (int i = 0; i < static_cast<int>(tracks_.size()) && off < 0; ++i) {
        const BotEnemy& e = w.enemies[static_cast<std::size_t>(i)];
        // A soldier just made again is let be a while: one who walks off every track (to a
        // body, home) would else be made again, and the stalk search begun again, every frame.
        const float age = now_ - tracks_[static_cast<std::size_t>(i)].made;
        if (!e.alive || tracks_[static_cast<std::size_t>(i)].made < -1e8f || age < kRecheck)
            continue;
        const Pose p = At(i, 0);
        const Vec3 d = e.position - p.position;
        const Vec3 f(e.forward.x, 0, e.forward.z);
        const float fl = glm::length(f);
        if (std::hypot(d.x, d.z) > kOffTrack ||
            (fl > 1e-3f && glm::dot(f / fl, p.forward) < cosOff))
            off = i;
    }
    if (off >= 0) {
        Make(w, off, frameDelta);
        return true;
    }
    // The stalest, once it is older than kRemake (a track that holds needs no remaking).
    int stalest = 0;
    for (int i = 1; i < static_cast<int>(tracks_.size()); ++i)
        if (tracks_[static_cast<std::size_t>(i)].made <
            tracks_[static_cast<std::size_t>(stalest)].made)
            stalest = i;
    if (now_ - tracks_[static_cast<std::size_t>(stalest)].made > kRemake)
        Make(w, stalest, frameDelta);
    return false;
}

PatrolForecast::Pose PatrolForecast::At(int enemy, float seconds) const {
    const Track& t = tracks_[static_cast<std::size_t>(enemy)];
    const float s =
        std::clamp((now_ - t.made + seconds) / kStep, 0.0f, static_cast<float>(kPoses - 1));
    const int i = std::min(static_cast<int>(s), kPoses - 2);
    const float f = s - static_cast<float>(i);
    const Pose& a = t.poses[i];
    const Pose& b = t.poses[i + 1];
    Pose p = a;
    p.position = a.position + (b.position - a.position) * f;
    const Vec3 fw = a.forward + (b.forward - a.forward) * f;
    const float l = glm::length(fw);
    p.forward = l > 1e-3f ? fw / l : a.forward;
    return p;
}

PatrolForecast::Pose PatrolForecast::At(const BotWorld& w, const BotEnemy& e, float seconds) const {
    return At(static_cast<int>(&e - w.enemies.data()), seconds);
}

}  // namespace tf
