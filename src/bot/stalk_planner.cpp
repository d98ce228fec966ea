#include "bot/stalk_planner.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "bot/bot_perception.h"
#include "bot/patrol_forecast.h"
#include "bot/sight_blockers.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/physics.h"

namespace tf {
namespace {

constexpr float kMargin = 4;    // metres of window around the player, the victim and its walk
constexpr float kCrowd = 1.2f;  // a cell this near a soldier is his
// The search needs less margin than a single look: it already takes the cone a second late
// and half a second early.
constexpr float kTrim = 1, kTrimAngle = 4;
constexpr int kDepth = StalkPlanner::kLayers + StalkPlanner::kHold;  // layers with cells
// The button shows within ~45° of a soldier's back: from further round the player stands at
// his side, and the soldier's own turn puts him beside him before it shows.
constexpr float kBackCos = 0.7f;
// A cell's centre this near the navigation mesh is on the ground; up to kNearMesh off it, at
// its edge (walkable, but its steps are looked along for walls).
constexpr float kOnMesh = 0.05f, kNearMesh = 0.35f;
constexpr float kStepHeight = 0.4f;  // the steps are looked along at knee height
constexpr float kSightSlack = 0.5f;  // metres either side of a cell its sight lines also try
constexpr LayerMask kWalls = TakedownSkill::kSightLayers;

float FlatDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Whether `a` and `b` are less than `d` apart across the ground (no root taken: the search asks
// this for every soldier at every cell it weighs).
bool FlatWithin(const Vec3& a, const Vec3& b, float d) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz < d * d;
}

Vec3 FlatForward(const TakedownSkill::Pose& p) {
    Vec3 f(p.forward.x, 0, p.forward.z);
    const float l = glm::length(f);
    return l > 1e-3f ? f / l : Vec3(0, 0, 1);
}

Vec3 BackOf(const TakedownSkill::Pose& p) {
    return p.position - FlatForward(p) * StalkPlanner::kBehind;
}

}  // namespace

bool StalkPlanner::InSight(const TakedownSkill::Pose& p, const Vec3& at, const Cone& cone) {
    // InCone with the cosine worked out once a search: the search makes millions of these.
    const float dx = at.x - p.position.x, dz = at.z - p.position.z;
    const float d2 = dx * dx + dz * dz;
    if (d2 > cone.range2) return false;
    if (d2 < 1e-6f) return true;
    return dx * p.forward.x + dz * p.forward.z > cone.cosHalf * std::sqrt(d2);
}

bool StalkPlanner::SeenNear(const Vec3& from, const Vec3& at) const {
    // A cell stands for a player anywhere in it, and a soldier is forecast to a few tenths of a
    // metre: a sight line that grazes the end of a wall is taken as one that sees. The centre,
    // then either side of it across the line.
    if (TakedownSkill::SightClear(from, at, blockers_)) return true;
    const Vec3 d(at.x - from.x, 0, at.z - from.z);
    const float l = glm::length(d);
    if (l < 1e-3f) return true;
    const Vec3 side = Vec3(-d.z, 0, d.x) * (kSightSlack / l);
    return TakedownSkill::SightClear(from, at + side, blockers_) ||
           TakedownSkill::SightClear(from, at - side, blockers_);
}

bool StalkPlanner::AtBack(const TakedownSkill::Pose& p, const Vec3& at) {
    const Vec3 d(at.x - p.position.x, 0, at.z - p.position.z);
    const float l = glm::length(d);
    return l < kReach && l > 0.5f && glm::dot(d / l, FlatForward(p)) < -kBackCos;
}

StalkPlanner::StalkPlanner() {
    const std::size_t cells = static_cast<std::size_t>(kMaxSide) * kMaxSide;
    poses_.resize(static_cast<std::size_t>(kHalves) * kMaxEnemies);
    closed_.resize(cells * (kDepth + 1));
    walkable_.resize(cells);
    edgeKnown_.resize(cells);
    edgeBlocked_.resize(cells);
    parent_.resize(cells * (kLayers + 1));
}

Vec3 StalkPlanner::Centre(int cell) const {
    return origin_ + Vec3((static_cast<float>(cell % side_x_) + 0.5f) * kCell, 0,
                          (static_cast<float>(cell / side_x_) + 0.5f) * kCell);
}

bool StalkPlanner::Walkable(int cell) {
    std::uint8_t& w = walkable_[static_cast<std::size_t>(cell)];
    if (w == 0) {
        work_ += 2;
        const NavMesh* mesh = NavMesh::Active();
        const Vec3 c = Centre(cell);
        Vec3 on;
        if (!mesh || !mesh->ready())
            w = 1;
        else if (!mesh->ClosestPoint(c, on))
            w = 2;
        else {
            w = FlatWithin(on, c, kOnMesh) ? 1 : FlatWithin(on, c, kNearMesh) ? 3 : 2;
        }
    }
    return w != 2;
}

bool StalkPlanner::Step(int from, int to, int dx, int dz) {
    const int direction = (dz + 1) * 3 + (dx + 1) - ((dz + 1) * 3 + (dx + 1) > 4 ? 1 : 0);
    if (dx == 0 || dz == 0) return Passable(from, to, direction, false);
    // A diagonal step cuts the corner between its two side cells: both must be ground, and
    // at the ground's edge (a wall's end) the step is looked along too, or the player's body
    // catches on the corner where its centre would pass.
    const int fx = from % side_x_, fz = from / side_x_;
    const int sideA = fz * side_x_ + fx + dx, sideB = (fz + dz) * side_x_ + fx;
    if (!Walkable(sideA) || !Walkable(sideB)) return false;
    const bool edge = walkable_[static_cast<std::size_t>(sideA)] != 1 ||
                      walkable_[static_cast<std::size_t>(sideB)] != 1;
    return Passable(from, to, direction, edge);
}

bool StalkPlanner::Passable(int from, int to, int direction, bool look) {
    // Cells well on the ground are at least the walkers' clearance from any wall, so a step
    // of one cell between two of them cannot cross one; a cell at the ground's edge may be
    // just the other side of a thin wall from its neighbour: that step is looked along.
    if (!look && walkable_[static_cast<std::size_t>(from)] == 1 &&
        walkable_[static_cast<std::size_t>(to)] == 1)
        return true;
    std::uint8_t& known = edgeKnown_[static_cast<std::size_t>(from)];
    std::uint8_t& blocked = edgeBlocked_[static_cast<std::size_t>(from)];
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << direction);
    if (!(known & bit)) {
        work_ += 2;
        known |= bit;
        const Vec3 a = Centre(from) + Vec3(0, kStepHeight, 0);
        const Vec3 d = Centre(to) - Centre(from);
        const float l = glm::length(d);
        RaycastHit hit;
        if (blockers_ ? blockers_->Blocked(a, d / l, l)
                      : Physics::Raycast(a, d / l, l, kWalls, false, hit))
            blocked |= bit;
    }
    return !(blocked & bit);
}

