// Offscreen OpenGL rendering (SDL_VIDEODRIVER=offscreen: Mesa's EGL software rasteriser, no
// display needed): pixels, shadows, batching, capture and the GLES shader build.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/app/window.h"
#include "platform/render/camera.h"
#include "platform/render/debug_draw.h"
#include "platform/render/light.h"
#include "platform/render/mesh_factory.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/register_types.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_showcase.h"
#include "platform/render/render_system.h"
#include "platform/render/screen_capture.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

class Offscreen : public ::testing::Test {
protected:
    void Open(int w = 320, int h = 240, bool gles = false) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        RegisterRenderTypes();
        WindowOptions o;
        o.width = w;
        o.height = h;
        o.hidden = true;
        o.vsync = false;
        o.gles = gles;
        std::string error;
        window = Window::Open(o, &error);
        ASSERT_TRUE(window) << error;
        world.engine().AddSystem(std::make_unique<RenderSystem>(&window->renderer()));
    }
    Camera& MakeCamera(const Vec3& pos, const Vec3& euler) {
        auto& o = world.Create("Main Camera");
        o.SetTag("MainCamera");
        o.transform().SetPosition(pos);
        o.transform().SetEulerAngles(euler);
        return o.AddComponent<Camera>();
    }
    MeshRenderer& Add(const char* mesh, const Vec3& pos, const Vec3& scale, const Color& c,
                      ShaderKind shader = ShaderKind::Lit) {
        auto& o = world.Create(mesh);
        o.transform().SetPosition(pos);
        o.transform().SetLocalScale(scale);
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = mesh;
        r.material.color = c;
        r.material.shader = shader;
        return r;
    }
    Image Shot() {
        Image img;
        EXPECT_TRUE(window->renderer().Capture(img));
        return img;
    }
    static float Brightness(const Color& c) { return (c.r + c.g + c.b) / 3; }

    test::TestWorld world;
    std::unique_ptr<Window> window;
};

TEST_F(Offscreen, RedBoxInFrontOfTheCameraShowsRedAtTheCentre) {
    Open();
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam.clearFlags = CameraClear::SolidColor;
    cam.backgroundColor = {0, 0, 0.3f, 1};
    Add("Box", {0, 0, 5}, Vec3(1), {1, 0, 0, 1}, ShaderKind::Unlit);
    world.Frames(1);
    Image img = Shot();
    ASSERT_EQ(img.width(), 320);
    ASSERT_EQ(img.height(), 240);
    ASSERT_EQ(img.channels(), 3);
    Color centre = img.GetPixel(160, 120);
    EXPECT_GT(centre.r, 0.9f);
    EXPECT_LT(centre.g, 0.1f);
    EXPECT_LT(centre.b, 0.1f);
    Color corner = img.GetPixel(5, 5);
    EXPECT_NEAR(corner.b, 0.3f, 0.02f);
    EXPECT_LT(corner.r, 0.05f);
    // Captured through the game-facing path as well, while the renderer lives.
    Image viaGame;
    ASSERT_TRUE(ScreenCapture::CaptureRgb(viaGame));
    EXPECT_EQ(viaGame.pixels(), img.pixels());
}

TEST_F(Offscreen, ProjectedPointsLandOnTheirPixels) {
    // Off-centre unlit spheres land where WorldToScreenPoint says (rows counted from the top).
    Open(400, 300);
    Camera& cam = MakeCamera({1, 2, -3}, {10, 20, 0});
    cam.clearFlags = CameraClear::SolidColor;
    cam.backgroundColor = {0, 0, 0, 1};
    Vec3 p = cam.transform().position() + cam.transform().rotation() * Vec3(-2, 1, 10);
    Add("Sphere", p, Vec3(0.6f), {0, 1, 0, 1}, ShaderKind::Unlit);
    world.Frames(1);
    Vec3 s = cam.WorldToScreenPoint(p);
    Image img = Shot();
    Color c = img.GetPixel(static_cast<int>(s.x), img.height() - 1 - static_cast<int>(s.y));
    EXPECT_GT(c.g, 0.9f);
}

