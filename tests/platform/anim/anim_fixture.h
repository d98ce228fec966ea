#pragma once
// A headless world with the animation step, clips and controllers written inline, and a
// small humanoid built in code.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/anim_library.h"
#include "platform/anim/animation_controller.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/clip_player.h"
#include "platform/anim/register_types.h"
#include "testkit/test_world.h"

namespace tf::test {

// Counts the operations animation events call, and records IK-pass layers.
class EventProbe final : public Behaviour {
public:
    int steps = 0;
    int added = 0;
    float alpha = 1;
    Vec2 anchoredPosition{0};
    void Step() { ++steps; }
    void Add(int n) { added += n; }
    static void Describe(TypeInfo<EventProbe>& t) {
        t.Field("alpha", &EventProbe::alpha)
            .Field("anchoredPosition", &EventProbe::anchoredPosition)
            .Operation("Step", &EventProbe::Step)
            .Operation("Add", &EventProbe::Add);
    }
};

class AnimTest : public ::testing::Test {
protected:
    AnimTest();
    void AddClip(const std::string& name, const std::string& json);
    void AddController(const std::string& name, const std::string& json);
    // An object with a controller running `controllerName`.
    AnimationController& Animated(SceneObject& obj, const std::string& controllerName);

    // A humanoid facing +Z: hips at 1 m, spine, chest, neck, head straight up; arms along
    // +-X from the shoulders (upper 0.3 m, lower 0.3 m); legs down (0.45 m each).
    SceneObject& Humanoid(const std::string& name = "Soldier");

    TestWorld world;
};

}  // namespace tf::test
