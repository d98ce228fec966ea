#include "bot/sight_blockers.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/primitive_colliders.h"

namespace tf {
namespace {

constexpr float kEverywhere = 1e5f;
// Grow's units: an object of the scene looked at, a still collider filed (its transform read)
// cost about this many of a mesh's vertices or triangle squares.
constexpr int kObjectUnits = 40, kColliderUnits = 40;
// A moving collider is tested by its bounds now, grown by this: the physics world holds it
// where the last step left it.
constexpr float kMovingSlack = 0.5f;

// Whether the segment a + t d, t in [0, 1], meets the box |x_i| <= e_i.
bool SegmentMeetsBox(const Vec3& a, const Vec3& d, const Vec3& e) {
    float t0 = 0, t1 = 1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-9f) {
            if (std::fabs(a[i]) > e[i]) return false;
            continue;
        }
        float u = (-e[i] - a[i]) / d[i], v = (e[i] - a[i]) / d[i];
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1) return false;
    }
    return true;
}

bool SegmentMeetsBounds(const Vec3& a, const Vec3& b, const Vec3& lo, const Vec3& hi) {
    const Vec3 c = (lo + hi) * 0.5f;
    return SegmentMeetsBox(a - c, b - a, (hi - lo) * 0.5f);
}

// The squared distance between segments p0p1 and q0q1 (the closest points' method).
float SegmentDistance2(const Vec3& p0, const Vec3& p1, const Vec3& q0, const Vec3& q1) {
    const Vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a < 1e-12f && e < 1e-12f) return glm::dot(r, r);
    if (a < 1e-12f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e < 1e-12f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2), denom = a * e - b * b;
            s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const Vec3 gap = (p0 + d1 * s) - (q0 + d2 * t);
    return glm::dot(gap, gap);
}

}  // namespace

void SightBlockers::Reset() { *this = SightBlockers(); }

void SightBlockers::Begin(Scene& scene, LayerMask mask) {
    scene_ = &scene;
    mask_ = mask;
    stage_ = Stage::kList;
    walk_.clear();
    for (SceneObject* root : scene.roots()) walk_.push_back(&root->transform());
    colliders_.clear();
    moving_.clear();
    pieces_.clear();
    boxes_.clear();
    capsules_.clear();
    next_ = triangle_ = vertex_ = fillPiece_ = 0;
    summed_ = false;
    sinceCheck_ = 0;
}

void SightBlockers::AddPiece(Kind kind, std::uint32_t index, Vec3 lo, Vec3 hi) {
    pieces_.push_back({lo - Vec3(kSure), hi + Vec3(kSure), kind, index});
}