TEST_F(Offscreen, SunCastsShadowsOnTheGround) {
    Open();
    MakeCamera({0, 10, -10}, {45, 0, 0});
    auto& sun = world.Create("Sun");
    sun.transform().SetEulerAngles({90, 0, 0});  // straight down
    sun.AddComponent<Light>();
    Add("Plane", {0, 0, 0}, Vec3(3), {1, 1, 1, 1});
    Add("Box", {0, 2, 0}, Vec3(1.5f), {1, 1, 1, 1});
    world.Frames(1);
    Image img = Shot();
    Camera* cam = Camera::main();
    auto at = [&](const Vec3& w) {
        Vec3 s = cam->WorldToScreenPoint(w);
        return img.GetPixel(static_cast<int>(s.x), img.height() - 1 - static_cast<int>(s.y));
    };
    // The camera's line to the origin passes beside the box, so the origin shows ground.
    float shadowed = Brightness(at({0, 0, 0})), lit = Brightness(at({4, 0, 0}));
    EXPECT_GT(lit, 0.5f);
    EXPECT_LT(shadowed, lit - 0.2f) << "shadowed " << shadowed << " lit " << lit;
    sun.GetComponent<Light>()->shadows = false;
    world.Frames(1);
    img = Shot();
    EXPECT_NEAR(Brightness(at({0, 0, 0})), lit, 0.05f);
}

TEST_F(Offscreen, ShadowMapIsKeptOnlyWhileCastersAndSunStayPut) {
    Open();
    MakeCamera({0, 10, -10}, {45, 0, 0});
    auto& sun = world.Create("Sun");
    sun.transform().SetEulerAngles({90, 0, 0});
    sun.AddComponent<Light>();
    Add("Plane", {0, 0, 0}, Vec3(3), {1, 1, 1, 1});
    MeshRenderer& box = Add("Box", {0, 2, 0}, Vec3(1.5f), {1, 1, 1, 1});
    auto brightnessAt = [&](const Vec3& w) {
        Image img = Shot();
        Vec3 s = Camera::main()->WorldToScreenPoint(w);
        return Brightness(
            img.GetPixel(static_cast<int>(s.x), img.height() - 1 - static_cast<int>(s.y)));
    };
    const FrameStats& st = window->renderer().stats();
    world.Frames(1);
    EXPECT_FALSE(st.shadowMapReused);
    float shadowed = brightnessAt({0, 0, 0}), lit = brightnessAt({4, 0, 0});
    ASSERT_LT(shadowed, lit - 0.2f);
    world.Frames(1);
    EXPECT_TRUE(st.shadowMapReused) << "nothing moved";
    EXPECT_NEAR(brightnessAt({0, 0, 0}), shadowed, 0.02f) << "the kept map still shadows";

    // A caster that moves takes its shadow along.
    box.transform().SetPosition({4, 2, 0});
    world.Frames(1);
    EXPECT_FALSE(st.shadowMapReused);
    EXPECT_NEAR(brightnessAt({0, 0, 0}), lit, 0.05f);
    EXPECT_LT(brightnessAt({4, 0, 0}), lit - 0.2f);

    // So does a turning sun, and a caster that is switched off.
    sun.transform().SetEulerAngles({80, 0, 0});
    world.Frames(1);
    EXPECT_FALSE(st.shadowMapReused);
    box.SetEnabled(false);
    world.Frames(1);
    EXPECT_FALSE(st.shadowMapReused);
    EXPECT_NEAR(brightnessAt({4, 0, 0}), lit, 0.05f);
}

