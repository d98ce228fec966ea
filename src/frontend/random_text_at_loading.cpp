/*
 * Puts a randomly chosen hint into the UiText on its own object, at once and then at a fixed
 * interval.
 */
#include "frontend/random_text_at_loading.h"

#include "platform/core/random.h"
#include "platform/ui/ui_text.h"

namespace tf {

// Keep kHintCount equal to the number of strings: a larger count would leave null entries for
// RandomText to pick.
const char* const RandomTextAtLoading::kHints[kHintCount] = {
    "Hint : You can change difficulty level by going to setting.",
    "Hint : Some time Head shoot is the only option.",
    "Hint : You can change control any time by going to setting.",
    "Hint : You can change aim sensitivity.",
    "Hint : Use Stealth attack to remain undetected by other enemies.",
};

void RandomTextAtLoading::OnStart() { ScheduleRepeating("RandomText", 0, kIntervalSeconds); }

// Valid indexes are 0 to 4. Draws are independent, so a hint can follow itself.
void RandomTextAtLoading::RandomText() {
    if (auto* label = GetComponent<UiText>()) label->text = kHints[Random::Range(0, kHintCount)];
}

void RandomTextAtLoading::Describe(TypeInfo<RandomTextAtLoading>& t) {
    t.Operation("RandomText", &RandomTextAtLoading::RandomText);
}

}  // namespace tf
