#include "platform/nav/nav_mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_crowd_controller.h"
#include "platform/nav/nav_mesh_impl.h"
#include "platform/physics/character_mover.h"

namespace tf {

namespace {
constexpr int kMaxPathPolys = 512;

// An agent that for kBlockedAfter has made less than kSlowProgress of the speed it asks for is
// blocked: it waits kWaitTime, then has kRetryTime to get going. One making more than
// kFreeProgress is free again. Seconds, and fractions of the speed asked.
constexpr float kBlockedAfter = 0.5f, kWaitTime = 0.5f, kRetryTime = 0.3f;
constexpr float kSlowProgress = 1.0f / 3, kFreeProgress = 2.0f / 3;
constexpr float kNoSpeed = 1e-3f;  // units/s: asking for less is asking to stand
// Path searches on the re-planning interval, at most, in one frame.
constexpr int kPlansPerFrame = 16;
// The crowd moving an agent by less than this (units) leaves its transform as it is.
constexpr float kStillDistance = 1e-3f;

dtCrowdAgentParams CrowdParams(const NavCrowdController& c) {
    dtCrowdAgentParams p{};
    p.radius = c.radius;
    p.height = c.height;
    p.maxAcceleration = c.maxAcceleration;
    p.maxSpeed = c.maxSpeed;
    p.separationWeight = c.separationWeight;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION;
    if (!c.standing()) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    // A blocked agent is pressed against its nearest neighbours: it weighs only those within a
    // few radii, with the cheap sample set; a standing one only needs those it overlaps. A free
    // one looks well ahead with the fine set.
    p.collisionQueryRange = c.radius * (c.blocked() || c.standing() ? 6 : 12);
    p.pathOptimizationRange = c.radius * 30;
    p.obstacleAvoidanceType = c.blocked() ? NavMesh::kCheapAvoidance : NavMesh::kFineAvoidance;
    return p;
}
}  // namespace

NavMesh::NavMesh(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>()) {
    impl_->filter.setIncludeFlags(0xffff);
    impl_->filter.setExcludeFlags(0);
}

NavMesh::~NavMesh() {
    for (NavCrowdController* c : impl_->crowdAgents)
        if (c) c->agent_ = -1;
}

NavMesh& NavMesh::Of(Scene& scene) { return scene.Extension<NavMesh>(); }

NavMesh* NavMesh::Active() {
    Engine* e = Engine::Current();
    return e ? &Of(e->scene()) : nullptr;
}

bool NavMesh::ready() const { return impl_->query != nullptr; }

int NavMesh::tileCount() const {
    if (!impl_->mesh) return 0;
    int n = 0;
    const dtNavMesh* m = impl_->mesh.get();
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (m->getTile(i) && m->getTile(i)->header) ++n;
    return n;
}

bool NavMesh::ClosestPoint(const Vec3& p, Vec3& out) const {
    if (!ready()) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(
            impl_->query->findNearestPoly(&p.x, &searchExtents.x, &impl_->filter, &ref, nearest)) ||
        !ref)
        return false;
    out = Vec3(nearest[0], nearest[1], nearest[2]);
    return true;
}

bool NavMesh::FindPath(const Vec3& start, const Vec3& end, std::vector<Vec3>& corners) const {
    corners.clear();
    if (!ready()) return false;
    Impl& I = *impl_;
    dtPolyRef startRef = 0, endRef = 0;
    float s[3], e[3];
    I.query->findNearestPoly(&start.x, &searchExtents.x, &I.filter, &startRef, s);
    I.query->findNearestPoly(&end.x, &searchExtents.x, &I.filter, &endRef, e);
    if (!startRef || !endRef) return false;
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    const dtStatus st =
        I.query->findPath(startRef, endRef, s, e, &I.filter, polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(st) || npolys == 0) return false;
    float endPoint[3] = {e[0], e[1], e[2]};
    const bool complete = polys[npolys - 1] == endRef && !dtStatusDetail(st, DT_PARTIAL_RESULT);
    if (!complete) I.query->closestPointOnPoly(polys[npolys - 1], e, endPoint, nullptr);
    float straight[kMaxPathPolys * 3];
    int nstraight = 0;
    I.query->findStraightPath(s, endPoint, polys, npolys, straight, nullptr, nullptr, &nstraight,
                              kMaxPathPolys);
    for (int i = 0; i < nstraight; ++i)
        corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    return complete;
}