TEST_F(Offscreen, StillObjectsThatMoveAreDrawnAndShadowedAtTheirNewPlace) {
    // Long still, the ground and the box are kept in the still shadow map; when the box moves
    // it is drawn, and shadows, at its new place in that same frame, and its old shadow goes.
    Open();
    MakeCamera({0, 10, -10}, {45, 0, 0});
    auto& sun = world.Create("Sun");
    sun.transform().SetEulerAngles({90, 0, 0});
    sun.AddComponent<Light>();
    Add("Plane", {0, 0, 0}, Vec3(3), {1, 1, 1, 1});
    MeshRenderer& box = Add("Box", {0, 2, 0}, Vec3(1.5f), {1, 0, 0, 1});
    auto at = [&](const Vec3& w) {
        Image img = Shot();
        Vec3 s = Camera::main()->WorldToScreenPoint(w);
        return img.GetPixel(static_cast<int>(s.x), img.height() - 1 - static_cast<int>(s.y));
    };
    const FrameStats& st = window->renderer().stats();
    world.Frames(40);
    EXPECT_TRUE(st.shadowMapReused);
    const float lit = Brightness(at({6, 0, -6}));
    ASSERT_LT(Brightness(at({0, 0, 0})), lit - 0.2f) << "the box's shadow, under it";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const float x = round == 0 ? 6 : 0, old = round == 0 ? 0 : 6;
        box.transform().SetPosition({x, 2, 0});
        world.Frames(1);
        EXPECT_FALSE(st.shadowMapReused);
        Color drawn = at({x, 2.75f, 0});
        EXPECT_GT(drawn.r, drawn.g + 0.2f) << "the red box at its new place";
        EXPECT_LT(Brightness(at({x, 0, 0})), lit - 0.2f) << "its shadow moved with it";
        EXPECT_NEAR(Brightness(at({old, 0, 0})), lit, 0.05f) << "no shadow left behind";
        world.Frames(40);  // still again: back in the still map, where it is drawn right
        EXPECT_LT(Brightness(at({x, 0, 0})), lit - 0.2f);
        EXPECT_NEAR(Brightness(at({old, 0, 0})), lit, 0.05f);
    }
}

TEST_F(Offscreen, LargeMeshIsDrawnWithoutHolesAndOnlyWhereSeen) {
    // A 20k-triangle ground is split into pieces: the view over one corner must still be
    // covered edge to edge, while the pieces out of view are not drawn.
    Open();
    Camera& cam = MakeCamera({-10, 6, -15}, {60, 0, 0});
    cam.clearFlags = CameraClear::SolidColor;
    cam.backgroundColor = {0, 0, 1, 1};
    auto& ground = world.Create("Ground");
    auto& r = ground.AddComponent<MeshRenderer>();
    r.SetMesh(std::make_shared<const Mesh>(MeshFactory::Plane(40, 100)));
    r.material.shader = ShaderKind::Unlit;
    r.material.color = {1, 0, 0, 1};
    world.Frames(1);
    Image img = Shot();
    for (int y = img.height() / 2; y < img.height(); y += 4)
        for (int x = 0; x < img.width(); x += 4)
            ASSERT_GT(img.GetPixel(x, y).r, 0.9f) << "hole at " << x << "," << y;
    EXPECT_LT(window->renderer().stats().triangles, 20000 / 2);
    EXPECT_GT(window->renderer().stats().triangles, 0);
}

TEST_F(Offscreen, GroundIsDrawnLastAndLosesToWhatLiesJustOverIt) {
    // A mission's ground plane lies 3 cm over the terrain. The terrain (a split mesh) goes
    // after it, so its hidden pixels are rejected, and it must not show through anywhere,
    // 200 m away at a grazing angle included.
    Open();
    Camera& cam = MakeCamera({0, 2, -100}, {2, 0, 0});
    cam.clearFlags = CameraClear::SolidColor;
    cam.backgroundColor = {0, 0, 1, 1};
    cam.nearClipPlane = 0.1f;
    auto& ground = world.Create("Ground");
    auto& g = ground.AddComponent<MeshRenderer>();
    g.SetMesh(std::make_shared<const Mesh>(MeshFactory::Plane(200, 80)));  // 12,800 triangles
    g.material.shader = ShaderKind::Unlit;
    g.material.color = {1, 0, 0, 1};
    MeshRenderer& overlay =
        Add("Plane", {0, 0.03f, 0}, Vec3(22, 1, 22), {0, 1, 0, 1}, ShaderKind::Unlit);
    overlay.castShadows = false;
    world.Frames(1);
    Image img = Shot();
    int covered = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) {
            Color c = img.GetPixel(x, y);
            if (c.b > 0.5f) continue;  // the background above the horizon
            ++covered;
            ASSERT_LT(c.r, 0.1f) << "the ground shows through at " << x << "," << y;
        }
    EXPECT_GT(covered, img.width() * img.height() / 8);
}

