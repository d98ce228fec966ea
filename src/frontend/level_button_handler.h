#pragma once
// The Play button of the mission strip's centred card: accepts a playable mission, writes it
// for the gameplay scene and moves the menu on to the weapon screen.
#include <vector>

#include "platform/core/reflect.h"

namespace tf {

class LevelButtonHandler : public Behaviour {
public:
    static inline Ref<LevelButtonHandler> Instance;

    std::vector<Ref<SceneObject>> LoadingPanels;  // entries may be empty

    // The mission Play would start from strip position `counter` (1..10), or 0 when that
    // position is locked or outside the strip.
    static int PlayableMission(int counter);

    void CityLevel_1();
    void ShowInterstitial_Ad();
    void DisableLoadingObj();

    void OnCreate() override;
    void OnDestroy() override;

    static void ResetStatics() { Instance.reset(); }
    static void Describe(TypeInfo<LevelButtonHandler>& t);
};

}  // namespace tf
