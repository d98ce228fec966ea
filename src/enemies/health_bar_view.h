#pragma once
// Draws a soldier's floating health bar in the world: turns the bar to the camera and stretches
// its fill object (a mesh child) by the fill amount of the bar image EnemyHealth reads.
#include "platform/core/reflect.h"
#include "platform/ui/ui_image.h"

namespace tf {

class HealthBarView : public Behaviour {
public:
    Ref<UiImage> bar;     // the fill amount shown
    Ref<Transform> fill;  // stretched along its x axis from the left edge
    float width = 0.8f;   // of the full bar, world units

    void OnLateFrame() override;

    static void Describe(TypeInfo<HealthBarView>& t) {
        t.Field("bar", &HealthBarView::bar)
            .Field("fill", &HealthBarView::fill)
            .Field("width", &HealthBarView::width);
    }
};

}  // namespace tf
