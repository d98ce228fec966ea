#pragma once
// The scene's registry of crosshair groups, exactly one of them active, and the pickup prompt.
#include <string>
#include <vector>

#include "platform/core/reflect_fwd.h"
#include "platform/ui/ui_text.h"
#include "player/crosshair.h"

namespace tf {

class CrosshairManager : public Behaviour {
public:
    // The last one created; absent before any was created. Spelled as content names it.
    static inline Ref<CrosshairManager> instace;

    int index = 0;                   // the crosshair switched on at start (into crosshairs)
    Ref<Crosshair> activeCrosshair;  // absent when `index` is outside `crosshairs`
    std::vector<Ref<Crosshair>> crosshairs;
    Ref<SceneObject> PickUpWeaponButton;  // the pickup prompt button; may be absent
    Ref<UiText> pickItemsText;            // the pickup prompt text; may be absent

    static CrosshairManager* GetInstance() { return instace.get(); }
    // Change activeCrosshair only (not which group is shown). An index outside the list, or a
    // name that no group's object has, leaves it unchanged.
    void DefineCrosshairByIndex(int i);
    void DefineCrosshairByName(std::string name);

    void OnCreate() override { instace = this; }
    void OnStart() override;

    static void ResetStatics() { instace.reset(); }
    static void Describe(TypeInfo<CrosshairManager>& t);
};

}  // namespace tf
