// Building the tiled navigation mesh: rasterising the geometry per tile into tile-cache layers,
// and the on-disk cache of those layers.
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_crowd_controller.h"
#include "platform/nav/nav_mesh_impl.h"
#include "platform/nav/nav_tile_store.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/primitive_colliders.h"

namespace tf {

// The tile cache runs this on a mesh tile it builds, since BuildGeometry passes I.meshProcess to
// its init. The tile cache's own walkable area id becomes plain area 0. Each polygon gets flag 1,
// because Detour's default query filter drops polygons whose flags are 0 and paths would find no
// ground.
void WalkableFlags::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                            unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = 0;
        polyFlags[i] = 1;
    }
}

// ---------------------------------------------------------------- geometry

void NavGeometry::Add(const std::vector<Vec3>& v, const std::vector<std::uint32_t>& idx) {
    // Taken before the insert, so the new indices are shifted past the vertices already present:
    // with 8 vertices stored, an incoming index 2 becomes 10.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), v.begin(), v.end());
    for (std::uint32_t i : idx) indices.push_back(base + i);
}

// Turns the box into its 8 rotated corners and 12 triangles in world space, then appends them
// through Add.
void NavGeometry::AddBox(const Vec3& c, const Vec3& he, const Quat& r) {
    std::vector<Vec3> v;
    // The bits of i pick the sign on each axis: bit 0 for x, bit 1 for y, bit 2 for z. Corner 6
    // (binary 110) is -x, +y, +z. The index table below depends on this numbering, so the two have
    // to change together.
    for (int i = 0; i < 8; ++i)
        v.push_back(c + r * Vec3(i & 1 ? he.x : -he.x, i & 2 ? he.y : -he.y, i & 4 ? he.z : -he.z));
    // Faces wound so Recast sees the top as walkable (normal up).
    static const std::vector<std::uint32_t> idx{2, 6, 3, 3, 6, 7, 0, 1, 4, 1, 5, 4,
                                                0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6,
                                                0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    Add(v, idx);
}

// Runs FNV-1a byte by byte over the bake settings, then the vertices, then the indices. The order
// of the data counts: the same triangles listed in another order give another hash.
std::uint64_t NavGeometry::Hash(const NavMeshSettings& s) const {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, std::size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    };
    // The tile size is cast to float so that the array is uniform and has no padding bytes, which
    // would make the hash unpredictable.
    const float set[] = {s.cellSize,
                         s.cellHeight,
                         s.agentHeight,
                         s.agentRadius,
                         s.agentMaxClimb,
                         s.agentMaxSlope,
                         static_cast<float>(s.tileSize)};
    mix(set, sizeof set);
    mix(vertices.data(), vertices.size() * sizeof(Vec3));
    mix(indices.data(), indices.size() * sizeof(std::uint32_t));
    return h;
}

namespace {
// The one test for what belongs to the bake. GatherStaticGeometry and BuildFromScene both use it,
// so the triangles in the mesh and the colliders noted as baked stay in step.
bool IsStaticGeometry(const Collider* c, LayerMask layers) {
    return c->enabled() && !c->isTrigger && !c->GetComponent<PhysicsBody>() &&
           layers.Contains(c->object().layer()) &&
           (c->kind() == Collider::Kind::Mesh || c->kind() == Collider::Kind::Box);
}
}  // namespace

NavGeometry NavMesh::GatherStaticGeometry(Scene& scene, LayerMask layers) {
    NavGeometry g;
    for (Collider* c : scene.FindComponents<Collider>()) {
        if (!IsStaticGeometry(c, layers)) continue;
        if (c->kind() == Collider::Kind::Mesh) {
            auto* m = static_cast<MeshCollider*>(c);
            // Vertices are stored in the collider's local space. The w of 1 in the loop below
            // makes the matrix apply its translation as well as rotation and scale.
            const Mat4& w = m->transform().localToWorld();
            std::vector<Vec3> v;
            v.reserve(m->vertices().size());
            for (const Vec3& p : m->vertices()) v.push_back(Vec3(w * Vec4(p, 1)));
            g.Add(v, m->indices());
        } else if (c->kind() == Collider::Kind::Box) {
            auto* b = static_cast<BoxCollider*>(c);
            g.AddBox(b->transform().TransformPoint(b->center), b->WorldHalfExtents(),
                     b->transform().rotation());
        }
    }
    return g;
}

// ---------------------------------------------------------------- build