bool StalkPlanner::Watched(int layer, int cell, int skip) {
    ++work_;
    const Vec3 at = Centre(cell);
    for (int i = 0; i < enemies_; ++i) {
        if (i == skip) continue;
        const TakedownSkill::Pose& now = PoseAt(2 * layer, i);
        if (FlatWithin(now.position, at, kCrowd)) return true;
        // Now, half a second either side, and a second back (what the forecast misses).
        for (int h = std::max(0, 2 * layer - 2); h <= 2 * layer + 1; ++h) {
            const TakedownSkill::Pose& p = PoseAt(h, i);
            if (!InSight(p, at, sight_[i].trimmed)) continue;
            if (SightFrom(h, i, cell)) return true;
        }
    }
    return false;
}

bool StalkPlanner::SightFrom(int half, int enemy, int cell) {
    // Each half second's pose is weighed for two layers, and a posted soldier's for all: the
    // sight lines are kept for the search (marked with its number, so nothing is cleared).
    const int h = still_[enemy] ? 0 : half;
    std::uint16_t& known =
        sightCache_[static_cast<std::size_t>((h * enemies_ + enemy) * cells_ + cell)];
    if ((known >> 1) != stamp_) {
        work_ += 2;
        known = static_cast<std::uint16_t>(
            (stamp_ << 1) | (SeenNear(PoseAt(half, enemy).position, Centre(cell)) ? 1 : 0));
    }
    return known & 1;
}

bool StalkPlanner::Closed(int layer, int cell) {
    std::uint8_t& c = closed_[static_cast<std::size_t>(layer * cells_ + cell)];
    if (c == 0) c = Watched(layer, cell, -1) ? 2 : 1;
    return c == 2;
}

bool StalkPlanner::Unwatched(int layer, int cell) {
    // The victim stands still from the first blow: only the others matter.
    for (int k = layer + 1; k <= layer + kHold; ++k)
        if (Watched(k, cell, victim_)) return false;
    return true;
}

bool StalkPlanner::BodyFound(int layer) {
    std::int8_t& known = bodyFound_[layer];
    if (known == 0) {
        // Over a whole round of every patrol, not just the search's seconds: a body safe only
        // until the search's end would be found a little later.
        const Vec3 spot = PoseAt(2 * layer, victim_).position;
        known = 1;
        for (int i = 0; i < enemies_ && known == 1; ++i) {
            if (i == victim_) continue;
            for (int h = 2 * layer; h < kHalves; h += 2) {
                const TakedownSkill::Pose& p = PoseAt(h, i);
                ++work_;
                if (!InSight(p, spot, sight_[i].whole)) continue;
                work_ += 2;
                if (SeenNear(p.position, spot)) {
                    known = 2;
                    break;
                }
            }
        }
    }
    return known == 2;
}

