#pragma once
// Screen-space markers for a list of objects (objectives, a vehicle to reach): an object in
// front of the camera and on screen gets the on-screen sprite at its screen position; one off
// screen or behind gets the off-screen arrow, turned toward the side where it lies and held 10
// pixels inside that edge. The two sprites are shared: with several objects, the last one in
// the list decides what shows. With none of them left (destroyed or switched off) both hide.
#include <vector>

#include "platform/core/reflect.h"

namespace tf {

class UiImage;

class Indicator : public Behaviour {
public:
    static constexpr float kEdgeInset = 10;  // pixels

    Ref<UiImage> OnScreenSprite;
    Ref<UiImage> OffScreenSprite;
    std::vector<Ref<SceneObject>> objects;
    Vec3 screenCenter{0};  // half the screen's width and height

    // Where the off-screen arrow goes for a screen point (pixels, z the depth): the edge
    // nearest the object's direction from the centre, 10 pixels inside it, and the arrow's
    // angle about the screen normal (right 0, up 90, left -180, down -90).
    struct EdgeMark {
        Vec2 position{0};
        float angle = 0;
    };
    static EdgeMark ClampToEdge(const Vec3& screenPoint, float width, float height);
    static bool OnScreen(const Vec3& screenPoint, float width, float height);

    void OnCreate() override;
    void OnLateFrame() override;

    static void Describe(TypeInfo<Indicator>& t);
};

}  // namespace tf