namespace {

// This bound sizes tcp.maxTiles and the array of finished tiles, caps the layers RasterizeTile
// emits, and is part of the grid key, so changing it also makes existing cache files stop
// matching.
constexpr int kMaxLayersPerTile = 8;

// A 64-bit hash of plain words (FNV-1a over 32-bit words, then a final mix): fast enough to
// key every tile by its triangles at each start.
struct WordHash {
    // The state carries over between Add calls, so a tile's vertices can be fed in one at a time.
    std::uint64_t h = 1469598103934665603ull;
    void Add(const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        // Whole 32-bit words first. The memcpy reads a word from any address without breaking
        // alignment or aliasing rules.
        for (std::size_t i = 0; i + 4 <= bytes; i += 4) {
            std::uint32_t w;
            std::memcpy(&w, p + i, 4);
            h = (h ^ w) * 1099511628211ull;
        }
        // The remaining 1 to 3 bytes go in singly: for 10 bytes, words are read at 0 and 4, then
        // bytes 8 and 9.
        for (std::size_t i = bytes & ~std::size_t{3}; i < bytes; ++i)
            h = (h ^ p[i]) * 1099511628211ull;
    }
    // Multiplying carries changes only towards the high bits, so the shifts fold the high half
    // back into the low one. It works on a copy, so more data can still be added afterwards.
    std::uint64_t Value() const {
        std::uint64_t x = h;
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdull;
        x ^= x >> 33;
        return x;
    }
};

// The smallest power of two not below v: 288 gives 512, 512 stays 512, and anything up to 1 gives
// 1.
int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Rasterises the triangles touching one tile into tile-cache layers.
bool RasterizeTile(rcContext& ctx, const rcConfig& base, const float* verts, int nverts,
                   const std::vector<int>& tris, int tx, int ty, const float* orig,
                   dtTileCacheCompressor* comp, std::vector<std::vector<unsigned char>>& out) {
    // A copy, because the x and z bounds differ per tile. The vertical bounds come from the base
    // config and are the same for the whole grid.
    rcConfig cfg = base;
    const float tw = cfg.tileSize * cfg.cs;
    // The bounds grow by the border on each side so that the tile sees its neighbours' geometry.
    // With the default settings a tile is 19.2 units and the border 5 cells, or 1.5 units: tile 1
    // spans 17.7 to 39.9 from the origin, which is the 74 cells of cfg.width.
    cfg.bmin[0] = orig[0] + tx * tw - cfg.borderSize * cfg.cs;
    cfg.bmin[2] = orig[2] + ty * tw - cfg.borderSize * cfg.cs;
    cfg.bmax[0] = orig[0] + (tx + 1) * tw + cfg.borderSize * cfg.cs;
    cfg.bmax[2] = orig[2] + (ty + 1) * tw + cfg.borderSize * cfg.cs;
    const int ntris = static_cast<int>(tris.size() / 3);
    // A tile without triangles is a success with no layers, not a failure. Returning here also
    // comes before anything is allocated.
    if (ntris == 0) return true;
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* chf = nullptr;
    rcHeightfieldLayerSet* lset = nullptr;
    // Each stage below runs only while ok holds, and there is no early return from here on, so the
    // frees at the end are reached on failure too.
    bool ok = rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                                  cfg.ch);
    // Zero is Recast's null area. Only triangles within the slope limit are marked walkable;
    // steeper ones are still rasterised, so they block as solid matter.
    std::vector<unsigned char> areas(ntris, 0);
    if (ok) {
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris.data(), ntris,
                                areas.data());
        ok = rcRasterizeTriangles(&ctx, verts, nverts, tris.data(), areas.data(), ntris, *solid,
                                  cfg.walkableClimb);
    }
    if (ok) {
        // The order matters: low steps an agent can climb are made walkable first, then spans
        // beside a drop and spans without headroom are taken out. All of it comes before the
        // compact heightfield, which keeps only the walkable spans.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
        chf = rcAllocCompactHeightfield();
        // Eroding by the agent radius keeps the agent's centre away from walls, so paths can treat
        // the agent as a point.
        ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) &&
             rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
    }
    if (ok) {
        // Floors above one another are split into flat layers, as a tile-cache layer holds one
        // height per cell. The border cells are left out of the result.
        lset = rcAllocHeightfieldLayerSet();
        ok = rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *lset);
    }
    if (ok) {
        // Stops at the number of layers per tile that tcp.maxTiles reserves room for. The layer
        // index goes into tlayer, which tells apart the layers sharing one tx, ty.
        for (int i = 0; i < std::min(lset->nlayers, kMaxLayersPerTile); ++i) {
            const rcHeightfieldLayer& layer = lset->layers[i];
            dtTileCacheLayerHeader header{};
            header.magic = DT_TILECACHE_MAGIC;
            header.version = DT_TILECACHE_VERSION;
            header.tx = tx;
            header.ty = ty;
            header.tlayer = i;
            std::memcpy(header.bmin, layer.bmin, sizeof header.bmin);
            std::memcpy(header.bmax, layer.bmax, sizeof header.bmax);
            // The header stores cell sizes in single bytes. A layer is tileSize cells wide without
            // its border, so tileSize has to stay within 255.
            header.width = static_cast<unsigned char>(layer.width);
            header.height = static_cast<unsigned char>(layer.height);
            header.minx = static_cast<unsigned char>(layer.minx);
            header.maxx = static_cast<unsigned char>(layer.maxx);
            header.miny = static_cast<unsigned char>(layer.miny);
            header.maxy = static_cast<unsigned char>(layer.maxy);
            header.hmin = static_cast<unsigned short>(layer.hmin);
            header.hmax = static_cast<unsigned short>(layer.hmax);
            unsigned char* data = nullptr;
            int size = 0;
            if (dtStatusFailed(dtBuildTileCacheLayer(comp, &header, layer.heights, layer.areas,
                                                     layer.cons, &data, &size))) {
                ok = false;
                break;
            }
            // The compressed layer was allocated by Detour. Its bytes are copied into the caller's
            // vector and the original is released at once.
            out.emplace_back(data, data + size);
            dtFree(data);
        }
    }
    rcFreeHeightField(solid);
    if (chf) rcFreeCompactHeightfield(chf);
    if (lset) rcFreeHeightfieldLayerSet(lset);
    return ok;
}

}  // namespace