int SightBlockers::FileCollider(const Collider& c, int units) {
    // Triggers and moving colliders were sorted out by List.
    // Placed as the physics world places its shapes: the object's position and rotation, the
    // shape's offset and size scaled by the object's scale.
    const Transform& t = c.transform();
    const Quat rotation = t.rotation();
    const Vec3 scale = glm::abs(t.lossyScale());
    switch (c.kind()) {
        case Collider::Kind::Box: {
            const auto& box = static_cast<const BoxCollider&>(c);
            Box b{t.position() + rotation * (box.center * scale),
                  glm::max(box.WorldHalfExtents(), Vec3(1e-3f)), glm::mat3_cast(rotation)};
            Vec3 e(0);
            for (int i = 0; i < 3; ++i) e += glm::abs(b.axes[i]) * b.half[i];
            boxes_.push_back(b);
            AddPiece(Kind::kBox, static_cast<std::uint32_t>(boxes_.size() - 1), b.centre - e,
                     b.centre + e);
            return kColliderUnits;
        }
        case Collider::Kind::Sphere: {
            const auto& ball = static_cast<const SphereCollider&>(c);
            const Vec3 centre = t.position() + rotation * (ball.center * scale);
            const float r = std::max(ball.WorldRadius(), 1e-3f);
            capsules_.push_back({centre, centre, r});
            AddPiece(Kind::kCapsule, static_cast<std::uint32_t>(capsules_.size() - 1),
                     centre - Vec3(r), centre + Vec3(r));
            return kColliderUnits;
        }
        case Collider::Kind::Capsule: {
            Capsule cap{};
            static_cast<const CapsuleCollider&>(c).WorldSegment(cap.a, cap.b, cap.radius);
            cap.radius = std::max(cap.radius, 1e-3f);
            capsules_.push_back(cap);
            AddPiece(Kind::kCapsule, static_cast<std::uint32_t>(capsules_.size() - 1),
                     glm::min(cap.a, cap.b) - Vec3(cap.radius),
                     glm::max(cap.a, cap.b) + Vec3(cap.radius));
            return kColliderUnits;
        }
        case Collider::Kind::Mesh: {
            // Only how high its triangles reach over each bucket: a level line above or below
            // them there cannot meet the mesh.
            const auto& mesh = static_cast<const MeshCollider&>(c);
            const auto& v = mesh.vertices();
            const auto& idx = mesh.indices();
            const std::size_t count = mesh.triangleCount();
            const Vec3 position = t.position();
            const float inv = 0.5f / bucket_;
            const int sideX = mesh_x_, sideZ = (side_z_ + 1) / 2;
            int done = 0;
            // The vertices placed in the world first (each is shared by a few triangles).
            if (points_.size() < v.size()) points_.resize(v.size());
            for (; vertex_ < v.size() && done < units; ++vertex_, ++done)
                points_[vertex_] = position + rotation * (v[vertex_] * scale);
            for (; triangle_ < count && done < units; ++triangle_, ++done) {
                const std::size_t k = triangle_ * 3;
                if (idx[k] >= v.size() || idx[k + 1] >= v.size() || idx[k + 2] >= v.size())
                    continue;  // the physics world drops these too
                const Vec3& p0 = points_[idx[k]];
                const Vec3& p1 = points_[idx[k + 1]];
                const Vec3& p2 = points_[idx[k + 2]];
                const Vec3 lo = glm::min(p0, glm::min(p1, p2)) - Vec3(kSure);
                const Vec3 hi = glm::max(p0, glm::max(p1, p2)) + Vec3(kSure);
                const int x0 = std::clamp(static_cast<int>((lo.x - origin_.x) * inv), 0, sideX - 1);
                const int x1 = std::clamp(static_cast<int>((hi.x - origin_.x) * inv), 0, sideX - 1);
                const int z0 = std::clamp(static_cast<int>((lo.z - origin_.y) * inv), 0, sideZ - 1);
                const int z1 = std::clamp(static_cast<int>((hi.z - origin_.y) * inv), 0, sideZ - 1);
                for (int z = z0; z <= z1; ++z)
                    for (int x = x0; x <= x1; ++x) {
                        Vec2& h = meshHeight_[static_cast<std::size_t>(z * sideX + x)];
                        h.x = std::min(h.x, lo.y);
                        h.y = std::max(h.y, hi.y);
                    }
                done += (x1 - x0 + 1) * (z1 - z0 + 1);  // and a unit a square
            }
            if (vertex_ < v.size() || triangle_ < count) return -done;  // more to come
            triangle_ = vertex_ = 0;
            return std::max(done, 1);
        }
        case Collider::Kind::Character:
            break;
    }
    return 1;
}

void SightBlockers::List() {
    Transform* t = walk_.back();
    walk_.pop_back();
    const SceneObject& o = t->object();
    if (!o.activeInHierarchy()) return;  // nor its children
    if (mask_.Contains(o.layer())) {
        // A collider moves with a body on its object (Collider::attachedBody, which would look
        // the body up again for each collider).
        bool body = false;
        for (const auto& component : o.components())
            body = body || dynamic_cast<const PhysicsBody*>(component.get()) != nullptr;
        for (const auto& component : o.components()) {
            auto* c = dynamic_cast<Collider*>(component.get());
            if (!c || !c->enabled() || c->isTrigger) continue;
            if (body || c->kind() == Collider::Kind::Character)
                moving_.push_back(c);
            else
                colliders_.push_back(c);
        }
    }
    for (Transform* child : t->children()) walk_.push_back(child);
}

void SightBlockers::MakeGrid() {
    Vec3 lo(kEverywhere), hi(-kEverywhere);
    for (const Collider* c : colliders_) {
        const Bounds b = c->bounds();
        lo = glm::min(lo, b.min());
        hi = glm::max(hi, b.max());
    }
    if (lo.x > hi.x) lo = hi = Vec3(0);
    lo -= Vec3(2 * kSure);
    hi += Vec3(2 * kSure);
    const float extent = std::max(hi.x - lo.x, hi.z - lo.z);
    bucket_ = std::max(kBucket, extent / static_cast<float>(kMaxSide - 1));
    origin_ = Vec2(lo.x, lo.z);
    side_x_ = static_cast<int>((hi.x - lo.x) / bucket_) + 1;
    side_z_ = static_cast<int>((hi.z - lo.z) / bucket_) + 1;
    mesh_x_ = (side_x_ + 1) / 2;
    meshHeight_.assign(static_cast<std::size_t>(mesh_x_ * ((side_z_ + 1) / 2)),
                       Vec2(kEverywhere, -kEverywhere));
}

