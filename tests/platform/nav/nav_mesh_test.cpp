// The navigation mesh: paths, reachability, graph updates and the disk cache.
#include <filesystem>
#include <fstream>

#include "nav_fixture.h"
#include "platform/core/log.h"

namespace tf::test {
namespace {

using NavMeshTest = NavTest;

// Whether the segment a-b passes through the wall band |z| < 0.5 at an x inside [x0, x1].
bool CrossesWallAt(const Vec3& a, const Vec3& b, float x0, float x1) {
    if ((a.z > 0) == (b.z > 0)) return false;
    const float t = a.z / (a.z - b.z);
    const float x = a.x + (b.x - a.x) * t;
    return x > x0 && x < x1;
}

TEST_F(NavMeshTest, PathGoesAroundAWallThroughItsGap) {
    WallWithGap(12, 4);  // open between x = 10 and 14
    NavMesh& mesh = Build();
    std::vector<Vec3> corners;
    ASSERT_TRUE(mesh.FindPath({0, 0, -5}, {0, 0, 5}, corners));
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(corners.front().x, 0, 0.3f);
    EXPECT_NEAR(corners.back().z, 5, 0.3f);
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        EXPECT_FALSE(CrossesWallAt(corners[i], corners[i + 1], -20, 10)) << i;
        EXPECT_FALSE(CrossesWallAt(corners[i], corners[i + 1], 14, 20)) << i;
    }
}

TEST_F(NavMeshTest, ReachabilityBetweenPoints) {
    WallWithGap(12, 4);
    Wall("island", {0, 3, 15}, {4, 0.5f, 4});  // a raised platform no ramp leads to
    NavMesh& mesh = Build();
    struct Case {
        Vec3 a, b;
        bool reachable;
    };
    const Case cases[] = {
        {{0, 0, -5}, {0, 0, 5}, true},        // round the wall
        {{0, 0, -5}, {-15, 0, -15}, true},    // same side
        {{0, 0, -5}, {0, 3.25f, 15}, false},  // onto the island
        {{0, 0, -5}, {0, 0, 60}, false},      // off the mesh
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.b.z);
        EXPECT_EQ(mesh.IsPathPossible(c.a, c.b), c.reachable);
    }
}

TEST_F(NavMeshTest, GraphUpdateBlocksAndReopensAPassage) {
    WallWithGap(0, 3);
    NavMesh& mesh = Build();
    const Vec3 a{0, 0, -5}, b{0, 0, 5};
    ASSERT_TRUE(mesh.IsPathPossible(a, b));
    // A crate dropped into the gap after the bake is an obstacle once an update covers it.
    BoxCollider& crate = Wall("crate", {0, 1, 0}, {4, 2, 2});
    EXPECT_TRUE(mesh.IsPathPossible(a, b));
    mesh.UpdateGraph(crate.bounds());
    EXPECT_FALSE(mesh.IsPathPossible(a, b));
    const Bounds area = crate.bounds();
    world.scene().Destroy(crate.object());
    world.Frames(1);
    mesh.UpdateGraph(area);
    EXPECT_TRUE(mesh.IsPathPossible(a, b));
}

TEST_F(NavMeshTest, GraphUpdateLeavesBakedGeometryAndFarObstaclesAlone) {
    WallWithGap(0, 3);
    NavMesh& mesh = Build();
    BoxCollider& crate = Wall("crate", {0, 1, 0}, {4, 2, 2});
    mesh.UpdateGraph({{15, 0, 15}, {1, 1, 1}});  // elsewhere: the crate is not picked up
    EXPECT_TRUE(mesh.IsPathPossible({0, 0, -5}, {0, 0, 5}));
    mesh.UpdateGraph(crate.bounds());
    mesh.UpdateGraph(crate.bounds());  // twice: still one obstacle, still blocked
    EXPECT_FALSE(mesh.IsPathPossible({0, 0, -5}, {0, 0, 5}));
    crate.SetEnabled(false);
    mesh.UpdateGraph(crate.bounds());
    EXPECT_TRUE(mesh.IsPathPossible({0, 0, -5}, {0, 0, 5}));
}

TEST_F(NavMeshTest, GroundBeyondTheWorldLimitIsRefusedNotBaked) {
    // A million-unit ground (a collider set by code, or scaled up) would need billions of
    // cells: the bake says so at once instead of running out of memory.
    Wall("huge", {0, -2, 0}, {1e6f, 1, 1e6f});
    LogCapture log;
    NavMesh& mesh = NavMesh::Of(world.scene());
    EXPECT_FALSE(mesh.BuildFromScene(settings, ""));
    EXPECT_FALSE(mesh.IsPathPossible({0, 0, -5}, {0, 0, 5}));
    EXPECT_TRUE(log.Contains("more than 4000; not baked"));
}

