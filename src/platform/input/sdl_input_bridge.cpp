/*
 * Translates SDL events into calls on Input's Feed functions, using the game's own key codes,
 * finger numbers and bottom-left pixel coordinates. HandleSdlEvent is the entry point, and the
 * helpers above it do the conversions. Two tables last between events: the fingers now touching
 * and the open controllers. The controller table is filled at startup or by device events, and
 * emptied by CloseSdlGameControllers.
 */
#include "platform/input/sdl_input_bridge.h"

#include <SDL.h>

#include <map>
#include <string>

#include "platform/input/input.h"
#include "platform/input/key_names.h"

namespace tf {
namespace {

// Scancodes stand for key positions, not the letters printed on them, so the WASD keys stay in the
// same place on other keyboard layouts. The ranges rely on SDL numbering these keys in a row:
// SDL_SCANCODE_D is 3 past A, which gives "D".
int CodeOfScancode(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return KeyCodeFromName(std::string(1, static_cast<char>('A' + (s - SDL_SCANCODE_A))));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return KeyCodeFromName("Alpha" + std::to_string(1 + (s - SDL_SCANCODE_1)));
    // SDL places 0 after 9, not before 1, so it falls outside the range above; the keypad's 0 does
    // the same.
    if (s == SDL_SCANCODE_0) return KeyCodeFromName("Alpha0");
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9)
        return KeyCodeFromName("Keypad" + std::to_string(1 + (s - SDL_SCANCODE_KP_1)));
    if (s == SDL_SCANCODE_KP_0) return KeyCodeFromName("Keypad0");
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return KeyCodeFromName("F" + std::to_string(1 + (s - SDL_SCANCODE_F1)));
    static const std::map<SDL_Scancode, const char*> kOthers = {
        {SDL_SCANCODE_SPACE, "Space"},
        {SDL_SCANCODE_RETURN, "Return"},
        {SDL_SCANCODE_ESCAPE, "Escape"},
        {SDL_SCANCODE_AC_BACK, "Escape"},  // a phone's back key: the game reads both as Escape
        {SDL_SCANCODE_TAB, "Tab"},
        {SDL_SCANCODE_BACKSPACE, "Backspace"},
        {SDL_SCANCODE_DELETE, "Delete"},
        {SDL_SCANCODE_INSERT, "Insert"},
        {SDL_SCANCODE_HOME, "Home"},
        {SDL_SCANCODE_END, "End"},
        {SDL_SCANCODE_PAGEUP, "PageUp"},
        {SDL_SCANCODE_PAGEDOWN, "PageDown"},
        {SDL_SCANCODE_LSHIFT, "LeftShift"},
        {SDL_SCANCODE_RSHIFT, "RightShift"},
        {SDL_SCANCODE_LCTRL, "LeftControl"},
        {SDL_SCANCODE_RCTRL, "RightControl"},
        {SDL_SCANCODE_LALT, "LeftAlt"},
        {SDL_SCANCODE_RALT, "RightAlt"},
        {SDL_SCANCODE_UP, "UpArrow"},
        {SDL_SCANCODE_DOWN, "DownArrow"},
        {SDL_SCANCODE_LEFT, "LeftArrow"},
        {SDL_SCANCODE_RIGHT, "RightArrow"},
        {SDL_SCANCODE_MINUS, "Minus"},
        {SDL_SCANCODE_EQUALS, "Equals"},
        {SDL_SCANCODE_LEFTBRACKET, "LeftBracket"},
        {SDL_SCANCODE_RIGHTBRACKET, "RightBracket"},
        {SDL_SCANCODE_SEMICOLON, "Semicolon"},
        {SDL_SCANCODE_APOSTROPHE, "Quote"},
        {SDL_SCANCODE_COMMA, "Comma"},
        {SDL_SCANCODE_PERIOD, "Period"},
        {SDL_SCANCODE_SLASH, "Slash"},
        {SDL_SCANCODE_BACKSLASH, "Backslash"},
        {SDL_SCANCODE_GRAVE, "BackQuote"},
        {SDL_SCANCODE_KP_ENTER, "KeypadEnter"},
        {SDL_SCANCODE_KP_PLUS, "KeypadPlus"},
        {SDL_SCANCODE_KP_MINUS, "KeypadMinus"},
        {SDL_SCANCODE_CAPSLOCK, "CapsLock"},
        {SDL_SCANCODE_PAUSE, "Pause"},
    };
    // A key that is not in the map gives -1, the same value as an unknown name.
    auto it = kOthers.find(s);
    return it == kOthers.end() ? -1 : KeyCodeFromName(it->second);
}

// The names follow the order of SDL_GameControllerButton, since b is used as the index. Buttons
// past the D-pad have no name here and give -1.
int CodeOfControllerButton(Uint8 b) {
    static const char* kNames[] = {"GamepadA",
                                   "GamepadB",
                                   "GamepadX",
                                   "GamepadY",
                                   "GamepadBack",
                                   "GamepadGuide",
                                   "GamepadStart",
                                   "GamepadLeftStick",
                                   "GamepadRightStick",
                                   "GamepadLeftShoulder",
                                   "GamepadRightShoulder",
                                   "GamepadDPadUp",
                                   "GamepadDPadDown",
                                   "GamepadDPadLeft",
                                   "GamepadDPadRight"};
    return b < std::size(kNames) ? KeyCodeFromName(kNames[b]) : -1;
}

// Window points to drawable pixels with the origin at the bottom-left.
Vec2 ToScreen(Uint32 windowId, int x, int y) {
    // In an 800x600 window with a 1600x1200 drawable, the point (100, 50) becomes (200, 1200 -
    // 100) = (200, 1100). If the window is not found, the scale stays 1 and the height comes from
    // Input's screen size.
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    Vec2 scale(1);
    float height = Input::screenSize().y;
    if (w) {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        SDL_GL_GetDrawableSize(w, &dw, &dh);
        // Avoids dividing by a zero window size and keeps the fallback values in that case.
        if (ww > 0 && wh > 0 && dw > 0 && dh > 0) {
            scale = Vec2(float(dw) / float(ww), float(dh) / float(wh));
            height = float(dh);
        }
    }
    return Vec2(float(x) * scale.x, height - float(y) * scale.y);
}

// SDL finger ids are large and per device; the game sees small numbers, reused once free.
std::map<std::pair<SDL_TouchID, SDL_FingerID>, int>& Fingers() {
    // The device is part of the key because finger ids belong to their own touch device.
    static std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> m;
    return m;
}
// Returns the number already given to this finger. For a new one it returns -1 or, with create
// set, assigns the lowest free number.
int FingerNumber(SDL_TouchID t, SDL_FingerID f, bool create) {
    auto& m = Fingers();
    auto it = m.find({t, f});
    if (it != m.end()) return it->second;
    if (!create) return -1;
    int n = 0;
    // Tries 0, 1, 2 and so on against the numbers in use: with 0 and 2 taken, it stops at 1. The
    // break skips the ++n, so n is still the free number afterwards.
    for (bool taken = true; taken; ++n) {
        taken = false;
        for (const auto& [k, v] : m) taken |= v == n;
        if (!taken) break;
    }
    m[{t, f}] = n;
    return n;
}

// Holds the open handles, which have to be closed before their entries are dropped. The key is the
// instance id, because that is what SDL's removal event carries.
std::map<SDL_JoystickID, SDL_GameController*>& Controllers() {
    static std::map<SDL_JoystickID, SDL_GameController*> m;
    return m;
}

// Takes a device index, which is valid for opening but can shift as devices come and go; the
// handle is therefore stored under its instance id. Devices without a controller mapping are
// ignored.
void OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    Controllers()[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
}

}  // namespace