bool SightBlockers::Grow(int units) {
    while (units > 0) {
        if (stage_ == Stage::kList) {
            if (walk_.empty()) {
                // Each stage's setting up ends the frame's share (it walks every collider or
                // bucket once).
                MakeGrid();
                stage_ = Stage::kPieces;
                next_ = 0;
                return false;
            }
            List();
            units -= kObjectUnits;
            continue;
        }
        if (stage_ == Stage::kPieces) {
            if (next_ == colliders_.size()) {
                // The pieces into their buckets: counted, then filled.
                stage_ = Stage::kFile;
                fillPiece_ = 0;
                first_.assign(static_cast<std::size_t>(side_x_ * side_z_) + 1, 0);
                seen_.assign(pieces_.size(), 0);
                line_ = 0;
                return false;
            }
            const int used = FileCollider(*colliders_[next_], units);
            if (used > 0) ++next_;
            units -= std::max(1, std::abs(used));
            continue;
        }
        if (stage_ != Stage::kFile) return stage_ == Stage::kReady;
        // Two passes over the pieces: counting (fillPiece_ below the count) and filling.
        const std::size_t n = pieces_.size();
        const bool counting = fillPiece_ < n;
        if (fillPiece_ == n && !summed_) {
            // Counts to ends; each bucket filled from its back, so its end moves to its start.
            for (std::size_t i = 1; i < first_.size(); ++i) first_[i] += first_[i - 1];
            filed_.assign(first_.back(), 0);
            summed_ = true;
            return false;
        }
        if (fillPiece_ == 2 * n) {
            stage_ = Stage::kReady;
            return true;
        }
        const std::size_t i = counting ? fillPiece_ : fillPiece_ - n;
        const Piece& p = pieces_[i];
        const float inv = 1 / bucket_, slack = 1e-3f;
        const int x0 =
            std::clamp(static_cast<int>((p.lo.x - slack - origin_.x) * inv), 0, side_x_ - 1);
        const int x1 =
            std::clamp(static_cast<int>((p.hi.x + slack - origin_.x) * inv), 0, side_x_ - 1);
        const int z0 =
            std::clamp(static_cast<int>((p.lo.z - slack - origin_.y) * inv), 0, side_z_ - 1);
        const int z1 =
            std::clamp(static_cast<int>((p.hi.z + slack - origin_.y) * inv), 0, side_z_ - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                const std::size_t b = static_cast<std::size_t>(z * side_x_ + x);
                if (counting)
                    ++first_[b];
                else
                    filed_[--first_[b]] = static_cast<std::uint32_t>(i);
            }
        ++fillPiece_;
        units -= (x1 - x0 + 1) * (z1 - z0 + 1);  // a unit a bucket
    }
    return ready();
}

SightBlockers::Answer SightBlockers::Test(const Piece& p, const Vec3& a, const Vec3& b) const {
    switch (p.kind) {
        case Kind::kBox: {
            const Box& box = boxes_[p.index];
            const glm::mat3 toLocal = glm::transpose(box.axes);
            const Vec3 la = toLocal * (a - box.centre), lb = toLocal * (b - box.centre);
            const Vec3 d = lb - la;
            const Vec3 grown = box.half + Vec3(kSure), shrunk = box.half - Vec3(kSure);
            if (!SegmentMeetsBox(la, d, grown)) return Answer::kMiss;
            const bool startsIn = std::fabs(la.x) <= grown.x && std::fabs(la.y) <= grown.y &&
                                  std::fabs(la.z) <= grown.z;
            if (startsIn || shrunk.x <= 0 || shrunk.y <= 0 || shrunk.z <= 0) return Answer::kUnsure;
            // A segment that reaches kSure inside crossed the surface on its way in.
            return SegmentMeetsBox(la, d, shrunk) ? Answer::kHit : Answer::kUnsure;
        }
        case Kind::kCapsule: {
            const Capsule& cap = capsules_[p.index];
            const float d2 = SegmentDistance2(a, b, cap.a, cap.b);
            const float out = cap.radius + kSure, in = cap.radius - kSure;
            if (d2 > out * out) return Answer::kMiss;
            if (in <= 0 || SegmentDistance2(a, a, cap.a, cap.b) <= out * out)
                return Answer::kUnsure;
            return d2 < in * in ? Answer::kHit : Answer::kUnsure;
        }
    }
    return Answer::kUnsure;
}

