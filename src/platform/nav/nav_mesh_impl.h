#pragma once
// Inside the navigation mesh: the Detour objects. Only the nav module's sources include this.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"
#include "platform/nav/lz4_compressor.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/collider.h"

namespace tf {

// Every polygon the tile cache makes is walkable ground.
struct WalkableFlags : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override;
};

struct DtDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtTileCache* p) const { dtFreeTileCache(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

struct NavMesh::Impl {
    Lz4Compressor compressor;
    WalkableFlags meshProcess;
    dtTileCacheAlloc alloc;
    std::unique_ptr<dtTileCache, DtDeleter> tileCache;
    std::unique_ptr<dtNavMesh, DtDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, DtDeleter> query;
    std::unique_ptr<dtCrowd, DtDeleter> crowd;
    dtQueryFilter filter;

    // Colliders baked into the mesh (never obstacles).
    std::unordered_map<const Collider*, Ref<Collider>> baked;
    struct Obstacle {
        Ref<Collider> collider;
        const Collider* key = nullptr;
        Bounds bounds;
        dtObstacleRef ref = 0;
    };
    std::vector<Obstacle> obstacles;
    std::vector<NavAgent*> agents;    // in the order they were switched on
    std::vector<NavAgent*> ticking;   // UpdateAgents' copy of `agents`, kept between frames
    std::uint64_t agentRemovals = 0;  // agents switched off so far
    std::vector<NavCrowdController*> crowdAgents;    // by crowd index
    std::vector<NavCrowdController*> pendingAgents;  // waiting for a mesh

    void ApplyObstacleChanges();
    bool IsBaked(const Collider* c) const {
        auto it = baked.find(c);
        return it != baked.end() && it->second.get() == c;
    }
};

}  // namespace tf
