/*
 * Keeps a table of named floats, each with its default and help text, for the whole process.
 * Define adds an entry, and Set and Assign change only entries that exist, so a mistyped name is
 * reported to the caller instead of creating a variable. Resetting restores values but keeps the
 * definitions.
 */
#include "platform/core/console_vars.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/type_registry.h"

namespace tf {
namespace {

// Built on first use, so a Define made during static initialisation finds it ready. The second
// static registers the reset hook just once.
std::map<std::string, ConsoleVars::Entry, std::less<>>& Vars() {
    static std::map<std::string, ConsoleVars::Entry, std::less<>> vars;
    static bool hooked = [] {
        AddStaticsReset([] { ConsoleVars::ResetToDefaults(); });
        return true;
    }();
    (void)hooked;
    return vars;
}

}  // namespace

void ConsoleVars::Define(std::string_view name, float defaultValue, std::string_view help) {
    auto& v = Vars();
    if (v.find(name) != v.end()) return;
    v.emplace(std::string(name), Entry{std::string(name), defaultValue, defaultValue, std::string(help)});
}

bool ConsoleVars::Set(std::string_view name, float value) {
    auto it = Vars().find(name);
    if (it == Vars().end()) return false;
    it->second.value = value;
    return true;
}

float ConsoleVars::Get(std::string_view name, float fallback) {
    auto it = Vars().find(name);
    return it == Vars().end() ? fallback : it->second.value;
}

bool ConsoleVars::Assign(std::string_view text, std::string* error) {
    auto fail = [&](std::string msg) {
        if (error) *error = std::move(msg);
        return false;
    };
    // The first '=' splits the text, so "a=b=1" gives the name "a" and the value "b=1", which is
    // then refused as a number.
    auto eq = text.find('=');
    if (eq == std::string_view::npos) return fail("expected name=value, found '" + std::string(text) + "'");
    std::string name(text.substr(0, eq)), value(text.substr(eq + 1));
    if (Vars().find(name) == Vars().end()) return fail("unknown console variable '" + name + "'");
    float v;
    if (value == "true" || value == "on") {
        v = 1;
    } else if (value == "false" || value == "off") {
        v = 0;
    } else {
        std::size_t used = 0;
        try {
            v = std::stof(value, &used);
        } catch (...) {
            used = 0;
        }
        // The whole text must be used: for "1.5x" stof reads 3 of 4 characters and the value is
        // refused. "inf" and "nan" parse but fail the finite test, and an empty value throws,
        // leaving used at 0.
        if (used == 0 || used != value.size() || !std::isfinite(v))
            return fail("console variable '" + name + "' takes a number, not '" + value + "'");
    }
    Set(name, v);
    return true;
}

std::vector<ConsoleVars::Entry> ConsoleVars::List() {
    std::vector<Entry> out;
    for (const auto& [k, e] : Vars()) out.push_back(e);
    return out;
}

void ConsoleVars::ResetToDefaults() {
    for (auto& [k, e] : Vars()) e.value = e.defaultValue;
}

}  // namespace tf