bool NavMesh::BuildFromScene(const NavMeshSettings& settings, const std::string& cacheDir) {
    NavGeometry g = GatherStaticGeometry(scene_, settings.geometryLayers);
    // Remembers which colliders are already part of the mesh, replacing the list of an earlier
    // build.
    impl_->baked.clear();
    for (Collider* c : scene_.FindComponents<Collider>())
        if (IsStaticGeometry(c, settings.geometryLayers)) impl_->baked.emplace(c, Ref<Collider>(c));
    // The app builds every scene it activates; only one with agents (switched on or not) was
    // meant to have ground to walk on.
    const bool walkers =
        scene_.FindComponent<NavAgent>(true) || scene_.FindComponent<NavCrowdController>(true);
    return BuildGeometry(g, settings, cacheDir, walkers);
}

// For geometry supplied by the caller: having no triangles is worth a warning here, and the list
// of baked colliders is left as it is.
bool NavMesh::Build(const NavGeometry& geom, const NavMeshSettings& s,
                    const std::string& cacheDir) {
    return BuildGeometry(geom, s, cacheDir, true);
}

// Drops the old mesh, checks the input, and sets up the grid. Each tile then comes from the cache
// or is rasterised, and the crowd is created on the result. The old mesh is gone even when the new
// build returns false.
bool NavMesh::BuildGeometry(const NavGeometry& geom, const NavMeshSettings& s,
                            const std::string& cacheDir, bool groundExpected) {
    Impl& I = *impl_;
    settings_ = s;
    loadedFromCache_ = false;
    cacheFile_.clear();
    // The crowd and the query hold pointers to the mesh, so they are released before it.
    I.crowd.reset();
    I.query.reset();
    I.mesh.reset();
    I.tileCache.reset();
    I.obstacles.clear();
    // The agents' places in the old crowd are gone with it, so they move to the pending list
    // instead of being lost. Empty slots are skipped.
    for (NavCrowdController* c : I.crowdAgents)
        if (c) I.pendingAgents.push_back(c);
    I.crowdAgents.clear();
    if (geom.indices.size() < 3 && !groundExpected) {
        LogDebug({"navigation"}, "navigation: scene '", scene_.name(),
                 "' has no walkable ground and nothing that walks; no mesh built");
        return false;
    }
    // At least one triangle is needed for the bounds below, and the cell sizes are divisors
    // further on.
    if (geom.indices.size() < 3 || s.cellSize <= 0 || s.cellHeight <= 0 || s.tileSize < 8) {
        LogWarning({"navigation"}, "navigation: nothing to build (", geom.indices.size() / 3,
                   " triangles)");
        return false;
    }
    Vec3 bmin = geom.vertices[0], bmax = geom.vertices[0];
    for (const Vec3& v : geom.vertices) {
        bmin = glm::min(bmin, v);
        bmax = glm::max(bmax, v);
    }
    const float tileWorld = s.tileSize * s.cellSize;
    // Ground beyond what content may describe (a collider scaled up, code-made geometry) is not
    // baked: its tile count would run the bake out of memory and time.
    const double spanX = std::ceil((bmax.x - bmin.x) / tileWorld),
                 spanZ = std::ceil((bmax.z - bmin.z) / tileWorld);
    const double maxTiles = std::ceil(kMaxWorldSize / tileWorld) + 1;
    // Written as a negated test so that NaN spans are refused too. It is done on doubles, before
    // the casts to int, which a huge span would overflow.
    if (!(spanX <= maxTiles && spanZ <= maxTiles)) {
        LogWarning({"navigation"}, "navigation: the walkable geometry spans ", bmax.x - bmin.x,
                   " x ", bmax.z - bmin.z, " units, more than ", kMaxWorldSize, "; not baked");
        return false;
    }
    // Geometry with no extent along an axis, such as a wall exactly along x, still gets one row of
    // tiles.
    const int tilesX = std::max(1, static_cast<int>(spanX));
    const int tilesZ = std::max(1, static_cast<int>(spanZ));

    dtTileCacheParams tcp;
    std::memset(&tcp, 0, sizeof tcp);
    tcp.orig[0] = bmin.x;
    tcp.orig[1] = bmin.y;
    tcp.orig[2] = bmin.z;
    tcp.cs = s.cellSize;
    tcp.ch = s.cellHeight;
    tcp.width = s.tileSize;
    tcp.height = s.tileSize;
    tcp.walkableHeight = s.agentHeight;
    tcp.walkableRadius = s.agentRadius;
    tcp.walkableClimb = s.agentMaxClimb;
    tcp.maxSimplificationError = 1.3f;
    // One slot per possible layer. Ground of 100 by 100 units with 19.2-unit tiles gives 6 x 6
    // tiles and 288 slots.
    tcp.maxTiles = tilesX * tilesZ * kMaxLayersPerTile;
    tcp.maxObstacles = s.maxObstacles;
    dtNavMeshParams mp;
    std::memset(&mp, 0, sizeof mp);
    std::memcpy(mp.orig, tcp.orig, sizeof mp.orig);
    mp.tileWidth = tileWorld;
    mp.tileHeight = tileWorld;
    // Tile and polygon indices share 22 bits of a 32-bit polygon reference, leaving the 10 Detour
    // demands for its salt. 288 slots round up to 512, so 9 bits, leaving 13 bits or 8192 polygons
    // per tile. At the cap of 14 bits, a tile can have 256 polygons.
    const int tileBits = std::min(static_cast<int>(std::log2(NextPow2(tcp.maxTiles))), 14);
    mp.maxTiles = 1 << tileBits;
    mp.maxPolys = 1 << (22 - tileBits);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Rounding leans to the careful side: height and radius go up, climb goes down. With the
    // defaults, 2.0 / 0.2 is 10 cells of headroom, 0.5 / 0.2 is 2 cells of climb, and 0.5 / 0.3 is
    // 2 cells of radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12 / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    // Wide enough for the erosion by the agent radius, plus 3 cells, so that tile edges come out
    // as if the ground were rasterised in one piece.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = 6 * s.cellSize;
    cfg.detailSampleMaxError = s.cellHeight;
    cfg.bmin[1] = bmin.y;
    cfg.bmax[1] = bmax.y;

    // The grid: everything a tile's result depends on besides its own triangles.
    WordHash grid;
    // The lower corner is included because every tile is placed from it: geometry added beyond it
    // shifts the whole grid, and no cached tile fits any more. The upper x and z count only
    // through the number of tiles.
    const float set[] = {s.cellSize,
                         s.cellHeight,
                         s.agentHeight,
                         s.agentRadius,
                         s.agentMaxClimb,
                         s.agentMaxSlope,
                         static_cast<float>(s.tileSize),
                         bmin.x,
                         bmin.y,
                         bmin.z,
                         bmax.y};
    grid.Add(set, sizeof set);
    // Detour's format versions are part of the key, so data written by a library with another tile
    // format is not loaded.
    const std::int32_t dims[] = {tilesX, tilesZ, static_cast<std::int32_t>(kMaxLayersPerTile),
                                 DT_NAVMESH_VERSION, DT_TILECACHE_VERSION};
    grid.Add(dims, sizeof dims);
    const std::uint64_t gridKey = grid.Value();

    // Triangles into buckets by the tiles their bounds touch (border included); a tile is
    // keyed by the triangles of its bucket.
    const float border = cfg.borderSize * cfg.cs;
    std::vector<std::vector<int>> buckets(static_cast<std::size_t>(tilesX) * tilesZ);
    const auto& v = geom.vertices;
    // Takes whole triangles only; one or two indices left over at the end are ignored.
    for (std::size_t t = 0; t + 2 < geom.indices.size(); t += 3) {
        const Vec3 &a = v[geom.indices[t]], &b = v[geom.indices[t + 1]],
                   &c = v[geom.indices[t + 2]];
        const Vec3 mn = glm::min(a, glm::min(b, c)), mx = glm::max(a, glm::max(b, c));
        // The border counts as part of a tile. With tiles of 19.2 and a border of 1.5, a triangle
        // from x 20 to 25 gives x0 = floor(18.5 / 19.2) = 0 and x1 = floor(26.5 / 19.2) = 1. It
        // goes to tile 0 as well, whose border reaches 20.7. The clamps keep triangles at the
        // outer edge inside the grid.
        const int x0 =
            std::max(0, static_cast<int>(std::floor((mn.x - border - bmin.x) / tileWorld)));
        const int x1 = std::min(tilesX - 1,
                                static_cast<int>(std::floor((mx.x + border - bmin.x) / tileWorld)));
        const int z0 =
            std::max(0, static_cast<int>(std::floor((mn.z - border - bmin.z) / tileWorld)));
        const int z1 = std::min(tilesZ - 1,
                                static_cast<int>(std::floor((mx.z + border - bmin.z) / tileWorld)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                for (int k = 0; k < 3; ++k)
                    buckets[static_cast<std::size_t>(z) * tilesX + x].push_back(
                        static_cast<int>(geom.indices[t + k]));
    }
    // Hashes positions, not index values, so a tile keeps its key when vertices elsewhere are
    // added and its own are renumbered. The order of its triangles still counts.
    auto tileHash = [&](const std::vector<int>& tris) {
        WordHash h;
        for (int i : tris) h.Add(&v[static_cast<std::size_t>(i)], sizeof(Vec3));
        return h.Value();
    };

    // Without a cache folder cacheFile_ stays empty, which also turns off recording and saving
    // below.
    NavTileStore store;
    if (!cacheDir.empty()) {
        std::error_code ec;
        // The error code overload keeps a folder that cannot be created from throwing: the mesh is
        // still built, only without its cache.
        std::filesystem::create_directories(cacheDir, ec);
        char name[64];
        std::snprintf(name, sizeof name, "navmesh-%016llx.bin",
                      static_cast<unsigned long long>(gridKey));
        cacheFile_ = (std::filesystem::path(cacheDir) / name).string();
        bool damaged = false;
        store.Load(cacheFile_, gridKey, &damaged);
        if (damaged)
            LogWarning({"navigation"}, cacheFile_, ": damaged navigation cache, rebuilding");
    }

    I.tileCache.reset(dtAllocTileCache());
    I.mesh.reset(dtAllocNavMesh());
    I.query.reset(dtAllocNavMeshQuery());
    // The tile cache keeps pointers to the allocator, compressor and mesh process in Impl, so
    // these have to outlive it.
    if (dtStatusFailed(I.tileCache->init(&tcp, &I.alloc, &I.compressor, &I.meshProcess)) ||
        dtStatusFailed(I.mesh->init(&mp)) || dtStatusFailed(I.query->init(I.mesh.get(), 4096))) {
        LogWarning({"navigation"}, "navigation: could not set up the mesh");
        I.tileCache.reset();
        I.mesh.reset();
        I.query.reset();
        return false;
    }
    // Detour frees the tiles it is given with dtFree, so they need their own dtAlloc copy. The
    // bytes in the store or in layers keep their owner.
    auto copyToDetour = [](const std::vector<unsigned char>& bytes) {
        auto* data =
            static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
        std::memcpy(data, bytes.data(), bytes.size());
        return data;
    };
    rcContext ctx(false);
    int built = 0;
    std::vector<std::vector<unsigned char>> layers;
    for (int z = 0; z < tilesZ; ++z)
        for (int x = 0; x < tilesX; ++x) {
            const auto& tris = buckets[static_cast<std::size_t>(z) * tilesX + x];
            const std::uint64_t hash = tileHash(tris);
            // A hit needs the same tile position and the same triangle hash. As long as the grid
            // key holds, changed geometry costs only the tiles whose buckets it touches.
            const NavTileRecord* cached = store.Find(x, z, hash);
            layers.clear();
            // The vertices are passed as one run of floats, which relies on Vec3 being exactly
            // three floats without padding.
            if (!cached && !RasterizeTile(ctx, cfg, &v[0].x, static_cast<int>(v.size()), tris, x, z,
                                          tcp.orig, &I.compressor, layers)) {
                LogWarning({"navigation"}, "navigation: building tile ", x, ",", z, " failed");
                return false;
            }
            // The compressed layers are added for cached tiles too, because the tile cache needs
            // them to rebuild a tile when an obstacle touches it.
            for (const auto& l : cached ? cached->layers : layers) {
                unsigned char* data = copyToDetour(l);
                if (dtStatusFailed(I.tileCache->addTile(data, static_cast<int>(l.size()),
                                                        DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
                    // Detour takes ownership only when the call succeeds, so a refused copy is
                    // released here. The build goes on without that layer.
                    dtFree(data);
                    LogWarning({"navigation"}, "navigation: a tile layer was refused");
                }
            }
            if (cached) {
                // Finished tiles go straight into the mesh: nothing is decompressed or rebuilt.
                for (const auto& t : cached->meshTiles) {
                    unsigned char* data = copyToDetour(t);
                    if (dtStatusFailed(I.mesh->addTile(data, static_cast<int>(t.size()),
                                                       DT_TILE_FREE_DATA, 0, nullptr))) {
                        dtFree(data);
                        LogWarning({"navigation"}, "navigation: a cached tile was refused");
                    }
                }
                continue;
            }
            // Turns the layers just added at this position into mesh tiles, so it has to come
            // after the loop that adds them.
            I.tileCache->buildNavMeshTilesAt(x, z, I.mesh.get());
            ++built;
            if (cacheFile_.empty()) continue;
            NavTileRecord rec;
            rec.x = x;
            rec.z = z;
            rec.hash = hash;
            rec.layers = std::move(layers);
            // Puts the moved-from vector back into a known empty state for the next tile.
            layers = {};
            const dtMeshTile* made[kMaxLayersPerTile];
            const dtNavMesh& mesh = *I.mesh;
            // Reads back the finished tiles and copies their bytes into the record, so that the
            // next load can add them directly.
            const int n = mesh.getTilesAt(x, z, made, kMaxLayersPerTile);
            for (int i = 0; i < n; ++i)
                if (made[i]->data && made[i]->dataSize > 0)
                    rec.meshTiles.emplace_back(made[i]->data, made[i]->data + made[i]->dataSize);
            store.Put(std::move(rec));
        }
    // True only when every tile was found in the store. A single rebuilt tile makes it false and
    // causes the file to be written again.
    loadedFromCache_ = built == 0;
    if (built > 0 && !cacheFile_.empty() && !store.Save(cacheFile_))
        LogWarning({"navigation"}, cacheFile_, ": could not write the navigation cache");

    I.crowd.reset(dtAllocCrowd());
    // The crowd keeps a pointer to the new mesh. The largest agent radius it is prepared for is at
    // least 2 units, even when the mesh is built for thinner agents.
    I.crowd->init(s.maxCrowdAgents, std::max(s.agentRadius, 2.0f), I.mesh.get());
    dtObstacleAvoidanceParams params = *I.crowd->getObstacleAvoidanceParams(kFineAvoidance);
    // Each depth pass tries divs x rings + 1 velocities: (7 x 2 + 1) x 3 = 45 samples per agent.
    params.adaptiveDivs = 7;
    params.adaptiveRings = 2;
    params.adaptiveDepth = 3;
    I.crowd->setObstacleAvoidanceParams(kFineAvoidance, &params);
    // 12 samples instead of 45, for agents pressed against others (see UpdateBlocked).
    params.adaptiveDivs = 5;
    // Gives (5 x 1 + 1) x 2 = 12 samples. The weights and other values carry over from the fine
    // set, since the same struct is changed further.
    params.adaptiveRings = 1;
    params.adaptiveDepth = 2;
    I.crowd->setObstacleAvoidanceParams(kCheapAvoidance, &params);
    return true;
}

}  // namespace tf