void StalkPlanner::Begin(const BotWorld& w, const BotEnemy& victim, const PatrolForecast& forecast,
                         const Vec3& start, float lead) {
    busy_ = false;
    start_ = start;
    enemies_ = 0;
    victim_ = -1;
    for (const BotEnemy& e : w.enemies) {
        if (!e.alive || enemies_ == kMaxEnemies) continue;
        if (&e == &victim) victim_ = enemies_;
        const TakedownSkill::Pose now = forecast.At(w, e, 0);
        auto cone = [](float range, float halfAngle) {
            const float r = std::max(0.0f, range);
            return Cone{r * r, std::cos(halfAngle * 0.017453293f)};
        };
        sight_[static_cast<std::size_t>(enemies_)] = {
            cone(now.range, now.halfAngle), cone(now.range - kTrim, now.halfAngle - kTrimAngle)};
        for (int h = 0; h < kHalves; ++h)
            poses_[static_cast<std::size_t>(h * kMaxEnemies + enemies_)] =
                forecast.At(w, e, lead + 0.5f * static_cast<float>(h) * kLayer);
        ++enemies_;
    }
    if (victim_ < 0) {
        plan_ = Plan{};
        return;
    }
    // The window the player and the victim's walk need.
    Vec3 lo = start_, hi = start_;
    for (int h = 0; h <= 2 * kLayers; h += 2) {
        const Vec3 p = PoseAt(h, victim_).position;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    lo -= Vec3(kMargin);
    hi += Vec3(kMargin);
    side_x_ = std::min(kMaxSide, static_cast<int>(std::ceil((hi.x - lo.x) / kCell)));
    side_z_ = std::min(kMaxSide, static_cast<int>(std::ceil((hi.z - lo.z) / kCell)));
    // A window cut to its largest keeps the player well inside it.
    const float half = 0.5f * kMaxSide * kCell;
    origin_ = Vec3(std::clamp(lo.x, start_.x - 2 * half + kMargin, start_.x - kMargin), 0,
                   std::clamp(lo.z, start_.z - 2 * half + kMargin, start_.z - kMargin));
    cells_ = side_x_ * side_z_;
    // The sight lines' store: grown to the largest window met, once or twice a run (Reset
    // keeps it).
    const std::size_t sights = static_cast<std::size_t>(kSightHalves * enemies_ * cells_);
    if (sightCache_.size() < sights) sightCache_.resize(sights, 0);
    if (++stamp_ >= 0x7fff) {
        std::fill(sightCache_.begin(), sightCache_.end(), 0);
        stamp_ = 1;
    }
    for (int i = 0; i < enemies_; ++i) {
        still_[i] = true;
        for (int h = 1; h < kSightHalves && still_[i]; ++h) {
            const TakedownSkill::Pose& a = PoseAt(0, i);
            const TakedownSkill::Pose& b = PoseAt(h, i);
            still_[i] = a.position == b.position && a.forward == b.forward;
        }
    }
    std::fill_n(walkable_.begin(), static_cast<std::size_t>(cells_), 0);
    std::fill_n(edgeKnown_.begin(), static_cast<std::size_t>(cells_), 0);
    std::fill_n(edgeBlocked_.begin(), static_cast<std::size_t>(cells_), 0);
    std::fill(std::begin(bodyFound_), std::end(bodyFound_), 0);
    // The layers are cleared as the search reaches them (ClearLayer): most searches end well
    // before the last, and the frame that begins one also pays for its first share.
    std::fill_n(parent_.begin(), static_cast<std::size_t>(cells_), -1);
    std::fill_n(closed_.begin() + cells_, static_cast<std::size_t>(cells_), 0);
    ClearLayer(1);

    const int sx = std::clamp(static_cast<int>((start_.x - origin_.x) / kCell), 0, side_x_ - 1);
    const int sz = std::clamp(static_cast<int>((start_.z - origin_.z) / kCell), 0, side_z_ - 1);
    const int first = sz * side_x_ + sx;
    parent_[static_cast<std::size_t>(first)] = static_cast<std::int16_t>(first);
    layer_ = 1;
    cell_ = 0;
    lastLayer_ = 0;
    goalLayer_ = goalCell_ = -1;
    anyThisLayer_ = false;
    work_ = 0;
    busy_ = true;
}

bool StalkPlanner::Continue(int budget) {
    if (!busy_) return true;
    const long end = work_ + budget;
    while (layer_ <= kLayers) {
        const TakedownSkill::Pose& pose = PoseAt(2 * layer_, victim_);
        const std::size_t prev = static_cast<std::size_t>((layer_ - 1) * cells_);
        const std::size_t here = static_cast<std::size_t>(layer_ * cells_);
        for (; cell_ < cells_; ++cell_) {
            if (parent_[prev + static_cast<std::size_t>(cell_)] < 0) continue;
            if (work_ >= end) return false;
            const int cx = cell_ % side_x_, cz = cell_ / side_x_;
            for (int dz = -1; dz <= 1; ++dz) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = cx + dx, nz = cz + dz;
                    if (nx < 0 || nz < 0 || nx >= side_x_ || nz >= side_z_) continue;
                    const int n = nz * side_x_ + nx;
                    if (parent_[here + static_cast<std::size_t>(n)] >= 0) continue;
                    if (!Walkable(n) || Closed(layer_, n)) continue;
                    if (n != cell_ && !Step(cell_, n, dx, dz)) continue;
                    parent_[here + static_cast<std::size_t>(n)] = static_cast<std::int16_t>(cell_);
                    anyThisLayer_ = true;
                    // The victim too must not turn onto the cell while the player walks in.
                    if (AtBack(pose, Centre(n)) && !Closed(layer_ + 1, n) && Unwatched(layer_, n) &&
                        !BodyFound(layer_)) {
                        goalLayer_ = layer_;
                        goalCell_ = n;
                        Finish();
                        return true;
                    }
                }
            }
        }
        if (!anyThisLayer_) break;
        lastLayer_ = layer_++;
        if (layer_ <= kLayers) ClearLayer(layer_);
        cell_ = 0;
        anyThisLayer_ = false;
    }
    Finish();
    return true;
}

