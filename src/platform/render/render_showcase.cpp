/*
 * Fills a scene with a camp, its surroundings, a sun, a camera and optional effects, and counts
 * the mesh renderers it makes. Build sets the render settings first, then places everything
 * through one Builder, whose methods assemble props from simple named meshes. Part makes one drawn
 * piece and raises the count, while Group makes an undrawn parent that positions and turns a whole
 * prop. The Builder's random state runs through the entire build, so adding or moving a Rand call
 * shifts every random value drawn after it.
 */
#include "platform/render/render_showcase.h"

#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/terrain.h"

namespace tf {

namespace {

// Holds the scene by reference, so it must not outlive it. The count and the random state start
// afresh with each Builder, which is why Build uses a single one throughout.
struct Builder {
    Scene& scene;
    int renderers = 0;
    // A fixed start value makes each build draw the same sequence of numbers.
    std::uint32_t rng = 12345;

    float Rand() {
        // A linear congruential step; the unsigned product wraps modulo 2^32 by design.
        rng = rng * 1664525u + 1013904223u;
        // Drops the 8 low bits, the least random ones in such a generator. The 24 that remain,
        // divided by 2^24, give a value in [0, 1) that a float holds exactly.
        return (rng >> 8) / 16777216.0f;
    }

    // Position, rotation and scale are local to the parent; with a null parent they place the
    // object directly in the scene. The returned reference lets callers such as Crate and Barrel
    // adjust the material afterwards.
    MeshRenderer& Part(const char* name, const char* mesh, Transform* parent, const Vec3& pos,
                       const Vec3& scale, const Color& color, const char* texture = "",
                       const Vec3& euler = Vec3(0), Vec2 tiling = {1, 1}) {
        SceneObject& o = scene.CreateObject(name, parent);
        o.transform().SetLocalPosition(pos);
        o.transform().SetLocalEulerAngles(euler);
        o.transform().SetLocalScale(scale);
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = mesh;
        r.material.color = color;
        r.material.mainTexture = texture;
        r.material.tiling = tiling;
        ++renderers;
        return r;
    }

    // Not counted in renderers, since it adds no MeshRenderer.
    Transform& Group(const char* name, const Vec3& pos, float yaw = 0) {
        SceneObject& o = scene.CreateObject(name);
        o.transform().SetPosition(pos);
        o.transform().SetEulerAngles({0, yaw, 0});
        return o.transform();
    }

    // The pieces are laid out upwards from the group's origin, so pos is the point on the ground
    // where the soldier stands, and yaw turns the whole figure.
    void Soldier(const Vec3& pos, float yaw, const char* camo) {
        Transform& g = Group("Soldier", pos, yaw);
        Color cloth{0.9f, 0.9f, 0.9f, 1}, skin{0.78f, 0.6f, 0.47f, 1}, dark{0.15f, 0.15f, 0.14f, 1};
        Part("Legs", "Capsule", &g, {-0.13f, 0.45f, 0}, {0.22f, 0.45f, 0.24f}, cloth, camo);
        Part("Leg", "Capsule", &g, {0.13f, 0.45f, 0}, {0.22f, 0.45f, 0.24f}, cloth, camo);
        Part("Body", "Capsule", &g, {0, 1.2f, 0}, {0.5f, 0.38f, 0.32f}, cloth, camo);
        Part("Vest", "Box", &g, {0, 1.22f, 0}, {0.44f, 0.4f, 0.3f}, {0.62f, 0.62f, 0.52f, 1},
             "camouflage");
        Part("Head", "Sphere", &g, {0, 1.68f, 0}, Vec3(0.24f), skin);
        Part("Helmet", "Sphere", &g, {0, 1.75f, 0}, {0.29f, 0.2f, 0.31f}, {0.32f, 0.36f, 0.24f, 1},
             "noise");
        Part("Arm", "Capsule", &g, {0.3f, 1.3f, 0.18f}, {0.14f, 0.28f, 0.14f}, cloth, camo,
             {70, 0, 0});
        Part("Arm", "Capsule", &g, {-0.25f, 1.3f, 0.22f}, {0.14f, 0.28f, 0.14f}, cloth, camo,
             {75, 20, 0});
        Part("Rifle", "Box", &g, {0.08f, 1.35f, 0.5f}, {0.07f, 0.1f, 0.85f}, dark, "metal");
        Part("Magazine", "Box", &g, {0.08f, 1.23f, 0.45f}, {0.05f, 0.16f, 0.08f}, dark);
    }