TEST_F(Offscreen, RenderersSharingAMaterialAreDrawnInAFewCalls) {
    Open();
    Camera& cam = MakeCamera({0, 20, -40}, {25, 0, 0});
    cam.clearFlags = CameraClear::SolidColor;
    for (int i = 0; i < 500; ++i)
        Add("Box", {(i % 25) * 2.0f - 25, 0, (i / 25) * 2.0f}, Vec3(1), {1, 1, 1, 1});
    Add("Sphere", {0, 3, 0}, Vec3(1), {1, 0, 0, 1});  // a second mesh: a second batch
    world.Frames(1);
    const FrameStats& st = window->renderer().stats();
    EXPECT_EQ(st.renderersDrawn, 501);
    EXPECT_EQ(st.batches, 2);
    EXPECT_LE(st.drawCalls, 4) << "no sun: no shadow pass, no sky";
}

TEST_F(Offscreen, CameraHiddenUnderAFullScreenCameraIsNotDrawn) {
    // A briefing camera over the player's: what the lower camera would draw is all painted
    // over, so it is skipped (its renderers are not counted); one that leaves part of the
    // screen or keeps the colour below is drawn under it.
    Open();
    Camera& low = MakeCamera({0, 0, 0}, {0, 0, 0});
    low.clearFlags = CameraClear::SolidColor;
    low.backgroundColor = {1, 0, 0, 1};
    Camera& high = world.Create("Briefing Camera").AddComponent<Camera>();
    high.depth = 5;
    high.backgroundColor = {0, 0, 1, 1};
    Add("Box", {0, 0, 5}, Vec3(1), {0, 1, 0, 1}, ShaderKind::Unlit);
    struct Case {
        const char* what;
        Vec4 rect;
        CameraClear clear;
        bool lowerDrawn;
    };
    for (const Case& c :
         {Case{"full screen, solid colour", {0, 0, 1, 1}, CameraClear::SolidColor, false},
          Case{"full screen, sky", {0, 0, 1, 1}, CameraClear::Sky, false},
          Case{"left half", {0, 0, 0.5f, 1}, CameraClear::SolidColor, true},
          Case{"depth only", {0, 0, 1, 1}, CameraClear::DepthOnly, true}}) {
        SCOPED_TRACE(c.what);
        high.rect = c.rect;
        high.clearFlags = c.clear;
        world.Frames(1);
        EXPECT_EQ(window->renderer().stats().renderersDrawn, c.lowerDrawn ? 2 : 1);
        Color corner = Shot().GetPixel(310, 10);
        if (c.lowerDrawn) {
            EXPECT_GT(corner.r, 0.9f) << "the lower camera's picture where it shows";
        } else if (c.clear == CameraClear::SolidColor) {
            EXPECT_GT(corner.b, 0.9f) << "the upper camera's picture";
        }
    }
}

TEST_F(Offscreen, RoundShapesLoseDetailWithDistanceAndVanishBelowAPixel) {
    // A unit sphere straight ahead, farther and farther: full detail near, then the low and
    // the far versions, and nothing once it would cover less than a pixel.
    Open();
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam.clearFlags = CameraClear::SolidColor;
    cam.farClipPlane = 1000;
    MeshRenderer& ball = Add("Sphere", {0, 0, 3}, Vec3(1), {1, 1, 1, 1}, ShaderKind::Unlit);
    auto triangles = [](const MeshPtr& m) { return static_cast<int>(m->triangleCount()); };
    struct Case {
        float distance;
        int triangles;
    };
    for (const Case& c :
         {Case{3, triangles(MeshFactory::Builtin("Sphere"))},
          Case{10, triangles(MeshFactory::BuiltinLowDetail("Sphere"))},
          Case{40, triangles(MeshFactory::BuiltinFarDetail("Sphere"))}, Case{600, 0}}) {
        SCOPED_TRACE(c.distance);
        ball.transform().SetPosition({0, 0, c.distance});
        world.Frames(1);
        EXPECT_EQ(window->renderer().stats().triangles, c.triangles);
        EXPECT_TRUE(ball.isVisible()) << "game code still sees it in view";
    }
    EXPECT_LT(triangles(MeshFactory::BuiltinFarDetail("Sphere")),
              triangles(MeshFactory::BuiltinLowDetail("Sphere")));
}

