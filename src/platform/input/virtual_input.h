#pragma once
// The touch-input package's named virtual axes and buttons ("Horizontal", "Vertical",
// "HorizontalPad", "VerticalPad", "Fire1", "Fire2", "Switch"...). The on-screen controls
// (joystick, look pad, buttons in platform/ui) write them; the input script can too. They are
// separate from Input's device axes of the same names: the game picks one or the other.
//
// Edges follow Input's frame clock: a press fed between frames is "down" during the next
// frame, a press made by a control while a frame runs is "down" for the rest of that frame.
#include <string>
#include <string_view>
#include <vector>

namespace tf {

class VirtualInput {
public:
    // Axis values are usually -1..1 (the look pad's are unbounded deltas). Unknown names read 0.
    static void SetAxis(std::string_view name, float value);
    static float GetAxis(std::string_view name);

    // A button held by several controls (or fingers) at once is held until all let go: each
    // SetButton(name, true) must be matched by SetButton(name, false).
    static void SetButton(std::string_view name, bool down);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    static bool AxisExists(std::string_view name);
    static bool ButtonExists(std::string_view name);

    static void ResetStatics();

private:
    struct Axis {
        std::string name;
        float value = 0;
    };
    struct Button {
        std::string name;
        int holders = 0;
        long downFrame = -1;
        long upFrame = -1;
    };
    static Button* FindButton(std::string_view name);
    static inline std::vector<Axis> axes_;
    static inline std::vector<Button> buttons_;
};

}  // namespace tf