void OpenSdlGameControllers() {
    // SDL_NumJoysticks is negative on failure, and then the loop does not run.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
}

// Returns the number of mappings added, or -1 on error. Call it before OpenSdlGameControllers,
// since a pad that has no mapping yet is not recognised as a controller there.
int AddSdlControllerMappings(const std::string& path) {
    return SDL_GameControllerAddMappingsFromFile(path.c_str());
}

void CloseSdlGameControllers() {
    for (auto& [id, c] : Controllers()) SDL_GameControllerClose(c);
    // Drops the closed handles, so a second call has nothing to close.
    Controllers().clear();
}

// Returns true when the event was input and has been dealt with, even if it was deliberately
// dropped, and false when the caller may still want it.
bool HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat of a held key is not a new press.
            if (e.key.repeat) return true;
            Input::FeedKeyCode(CodeOfScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
            return true;
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches; the finger events cover those, so a
            // touch would otherwise be counted twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            if (SDL_GetRelativeMouseMode()) {
                // A locked cursor stays put; only the motion means anything (mouse look).
                const Vec2 origin = ToScreen(e.motion.windowID, 0, 0);
                // Subtracting two converted points cancels the window height and leaves the scaled
                // motion with Y flipped. At scale 2 and height 1200, a motion of (3, 4) gives (6,
                // 1192) - (0, 1200) = (6, -8).
                const Vec2 moved = ToScreen(e.motion.windowID, e.motion.xrel, e.motion.yrel);
                Input::FeedLockedMouseMove(moved - origin);
            } else {
                Input::FeedMousePosition(ToScreen(e.motion.windowID, e.motion.x, e.motion.y));
            }
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            // The pointer position is fed before the button, so that the press applies where the
            // click happened and not at the last motion event.
            if (SDL_GetRelativeMouseMode())
                Input::FeedLockedMouseMove(Vec2(0));
            else
                Input::FeedMousePosition(ToScreen(e.button.windowID, e.button.x, e.button.y));
            // SDL counts left 1, middle 2, right 3, while the game has right as 1 and middle as 2.
            // The side buttons 4 and 5 become 3 and 4.
            int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                    : e.button.button == SDL_BUTTON_RIGHT  ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                           : e.button.button - 1;
            Input::FeedMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
            return true;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            Input::FeedMouseWheel(Vec2(float(e.wheel.x), float(e.wheel.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vec2 size = Input::screenSize();
            // SDL gives finger positions as fractions of the window from the top-left. On a
            // 1000x500 screen, (0.25, 0.2) becomes (250, 400).
            const Vec2 p(e.tfinger.x * size.x, (1.0f - e.tfinger.y) * size.y);
            // A release does not create a number, so the release of a finger that was never seen
            // is dropped below.
            int n = FingerNumber(e.tfinger.touchId, e.tfinger.fingerId, e.type != SDL_FINGERUP);
            if (n < 0) return true;
            Input::FeedTouch(n,
                             e.type == SDL_FINGERDOWN ? Input::Phase::Down
                             : e.type == SDL_FINGERUP ? Input::Phase::Up
                                                      : Input::Phase::Move,
                             p);
            // Frees the number for the next finger, after the release has been fed with it.
            if (e.type == SDL_FINGERUP) Fingers().erase({e.tfinger.touchId, e.tfinger.fingerId});
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device, which is a device index; for a removed one it is the instance
            // id, so the removal looks it up in the table directly.
            OpenController(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = Controllers().find(e.cdevice.which);
            if (it != Controllers().end()) {
                SDL_GameControllerClose(it->second);
                Controllers().erase(it);
            }
            // Nothing of an unplugged pad stays held: sticks back to rest, buttons released.
            for (int a = 0; a < kGamepadAxisCount; ++a)
                Input::FeedGamepadAxis(static_cast<GamepadAxis>(a), 0);
            for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
                Input::FeedKeyCode(CodeOfControllerButton(static_cast<Uint8>(b)), false);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // Sticks range from -32768 to 32767, so the far negative end comes out slightly beyond
            // -1. Triggers start at 0 and give 0 to 1.
            float v = float(e.caxis.value) / 32767.0f;
            // SDL's stick Y grows downward; the game's grows upward.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY ||
                e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY)
                v = -v;
            // SDL numbers its six axes in the order of GamepadAxis, from LeftX at 0 to
            // TriggerRight at 5, so the cast needs no table.
            if (e.caxis.axis < kGamepadAxisCount)
                Input::FeedGamepadAxis(static_cast<GamepadAxis>(e.caxis.axis), v);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            Input::FeedKeyCode(CodeOfControllerButton(e.cbutton.button),
                               e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                if (SDL_Window* w = SDL_GetWindowFromID(e.window.windowID)) {
                    int dw = 0, dh = 0;
                    SDL_GL_GetDrawableSize(w, &dw, &dh);
                    // Touch positions are scaled by this size, so it has to follow the drawable. A
                    // zero size is ignored and the last good one stays.
                    if (dw > 0 && dh > 0) Input::SetScreenSize(Vec2(float(dw), float(dh)));
                }
            }
            // The new size is noted, but the event is left for the caller to handle as well.
            return false;
        default:
            return false;
    }
}

}  // namespace tf