TEST_F(Offscreen, SkyFogAndDebugDrawShowUp) {
    Open();
    MakeCamera({0, 1, 0}, {-20, 0, 0});  // looking up a little: mostly sky
    RenderSettings::Of(world.scene()).skybox.color = {0, 0, 1, 1};
    world.Frames(1);
    Image img = Shot();
    Color top = img.GetPixel(160, 2);
    EXPECT_GT(top.b, top.r + 0.3f) << "blue sky overhead";
    DebugDraw::Line({-5, 1.5f, 5}, {5, 1.5f, 5}, {0, 1, 0, 1});
    DebugDraw::Text({0, 3, 5}, "HELLO", {1, 1, 0, 1});
    world.Frames(1);
    img = Shot();
    int green = 0, yellow = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Color c = img.GetPixel(x, y);
            green += c.g > 0.9f && c.r < 0.1f && c.b < 0.1f;
            yellow += c.r > 0.9f && c.g > 0.9f && c.b < 0.1f;
        }
    EXPECT_GT(green, 200);
    EXPECT_GT(yellow, 20);
    world.Frames(1);
    EXPECT_TRUE(DebugDraw::lines().empty()) << "one-frame shapes are gone after their frame";
}

TEST_F(Offscreen, ShadersAlsoBuildAsGlslEs) {
    Open(64, 64, /*gles=*/true);
    MakeCamera({0, 0, 0}, {0, 0, 0});
    Add("Box", {0, 0, 4}, Vec3(1), {1, 0, 0, 1}, ShaderKind::Unlit);
    world.Frames(1);
    Color c = Shot().GetPixel(32, 32);
    EXPECT_GT(c.r, 0.9f);
    EXPECT_LT(c.g, 0.1f);
}

TEST_F(Offscreen, ShowcaseSceneLooksLikeAnOutdoorScene) {
    Open(1280, 720);
    RenderShowcase::Build(world.scene());
    world.Frames(30, 1.0f / 30);  // let the smoke rise
    Image img = Shot();
    if (const char* dir = std::getenv("TENFOLD_SHOT_DIR"))
        img.WritePng(std::string(dir) + "/showcase.png");
    // Sky above, ground below, and a real picture (many distinct colours), not a flat fill.
    Color sky = img.GetPixel(640, 10), ground = img.GetPixel(200, 700);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(ground.g, ground.b);
    std::vector<bool> seen(1 << 15);
    int distinct = 0;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) {
            Color c = img.GetPixel(x, y);
            int k = (static_cast<int>(c.r * 31) << 10) | (static_cast<int>(c.g * 31) << 5) |
                    static_cast<int>(c.b * 31);
            if (!seen[k]) seen[k] = true, ++distinct;
        }
    EXPECT_GT(distinct, 300);
    EXPECT_GT(window->renderer().stats().particlesDrawn, 10);
}

TEST_F(Offscreen, CaptureFailsWithoutARendererOrAFrame) {
    Image img;
    EXPECT_FALSE(ScreenCapture::CaptureRgb(img));
    Open(32, 32);
    EXPECT_FALSE(window->renderer().Capture(img)) << "nothing drawn yet";
    MakeCamera({0, 0, 0}, {0, 0, 0});
    world.Frames(1);
    EXPECT_TRUE(window->renderer().Capture(img));
    // The frame is in the window's back buffer, which the swap leaves undefined.
    window->Present();
    EXPECT_FALSE(window->renderer().Capture(img)) << "frame already presented";
    window.reset();
    EXPECT_FALSE(ScreenCapture::CaptureRgb(img));
}

}  // namespace
}  // namespace tf