    void Crate(Transform* parent, const Vec3& pos, float size, float yaw) {
        // Raises the centre by half the size so that pos.y is the underside: a crate of size 1.1
        // at height 0 gets its centre at 0.55.
        Part("Crate", "Box", parent, pos + Vec3(0, size * 0.5f, 0), Vec3(size),
             {0.75f, 0.58f, 0.36f, 1}, "wall", {0, yaw, 0}, {0.5f, 0.5f})
            .material.smoothness = 0.05f;
    }

    void Barrel(Transform* parent, const Vec3& pos, const Color& c) {
        auto& r = Part("Barrel", "Cylinder", parent, pos + Vec3(0, 0.45f, 0), {0.6f, 0.45f, 0.6f},
                       c, "metal");
        r.material.smoothness = 0.5f;
    }

    void Tree(const Vec3& pos, float h) {
        // Each tree takes three random numbers: one for the yaw here and two for the leaf colour,
        // which is drawn once so that both crowns match.
        Transform& g = Group("Tree", pos, Rand() * 360);
        Part("Trunk", "Cylinder", &g, {0, h * 0.3f, 0}, {0.35f, h * 0.3f, 0.35f},
             {0.45f, 0.34f, 0.24f, 1}, "noise");
        Color leaf{0.25f + Rand() * 0.08f, 0.42f + Rand() * 0.1f, 0.16f, 1};
        Part("Crown", "Sphere", &g, {0, h * 0.72f, 0}, Vec3(h * 0.55f), leaf, "camouflage");
        Part("Crown", "Sphere", &g, {h * 0.18f, h * 0.55f, h * 0.1f}, Vec3(h * 0.4f), leaf,
             "camouflage");
    }

    void Tank(const Vec3& pos, float yaw) {
        Transform& g = Group("Tank", pos, yaw);
        Color olive{0.42f, 0.45f, 0.3f, 1};
        Part("Hull", "Box", &g, {0, 0.75f, 0}, {3.2f, 0.9f, 5.6f}, olive, "desertcamo");
        Part("Track", "Box", &g, {1.7f, 0.5f, 0}, {0.7f, 1, 6}, {0.17f, 0.17f, 0.16f, 1}, "metal");
        Part("Track", "Box", &g, {-1.7f, 0.5f, 0}, {0.7f, 1, 6}, {0.17f, 0.17f, 0.16f, 1}, "metal");
        Part("Turret", "Cylinder", &g, {0, 1.55f, -0.3f}, {2.3f, 0.35f, 2.3f}, olive, "desertcamo");
        // Turned 90 degrees about x so that the cylinder's long y axis lies along the tank's z
        // axis.
        Part("Gun", "Cylinder", &g, {0, 1.6f, 2.3f}, {0.22f, 1.8f, 0.22f}, olive, "metal",
             {90, 0, 0});
    }

    void Wall(const Vec3& pos, float length, float yaw) {
        Transform& g = Group("Wall", pos, yaw);
        // Tiling follows the length, keeping the blocks the same size on every wall: a length of 9
        // repeats the texture 4.5 times, a length of 8 four times.
        Part("Blocks", "Box", &g, {0, 1.1f, 0}, {length, 2.2f, 0.5f}, {0.85f, 0.8f, 0.75f, 1},
             "wall", Vec3(0), {length / 2, 1});
        // Its underside is at 2.25 - 0.06 = 2.19, slightly inside the 2.2 high blocks, so no gap
        // shows between them.
        Part("Coping", "Box", &g, {0, 2.25f, 0}, {length + 0.1f, 0.12f, 0.6f},
             {0.7f, 0.7f, 0.68f, 1}, "concrete");
    }

    void Tower(const Vec3& pos) {
        Transform& g = Group("Watch Tower", pos, 20);
        Color wood{0.5f, 0.38f, 0.26f, 1};
        // One leg for each sign of x and z. They are 6 high and centred at 3, so they run from the
        // ground to the middle of the floor slab.
        for (float x : {-1.3f, 1.3f})
            for (float z : {-1.3f, 1.3f})
                Part("Leg", "Box", &g, {x, 3, z}, {0.25f, 6, 0.25f}, wood, "noise");
        Part("Floor", "Box", &g, {0, 6, 0}, {3.4f, 0.25f, 3.4f}, wood, "noise");
        Part("Rail", "Box", &g, {0, 6.6f, 1.6f}, {3.4f, 1, 0.12f}, wood, "noise");
        Part("Rail", "Box", &g, {1.6f, 6.6f, 0}, {0.12f, 1, 3.4f}, wood, "noise");
        Part("Roof", "Box", &g, {0, 8.3f, 0}, {3.9f, 0.2f, 3.9f}, {0.3f, 0.34f, 0.25f, 1},
             "camouflage", {4, 0, 0});
    }

