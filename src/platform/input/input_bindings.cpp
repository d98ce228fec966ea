/*
 * Builds the table of named axes, either from defaults in code or from a JSON document. Load
 * parses a file and hands it to FromValue, which fills a table from nothing; OverrideFromValue
 * edits a table that already exists. Both pass axis entries to ReadAxis, which hands most settings
 * to small typed readers. On bad input the readers append a message to errors and return false
 * rather than stop, so one pass can gather several problems.
 */
#include "platform/input/input_bindings.h"

#include "platform/content/json_reader.h"
#include "platform/core/value.h"
#include "platform/input/key_names.h"

namespace tf {
namespace {

// The names must come from the key table in key_names.cpp, because the codes are stored without
// the check that ReadKeys makes. Everything but the name and keys keeps the defaults of
// AxisBinding, so callers set sticks and speeds afterwards.
AxisBinding Keys(std::string name, std::vector<std::string> pos,
                 std::vector<std::string> neg = {}) {
    AxisBinding b;
    b.name = std::move(name);
    for (auto& k : pos) b.positive.push_back(KeyCodeFromName(k));
    for (auto& k : neg) b.negative.push_back(KeyCodeFromName(k));
    return b;
}

// Gives a prefix such as "bindings.json:12: ". The line is that of the value passed in, so pass
// the innermost bad value to point the reader at the right place.
std::string Where(const std::string& file, const Value& v) {
    return file + ":" + std::to_string(v.line()) + ": ";
}

// Replaces the contents of out, so an empty list unbinds the keys. A value that is not a list is
// refused before out is cleared, which leaves the old keys in place. Unknown names are dropped one
// by one: ["W", "Foo"] leaves W's code, 22, in out and returns false.
bool ReadKeys(const Value& v, const std::string& file, const std::string& what,
              std::vector<int>& out, std::vector<std::string>& errors) {
    if (!v.IsArray()) {
        errors.push_back(Where(file, v) + what + ": expected a list of key names");
        return false;
    }
    bool ok = true;
    out.clear();
    for (const Value& k : v.items()) {
        int code = k.IsString() ? KeyCodeFromName(k.AsString()) : -1;
        if (code < 0) {
            errors.push_back(Where(file, k) + what + ": unknown key name " +
                             (k.IsString() ? "'" + k.AsString() + "'" : k.ToJson()));
            ok = false;
            continue;
        }
        out.push_back(code);
    }
    return ok;
}

// A value of the wrong type leaves out as it was. No range is applied, so 0 gets through, which
// sensitivity needs for its raw mode.
bool ReadNumber(const Value& v, const std::string& file, const std::string& what, float& out,
                std::vector<std::string>& errors) {
    if (!v.IsNumber()) {
        errors.push_back(Where(file, v) + what + ": expected a number, found " + v.KindName());
        return false;
    }
    out = static_cast<float>(v.AsDouble());
    return true;
}

bool ReadBool(const Value& v, const std::string& file, const std::string& what, bool& out,
              std::vector<std::string>& errors) {
    if (!v.IsBool()) {
        errors.push_back(Where(file, v) + what + ": expected true or false, found " + v.KindName());
        return false;
    }
    out = v.AsBool();
    return true;
}

// Changes the settings the object names and leaves the rest of b as it came. This lets it serve
// both callers: FromValue passes a fresh AxisBinding, OverrideFromValue one that is already filled
// in.
bool ReadAxis(const std::string& name, const Value& v, const std::string& file, AxisBinding& b,
              std::vector<std::string>& errors) {
    if (!v.IsObject()) {
        errors.push_back(Where(file, v) + "'" + name + "': expected an object");
        return false;
    }
    b.name = name;
    bool ok = true;
    for (const auto& [key, val] : v.members()) {
        const std::string what = "'" + name + "'." + key;
        if (key == "positive") {
            // &= has no short circuit, so the reader runs even when ok is already false. Written
            // as ok && ReadKeys(...), the settings after the first bad one would be neither read
            // nor reported.
            ok &= ReadKeys(val, file, what, b.positive, errors);
        } else if (key == "negative") {
            ok &= ReadKeys(val, file, what, b.negative, errors);
        } else if (key == "sensitivity") {
            ok &= ReadNumber(val, file, what, b.sensitivity, errors);
        } else if (key == "gravity") {
            ok &= ReadNumber(val, file, what, b.gravity, errors);
        } else if (key == "snap") {
            ok &= ReadBool(val, file, what, b.snap, errors);
        } else if (key == "invertable") {
            ok &= ReadBool(val, file, what, b.invertable, errors);
        } else if (key == "mouseScale") {
            ok &= ReadNumber(val, file, what, b.mouseScale, errors);
        } else if (key == "gamepadScale") {
            ok &= ReadNumber(val, file, what, b.gamepadScale, errors);
        } else if (key == "mouse") {
            const std::string s = val.IsString() ? val.AsString() : "";
            // "None" is not accepted, so an override can move an axis to another mouse direction
            // but cannot detach it from the mouse.
            if (s == "X")
                b.mouse = MouseAxis::X;
            else if (s == "Y")
                b.mouse = MouseAxis::Y;
            else if (s == "Wheel")
                b.mouse = MouseAxis::Wheel;
            else {
                errors.push_back(Where(file, val) + what + ": expected \"X\", \"Y\" or \"Wheel\"");
                ok = false;
            }
        } else if (key == "gamepad") {
            // Must stay in the order of GamepadAxis, since the index found is cast to it: "RightX"
            // is at 2, and GamepadAxis::RightX is 2.
            static const char* kNames[] = {"LeftX",  "LeftY",       "RightX",
                                           "RightY", "TriggerLeft", "TriggerRight"};
            const std::string s = val.IsString() ? val.AsString() : "";
            int found = -1;
            for (int i = 0; i < kGamepadAxisCount; ++i)
                if (s == kNames[i]) found = i;
            if (found < 0) {
                errors.push_back(Where(file, val) + what +
                                 ": expected one of LeftX, LeftY, RightX, RightY, TriggerLeft, "
                                 "TriggerRight");
                ok = false;
            } else {
                b.gamepad = static_cast<GamepadAxis>(found);
            }
        } else {
            errors.push_back(Where(file, val) + "'" + name + "': unknown setting '" + key + "'");
            ok = false;
        }
    }
    return ok;
}

}  // namespace

InputBindings InputBindings::Defaults() {
    InputBindings d;
    AxisBinding h = Keys("Horizontal", {"D", "RightArrow"}, {"A", "LeftArrow"});
    h.gamepad = GamepadAxis::LeftX;
    AxisBinding v = Keys("Vertical", {"W", "UpArrow"}, {"S", "DownArrow"});
    v.gamepad = GamepadAxis::LeftY;
    // The two look axes have no keys: they take mouse motion and the right stick.
    AxisBinding mx;
    mx.name = "Mouse X";
    mx.mouse = MouseAxis::X;
    mx.gamepad = GamepadAxis::RightX;
    AxisBinding my;
    my.name = "Mouse Y";
    my.mouse = MouseAxis::Y;
    my.gamepad = GamepadAxis::RightY;
    my.invertable = true;
    AxisBinding wheel;
    wheel.name = "Mouse ScrollWheel";
    wheel.mouse = MouseAxis::Wheel;
    // The default of 0.1 is meant for pixels of motion; the wheel is fed in SDL's wheel steps, so
    // one step counts as 1.
    wheel.mouseScale = 1;
    AxisBinding fire1 = Keys("Fire1", {"Mouse0", "LeftControl", "GamepadRightShoulder"});
    fire1.gamepad = GamepadAxis::TriggerRight;
    AxisBinding fire2 = Keys("Fire2", {"Mouse1", "LeftAlt", "GamepadLeftShoulder"});
    fire2.gamepad = GamepadAxis::TriggerLeft;
    AxisBinding jump = Keys("Jump", {"Space", "GamepadA"});
    AxisBinding use = Keys("Use", {"F", "GamepadX"});
    AxisBinding crouch = Keys("Crouch", {"C", "GamepadB"});
    AxisBinding shoulder = Keys("Shoulder", {"E", "GamepadRightStick"});
    AxisBinding next = Keys("NextWeapon", {"Q", "GamepadY"});
    // Buttons: pressed and released at once.
    for (AxisBinding* b : {&fire1, &fire2, &jump, &use, &crouch, &shoulder, &next})
        b->sensitivity = 1000, b->gravity = 1000;
    // This copies the locals, so a change to one of them has to come before it.
    d.axes = {h, v, mx, my, wheel, fire1, fire2, jump, use, crouch, shoulder, next};
    return d;
}

// Compares names exactly, including case, and returns null for an unknown one. The pointer goes
// into axes and is good until that vector is changed.
const AxisBinding* InputBindings::Find(const std::string& name) const {
    for (const auto& a : axes)
        if (a.name == name) return &a;
    return nullptr;
}

bool InputBindings::FromValue(const Value& doc, const std::string& file, InputBindings& out,
                              std::vector<std::string>& errors) {
    // Without a usable "axes" object the function returns before out is touched. Past that point
    // out holds whatever could be read, even when the result is false.
    const Value* axes = doc.IsObject() ? doc.Find("axes") : nullptr;
    if (!axes || !axes->IsObject()) {
        errors.push_back(Where(file, doc) + "expected an object with an \"axes\" object");
        return false;
    }
    bool ok = true;
    for (const auto& [key, val] : doc.members()) {
        if (key != "axes") {
            errors.push_back(Where(file, val) + "unknown section '" + key + "'");
            ok = false;
        }
    }
    // Has to come before the loop: the duplicate check looks names up in out, and entries from an
    // earlier load would count as duplicates.
    out.axes.clear();
    for (const auto& [name, val] : axes->members()) {
        AxisBinding b;
        // The first entry of a name wins; a later one is reported and not read.
        if (out.Find(name)) {
            errors.push_back(Where(file, val) + "'" + name + "' is bound twice");
            ok = false;
            continue;
        }
        // A half-read entry is still kept: its bad settings stay at their defaults.
        ok &= ReadAxis(name, val, file, b, errors);
        if (val.IsObject()) out.axes.push_back(std::move(b));
    }
    return ok;
}

bool InputBindings::OverrideFromValue(const Value& doc, const std::string& file,
                                      InputBindings& inOut, std::vector<std::string>& errors) {
    const Value* axes = doc.IsObject() ? doc.Find("axes") : nullptr;
    if (!axes || !axes->IsObject()) {
        errors.push_back(Where(file, doc) + "expected an object with an \"axes\" object");
        return false;
    }
    bool ok = true;
    for (const auto& [key, val] : doc.members()) {
        if (key != "axes") {
            errors.push_back(Where(file, val) + "unknown section '" + key + "'");
            ok = false;
        }
    }
    // All edits go to this copy, so a problem found halfway cannot leave the caller with a partly
    // changed table.
    InputBindings result = inOut;
    for (const auto& [name, val] : axes->members()) {
        // Points into result.axes, which stays valid because the loop adds no entries to that
        // vector.
        AxisBinding* b = nullptr;
        for (auto& a : result.axes)
            if (a.name == name) b = &a;
        if (!b) {
            std::string names;
            for (const auto& a : inOut.axes) names += (names.empty() ? "" : ", ") + a.name;
            errors.push_back(Where(file, val) + "'" + name + "' is not an action of the game (" +
                             names + ")");
            ok = false;
            continue;
        }
        ok &= ReadAxis(name, val, file, *b, errors);
    }
    // With an override of {"axes": {"Jump": {"positive": ["J"]}}} on the defaults, Jump loses
    // Space and GamepadA, gets code 9 for J and keeps its sensitivity of 1000.
    if (ok) inOut = std::move(result);
    return ok;
}

bool InputBindings::Load(const std::string& path, InputBindings& out,
                         std::vector<std::string>& errors) {
    Value doc;
    // A file that cannot be read or parsed leaves out unchanged.
    if (!ReadJsonFile(path, doc, errors)) return false;
    return FromValue(doc, path, out, errors);
}

}  // namespace tf
