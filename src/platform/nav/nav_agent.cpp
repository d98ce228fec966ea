#include "platform/nav/nav_agent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh.h"

namespace tf {

namespace {
// cos(0.05°): two rotations whose dot product is above it are within 0.1° of each other.
constexpr float kFacingDot = 0.9999996f;
float FlatDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
}  // namespace

void NavAgent::OnStart() { SearchPath(); }

void NavAgent::OnEnable() {
    if (!scene().isTemplateLibrary()) NavMesh::Of(scene()).AddAgent(*this);
}
void NavAgent::OnDisable() {
    if (auto* m = scene().FindExtension<NavMesh>()) m->RemoveAgent(*this);
}
void NavAgent::OnDestroy() {
    if (auto* m = scene().FindExtension<NavMesh>()) m->RemoveAgent(*this);
}

bool NavAgent::dueForSearch() const {
    return started() && canSearch && Time::time() - lastSearch_ >= repathRate;
}

void NavAgent::SearchPath() {
    lastSearch_ = Time::time();
    Transform* t = target.get();
    NavMesh* mesh = scene().FindExtension<NavMesh>();
    if (!t || !mesh || !mesh->ready()) {
        path_.clear();
        return;
    }
    searchedOnce_ = true;
    // The new path goes into the spare buffer and the two swap: a re-plan every repathRate
    // reuses both, allocating nothing once they have grown to the longest path met.
    std::vector<Vec3>& corners = spare_;
    mesh->FindPath(transform().position(), t->position(), corners);  // a partial path still helps
    const bool sameEnd =
        !path_.empty() && !corners.empty() && glm::length(path_.back() - corners.back()) < 1e-3f;
    path_.swap(corners);
    waypoint_ = 1;
    // Reaching the same end again after a re-plan does not call the arrival hook again.
    if (!sameEnd) targetReached_ = false;
}

Vec3 NavAgent::CalculateVelocity(const Vec3& position) {
    if (path_.size() < 2) return Vec3(0);
    const int last = static_cast<int>(path_.size()) - 1;
    waypoint_ = std::clamp(waypoint_, 1, last);
    while (waypoint_ < last && FlatDistance(position, path_[waypoint_]) < pickNextWaypointDist)
        ++waypoint_;
    const float toEnd = FlatDistance(position, path_[last]);
    if (waypoint_ == last && toEnd <= endReachedDistance) {
        if (!targetReached_) {
            targetReached_ = true;
            OnTargetReached();
        }
        return Vec3(0);
    }
    Vec3 dir = path_[waypoint_] - position;
    dir.y = 0;
    const float len = glm::length(dir);
    if (len < 1e-5f) return Vec3(0);
    float scale = 1;
    if (waypoint_ == last && slowdownDistance > 0)
        scale = std::clamp(toEnd / slowdownDistance, minMoveScale, 1.0f);
    return dir / len * speed * scale;
}

void NavAgent::RotateTowards(const Vec3& direction) {
    Vec3 d(direction.x, 0, direction.z);
    if (glm::length(d) < 1e-5f) return;
    const Quat want = LookRotation(d);
    const Quat now = transform().rotation();
    // Already facing that way (within about 0.1°): the transform stays untouched, so the
    // object's children and colliders are not moved for nothing.
    if (std::abs(glm::dot(now, want)) > kFacingDot) return;
    transform().SetRotation(Slerp(now, want, rotationSpeed * Time::deltaTime()));
}

}  // namespace tf
