#pragma once
// The settings page's "Controls and display" card and its key-binding card: invert Y, the
// stick dead zone, the UI scale, the crosshair colour, call-out subtitles, the frame cap,
// vsync and fullscreen, each written to its key at once and handed to its reader
// (ApplyControlsAndDisplay); and the key bindings, one row per action: press its button, then
// the new key or gamepad button (the row again cancels), and it is written to the player's bindings
// file at once. When that file could not be read the card says so and offers the reset.
#include <string>
#include <vector>

#include "platform/core/reflect.h"

namespace tf {

class Slider;
class Toggle;
class UiImage;
class UiText;

class ControlsDisplayScript : public Behaviour {
public:
    Ref<Toggle> InvertYToggle, SubtitlesToggle, VsyncToggle, FullscreenToggle;
    Ref<Slider> DeadZoneSlider, UiScaleSlider;
    Ref<UiText> DeadZoneValue, UiScaleValue, CrosshairLabel, FpsCapLabel;
    Ref<UiImage> CrosshairSwatch;
    // One label per row of KeyBindingsFile::kSlots, in that order; any may be absent.
    std::vector<Ref<UiText>> BindingLabels;
    Ref<UiText> BindingsMessage;             // the prompt, the refused file, a failed write
    Ref<SceneObject> DisplayCard, KeysCard;  // the two cards; either may be absent
    Ref<SceneObject> Covers;  // the card the page opens over, hidden while it shows; may be absent
    int waitingSlot = -1;     // the row waiting for its new key, or -1

    void OnCreate() override;
    void OnFrame() override;

    // Shows the page on its display card, the controls restored from the store; Close hides it.
    void Open();
    void Close();
    void ShowDisplay();
    void ShowKeys();

    void InvertY();
    void Subtitles();
    void Vsync();
    void Fullscreen();
    void DeadZone();
    void UiScale();
    void NextCrosshairColour();
    void NextFpsCap();
    // Starts waiting for the key of row `slot`.
    void Rebind(int slot);
    void ResetBindings();

    static void Describe(TypeInfo<ControlsDisplayScript>& t);

private:
    void Restore();
    void ShowCard(bool keys);
    void ShowAll();
    void ShowBindings();
    void Message(std::string text);
    long waitFrom_ = -1;  // the frame the wait began (its own click is not the new key)
};

}  // namespace tf
