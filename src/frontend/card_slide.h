#pragma once
// The slide of a mission card across the strip: plays one of four named moves
// ("CenterToLeft", "RightToCenter", "CenterToRight", "LeftToCenter") on the card's
// anchoredPosition.x, eased out, over `duration` seconds of unscaled time (the menu also
// slides while a game elsewhere would be paused). `distance` is how far off-centre a waiting
// card sits, in canvas units.
#include <string_view>

#include "platform/core/reflect.h"

namespace tf {

class RectTransform;

class CardSlide : public Behaviour {
public:
    float distance = 1500;
    float duration = 0.35f;

    // False for an unknown move name (nothing changes).
    bool Play(std::string_view clip);
    bool playing() const { return playing_; }
    // Puts the card at rest at `x` (0 the centre).
    void Place(float x);

    void OnCreate() override;
    void OnFrame() override;

    static void Describe(TypeInfo<CardSlide>& t);

private:
    void SetX(float x);
    RectTransform* rect_ = nullptr;
    float from_ = 0, to_ = 0, t_ = 0;
    bool playing_ = false;
};

}  // namespace tf