void StalkPlanner::ClearLayer(int layer) {
    // Layer `layer` looks at the closed cells of the next one too.
    std::fill_n(parent_.begin() + static_cast<std::ptrdiff_t>(layer) * cells_,
                static_cast<std::size_t>(cells_), -1);
    std::fill_n(closed_.begin() + static_cast<std::ptrdiff_t>(layer + 1) * cells_,
                static_cast<std::size_t>(cells_), 0);
}

void StalkPlanner::Reset() {
    // The stores stay (a fresh planner would allocate them again on a try's first frame, and
    // grow the sight lines' store again on its first search); the stamp goes on, so nothing
    // kept from before counts as known.
    busy_ = false;
    enemies_ = 0;
    victim_ = -1;
    plan_ = Plan{};
}

void StalkPlanner::Finish() {
    busy_ = false;
    plan_ = Plan{};
    plan_.cells[0] = start_;
    int layer = goalLayer_, cell = goalCell_;
    plan_.found = layer >= 0;
    if (!plan_.found) {
        if (lastLayer_ == 0) return;  // all watched: stand
        // No back reached in time: the safe walk that ends nearest the victim's back.
        layer = lastLayer_;
        const Vec3 back = BackOf(PoseAt(2 * layer, victim_));
        float best = 1e9f;
        const std::size_t here = static_cast<std::size_t>(layer * cells_);
        for (int c = 0; c < cells_; ++c) {
            if (parent_[here + static_cast<std::size_t>(c)] < 0) continue;
            const float d = FlatDistance(Centre(c), back);
            if (d < best) {
                best = d;
                cell = c;
            }
        }
    }
    plan_.any = true;
    plan_.layers = layer;
    for (int k = layer; k >= 1; --k) {
        plan_.cells[k] = Centre(cell);
        cell = parent_[static_cast<std::size_t>(k * cells_ + cell)];
    }
}

bool StalkPlanner::Search(const BotWorld& w, const BotEnemy& victim, const PatrolForecast& forecast,
                          Vec3& direction, float& eta) {
    Begin(w, victim, forecast, w.playerPosition, 0);
    Continue(INT_MAX);
    direction = Vec3(0);
    eta = plan_.found ? static_cast<float>(plan_.layers) * kLayer : kLayers + 1;
    if (!plan_.any) return false;
    const Vec3 to = plan_.cells[1] - w.playerPosition;
    const Vec3 flat(to.x, 0, to.z);
    const float l = glm::length(flat);
    if (l > 0.3f) direction = flat / l;
    return true;
}

int StalkPlanner::Exposure(const BotWorld& w, const BotEnemy& victim,
                           const PatrolForecast& forecast, const Vec3& spot,
                           SightBlockers* blockers) {
    int seen = 0;
    for (int k = 0; k <= kLayers; ++k) {
        for (const BotEnemy& e : w.enemies) {
            if (!e.alive || &e == &victim) continue;
            const TakedownSkill::Pose p = forecast.At(w, e, static_cast<float>(k) * kLayer);
            // Through walls nobody sees: a body behind full-height cover is not found.
            if (TakedownSkill::InCone(p, spot, p.range, p.halfAngle) &&
                TakedownSkill::SightClear(p.position, spot, blockers)) {
                ++seen;
                break;
            }
        }
    }
    return seen;
}

}  // namespace tf