bool NavMesh::IsPathPossible(const Vec3& a, const Vec3& b) const {
    std::vector<Vec3> corners;
    return FindPath(a, b, corners);
}

// ---------------------------------------------------------------- graph updates

void NavMesh::UpdateGraph(const Bounds& area) {
    Impl& I = *impl_;
    if (!I.tileCache) return;
    // Obstacles in the area whose collider went, switched off or moved stop blocking.
    for (auto it = I.obstacles.begin(); it != I.obstacles.end();) {
        Collider* c = it->collider.get();
        const bool inArea = it->bounds.Intersects(area);
        bool keep = true;
        if (!c || !c->isActiveAndEnabled() || c->isTrigger)
            keep = !inArea && c;
        else if (inArea) {
            const Bounds b = c->bounds();
            keep = glm::all(glm::lessThan(glm::abs(b.center - it->bounds.center), Vec3(1e-3f))) &&
                   glm::all(glm::lessThan(glm::abs(b.extents - it->bounds.extents), Vec3(1e-3f)));
        }
        if (!keep) {
            I.tileCache->removeObstacle(it->ref);
            it = I.obstacles.erase(it);
        } else {
            ++it;
        }
    }
    // Colliders in the area that were not baked become obstacles.
    for (Collider* c : scene_.FindComponents<Collider>()) {
        if (!c->isActiveAndEnabled() || c->isTrigger || c->kind() == Collider::Kind::Character ||
            I.IsBaked(c) || !settings_.geometryLayers.Contains(c->object().layer()) ||
            c->object().GetComponentInParent<NavAgent>() ||
            c->object().GetComponentInParent<NavCrowdController>())
            continue;
        const Bounds b = c->bounds();
        if (!b.Intersects(area)) continue;
        if (std::any_of(I.obstacles.begin(), I.obstacles.end(), [c](const Impl::Obstacle& o) {
                return o.key == c && o.collider.get() == c;
            }))
            continue;
        Impl::Obstacle o;
        o.collider = Ref<Collider>(c);
        o.key = c;
        o.bounds = b;
        const Vec3 mn = b.min(), mx = b.max();
        if (dtStatusFailed(I.tileCache->addBoxObstacle(&mn.x, &mx.x, &o.ref))) {
            LogWarning({"navigation"}, "navigation: too many obstacles (", settings_.maxObstacles,
                       "), '", c->object().name(), "' ignored");
            continue;
        }
        I.obstacles.push_back(o);
    }
    I.ApplyObstacleChanges();
}

void NavMesh::Impl::ApplyObstacleChanges() {
    // The cache handles a bounded number of requests per call: run it until it is done.
    for (int i = 0; i < 256; ++i) {
        bool upToDate = false;
        tileCache->update(0, mesh.get(), &upToDate);
        if (upToDate) break;
    }
}

// ---------------------------------------------------------------- agents

void NavMesh::AddAgent(NavAgent& a) {
    if (std::find(impl_->agents.begin(), impl_->agents.end(), &a) == impl_->agents.end())
        impl_->agents.push_back(&a);
}

void NavMesh::RemoveAgent(NavAgent& a) {
    auto& v = impl_->agents;
    v.erase(std::remove(v.begin(), v.end(), &a), v.end());
    ++impl_->agentRemovals;
}

void NavMesh::UpdateAgents() {
    // A copy: a re-plan runs no game code today, but an agent may be switched off meanwhile.
    // Into a kept buffer, so a frame with agents allocates nothing.
    std::vector<NavAgent*>& agents = impl_->ticking;
    agents.assign(impl_->agents.begin(), impl_->agents.end());
    // Every agent of the copy is still on until one is switched off: only then is each one
    // looked up again (a look-up per agent was the square of a crowd every frame).
    // Agents switched on together come due together: a crowd of them re-planning on one frame
    // made a spike of the whole crowd's searches every repathRate. At most kPlansPerFrame
    // re-plan a frame; the others are still due on the next frame and go first then, as the
    // ones served have just planned. Their re-plans spread over a few frames and stay spread.
    const std::uint64_t removals = impl_->agentRemovals;
    int budget = kPlansPerFrame;
    for (NavAgent* a : agents) {
        if (budget == 0) break;
        if (impl_->agentRemovals != removals &&
            std::find(impl_->agents.begin(), impl_->agents.end(), a) == impl_->agents.end())
            continue;
        if (!a->dueForSearch()) continue;
        a->SearchPath();
        --budget;
    }
}

