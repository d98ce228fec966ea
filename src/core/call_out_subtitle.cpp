/*
 * Shows one line of text for a limited time: Show fills it and starts a countdown, and OnFrame
 * runs that down and hides the line.
 */
#include "core/call_out_subtitle.h"

#include "core/setting_ranges.h"
#include "platform/core/time.h"
#include "platform/ui/ui_text.h"

namespace tf {

void CallOutSubtitle::Describe(TypeInfo<CallOutSubtitle>& t) {
    t.Static("Current", &CallOutSubtitle::Current)
        .Field("line", &CallOutSubtitle::line)
        .Field("shownFor", &CallOutSubtitle::shownFor);
}

void CallOutSubtitle::OnCreate() {
    Current = this;
    if (!line) line = GetComponent<UiText>();
    if (line) line->SetEnabled(false);
}

void CallOutSubtitle::OnDestroy() {
    // A newer line may already have taken Current, so only its present holder clears it.
    if (Current.get() == this) Current.reset();
}

void CallOutSubtitle::Show(std::string_view words) {
    if (!settings::Subtitles() || !line) return;
    line->text.assign(words);  // reuses the string's storage: no allocation once warmed
    line->SetEnabled(true);
    // A second call-out restarts the full 3 s instead of adding to what is left.
    shownFor = kSeconds;
}

void CallOutSubtitle::OnFrame() {
    if (shownFor <= 0) return;
    shownFor -= Time::unscaledDeltaTime();
    if (shownFor <= 0 && line) line->SetEnabled(false);
}

}  // namespace tf
