/*
 * Play turns a move name into a start and an end x, and OnFrame then carries the card between them
 * until the end is reached. Place breaks off a running slide.
 */
#include "frontend/card_slide.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"

namespace tf {

void CardSlide::OnCreate() { rect_ = object().GetComponent<RectTransform>(); }

bool CardSlide::Play(std::string_view clip) {
    float from, to;
    if (clip == "CenterToLeft") {
        from = 0, to = -distance;
    } else if (clip == "RightToCenter") {
        from = distance, to = 0;
    } else if (clip == "CenterToRight") {
        from = 0, to = distance;
    } else if (clip == "LeftToCenter") {
        from = -distance, to = 0;
    } else {
        return false;
    }
    from_ = from;
    to_ = to;
    t_ = 0;
    playing_ = true;
    SetX(from_);
    return true;
}

void CardSlide::Place(float x) {
    playing_ = false;
    SetX(x);
}

void CardSlide::OnFrame() {
    if (!playing_) return;
    // A zero or negative duration finishes the slide on its first frame instead of dividing by
    // zero.
    t_ += duration > 0 ? Time::unscaledDeltaTime() / duration : 1.0f;
    float k = std::min(t_, 1.0f);
    // Cubic ease-out: at k = 0.5 this gives 1 - 0.125 = 0.875, so RightToCenter from 1500 already
    // stands at 187.5.
    float eased = 1.0f - (1.0f - k) * (1.0f - k) * (1.0f - k);
    SetX(from_ + (to_ - from_) * eased);
    if (k >= 1.0f) playing_ = false;
}

void CardSlide::SetX(float x) {
    if (rect_) rect_->anchoredPosition.x = x;
}

void CardSlide::Describe(TypeInfo<CardSlide>& t) {
    t.Field("distance", &CardSlide::distance).Field("duration", &CardSlide::duration);
}

}  // namespace tf