// ---------------------------------------------------------------- crowd

void NavMesh::AddCrowdAgent(NavCrowdController& c) {
    Impl& I = *impl_;
    c.wantsCrowd_ = true;
    if (c.agent_ >= 0) return;
    if (!I.crowd) {
        if (std::find(I.pendingAgents.begin(), I.pendingAgents.end(), &c) == I.pendingAgents.end())
            I.pendingAgents.push_back(&c);
        return;
    }
    const dtCrowdAgentParams p = CrowdParams(c);
    c.paramsBlocked_ = c.blocked_;
    Vec3 pos = c.transform().position();
    Vec3 snapped;
    if (ClosestPoint(pos, snapped)) pos = snapped;
    const int idx = I.crowd->addAgent(&pos.x, &p);
    if (idx < 0) {
        LogWarning({"navigation"}, "navigation: the crowd is full (", settings_.maxCrowdAgents,
                   " agents), '", c.object().name(), "' left out");
        return;
    }
    c.agent_ = idx;
    c.placedAt_ = c.transform().position();
    if (static_cast<int>(I.crowdAgents.size()) <= idx) I.crowdAgents.resize(idx + 1, nullptr);
    I.crowdAgents[idx] = &c;
}

void NavMesh::RemoveCrowdAgent(NavCrowdController& c) {
    Impl& I = *impl_;
    c.wantsCrowd_ = false;
    I.pendingAgents.erase(std::remove(I.pendingAgents.begin(), I.pendingAgents.end(), &c),
                          I.pendingAgents.end());
    if (c.agent_ < 0) return;
    if (I.crowd) I.crowd->removeAgent(c.agent_);
    if (c.agent_ < static_cast<int>(I.crowdAgents.size())) I.crowdAgents[c.agent_] = nullptr;
    c.agent_ = -1;
}

int NavMesh::crowdAgentCount() const {
    return static_cast<int>(
        std::count_if(impl_->crowdAgents.begin(), impl_->crowdAgents.end(),
                      [](const NavCrowdController* c) { return c != nullptr; }));
}

void NavMesh::UpdateCrowd(float dt) {
    Impl& I = *impl_;
    if (!I.crowd) return;
    if (!I.pendingAgents.empty()) {
        auto pending = std::move(I.pendingAgents);
        I.pendingAgents.clear();
        for (NavCrowdController* c : pending) AddCrowdAgent(*c);
    }
    // Slots are by crowd index; trailing empty ones go, and with no agent left the crowd
    // (which would scan all its slots) is not updated at all.
    while (!I.crowdAgents.empty() && !I.crowdAgents.back()) I.crowdAgents.pop_back();
    if (dt <= 0 || I.crowdAgents.empty()) return;
    for (NavCrowdController* c : I.crowdAgents) {
        if (!c) continue;
        // Moved by something else than the crowd (a teleport): put the agent there.
        const Vec3 now = c->transform().position();
        if (glm::length(now - c->placedAt_) > 0.5f) {
            RemoveCrowdAgent(*c);
            AddCrowdAgent(*c);
            if (c->agent_ < 0) continue;
        }
        const Vec3 ask = UpdateAvoidance(*c, dt);
        I.crowd->requestMoveVelocity(c->agent_, &ask.x);
    }
    I.crowd->update(dt, nullptr);
    for (NavCrowdController* c : I.crowdAgents) {
        if (!c) continue;
        const dtCrowdAgent* a = I.crowd->getAgent(c->agent_);
        if (!a || !a->active) continue;
        c->velocity_ = Vec3(a->vel[0], a->vel[1], a->vel[2]);
        const Vec3 p(a->npos[0], a->npos[1], a->npos[2]);
        // An agent the crowd did not move (a standing one, pressed by no one) keeps its
        // transform untouched, so its object's colliders and children are not moved either.
        if (glm::length(p - c->placedAt_) < kStillDistance) continue;
        c->transform().SetPosition(p);
        c->placedAt_ = p;
    }
}

