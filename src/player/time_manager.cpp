#include "player/time_manager.h"

#include "platform/core/reflect.h"
#include "platform/core/time.h"

namespace tf {

void TimeManager::OnCreate() { instance = this; }

void TimeManager::OnStart() {
    myTimeScale = 1;
    // Ready before the first physics step, whichever of the hub and this component steps
    // first within it (behaviours step in creation order, which content does not promise).
    Refresh();
}

void TimeManager::OnPhysicsStep() { Refresh(); }

void TimeManager::Refresh() { myFixedDelta = Time::fixedDeltaTime() * myTimeScale; }

void TimeManager::Describe(TypeInfo<TimeManager>& t) {
    t.Static("instance", &TimeManager::instance);
    t.Field("myDelta", &TimeManager::myDelta)
        .Field("myFixedDelta", &TimeManager::myFixedDelta)
        .Field("myTimeScale", &TimeManager::myTimeScale);
}

}  // namespace tf