    ParticleSystem& Effect(const char* name, const Vec3& pos) {
        SceneObject& o = scene.CreateObject(name);
        o.transform().SetPosition(pos);
        o.transform().SetEulerAngles({-90, 0, 0});  // forward = up
        return o.AddComponent<ParticleSystem>();
    }

    void Smoke(const Vec3& pos) {
        auto& s = Effect("Smoke", pos);
        s.emissionRate = 14;
        s.startLifetime = {3, 4.5f};
        s.startSpeed = {1.2f, 2};
        s.startSize = {0.8f, 1.3f};
        s.endSize = 3.5f;
        s.coneAngle = 12;
        s.startColor = {0.35f, 0.34f, 0.33f, 0.55f};
        s.endColor = {0.6f, 0.6f, 0.6f, 0};
        // Reads rng without advancing it. The camp's smoke and fire are built back to back and see
        // the same state, so the different offsets, 1 here and 2 in Fire, keep their seeds apart.
        s.randomSeed = static_cast<int>(rng % 1000) + 1;
    }

    void Fire(const Vec3& pos) {
        auto& f = Effect("Fire", pos);
        f.emissionRate = 40;
        f.startLifetime = {0.4f, 0.8f};
        f.startSpeed = {0.8f, 1.6f};
        f.startSize = {0.4f, 0.7f};
        f.endSize = 0.2f;
        f.coneAngle = 18;
        f.shapeRadius = 0.3f;
        f.additive = true;
        f.startColor = {1, 0.62f, 0.2f, 0.9f};
        f.endColor = {0.8f, 0.15f, 0.02f, 0};
        f.randomSeed = static_cast<int>(rng % 1000) + 2;
    }
};

}  // namespace

int RenderShowcase::Build(Scene& scene, const ShowcaseOptions& options) {
    Builder b{scene};
    RenderSettings& rs = RenderSettings::Of(scene);
    // Starting from the default restores the shader and ground colour too, whatever sky the scene
    // had before; only the two colours below differ from it.
    rs.skybox = RenderSettings::DefaultSky();
    rs.skybox.color = {0.26f, 0.47f, 0.8f, 1};
    rs.skybox.horizonColor = {0.78f, 0.85f, 0.92f, 1};
    rs.ambientColor = {0.5f, 0.52f, 0.56f, 1};
    rs.fog.enabled = options.fog;
    rs.fog.mode = FogMode::ExponentialSquared;
    rs.fog.density = 0.009f;
    rs.fog.color = {0.74f, 0.8f, 0.86f, 1};

    SceneObject& sun = scene.CreateObject("Sun");
    sun.transform().SetEulerAngles({42, -38, 0});
    sun.AddComponent<Light>().intensity = 1.25f;

    SceneObject& ground = scene.CreateObject("Ground");
    // The terrain grows from its corner, so -150 centres the 300 unit square on the origin. Its
    // flat part is 0.128 * 14 = 1.792 high, which the -1.8 offset brings to just under y = 0,
    // where the props stand.
    ground.transform().SetPosition({-150, -1.8f, -150});
    auto& terrain = ground.AddComponent<Terrain>();
    terrain.size = {300, 14, 300};
    terrain.resolution = 97;
    terrain.flatHeight = 0.128f;
    // A fraction of the half size: 0.18 * 150 keeps the ground level for 27 units around the
    // origin.
    terrain.flatRadius = 0.18f;
    // Must follow the field changes above, because a mesh already built from the default fields
    // would otherwise stay in use.
    terrain.Rebuild();
    auto& gr = ground.AddComponent<MeshRenderer>();
    gr.mesh = "Terrain";
    gr.material.mainTexture = "ground";
    gr.material.tiling = {60, 60};
    gr.material.smoothness = 0;
    gr.castShadows = false;
    // The ground's renderer is added without Part, so it is counted by hand.
    ++b.renderers;

    SceneObject& camObj = scene.CreateObject("Main Camera");
    camObj.SetTag("MainCamera");
    camObj.transform().SetPosition({0.9f, 2.3f, -7.5f});
    camObj.transform().SetEulerAngles({9, -4, 0});
    auto& cam = camObj.AddComponent<Camera>();
    cam.fieldOfView = 55;
    cam.farClipPlane = 400;

    b.Soldier({1.3f, 0, -4.6f}, -8, "camouflage");  // the player, over the shoulder
    b.Soldier({-6, 0, 14}, 160, "desertcamo");
    b.Soldier({7, 0, 19}, 210, "desertcamo");
    b.Wall({-3, 0, 8}, 9, 0);
    b.Wall({9, 0, 12}, 8, 70);
    b.Wall({-13, 0, 18}, 10, -35);
    // The group sits unrotated at the origin, so the local positions below are also world
    // positions.
    Transform& camp = b.Group("Camp", {0, 0, 0});
    b.Crate(&camp, {2.5f, 0, 4}, 1.1f, 15);
    b.Crate(&camp, {3.7f, 0, 4.3f}, 1.1f, -10);
    // Its base height of 1.1 is the size of the two crates beneath, so it rests on top of both.
    b.Crate(&camp, {3.1f, 1.1f, 4.1f}, 1, 40);
    b.Crate(&camp, {-4.5f, 0, 5.5f}, 0.9f, 5);
    b.Barrel(&camp, {-2.4f, 0, 5}, {0.25f, 0.35f, 0.25f, 1});
    b.Barrel(&camp, {-1.7f, 0, 5.4f}, {0.55f, 0.2f, 0.15f, 1});
    b.Barrel(&camp, {-2.1f, 0, 6.1f}, {0.25f, 0.35f, 0.25f, 1});
    // The seven bags run from x = -1 to 3.5. The sine bends the row from z = 10.5 at the first bag
    // to about 10.9 at the fourth and back to about 10.56 at the last.
    for (int i = 0; i < 7; ++i)  // sandbags in an arc
        b.Part("Sandbag", "Capsule", &camp,
               {-1 + i * 0.75f, 0.28f, 10.5f + std::sin(i * 0.5f) * 0.4f}, {0.4f, 0.36f, 0.75f},
               {0.72f, 0.64f, 0.47f, 1}, "sand", {0, 0, 90});
    b.Tank({14, 0, 30}, 200);
    b.Tower({-16, 0, 30});
    for (int i = 0; i < 14; ++i) {
        // Steps of 0.9 radians take the 14 trees almost twice round an ellipse centred on z = 45.
        // The radius varies from 38 to 68 and is squashed to 0.6 along z.
        float a = i * 0.9f;
        float r = 38 + b.Rand() * 30;
        b.Tree({std::sin(a) * r, 0, 20 + std::cos(a) * r * 0.6f + 25}, 6 + b.Rand() * 4);
    }
    for (int i = 0; i < options.scatteredProps; ++i) {
        Vec3 p{(b.Rand() - 0.5f) * 90, 0, 12 + b.Rand() * 80};
        // Crates, barrels and rocks take turns. Each is a single Part, so the default 60 props add
        // 60 renderers, 20 of each kind.
        int kind = i % 3;
        if (kind == 0)
            b.Crate(nullptr, p, 0.8f + b.Rand() * 0.6f, b.Rand() * 90);
        else if (kind == 1)
            b.Barrel(nullptr, p, {0.3f, 0.36f, 0.26f, 1});
        else
            b.Part("Rock", "Sphere", nullptr, p,
                   {1.4f + b.Rand(), 0.7f + b.Rand() * 0.5f, 1.2f + b.Rand()},
                   {0.55f, 0.53f, 0.5f, 1}, "concrete", {0, b.Rand() * 180, 0});
    }

    int systems = std::max(options.particleSystems, 0);
    if (systems >= 1) b.Smoke({-5.5f, 0.9f, 4.5f});
    if (systems >= 2) b.Fire({-5.5f, 0.2f, 4.5f});
    // Systems beyond the camp fire's two alternate, smoke on even i and fire on odd, each at its
    // own random spot.
    for (int i = 2; i < systems; ++i) {
        Vec3 p{(b.Rand() - 0.5f) * 70, 0.3f, 15 + b.Rand() * 70};
        if (i % 2)
            b.Fire(p);
        else
            b.Smoke(p);
    }
    // The wood lies directly below the camp's flames, so it appears only when that fire was made.
    if (systems >= 2)
        b.Part("Firewood", "Cylinder", nullptr, {-5.5f, 0.1f, 4.5f}, {0.9f, 0.1f, 0.9f},
               {0.2f, 0.15f, 0.1f, 1}, "noise");
    // With default options this is 167: 106 fixed pieces including the ground, 60 scattered props
    // and the firewood.
    return b.renderers;
}

}  // namespace tf