TEST_F(NavMeshTest, SecondLoadOfTheSameSceneUsesTheCache) {
    WallWithGap(12, 4);
    TempDir dir;
    const std::string cache = dir.File("nav");
    NavMesh& first = Build(cache);
    EXPECT_FALSE(first.loadedFromCache());
    ASSERT_TRUE(std::filesystem::exists(first.cacheFile()));
    std::vector<Vec3> built, loaded;
    first.FindPath({0, 0, -5}, {0, 0, 5}, built);
    const int tiles = first.tileCount();

    // A fresh scene with the same geometry, as a second load would make.
    Build(cache);  // rebuilds this scene's mesh from the file
    NavMesh& second = NavMesh::Of(world.scene());
    EXPECT_TRUE(second.loadedFromCache());
    EXPECT_EQ(second.tileCount(), tiles);
    second.FindPath({0, 0, -5}, {0, 0, 5}, loaded);
    ASSERT_EQ(loaded.size(), built.size());
    for (std::size_t i = 0; i < built.size(); ++i)
        EXPECT_LT(glm::length(loaded[i] - built[i]), 1e-4f);

    // Other geometry or other settings: another key, a fresh build.
    Wall("extra", {-10, 1, 10}, {2, 2, 2});
    EXPECT_FALSE(Build(cache).loadedFromCache());
    settings.agentRadius = 0.8f;
    EXPECT_FALSE(Build(cache).loadedFromCache());
}

TEST_F(NavMeshTest, OneCacheFileServesEveryMissionWithTheSamePathsAsAFreshBake) {
    // Two missions on one ground, as the gameplay scene has them: each switches its own
    // content on. A mission seen before loads every tile; the paths match a fresh bake.
    SceneObject& a = Wall("missionA", {-12, 1, 0}, {16, 2, 1}).object();
    SceneObject& b = Wall("missionB", {12, 1, 5}, {16, 2, 1}).object();
    const Vec3 from{0, 0, -10}, to[] = {{-12, 0, 10}, {12, 0, 15}};
    auto paths = [&](NavMesh& mesh) {
        std::vector<std::vector<Vec3>> out(2);
        for (int i = 0; i < 2; ++i) EXPECT_TRUE(mesh.FindPath(from, to[i], out[i]));
        return out;
    };
    auto mission = [&](bool first) {
        a.SetActive(first);
        b.SetActive(!first);
    };
    std::vector<std::vector<Vec3>> fresh[2];
    for (int m = 0; m < 2; ++m) {
        mission(m == 0);
        fresh[m] = paths(Build());
    }
    TempDir dir;
    const std::string cache = dir.File("nav");
    for (bool warm : {false, true})
        for (int m = 0; m < 2; ++m) {
            SCOPED_TRACE(std::string(warm ? "warm " : "cold ") + std::to_string(m));
            mission(m == 0);
            NavMesh& mesh = Build(cache);
            EXPECT_EQ(mesh.loadedFromCache(), warm);
            const auto got = paths(mesh);
            for (int i = 0; i < 2; ++i) {
                ASSERT_EQ(got[i].size(), fresh[m][i].size()) << i;
                for (std::size_t k = 0; k < got[i].size(); ++k)
                    EXPECT_LT(glm::length(got[i][k] - fresh[m][i][k]), 1e-4f);
            }
        }
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(cache)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(NavMeshTest, DamagedCacheIsRebuiltWithAMessage) {
    // Cut short, or damaged in the middle (finished tiles go to Detour as they are): either is
    // caught, reported and rebuilt, and the file is written again whole.
    for (bool cut : {true, false}) {
        SCOPED_TRACE(cut ? "cut short" : "one byte changed");
        TempDir dir;
        NavMesh& mesh = Build(dir.path());
        const std::string file = mesh.cacheFile();
        const auto size = std::filesystem::file_size(file);
        if (cut) {
            std::filesystem::resize_file(file, size / 2);
        } else {
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(static_cast<std::streamoff>(size / 2));
            f.put('\x5a');
        }
        LogCapture log;
        EXPECT_FALSE(Build(dir.path()).loadedFromCache());
        EXPECT_TRUE(log.Contains("damaged navigation cache"));
        EXPECT_TRUE(mesh.IsPathPossible({0, 0, -5}, {0, 0, 5}));
        EXPECT_EQ(std::filesystem::file_size(file), size);
        EXPECT_TRUE(Build(dir.path()).loadedFromCache()) << "the rewritten file loads";
    }
}

// Nothing walkable builds nothing. It is a fault worth a warning only where something walks
// (switched on or not): a loading screen or a menu has no ground by design, and says so at
// debug level, out of the log file and the console.
TEST_F(NavMeshTest, NothingWalkableBuildsNothingAndWarnsOnlyWhereSomethingWalks) {
    world.scene().Destroy(*world.scene().Find("ground"));
    world.Frames(1);
    TempDir dir;
    for (bool walker : {false, true}) {
        SCOPED_TRACE(walker);
        if (walker) world.Create("Sentry").AddComponent<NavAgent>().SetEnabled(false);
        const std::string file = dir.File(walker ? "walker.log" : "empty.log");
        ASSERT_TRUE(SetLogFile(file));
        ResetLogRepeats();
        EXPECT_FALSE(NavMesh::Of(world.scene()).BuildFromScene(settings, ""));
        SetLogFile("");
        EXPECT_FALSE(NavMesh::Of(world.scene()).IsPathPossible({0, 0, 0}, {1, 0, 1}));
        std::ifstream in(file);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(text.find("warning navigation: nothing to build") != std::string::npos, walker)
            << text;
    }
}

}  // namespace
}  // namespace tf::test

