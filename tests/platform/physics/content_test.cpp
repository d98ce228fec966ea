// Physics components described in a scene file: fields, the material record, bad fields.
#include "physics_fixture.h"
#include "platform/content/json_reader.h"
#include "platform/content/scene_builder.h"

namespace tf::test {
namespace {

using PhysicsContentTest = PhysicsTest;

// Builds a level from text, hands it to the engine and then checks the result through queries as
// well as through the fields, so a value that was read but never reached the simulation would also
// fail.
TEST_F(PhysicsContentTest, SceneFileBuildsCollidersAndBodies) {
    const char* text = R"({ "objects": [
      { "name": "crate", "position": [0, 3, 0], "components": [
          { "type": "BoxCollider", "size": [2, 1, 2],
            "material": { "staticFriction": 1, "dynamicFriction": 0.8, "frictionCombine": 3 } },
          { "type": "PhysicsBody", "mass": 5, "drag": 4, "useGravity": false, "freezeRotationY": true } ] },
      { "name": "volume", "components": [ { "type": "SphereCollider", "radius": 2, "isTrigger": true,
                                            "bounce": 1 } ] }
    ] })";
    auto scene = std::make_unique<Scene>("Level");
    std::vector<std::string> errors = BuildSceneText(*scene, text, "test.json");
    // The one bad field costs one error and nothing more: its SphereCollider is still built and is
    // found by the overlap query at the end.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("test.json:7: unknown field 'bounce'"), std::string::npos)
        << errors[0];
    // The scene is moved away here, so the local pointer is null from now on and objects are
    // looked up through world.scene().
    world.engine().SetSceneNow(std::move(scene));

    SceneObject* crate = world.scene().Find("crate");
    ASSERT_NE(crate, nullptr);
    auto* box = crate->GetComponent<BoxCollider>();
    auto* body = crate->GetComponent<PhysicsBody>();
    ASSERT_TRUE(box && body);
    // The file gives the combine rule as a number, and 3 must arrive as Maximum.
    EXPECT_EQ(box->material.frictionCombine, FrictionCombine::Maximum);
    EXPECT_FLOAT_EQ(box->material.dynamicFriction, 0.8f);
    EXPECT_FLOAT_EQ(body->mass, 5);
    EXPECT_TRUE(body->freezeRotationY);
    physics().SyncTransforms();  // bodies enter the simulation at the next step otherwise
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, LayerMask::All(), false, hit));
    EXPECT_EQ(hit.collider, box);
    // The crate's centre is at y = 3 and it is 1 high, so its top face is at 3 + 0.5 = 3.5.
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-3f);
    // A sphere of radius 0 acts as a point test. The point is 1.5 below the centre of the volume,
    // inside its radius of 2, and well under the crate's bottom at 2.5.
    auto found = Physics::OverlapSphere({0, -1.5f, 0}, 0);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0]->isTrigger);
}

TEST_F(PhysicsContentTest, MeshesComeFromContentAndTravelWithSpawnedCopies) {
    // Six indices make two triangles. The second names vertex 9 while only 0 to 2 exist, so it
    // must be dropped with an error and the first one kept.
    const char* text = R"({ "objects": [
      { "name": "ramp", "components": [ { "type": "MeshCollider",
          "mesh": { "vertices": [[0, 0, 0], [0, 0, 2], [2, 0, 0]], "indices": [0, 1, 2, 0, 1, 9] } } ] }
    ] })";
    Value file;
    std::vector<std::string> errors;
    ASSERT_TRUE(ParseJson(text, "ramp.json", file, errors));
    Scene library("templates");
    library.SetTemplateLibrary(true);
    SceneBuilder builder(library, "ramp.json");
    builder.BuildAll(file);
    ASSERT_EQ(builder.errors().size(), 1u);
    EXPECT_NE(builder.errors()[0].find("ramp.json:3: mesh: 1 triangles refer to missing vertices"),
              std::string::npos)
        << builder.errors()[0];
    SceneObject* original = library.Find("ramp");
    ASSERT_NE(original, nullptr);
    SceneObject& copy = world.scene().Spawn(*original, {10, 0, 0}, Quat(1, 0, 0, 0));
    auto* mesh = copy.GetComponent<MeshCollider>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->triangleCount(), 1u);
    // Compares the buffers' identity, not their contents: spawning must not duplicate the mesh
    // data.
    EXPECT_EQ(mesh->mesh.buffers, original->GetComponent<MeshCollider>()->mesh.buffers);  // shared
    physics().SyncTransforms();
    RaycastHit hit;
    // The copy is shifted by 10 in x, so the ray falls at (0.5, 0.5) in the triangle's own x and
    // z. That is inside, since 0.5 + 0.5 is less than 2, and the surface is 1 below the start of a
    // ray 2 long.
    ASSERT_TRUE(Physics::Raycast({10.5f, 1, 0.5f}, {0, -1, 0}, 2, LayerMask::All(), hit));
    EXPECT_EQ(hit.collider, mesh);
}

}  // namespace
}  // namespace tf::test