SightBlockers::Answer SightBlockers::Walk(const Vec3& a, const Vec3& b) {
    Answer answer = Answer::kMiss;
    for (const Collider* c : moving_) {
        const Bounds bounds = c->bounds();
        const Vec3 grow(kSure + kMovingSlack);
        if (SegmentMeetsBounds(a, b, bounds.min() - grow, bounds.max() + grow)) {
            answer = Answer::kUnsure;
            break;
        }
    }
    if (++line_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        line_ = 1;
    }
    // The buckets the segment crosses, in order (a grid walk in bucket units).
    const float inv = 1 / bucket_;
    const float ax = (a.x - origin_.x) * inv, az = (a.z - origin_.y) * inv;
    const float dx = (b.x - a.x) * inv, dz = (b.z - a.z) * inv;
    // Clipped to the grid: nothing still lies outside it.
    float t0 = 0, t1 = 1;
    const float lo[2] = {ax, az}, d[2] = {dx, dz};
    const int side[2] = {side_x_, side_z_};
    for (int k = 0; k < 2; ++k) {
        if (std::fabs(d[k]) < 1e-9f) {
            if (lo[k] < 0 || lo[k] > static_cast<float>(side[k])) return answer;
            continue;
        }
        float u = -lo[k] / d[k], v = (static_cast<float>(side[k]) - lo[k]) / d[k];
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
    }
    if (t0 > t1) return answer;
    const float sx = ax + dx * t0, sz = az + dz * t0;
    int x = std::clamp(static_cast<int>(sx), 0, side_x_ - 1);
    int z = std::clamp(static_cast<int>(sz), 0, side_z_ - 1);
    const int stepX = dx > 0 ? 1 : -1, stepZ = dz > 0 ? 1 : -1;
    const float deltaX = std::fabs(dx) > 1e-9f ? std::fabs(1 / dx) : 1e30f;
    const float deltaZ = std::fabs(dz) > 1e-9f ? std::fabs(1 / dz) : 1e30f;
    float nextX =
        std::fabs(dx) > 1e-9f
            ? t0 + ((dx > 0 ? static_cast<float>(x + 1) - sx : sx - static_cast<float>(x)) * deltaX)
            : 1e30f;
    float nextZ =
        std::fabs(dz) > 1e-9f
            ? t0 + ((dz > 0 ? static_cast<float>(z + 1) - sz : sz - static_cast<float>(z)) * deltaZ)
            : 1e30f;
    const float low = std::min(a.y, b.y), high = std::max(a.y, b.y);
    for (;;) {
        const std::size_t bucket = static_cast<std::size_t>(z * side_x_ + x);
        // Mesh triangles (grown by kSure) reach the line's height here: the cast's to answer.
        const Vec2 mesh = meshHeight_[static_cast<std::size_t>((z >> 1) * mesh_x_ + (x >> 1))];
        if (high >= mesh.x && low <= mesh.y) answer = Answer::kUnsure;
        for (std::uint32_t k = first_[bucket]; k < first_[bucket + 1]; ++k) {
            const std::uint32_t i = filed_[k];
            if (seen_[i] == line_) continue;
            seen_[i] = line_;
            const Piece& p = pieces_[i];
            if (!SegmentMeetsBounds(a, b, p.lo, p.hi)) continue;
            const Answer one = Test(p, a, b);
            if (one == Answer::kHit) return Answer::kHit;  // blocked whatever else is there
            if (one == Answer::kUnsure) answer = Answer::kUnsure;
        }
        // On to the next bucket along; a step through a corner takes both sides' buckets in
        // turn, so none the segment touches is left out.
        if (nextX <= nextZ) {
            if (nextX > t1) break;
            x += stepX;
            nextX += deltaX;
        } else {
            if (nextZ > t1) break;
            z += stepZ;
            nextZ += deltaZ;
        }
        if (x < 0 || z < 0 || x >= side_x_ || z >= side_z_) break;
    }
    return answer;
}

bool SightBlockers::Cast(const Vec3& from, const Vec3& direction, float length) {
    ++counts_.casts;
    RaycastHit hit;
    return Physics::Raycast(from, direction, length, mask_, false, hit);
}

bool SightBlockers::Blocked(const Vec3& from, const Vec3& direction, float length) {
    ++counts_.lines;
    if (!ready()) return Cast(from, direction, length);
    const Answer answer = Walk(from, from + direction * length);
    if (answer == Answer::kUnsure) return Cast(from, direction, length);
    if (++sinceCheck_ < kCheckEvery) return answer == Answer::kHit;
    // Now and then the physics world is asked too, to find a world changed since the build.
    sinceCheck_ = 0;
    const bool cast = Cast(from, direction, length);
    if (cast == (answer == Answer::kHit)) return cast;
    // A hit the index does not know of may be the cast's own: a ray can report a turned box
    // it passes well clear of, which the same ray cast back does not. A wall put up since the
    // build stops both.
    if (cast && !Cast(from + direction * length, -direction, length)) {
        ++counts_.falseHits;
        return cast;
    }
    ++counts_.rebuilds;
    Begin(*scene_, mask_);
    return cast;
}

}  // namespace tf
