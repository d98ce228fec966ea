#pragma once
// The path-finding agent: plans a path on the navigation mesh to its target transform,
// re-plans every repathRate seconds while canSearch is on, and tells the owner which way to
// go. It never moves the object itself: the owner asks CalculateVelocity for the steering
// velocity at its position and moves by whatever controller it has (a NavCrowdController, a
// CharacterMover...). Game followers derive from it and override OnTargetReached, and may
// override any hook: the re-planning is driven by the NavSystem (before the frame hooks), and
// the first search happens at start (NavAgent::OnStart) or, when a derived OnStart does not
// call it, at the next frame.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace tf {

class NavAgent : public Behaviour {
public:
    Ref<Transform> target;           // may be absent: no path then
    bool canSearch = true;           // re-plan on the interval
    bool canMove = true;             // the owner may move (read by the owner)
    float speed = 3;                 // units/s
    float rotationSpeed = 5;         // turning speed: slerp factor per second
    float repathRate = 0.5f;         // seconds between path searches
    float slowdownDistance = 0.6f;   // units before the end where the agent slows down
    float pickNextWaypointDist = 2;  // a corner closer than this is passed, the next one aimed at
    float endReachedDistance = 0.2f;
    float minMoveScale = 0.05f;  // slowest fraction of speed while slowing down

    // The steering velocity (units/s, horizontal) for an agent at `position`. Zero without a
    // path or once the end is reached; the arrival hook runs when that happens.
    Vec3 CalculateVelocity(const Vec3& position);
    // Turns the object toward a horizontal direction by rotationSpeed × frame time.
    void RotateTowards(const Vec3& direction);
    // Plans now (also done on the interval).
    void SearchPath();

    bool targetReached() const { return targetReached_; }
    bool hasPath() const { return path_.size() >= 2; }
    const std::vector<Vec3>& path() const { return path_; }
    int currentWaypoint() const { return waypoint_; }
    // A search has run on a ready mesh (so an empty path means there is none).
    bool searchedOnce() const { return searchedOnce_; }

    // Called once when the end of the current path is reached.
    virtual void OnTargetReached() {}

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Searching is on and the interval ran out: NavMesh::UpdateAgents re-plans it (as many
    // agents a frame as its budget allows; the rest wait a frame or two).
    bool dueForSearch() const;

    static void Describe(TypeInfo<NavAgent>& t) {
        t.Field("target", &NavAgent::target)
            .Field("canSearch", &NavAgent::canSearch)
            .Field("canMove", &NavAgent::canMove)
            .Field("speed", &NavAgent::speed)
            .Field("rotationSpeed", &NavAgent::rotationSpeed)
            .Field("repathRate", &NavAgent::repathRate)
            .Field("slowdownDistance", &NavAgent::slowdownDistance)
            .Field("pickNextWaypointDist", &NavAgent::pickNextWaypointDist)
            .Field("endReachedDistance", &NavAgent::endReachedDistance)
            .Field("minMoveScale", &NavAgent::minMoveScale)
            .Operation("SearchPath", &NavAgent::SearchPath);
    }

private:
    std::vector<Vec3> path_;
    std::vector<Vec3> spare_;  // the previous path's buffer, the next search's output
    int waypoint_ = 1;
    bool targetReached_ = false;
    bool searching_ = false;
    bool searchedOnce_ = false;
    double lastSearch_ = -1e9;
};

}  // namespace tf
