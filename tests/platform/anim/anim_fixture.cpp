/*
 * Gives animation tests a world that plays clips, with the types registered and the animation
 * system added to the engine once, in the constructor. Tests then add clips, add the controllers
 * that name them, and attach a controller to an object by name. Clips and controllers go into the
 * shared library returned by AnimLibrary::Get(), not into the fixture.
 */
#include "anim_fixture.h"

namespace tf::test {

AnimTest::AnimTest() {
    RegisterAnimTypes();
    RegisterType<EventProbe>("EventProbe");
    world.engine().AddSystem(std::make_unique<AnimationSystem>());
}

void AnimTest::AddClip(const std::string& name, const std::string& json) {
    std::vector<std::string> errors;
    EXPECT_TRUE(AnimLibrary::Get().AddClipText(name, json, errors));
    // Reached even when the load failed, since EXPECT does not return, so the parser's messages
    // show up in the test output.
    for (const auto& e : errors) ADD_FAILURE() << e;
}

void AnimTest::AddController(const std::string& name, const std::string& json) {
    std::vector<std::string> errors;
    EXPECT_TRUE(AnimLibrary::Get().AddControllerText(name, json, errors));
    for (const auto& e : errors) ADD_FAILURE() << e;
}

AnimationController& AnimTest::Animated(SceneObject& obj, const std::string& controllerName) {
    auto& c = obj.AddComponent<AnimationController>();
    c.controller = controllerName;
    return c;
}

SceneObject& AnimTest::Humanoid(const std::string& name) {
    SceneObject& root = world.Create(name);
    // Positions are local to the parent, so heights add up along the chain: the head is at 1 + 0.1
    // + 0.2 + 0.25 + 0.1 = 1.65 m.
    auto bone = [&](const char* n, Transform& parent, Vec3 local) -> Transform& {
        Transform& t = world.Create(n, &parent).transform();
        t.SetLocalPosition(local);
        return t;
    };
    Transform& hips = bone("Hips", root.transform(), {0, 1, 0});
    Transform& spine = bone("Spine", hips, {0, 0.1f, 0});
    Transform& chest = bone("Chest", spine, {0, 0.2f, 0});
    Transform& neck = bone("Neck", chest, {0, 0.25f, 0});
    bone("Head", neck, {0, 0.1f, 0});
    for (int side = 0; side < 2; ++side) {
        // Left is at negative x; the left hand ends at -(0.1 + 0.1 + 0.3 + 0.3) = -0.8.
        float s = side == 0 ? -1.0f : 1.0f;
        std::string p = side == 0 ? "Left" : "Right";
        Transform& sh = bone((p + "Shoulder").c_str(), chest, {0.1f * s, 0.2f, 0});
        Transform& ua = bone((p + "UpperArm").c_str(), sh, {0.1f * s, 0, 0});
        Transform& la = bone((p + "LowerArm").c_str(), ua, {0.3f * s, 0, 0});
        bone((p + "Hand").c_str(), la, {0.3f * s, 0, 0});
        Transform& ul = bone((p + "UpperLeg").c_str(), hips, {0.1f * s, 0, 0});
        Transform& ll = bone((p + "LowerLeg").c_str(), ul, {0, -0.45f, 0});
        bone((p + "Foot").c_str(), ll, {0, -0.45f, 0});
    }
    return root;
}

}  // namespace tf::test
