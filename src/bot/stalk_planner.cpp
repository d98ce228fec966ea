#include "bot/stalk_planner.h"

#include <algorithm>
#include <cmath>

#include "bot/bot_perception.h"
#include "platform/nav/nav_mesh.h"

namespace tf {
namespace {

constexpr float kMargin = 4;    // metres of window around the player, the victim and its walk
constexpr float kCrowd = 1.2f;  // a cell this near a soldier is his
// The search needs less margin than a single look: it already takes the cone a second late
// and half a second early.
constexpr float kTrim = 1, kTrimAngle = 4;
constexpr float kBodyWatch = 40;  // seconds a body must stay out of sight (a patrol's round)
constexpr int kDepth = StalkPlanner::kLayers + StalkPlanner::kHold;  // layers with poses
constexpr int kHalves = 2 * kDepth + 2;

float FlatDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

Vec3 FlatForward(const TakedownSkill::Pose& p) {
    Vec3 f(p.forward.x, 0, p.forward.z);
    const float l = glm::length(f);
    return l > 1e-3f ? f / l : Vec3(0, 0, 1);
}

Vec3 BackOf(const TakedownSkill::Pose& p) {
    return p.position - FlatForward(p) * StalkPlanner::kBehind;
}

// Where the takedown button shows: within the reach of the soldier's back marker and behind it
// (a little more than the marker's own offset behind the root).
bool AtBack(const TakedownSkill::Pose& p, const Vec3& at) {
    const Vec3 d(at.x - p.position.x, 0, at.z - p.position.z);
    return glm::length(d) < StalkPlanner::kReach && glm::dot(d, FlatForward(p)) < -0.5f;
}

}  // namespace

StalkPlanner::StalkPlanner() {
    const std::size_t cells = static_cast<std::size_t>(kMaxSide) * kMaxSide;
    poses_.resize(static_cast<std::size_t>(kHalves) * kMaxEnemies);
    closed_.resize(cells * (kDepth + 1));
    walkable_.resize(cells);
    parent_.resize(cells * (kLayers + 1));
}

Vec3 StalkPlanner::Centre(int cell) const {
    return origin_ + Vec3((static_cast<float>(cell % side_x_) + 0.5f) * kCell, 0,
                          (static_cast<float>(cell / side_x_) + 0.5f) * kCell);
}

bool StalkPlanner::Walkable(int cell) {
    std::uint8_t& w = walkable_[static_cast<std::size_t>(cell)];
    if (w == 0) {
        const NavMesh* mesh = NavMesh::Active();
        const Vec3 c = Centre(cell);
        Vec3 on;
        w = !mesh || !mesh->ready() || (mesh->ClosestPoint(c, on) && FlatDistance(on, c) < 0.35f)
                ? 1
                : 2;
    }
    return w == 1;
}

bool StalkPlanner::Watched(int layer, int cell, int skip) const {
    const Vec3 at = Centre(cell);
    for (int i = 0; i < enemies_; ++i) {
        if (i == skip) continue;
        // Now, half a second either side, and a second back (a soldier turns late).
        for (int h = std::max(0, 2 * layer - 2); h <= 2 * layer + 1; ++h) {
            const TakedownSkill::Pose& p = poses_[static_cast<std::size_t>(h * kMaxEnemies + i)];
            if (TakedownSkill::InCone(p, at, p.range - kTrim, p.halfAngle - kTrimAngle) &&
                TakedownSkill::SightClear(p.position, at))
                return true;
        }
        const TakedownSkill::Pose& now =
            poses_[static_cast<std::size_t>(2 * layer * kMaxEnemies + i)];
        if (FlatDistance(now.position, at) < kCrowd) return true;
    }
    return false;
}

bool StalkPlanner::Closed(int layer, int cell) {
    std::uint8_t& c = closed_[static_cast<std::size_t>(layer * side_x_ * side_z_ + cell)];
    if (c == 0) c = Watched(layer, cell, -1) ? 2 : 1;
    return c == 2;
}

bool StalkPlanner::Unwatched(int layer, int cell, int victim) const {
    // The victim stands still from the first blow: only the others matter.
    for (int k = layer + 1; k <= layer + kHold; ++k)
        if (Watched(k, cell, victim)) return false;
    return true;
}

bool StalkPlanner::BodyFound(int layer, const Vec3& spot, int victim) const {
    // Over a whole round of every patrol, not just the search's seconds: a body safe only
    // until the search's end would be found a little later.
    for (int i = 0; i < enemies_; ++i) {
        if (i == victim || !soldiers_[static_cast<std::size_t>(i)]) continue;
        for (float t = static_cast<float>(layer) * kLayer; t <= kBodyWatch; t += kLayer) {
            const TakedownSkill::Pose p =
                TakedownSkill::Forecast(*soldiers_[static_cast<std::size_t>(i)], t);
            if (TakedownSkill::InCone(p, spot, p.range, p.halfAngle) &&
                TakedownSkill::SightClear(p.position, spot))
                return true;
        }
    }
    return false;
}

bool StalkPlanner::Plan(const BotWorld& w, const BotEnemy& victim, Vec3& direction, float& eta) {
    direction = Vec3(0);
    eta = kLayers + 1;
    // The soldiers' poses ahead, and the window they and the player need.
    enemies_ = 0;
    int victimIndex = -1;
    Vec3 lo = w.playerPosition, hi = w.playerPosition;
    for (const BotEnemy& e : w.enemies) {
        if (!e.alive || enemies_ == kMaxEnemies) continue;
        if (&e == &victim) victimIndex = enemies_;
        soldiers_[static_cast<std::size_t>(enemies_)] = &e;
        for (int h = 0; h < kHalves; ++h)
            poses_[static_cast<std::size_t>(h * kMaxEnemies + enemies_)] =
                TakedownSkill::Forecast(e, 0.5f * static_cast<float>(h) * kLayer);
        ++enemies_;
    }
    if (victimIndex < 0) return false;
    for (int h = 0; h < kHalves; h += 2) {
        const Vec3 p = poses_[static_cast<std::size_t>(h * kMaxEnemies + victimIndex)].position;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    lo -= Vec3(kMargin);
    hi += Vec3(kMargin);
    side_x_ = std::min(kMaxSide, static_cast<int>(std::ceil((hi.x - lo.x) / kCell)));
    side_z_ = std::min(kMaxSide, static_cast<int>(std::ceil((hi.z - lo.z) / kCell)));
    // A window cut to its largest keeps the player well inside it.
    const float half = 0.5f * kMaxSide * kCell;
    origin_ = Vec3(
        std::clamp(lo.x, w.playerPosition.x - 2 * half + kMargin, w.playerPosition.x - kMargin), 0,
        std::clamp(lo.z, w.playerPosition.z - 2 * half + kMargin, w.playerPosition.z - kMargin));
    const int cells = side_x_ * side_z_;
    std::fill_n(closed_.begin(), static_cast<std::size_t>(cells) * (kDepth + 1), 0);
    std::fill_n(walkable_.begin(), static_cast<std::size_t>(cells), 0);
    std::fill_n(parent_.begin(), static_cast<std::size_t>(cells) * (kLayers + 1), -1);

    const int sx =
        std::clamp(static_cast<int>((w.playerPosition.x - origin_.x) / kCell), 0, side_x_ - 1);
    const int sz =
        std::clamp(static_cast<int>((w.playerPosition.z - origin_.z) / kCell), 0, side_z_ - 1);
    const int start = sz * side_x_ + sx;
    parent_[static_cast<std::size_t>(start)] = static_cast<std::int16_t>(start);

    int goalLayer = -1, goalCell = -1, lastLayer = 0;
    for (int k = 1; k <= kLayers && goalLayer < 0; ++k) {
        const TakedownSkill::Pose& pose =
            poses_[static_cast<std::size_t>(2 * k * kMaxEnemies + victimIndex)];
        const std::size_t prev = static_cast<std::size_t>((k - 1) * cells);
        const std::size_t here = static_cast<std::size_t>(k * cells);
        bool any = false;
        for (int c = 0; c < cells && goalLayer < 0; ++c) {
            if (parent_[prev + static_cast<std::size_t>(c)] < 0) continue;
            const int cx = c % side_x_, cz = c / side_x_;
            for (int dz = -1; dz <= 1 && goalLayer < 0; ++dz) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = cx + dx, nz = cz + dz;
                    if (nx < 0 || nz < 0 || nx >= side_x_ || nz >= side_z_) continue;
                    const int n = nz * side_x_ + nx;
                    if (parent_[here + static_cast<std::size_t>(n)] >= 0) continue;
                    if (!Walkable(n) || Closed(k, n)) continue;
                    parent_[here + static_cast<std::size_t>(n)] = static_cast<std::int16_t>(c);
                    any = true;
                    if (AtBack(pose, Centre(n)) && Unwatched(k, n, victimIndex) &&
                        !BodyFound(k, pose.position, victimIndex)) {
                        goalLayer = k;
                        goalCell = n;
                        break;
                    }
                }
            }
        }
        if (!any) break;
        lastLayer = k;
    }
    if (lastLayer == 0 && goalLayer < 0) return false;
    if (goalLayer < 0) {
        // No back reached in time: the safe walk that ends nearest the victim's back.
        goalLayer = lastLayer;
        const Vec3 back =
            BackOf(poses_[static_cast<std::size_t>(2 * lastLayer * kMaxEnemies + victimIndex)]);
        float best = 1e9f;
        const std::size_t here = static_cast<std::size_t>(lastLayer * cells);
        for (int c = 0; c < cells; ++c) {
            if (parent_[here + static_cast<std::size_t>(c)] < 0) continue;
            const float d = FlatDistance(Centre(c), back);
            if (d < best) {
                best = d;
                goalCell = c;
            }
        }
    } else {
        eta = static_cast<float>(goalLayer) * kLayer;
    }
    int cell = goalCell;
    for (int k = goalLayer; k > 1; --k) cell = parent_[static_cast<std::size_t>(k * cells + cell)];
    const Vec3 to = Centre(cell) - w.playerPosition;
    const Vec3 flat(to.x, 0, to.z);
    const float l = glm::length(flat);
    if (l > 0.3f) direction = flat / l;
    return true;
}

int StalkPlanner::Exposure(const BotWorld& w, const BotEnemy& victim, const Vec3& spot) {
    int seen = 0;
    for (int k = 0; k <= kLayers; ++k) {
        for (const BotEnemy& e : w.enemies) {
            if (!e.alive || &e == &victim) continue;
            const TakedownSkill::Pose p =
                TakedownSkill::Forecast(e, static_cast<float>(k) * kLayer);
            // Through walls nobody sees: a body behind full-height cover is not found.
            if (TakedownSkill::InCone(p, spot, p.range, p.halfAngle) &&
                TakedownSkill::SightClear(p.position, spot)) {
                ++seen;
                break;
            }
        }
    }
    return seen;
}

}  // namespace tf