// Avoidance by need: most of the crowd's cost is sampling velocities against neighbours, and
// in a packed crowd most moving agents cannot go anywhere, whatever they sample, while they
// push the pack about. An agent held back waits its turn: it asks for nothing for a while,
// then tries again with the cheap sample set, and waits again if it still gets nowhere; once
// it moves freely it has the fine set back. The speed the last update gave is measured against
// the speed asked now. Returns the velocity to ask the crowd for.
Vec3 NavMesh::UpdateAvoidance(NavCrowdController& c, float dt) {
    const Vec3 asked(c.requested_.x, 0, c.requested_.z);
    const float asked2 = glm::dot(asked, asked);
    if (asked2 <= kNoSpeed * kNoSpeed) {
        c.blocked_ = false;
        c.slowFor_ = c.waitFor_ = 0;
    } else if (c.waitFor_ > 0) {
        c.waitFor_ -= dt;
        // The try that follows counts as slow already: it has kRetryTime to get going.
        if (c.waitFor_ <= 0) c.slowFor_ = kBlockedAfter - kRetryTime;
    } else {
        // Only a queue holds an agent back: one slowed with no agent near it is pressed against
        // a wall or the mesh's edge, where the fine set (which weighs the walls within its wider
        // range) is what lets it slide round; waiting and the cheap set would hold it there.
        const dtCrowdAgent* a = impl_->crowd->getAgent(c.agent_);
        const bool queued = a && a->nneis > 0;
        const float progress = glm::dot(Vec3(c.velocity_.x, 0, c.velocity_.z), asked) / asked2;
        c.slowFor_ = progress < kSlowProgress && queued ? c.slowFor_ + dt : 0;
        if (progress > kFreeProgress) c.blocked_ = false;
        if (c.slowFor_ >= kBlockedAfter) {
            c.blocked_ = true;
            c.waitFor_ = kWaitTime;
            c.slowFor_ = 0;
        }
    }
    const bool standing = asked2 <= kNoSpeed * kNoSpeed || c.waitFor_ > 0;
    if (standing != c.standing_ || c.blocked_ != c.paramsBlocked_) {
        c.standing_ = standing;
        c.paramsBlocked_ = c.blocked_;
        const dtCrowdAgentParams p = CrowdParams(c);
        impl_->crowd->updateAgentParameters(c.agent_, &p);
    }
    return standing ? Vec3(0) : c.requested_;
}

// ---------------------------------------------------------------- debug drawing

void NavMesh::DebugDraw(DebugDrawSink& sink) const {
    const Impl& I = *impl_;
    if (!I.mesh) return;
    const Color edge{0.2f, 0.5f, 1, 1};
    const dtNavMesh& m = *I.mesh;
    for (int t = 0; t < m.getMaxTiles(); ++t) {
        const dtMeshTile* tile = m.getTile(t);
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& p = tile->polys[i];
            for (int j = 0; j < p.vertCount; ++j) {
                const float* a = &tile->verts[p.verts[j] * 3];
                const float* b = &tile->verts[p.verts[(j + 1) % p.vertCount] * 3];
                sink.Line({a[0], a[1] + 0.05f, a[2]}, {b[0], b[1] + 0.05f, b[2]}, edge);
            }
        }
    }
    for (const auto& o : I.obstacles)
        sink.Box(o.bounds.center, o.bounds.extents, Quat(1, 0, 0, 0), {1, 0.2f, 0.2f, 1});
    for (const NavCrowdController* c : I.crowdAgents)
        if (c) sink.Sphere(c->transform().position(), c->radius, {1, 1, 0.2f, 1});
    for (const NavAgent* a : I.agents) {
        const auto& p = a->path();
        for (std::size_t i = 0; i + 1 < p.size(); ++i)
            sink.Line(p[i] + Vec3(0, 0.1f, 0), p[i + 1] + Vec3(0, 0.1f, 0), {0.2f, 1, 0.3f, 1});
    }
}

}  // namespace tf
