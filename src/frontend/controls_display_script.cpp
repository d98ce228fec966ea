/*
 * Runs a settings page that shows what the settings readers return, not what the controls hold.
 * Restore fills the controls from them; each handler writes one key and, for all but subtitles,
 * calls ApplyControlsAndDisplay. Rebinding spans several frames: Rebind marks a row in waitingSlot
 * and notes the frame, OnFrame takes the next key and passes it to KeyBindingsFile, and
 * ShowBindings redraws the rows. Changing card, closing the page or resetting the bindings clears
 * waitingSlot, which ends the wait.
 */
#include "frontend/controls_display_script.h"

#include <cstdio>

#include "core/setting_ranges.h"
#include "frontend/key_bindings_file.h"
#include "platform/input/input.h"
#include "platform/input/key_names.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "player/controls_and_display.h"

namespace tf {

namespace {
int Flag(bool on) { return on ? pref::kFlagOn : pref::kFlagOff; }

std::string Fixed(float v, const char* format) {
    // Longer text is cut to 15 characters plus the terminator, so a large value cannot overrun the
    // buffer.
    char buf[16];
    std::snprintf(buf, sizeof buf, format, static_cast<double>(v));
    return buf;
}

void SetText(const Ref<UiText>& t, std::string s) {
    // An absent label is skipped here, so callers pass their references unchecked.
    if (t) t->SetText(std::move(s));
}
}  // namespace

void ControlsDisplayScript::Describe(TypeInfo<ControlsDisplayScript>& t) {
    using S = ControlsDisplayScript;
    t.Field("InvertYToggle", &S::InvertYToggle)
        .Field("SubtitlesToggle", &S::SubtitlesToggle)
        .Field("VsyncToggle", &S::VsyncToggle)
        .Field("FullscreenToggle", &S::FullscreenToggle)
        .Field("DeadZoneSlider", &S::DeadZoneSlider)
        .Field("UiScaleSlider", &S::UiScaleSlider)
        .Field("DeadZoneValue", &S::DeadZoneValue)
        .Field("UiScaleValue", &S::UiScaleValue)
        .Field("CrosshairLabel", &S::CrosshairLabel)
        .Field("FpsCapLabel", &S::FpsCapLabel)
        .Field("CrosshairSwatch", &S::CrosshairSwatch)
        .Field("BindingLabels", &S::BindingLabels)
        .Field("BindingsMessage", &S::BindingsMessage)
        .Field("DisplayCard", &S::DisplayCard)
        .Field("KeysCard", &S::KeysCard)
        .Field("Covers", &S::Covers)
        .Field("waitingSlot", &S::waitingSlot)
        .Operation("Open", &S::Open)
        .Operation("Close", &S::Close)
        .Operation("ShowDisplay", &S::ShowDisplay)
        .Operation("ShowKeys", &S::ShowKeys)
        .Operation("InvertY", &S::InvertY)
        .Operation("Subtitles", &S::Subtitles)
        .Operation("Vsync", &S::Vsync)
        .Operation("Fullscreen", &S::Fullscreen)
        .Operation("DeadZone", &S::DeadZone)
        .Operation("UiScale", &S::UiScale)
        .Operation("NextCrosshairColour", &S::NextCrosshairColour)
        .Operation("NextFpsCap", &S::NextFpsCap)
        .Operation("Rebind", &S::Rebind)
        .Operation("ResetBindings", &S::ResetBindings);
}

void ControlsDisplayScript::OnCreate() { Restore(); }

void ControlsDisplayScript::Open() {
    object().SetActive(true);
    if (Covers) Covers->SetActive(false);
    // Also drops a rebind left waiting, so Restore draws the rows without a key prompt.
    ShowCard(false);
    Restore();
}

void ControlsDisplayScript::Close() {
    // Ends a pending rebind, so a key pressed after the page is gone is not taken as a binding.
    waitingSlot = -1;
    object().SetActive(false);
    if (Covers) Covers->SetActive(true);
}

void ControlsDisplayScript::ShowDisplay() { ShowCard(false); }
void ControlsDisplayScript::ShowKeys() { ShowCard(true); }

void ControlsDisplayScript::ShowCard(bool keys) {
    waitingSlot = -1;
    if (DisplayCard) DisplayCard->SetActive(!keys);
    if (KeysCard) KeysCard->SetActive(keys);
    // Redrawn after waitingSlot is cleared, so a row that read "press a key..." shows its keys
    // again.
    ShowBindings();
}

void ControlsDisplayScript::Restore() {
    // Restored without their events, so showing the page never writes a key.
    if (InvertYToggle) InvertYToggle->SetIsOnWithoutNotify(settings::InvertY());
    if (SubtitlesToggle) SubtitlesToggle->SetIsOnWithoutNotify(settings::Subtitles());
    if (VsyncToggle) VsyncToggle->SetIsOnWithoutNotify(settings::Vsync());
    if (FullscreenToggle) FullscreenToggle->SetIsOnWithoutNotify(settings::Fullscreen());
    if (DeadZoneSlider) DeadZoneSlider->SetValueWithoutNotify(settings::StickDeadZone());
    if (UiScaleSlider) UiScaleSlider->SetValueWithoutNotify(settings::UiScale());
    // The silent setters above do not run the handlers, so the value labels have to be refreshed
    // here.
    ShowAll();
    if (KeyBindingsFile::broken())
        Message(
            "Your key bindings file could not be read, so the default keys apply. RESET "
            "restores them and keeps the old file.");
}

void ControlsDisplayScript::ShowAll() {
    SetText(DeadZoneValue, Fixed(settings::StickDeadZone(), "%.2f"));
    // The scale is held as a fraction: 1.25 is shown as "125 %".
    SetText(UiScaleValue, Fixed(settings::UiScale() * 100, "%.0f %%"));
    // The index is used unchecked, so CrosshairColourIndex has to stay within the table.
    const auto& colour =
        settings::kCrosshairColours[static_cast<std::size_t>(settings::CrosshairColourIndex())];
    SetText(CrosshairLabel, std::string(colour.name));
    if (CrosshairSwatch) CrosshairSwatch->color = colour.color;
    const int cap = settings::FpsCap();
    // A cap of 0 means unlimited; 60 reads "60 fps".
    SetText(FpsCapLabel, cap == 0 ? std::string("No cap") : std::to_string(cap) + " fps");
    ShowBindings();
}

void ControlsDisplayScript::ShowBindings() {
    // A label's position is its slot number, the same number Rebind takes. Labels beyond the last
    // slot come out empty, since Describe returns an empty string for them.
    for (std::size_t i = 0; i < BindingLabels.size(); ++i)
        SetText(BindingLabels[i], static_cast<int>(i) == waitingSlot
                                      ? std::string("press a key...")
                                      : KeyBindingsFile::Describe(static_cast<int>(i)));
}

void ControlsDisplayScript::Message(std::string text) { SetText(BindingsMessage, std::move(text)); }

// Each handler writes its key from the control and hands every setting to its reader again.
void ControlsDisplayScript::InvertY() {
    if (InvertYToggle) Write(pref::kInvertY, Flag(InvertYToggle->isOn));
    // Runs even when the toggle is absent; in that case nothing is written and the stored settings
    // are applied again.
    ApplyControlsAndDisplay();
}
void ControlsDisplayScript::Subtitles() {
    if (SubtitlesToggle) Write(pref::kSubtitles, Flag(SubtitlesToggle->isOn));
}
void ControlsDisplayScript::Vsync() {
    if (VsyncToggle) Write(pref::kVsync, Flag(VsyncToggle->isOn));
    ApplyControlsAndDisplay();
}
void ControlsDisplayScript::Fullscreen() {
    if (FullscreenToggle) Write(pref::kFullscreen, Flag(FullscreenToggle->isOn));
    ApplyControlsAndDisplay();
}
void ControlsDisplayScript::DeadZone() {
    if (DeadZoneSlider) Write(pref::kStickDeadZone, DeadZoneSlider->value);
    ApplyControlsAndDisplay();
    // The number beside the slider is read back through settings, so it shows the value in force
    // rather than the raw slider position.
    ShowAll();
}
void ControlsDisplayScript::UiScale() {
    if (UiScaleSlider) Write(pref::kUiScale, UiScaleSlider->value);
    ApplyControlsAndDisplay();
    ShowAll();
}

void ControlsDisplayScript::NextCrosshairColour() {
    const int n = static_cast<int>(settings::kCrosshairColours.size());
    // Wraps from the last colour to the first: with n colours, index n - 1 gives n % n = 0.
    Write(pref::kCrosshairColour, (settings::CrosshairColourIndex() + 1) % n);
    ApplyControlsAndDisplay();
    ShowAll();
}

void ControlsDisplayScript::NextFpsCap() {
    const auto& caps = settings::kFpsCaps;
    std::size_t next = 0;  // a stored cap not in the list steps back to the first
    // The current cap is found by value and the one after it taken; in a list of three, a match at
    // index 2 gives 3 % 3 = 0.
    for (std::size_t i = 0; i < caps.size(); ++i)
        if (caps[i] == settings::FpsCap()) next = (i + 1) % caps.size();
    Write(pref::kFpsCap, caps[next]);
    ApplyControlsAndDisplay();
    ShowAll();
}

void ControlsDisplayScript::Rebind(int slot) {
    // Keeps the kSlots lookup for the prompt below within bounds.
    if (slot < 0 || slot >= static_cast<int>(KeyBindingsFile::kSlots.size())) return;
    if (slot == waitingSlot) {  // the same row again: cancelled
        waitingSlot = -1;
        Message("");
        ShowBindings();
        return;
    }
    // KeyBindingsFile::Rebind refuses in this state too; checking now avoids asking for a key that
    // could not be saved.
    if (KeyBindingsFile::broken()) {
        Message("Reset the key bindings first: the old file could not be read.");
        return;
    }
    // Pressing another row while one is waiting simply moves the wait to the new row.
    waitingSlot = slot;
    waitFrom_ = Input::frame();
    Message("Press the new key or gamepad button for " +
            std::string(KeyBindingsFile::kSlots[static_cast<std::size_t>(slot)].label) +
            " (press the row again to cancel).");
    ShowBindings();
}

void ControlsDisplayScript::OnFrame() {
    // The frame in which the row was pressed is skipped, so the input that started the wait cannot
    // also answer it.
    if (waitingSlot < 0 || Input::frame() == waitFrom_) return;
    const int code = Input::KeyCodeDownThisFrame();
    // The left mouse button is what presses the page's buttons (a click on the row again
    // cancels), so it never becomes the new key.
    if (code < 0 || code == MouseButtonCode(0)) return;
    const int slot = waitingSlot;
    // Cleared before the result is known: a failed rebind also ends the wait, and ShowBindings
    // then lists the keys in force instead of the prompt.
    waitingSlot = -1;
    std::string error;
    // Success blanks the prompt; failure replaces it with the reason.
    Message(KeyBindingsFile::Rebind(slot, code, error) ? "" : error);
    ShowBindings();
}

void ControlsDisplayScript::ResetBindings() {
    // A waiting row is released first, or the next key press would change the bindings just
    // restored.
    waitingSlot = -1;
    std::string error;
    Message(KeyBindingsFile::Reset(error) ? "Default keys restored." : error);
    ShowBindings();
}

}  // namespace tf
