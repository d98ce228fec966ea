#pragma once
// A 3D arrow just in front of the main camera that points toward one object while it is off
// screen: placed on the circle half the view across around the view's centre, in the direction
// of the object, and turned to point along it. Hidden while the object is on screen (its
// border included) or behind the camera.
#include <vector>

#include "platform/core/reflect.h"

namespace tf {

class ArrowTest : public Behaviour {
public:
    Ref<SceneObject> goTarget;

    void OnStart() override;
    void OnLateFrame() override;

    static void Describe(TypeInfo<ArrowTest>& t) { t.Field("goTarget", &ArrowTest::goTarget); }

private:
    void Show(bool on);
    std::vector<Ref<class MeshRenderer>> arrow_;  // the arrow's renderers, found at start
};

}  // namespace tf
