/*
 * Registers the component types the camera tests need and builds their scenes: a tagged player, a
 * crosshair of four bars under a canvas, and a manager that lists crosshairs. The registration is
 * a constructor so that a fixture member declared ahead of the world can run it first. The
 * builders create objects in the fixture's world and return references to them, so a result is
 * valid only until its object is destroyed.
 */
#include "camera_fixture.h"

#include "combat/register_types.h"
#include "enemies/register_types.h"
#include "platform/core/log.h"
#include "platform/physics/register_types.h"
#include "platform/render/register_types.h"
#include "platform/ui/canvas.h"
#include "platform/ui/register_types.h"
#include "player/register_camera_types.h"

namespace tf::test {

CameraTypes::CameraTypes() {
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterUiTypes();
    RegisterCameraTypes();
    RegisterCombatTypes();                                   // the hub's siblings and the takedown
    RegisterEnemyTypes();                                    // the target lock and marking
    RegisterType<PlatformController>("PlatformController");  // the touch-or-mouse switch
    SetLogToStderr(false);  // tests capture the lines they expect
}

SceneObject& CameraTest::Player(const Vec3& position, float yawDegrees, bool body, bool kinematic) {
    SceneObject& p = world.Create("Player");
    p.SetTag("Player");
    p.transform().SetPosition(position);
    p.transform().SetRotation(AngleAxis(yawDegrees, axis::kUp));
    if (body) p.AddComponent<PhysicsBody>().isKinematic = kinematic;
    return p;
}

Crosshair& CameraTest::MakeCrosshair(const char* name) {
    // Found by name, so a second crosshair joins the first one's canvas, and a test that destroys
    // "Canvas" gets a new one here.
    SceneObject* canvas = world.scene().Find("Canvas");
    if (!canvas) {
        canvas = &world.Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    SceneObject& group = world.Create(name, &canvas->transform());
    group.AddComponent<RectTransform>();
    auto& crosshair = group.AddComponent<Crosshair>();
    // Up, down, left, right: tests index parts by this order, for instance parts[2] for the left
    // bar.
    const Vec2 dirs[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    for (Vec2 d : dirs) {
        SceneObject& bar = world.Create("Bar", &group.transform());
        bar.AddComponent<RectTransform>();
        crosshair.parts.push_back({&bar.AddComponent<UiImage>(), d});
    }
    return crosshair;
}

CrosshairManager& CameraTest::MakeManager(std::vector<Crosshair*> crosshairs, int index) {
    SceneObject& o = world.Create("CrosshairManager");
    // Inactive while the list and index are filled in, so activation finds both already set.
    o.SetActive(false);
    auto& manager = o.AddComponent<CrosshairManager>();
    for (Crosshair* c : crosshairs) manager.crosshairs.emplace_back(c);
    manager.index = index;
    o.SetActive(true);
    return manager;
}

}  // namespace tf::test