namespace tf::test {
namespace {

// A level scene as the loader would make it: ground and a wall, asleep until activated.
std::unique_ptr<Scene> LevelScene() {
    auto s = std::make_unique<Scene>("Level");
    SceneObject& g = s->CreateObject("ground");
    g.transform().SetPosition({0, -0.5f, 0});
    g.AddComponent<BoxCollider>().size = {40, 1, 40};
    SceneObject& w = s->CreateObject("wall");
    w.transform().SetPosition({-5, 1, 0});
    w.AddComponent<BoxCollider>().size = {30, 2, 1};
    return s;
}

TEST_F(NavMeshTest, NavSystemBuildsAtTheFirstFrameAndLoadsTheCacheNextTime) {
    TempDir dir;
    auto& nav = world.engine().AddSystem(std::make_unique<NavSystem>());
    nav.cacheDir = dir.File("cache");
    nav.settings = settings;
    for (bool fromCache : {false, true}) {
        SCOPED_TRACE(fromCache);
        world.engine().SetSceneNow(LevelScene());
        world.Frames(1);
        NavMesh& mesh = NavMesh::Of(world.scene());
        ASSERT_TRUE(mesh.ready());
        EXPECT_EQ(mesh.loadedFromCache(), fromCache);
        EXPECT_TRUE(mesh.IsPathPossible({0, 0, -5}, {0, 0, 5}));
    }
}

struct CountingSink : DebugDrawSink {
    int lines = 0, boxes = 0, spheres = 0;
    void Line(const Vec3&, const Vec3&, const Color&) override { ++lines; }
    void Box(const Vec3&, const Vec3&, const Quat&, const Color&) override { ++boxes; }
    void Sphere(const Vec3&, float, const Color&) override { ++spheres; }
};

TEST_F(NavMeshTest, DebugDrawingShowsPolygonsObstaclesAndAgents) {
    WallWithGap(0, 3);
    NavMesh& mesh = Build();
    BoxCollider& crate = Wall("crate", {0, 1, 0}, {4, 2, 2});
    mesh.UpdateGraph(crate.bounds());
    world.Create("agent").AddComponent<NavCrowdController>();
    CountingSink polygonsOnly;
    mesh.DebugDraw(polygonsOnly);
    SceneObject& walker = world.Create("walker");
    walker.transform().SetPosition({-5, 0, -5});
    auto& agent = walker.AddComponent<NavAgent>();
    agent.target = &world.Create("goal").transform();
    agent.target->SetPosition({-5, 0, 5});
    world.Frames(1);
    ASSERT_TRUE(agent.hasPath());
    CountingSink sink;
    mesh.DebugDraw(sink);
    EXPECT_GT(polygonsOnly.lines, 20);
    EXPECT_EQ(sink.lines - polygonsOnly.lines, static_cast<int>(agent.path().size()) - 1);
    EXPECT_EQ(sink.boxes, 1);
    EXPECT_EQ(sink.spheres, 1);
}

TEST_F(NavMeshTest, AgentsAndExcludedLayersNeverBecomeObstacles) {
    WallWithGap(0, 3);
    settings.geometryLayers = LayerMask{~(1u << 9)};
    NavMesh& mesh = Build();
    // A soldier standing in the gap with its body capsule, and a crowd of others on layer 9.
    SceneObject& soldier = world.Create("soldier");
    soldier.transform().SetPosition({0, 0, 0});
    auto& capsule = soldier.AddComponent<CapsuleCollider>();
    capsule.center = {0, 1, 0};
    capsule.radius = 1.5f;  // as wide as the gap: it would close it
    capsule.height = 3;
    soldier.AddComponent<NavAgent>();
    SceneObject& other = world.Create("other");
    other.SetLayer(9);
    other.transform().SetPosition({0.5f, 1, 0});
    other.AddComponent<BoxCollider>().size = {3, 2, 2};
    mesh.UpdateGraph(Bounds{{0, 1, 0}, {3, 2, 3}});
    EXPECT_TRUE(mesh.IsPathPossible({0, 0, -5}, {0, 0, 5}));
}

}  // namespace
}  // namespace tf::test
