#include "frontend/key_bindings_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/key_names.h"

namespace tf {

namespace {

bool IsGamepadButton(int code) { return KeyName(code).starts_with("Gamepad"); }

// The bindings the player's file is measured against: the shipped file (its good entries), or
// the built-in defaults without one.
InputBindings Shipped(const std::string& path) {
    InputBindings b;
    std::vector<std::string> ignored;  // reported when the game loaded it
    if (path.empty() || !InputBindings::Load(path, b, ignored) || b.axes.empty())
        b = InputBindings::Defaults();
    return b;
}

void WriteKeys(std::ofstream& out, const std::vector<int>& keys) {
    out << '[';
    for (std::size_t i = 0; i < keys.size(); ++i)
        out << (i ? ", " : "") << '"' << KeyName(keys[i]) << '"';
    out << ']';
}

}  // namespace

void KeyBindingsFile::ResetStatics() {
    shipped_.clear();
    user_.clear();
    broken_ = false;
}

bool KeyBindingsFile::Load(const std::string& shipped, const std::string& user,
                           std::vector<std::string>& errors) {
    shipped_ = shipped;
    user_ = user;
    const std::size_t before = errors.size();
    const bool ok = Input::LoadBindings(shipped, user, errors);
    // Input reports a refused player file with this line last; the shipped file's own problems
    // are the build's, not the player's, and offer no reset.
    broken_ =
        errors.size() > before && errors.back() == user + ": not used; the shipped bindings apply";
    return ok;
}

// Only the entries that differ from the shipped ones are written, and only their key lists,
// so a later update of the shipped file still reaches every action the player left alone.
bool KeyBindingsFile::Write(const InputBindings& b, std::string& error) {
    if (user_.empty()) {
        error = "no data folder: key bindings cannot be saved";
        return false;
    }
    const InputBindings shipped = Shipped(shipped_);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(user_).parent_path(), ec);
    const std::string temp = user_ + ".new";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << "{\"axes\": {";
        bool firstEntry = true;
        for (const AxisBinding& a : b.axes) {
            const AxisBinding* s = shipped.Find(a.name);
            if (s && s->positive == a.positive && s->negative == a.negative) continue;
            out << (firstEntry ? "\n  " : ",\n  ") << '"' << a.name << "\": {\"positive\": ";
            WriteKeys(out, a.positive);
            out << ", \"negative\": ";
            WriteKeys(out, a.negative);
            out << '}';
            firstEntry = false;
        }
        out << "\n}}\n";
        out.flush();
        if (!out) {
            error = temp + ": cannot be written";
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    // Renamed over the old file so a crash mid-write never leaves half a bindings file.
    std::filesystem::rename(temp, user_, ec);
    if (ec) {
        error = user_ + ": cannot be replaced (" + ec.message() + ")";
        return false;
    }
    return true;
}

bool KeyBindingsFile::Rebind(int slot, int keyCode, std::string& error) {
    if (slot < 0 || slot >= static_cast<int>(kSlots.size()) || KeyName(keyCode).empty()) {
        error = "no such action or key";
        return false;
    }
    if (broken_) {
        error = "reset the key bindings first: " + user_ + " could not be read";
        return false;
    }
    const Slot& s = kSlots[static_cast<std::size_t>(slot)];
    InputBindings b = Input::bindings();
    AxisBinding* axis = nullptr;
    for (AxisBinding& a : b.axes)
        if (a.name == s.action) axis = &a;
    if (!axis) {
        error = std::string(s.action) + ": not in the bindings";
        return false;
    }
    // The key leaves every other slot of this action, so one key never pushes both ways.
    std::vector<int>& keys = s.positive ? axis->positive : axis->negative;
    std::vector<int>& other = s.positive ? axis->negative : axis->positive;
    std::erase(other, keyCode);
    std::erase(keys, keyCode);
    const bool pad = IsGamepadButton(keyCode);
    auto same =
        std::find_if(keys.begin(), keys.end(), [pad](int k) { return IsGamepadButton(k) == pad; });
    if (pad) std::erase_if(keys, [](int k) { return IsGamepadButton(k); });
    if (!pad && same != keys.end())
        *same = keyCode;
    else
        keys.insert(pad ? keys.end() : keys.begin(), keyCode);

    if (!Write(b, error)) return false;
    std::vector<std::string> errors;
    if (!Load(shipped_, user_, errors)) {
        error = errors.empty() ? user_ + ": could not be read back" : errors.front();
        return false;
    }
    return true;
}

bool KeyBindingsFile::Reset(std::string& error) {
    std::error_code ec;
    if (broken_ && std::filesystem::exists(user_, ec)) {
        std::string aside;
        for (int n = 1;; ++n) {
            aside = user_ + ".broken-" + std::to_string(n);
            if (!std::filesystem::exists(aside, ec)) break;
        }
        std::filesystem::rename(user_, aside, ec);
        if (ec) {
            error = user_ + ": cannot be set aside (" + ec.message() + ")";
            return false;
        }
        LogInfo({"input"}, user_, ": could not be read; kept as ", aside,
                " and the shipped bindings restored");
    }
    if (!Write(Shipped(shipped_), error)) return false;
    std::vector<std::string> errors;
    Load(shipped_, user_, errors);
    for (const auto& e : errors) LogWarning({"input"}, e);
    return !broken_;
}

std::string KeyBindingsFile::Describe(int slot) {
    if (slot < 0 || slot >= static_cast<int>(kSlots.size())) return {};
    const Slot& s = kSlots[static_cast<std::size_t>(slot)];
    const AxisBinding* a = Input::bindings().Find(std::string(s.action));
    if (!a) return "-";
    std::string out;
    for (int k : s.positive ? a->positive : a->negative) {
        if (!out.empty()) out += " / ";
        out += KeyName(k);
    }
    return out.empty() ? "-" : out;
}

}  // namespace tf
