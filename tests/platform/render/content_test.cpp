// Render components as content names them: fields read from a scene file, and bad values
// reported with their line.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/content/scene_manager.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/register_types.h"
#include "platform/render/render_settings.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

// Goes through a real file because the messages under test carry its name and line. Problems are
// added to `errors`, and the scene is returned even when some values were bad.
std::unique_ptr<Scene> Build(test::TempDir& dir, const std::string& text,
                             std::vector<std::string>& errors) {
    std::string path = dir.File("scene.json");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // next line reads it.
    std::ofstream(path) << text;
    return SceneManager::BuildFromFile(path, "scene", errors);
}

TEST(RenderContent, SceneFileConfiguresRenderComponents) {
    test::TestWorld world;
    // Has to come before the scene is built, so that names such as "Camera" and "Light" in the
    // file can be matched to component types.
    RegisterRenderTypes();
    test::TempDir dir;
    std::vector<std::string> errors;
    auto scene = Build(dir, R"({ "objects": [
      { "name": "Cam", "components": [
          { "type": "Camera", "fieldOfView": 45, "farClipPlane": 120, "clearFlags": "SolidColor",
            "rect": [0, 0, 0.5, 1] } ] },
      { "name": "Sun", "rotation": [50, -30, 0], "components": [
          { "type": "Light", "lightType": "Directional", "intensity": 1.3 } ] },
      { "name": "Crate", "components": [
          { "type": "MeshRenderer", "mesh": "Box",
            "material": { "shader": "Unlit", "color": [1, 0, 0, 1], "mainTexture": "wall", "tiling": [2, 2] } } ] },
      { "name": "Sky", "components": [
          { "type": "SceneLighting", "skybox": { "shader": "Sky", "color": [0.1, 0.2, 0.9, 1] },
            "fog": { "enabled": true, "mode": "Linear", "start": 5, "end": 50 } } ] },
      { "name": "Smoke", "components": [ { "type": "ParticleSystem", "burstCount": 12, "startSize": [0.5, 2] } ] }
    ] })",
                       errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    // Hands the scene to the engine, so `scene` is empty from here on and the checks go through
    // world.scene(). Making it current also wakes the components, which the particle count at the
    // end depends on.
    world.engine().SetSceneNow(std::move(scene));
    Scene& s = world.scene();
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    EXPECT_EQ(cam->fieldOfView, 45);
    EXPECT_EQ(cam->farClipPlane, 120);
    EXPECT_EQ(cam->clearFlags, CameraClear::SolidColor);
    EXPECT_EQ(cam->rect, Vec4(0, 0, 0.5f, 1));
    // The file marks this light as Directional, and it must be the one picked as the scene's sun.
    EXPECT_EQ(Light::Sun(s), s.Find("Sun")->GetComponent<Light>());
    const Material& m = s.Find("Crate")->GetComponent<MeshRenderer>()->material;
    EXPECT_EQ(m.shader, ShaderKind::Unlit);
    EXPECT_EQ(m.mainTexture, "wall");
    EXPECT_EQ(m.tiling, Vec2(2, 2));
    RenderSettings& rs = RenderSettings::Of(s);
    EXPECT_EQ(rs.skybox.color, (Color{0.1f, 0.2f, 0.9f, 1}));
    EXPECT_TRUE(rs.fog.enabled);
    // Linear fog grows evenly from start to end: (27.5 - 5) / (50 - 5) = 22.5 / 45 = 0.5.
    EXPECT_FLOAT_EQ(rs.fog.Amount(27.5f), 0.5f);
    EXPECT_EQ(s.Find("Smoke")->GetComponent<ParticleSystem>()->particleCount(), 12)
        << "played on awake";
}

TEST(RenderContent, BadNamesAreReportedWithTheirLine) {
    test::TestWorld world;
    RegisterRenderTypes();
    test::TempDir dir;
    std::vector<std::string> errors;
    auto scene = Build(dir, R"({ "objects": [
      { "name": "A", "components": [
          { "type": "MeshRenderer",
            "material": { "shader": "Shiny" } },
          { "type": "Camera", "clearFlags": 3 },
          { "type": "SceneLighting", "fog": { "mode": "Thick" } } ] },
      { "name": "B", "components": [
          { "type": "MeshRenderer", "mesh": "Teapot", "material": { "mainTexture": "marble" } } ] }
    ] })",
                       errors);
    // A bad value does not stop the reading: all five are reported in file order, including two
    // from the same line. The test must stop on another count because the entries are indexed
    // below.
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_NE(errors[0].find("scene.json:4: unknown shader 'Shiny'"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find(":5:"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find(":6:"), std::string::npos) << errors[2];
    EXPECT_NE(errors[3].find(":8: unknown mesh name 'Teapot'"), std::string::npos) << errors[3];
    EXPECT_NE(errors[4].find(":8: unknown texture name 'marble'"), std::string::npos) << errors[4];
    // A rejected name leaves the field at its default. This scene is not handed to the engine, so
    // it is inspected directly.
    EXPECT_EQ(scene->Find("B")->GetComponent<MeshRenderer>()->mesh, "Box") << "default kept";
    // The component itself must survive a bad material, and the next line dereferences it.
    ASSERT_TRUE(scene->Find("A")->GetComponent<MeshRenderer>());
    EXPECT_EQ(scene->Find("A")->GetComponent<MeshRenderer>()->material.shader, ShaderKind::Lit)
        << "default kept";
}

}  // namespace
}  // namespace tf
