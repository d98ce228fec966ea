#pragma once
// The navigation mesh of one scene (Scene::Extension<NavMesh>()), on Recast/Detour with a tile
// cache. Built from the static walkable geometry (mesh colliders such as the terrain, and
// static box colliders), in square tiles, and cached on disk under a hash of that geometry and
// the build settings, so the same scene loads its mesh instead of rebuilding it.
//
// Graph updates: colliders that were not part of the build (spawned later, or moving with a
// body) become box obstacles of the tile cache when a graph update covers them, and stop
// being obstacles when a later update finds them gone, switched off or moved. Only the tiles an
// obstacle touches are rebuilt.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/debug_draw_sink.h"
#include "platform/physics/physics_types.h"

namespace tf {

class Scene;
class NavCrowdController;
class NavAgent;

struct NavMeshSettings {
    float cellSize = 0.3f;       // horizontal voxel size, units
    float cellHeight = 0.2f;     // vertical voxel size, units
    float agentHeight = 2.0f;    // units
    float agentRadius = 0.5f;    // units; walls are kept this far away
    float agentMaxClimb = 0.5f;  // step height, units
    float agentMaxSlope = 45;    // degrees
    int tileSize = 64;           // cells per tile side
    int maxObstacles = 512;
    // Layers whose colliders are walkable geometry (at build) or obstacles (in graph updates).
    // Leave the characters' layers out. Colliders on an object with a NavAgent or a
    // NavCrowdController (or below one) are never obstacles: an agent must not block itself.
    LayerMask geometryLayers = LayerMask::All();
    int maxCrowdAgents = 1024;
};

// Triangles in world space.
struct NavGeometry {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    void Add(const std::vector<Vec3>& v, const std::vector<std::uint32_t>& idx);
    void AddBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation);
    std::uint64_t Hash(const NavMeshSettings& s) const;
};

class NavMesh {
public:
    explicit NavMesh(Scene& scene);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    static NavMesh& Of(Scene& scene);
    // The mesh of the engine's active scene, or nullptr without an engine.
    static NavMesh* Active();

    // The static walkable geometry of a scene: active, enabled, non-trigger mesh colliders and
    // box colliders without a physics body, on the given layers.
    static NavGeometry GatherStaticGeometry(Scene& scene, LayerMask layers = LayerMask::All());

    // Builds from the scene's static geometry, or loads the cached result from `cacheDir`
    // (no caching when empty; the folder is created when missing). Returns false when there is
    // no walkable geometry or the build failed (with a log line). A scene with neither walkable
    // geometry nor anything that walks (a loading screen, a menu) needs no mesh: that is said
    // at debug level only.
    bool BuildFromScene(const NavMeshSettings& settings, const std::string& cacheDir);
    bool Build(const NavGeometry& geometry, const NavMeshSettings& settings,
               const std::string& cacheDir);
    bool ready() const;
    bool loadedFromCache() const { return loadedFromCache_; }
    std::string cacheFile() const { return cacheFile_; }
    int tileCount() const;
    const NavMeshSettings& settings() const { return settings_; }

    // ---- Queries. Points are snapped to the mesh within `searchExtents` (half size of the box
    // searched around the point).
    Vec3 searchExtents{2, 4, 2};
    // Corner points from start to end (start and end included). false when either point is
    // off the mesh; a partial path (end unreachable) gives the corners to the closest point
    // and false.
    bool FindPath(const Vec3& start, const Vec3& end, std::vector<Vec3>& corners) const;
    // Whether a walk from a to b exists on the mesh.
    bool IsPathPossible(const Vec3& a, const Vec3& b) const;
    // The nearest point of the mesh, or false.
    bool ClosestPoint(const Vec3& p, Vec3& out) const;

    // ---- Graph updates.
    void UpdateGraph(const Bounds& area);

    // ---- Agents: re-planning on their intervals (the NavSystem calls this every frame).
    void AddAgent(NavAgent& a);
    void RemoveAgent(NavAgent& a);
    void UpdateAgents();

    // ---- Local avoidance (DetourCrowd). Advances every crowd agent by dt seconds.
    void UpdateCrowd(float dt);
    void AddCrowdAgent(NavCrowdController& c);
    void RemoveCrowdAgent(NavCrowdController& c);
    int crowdAgentCount() const;
    // The crowd's avoidance parameter sets: fine for agents moving freely, cheap for agents
    // held back by others (NavCrowdController::blocked).
    static constexpr unsigned char kFineAvoidance = 0, kCheapAvoidance = 1;

    // Polygon edges of the mesh (blue), obstacles (red), crowd agents (yellow) and the agents'
    // paths (green).
    void DebugDraw(DebugDrawSink& sink) const;

    struct Impl;

private:
    Vec3 UpdateAvoidance(NavCrowdController& c, float dt);
    // `groundExpected`: no geometry is worth a warning (something will ask for a path).
    bool BuildGeometry(const NavGeometry& geometry, const NavMeshSettings& settings,
                       const std::string& cacheDir, bool groundExpected);

    Scene& scene_;
    std::unique_ptr<Impl> impl_;
    NavMeshSettings settings_;
    bool loadedFromCache_ = false;
    std::string cacheFile_;
};

}  // namespace tf
