/*
 * Runs the prefs command line against a store: it picks the verb, checks the arguments, writes
 * results to `out` and complaints to `err`, and returns an exit code. A set passes through three
 * gates before the store is touched: the type word, the parse of the value, and the limits of the
 * known key unless --force is given. Both changing verbs end in Save, which commits at once and
 * turns a failed commit into the most specific reason the store can give.
 */
#include "platform/prefs/prefs_command.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <system_error>

#include "platform/prefs/preference_store.h"

namespace tf {
namespace {

// kUsage means the command was refused and the store left unchanged; kFailed means it was
// understood but the value was missing, unreadable or could not be saved.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr const char* kUsageLine =
    "usage: tenfold prefs list | get KEY | set [--force] KEY int|float|string VALUE | "
    "delete-all";

// Shared by list and get, so a single value prints exactly as its line in the list.
void PrintEntry(std::ostream& out, const PreferenceStore::Entry& e) {
    out << e.key << '\t' << PrefTypeName(e.type) << '\t' << e.value << '\n';
}

// The whole text must be the number: "12x" and " 12" are refused, not read as 12.
std::optional<std::int32_t> ParseInt(const std::string& text, std::string& error) {
    std::int32_t v = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and takes no leading plus, so "+5" is refused, and so is empty
    // text. It stops at the first character that does not fit, which is why ptr must have reached
    // the end.
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec == std::errc::result_out_of_range) {
        error = "'" + text + "' is outside the 32-bit integer range (-2147483648 to 2147483647)";
        return std::nullopt;
    }
    if (ec != std::errc() || ptr != end) {
        error = "'" + text + "' is not a whole number";
        return std::nullopt;
    }
    return v;
}

std::optional<float> ParseFloat(const std::string& text, std::string& error) {
    float v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec == std::errc::result_out_of_range) {
        error = "'" + text + "' does not fit in a 32-bit float";
        return std::nullopt;
    }
    if (ec != std::errc() || ptr != end) {
        error = "'" + text + "' is not a number";
        return std::nullopt;
    }
    // from_chars also reads "inf" and "nan", which get past the checks above and are stopped here.
    if (!std::isfinite(v)) {
        error = "'" + text + "' is not a finite number";
        return std::nullopt;
    }
    return v;
}

// Hands the code back so that a caller can report and return in one statement.
int Fail(std::ostream& err, int code, const std::string& message) {
    err << "prefs: " << message << '\n';
    return code;
}

// A store that is read-only or had an open problem has no database either, so those two are asked
// about before IsPersistent(), whose message would hide the real cause. With nothing pending
// Commit succeeds, so setting a key to the value it already holds returns kOk even on a read-only
// store.
int Save(PreferenceStore& store, std::ostream& err) {
    if (store.Commit()) return kOk;
    if (store.IsReadOnly())
        return Fail(err, kFailed,
                    store.FilePath() + " cannot be written; the change was not saved");
    if (!store.OpenProblem().empty())
        return Fail(err, kFailed, store.OpenProblem() + "; the change was not saved");
    if (!store.IsPersistent())
        return Fail(err, kFailed, "no preference file is open; the change was not saved");
    return Fail(err, kFailed, "could not save to " + store.FilePath() + " (see the log)");
}

// Whole limits print as plain digits: 1000000 gives "1000000", where the float text would be
// "1e+06". The size test comes before the cast, so a huge or infinite limit never reaches long
// long.
std::string Number(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    return PrefValueText(PrefValue{static_cast<float>(v)});
}

// "int" is the only type word that starts with a vowel.
std::string Article(PrefType t) { return t == PrefType::kInt ? "an " : "a "; }

// Whether a catalogue key takes this type and value; the message says what it takes.
bool Fits(const KnownPrefKey& k, PrefType type, double value, std::string& error) {
    if (type != k.type) {
        error = "'" + std::string(k.name) + "' holds " + Article(k.type) + std::string(PrefTypeName(k.type)) +
                ", not " + Article(type) + std::string(PrefTypeName(type)) + " (--force writes it anyway)";
        return false;
    }
    // Both ends are allowed: with limits 0 and 10, 10 passes and 11 is refused. Strings have no
    // range, so for them only the type counts and the caller's value is ignored.
    if (type != PrefType::kString && (value < k.min || value > k.max)) {
        error = "'" + std::string(k.name) + "' takes " + Number(k.min) + " to " + Number(k.max) +
                " (--force writes it anyway)";
        return false;
    }
    return true;
}

int Set(PreferenceStore& store, std::vector<std::string> args, std::ostream& err,
        std::span<const KnownPrefKey> known) {
    bool force = false;
    // The flag counts only directly after the verb. Removing it gives both forms the same four
    // arguments: verb, key, type, value. `args` is a copy, so the caller's list keeps the flag.
    if (args.size() > 1 && args[1] == "--force") {
        force = true;
        args.erase(args.begin() + 1);
    }
    if (args.size() != 4)
        return Fail(err, kUsage, "set needs KEY, a type (int, float or string) and VALUE");
    // Taken after the erase above, which shifts the later arguments.
    const std::string& key = args[1];
    const std::string& value = args[3];
    if (key.empty()) return Fail(err, kUsage, "the key must not be empty");
    const auto type = ParsePrefType(args[2]);
    if (!type)
        return Fail(err, kUsage, "unknown type '" + args[2] + "' (expected int, float or string)");
    // Stays null for a key outside the catalogue, which then takes any type and value. If a name
    // is listed twice, the last one counts.
    const KnownPrefKey* rule = nullptr;
    for (const KnownPrefKey& k : known)
        if (k.name == key) rule = &k;
    std::string error;
    switch (*type) {
        case PrefType::kInt: {
            const auto v = ParseInt(value, error);
            if (!v) return Fail(err, kUsage, error);
            // The parse is not subject to --force: the flag lifts the catalogue's type and limits,
            // but text that is not an int is still refused.
            if (rule && !force && !Fits(*rule, *type, *v, error)) return Fail(err, kUsage, error);
            store.SetInt(key, *v);
            break;
        }
        case PrefType::kFloat: {
            const auto v = ParseFloat(value, error);
            if (!v) return Fail(err, kUsage, error);
            if (rule && !force && !Fits(*rule, *type, *v, error)) return Fail(err, kUsage, error);
            store.SetFloat(key, *v);
            break;
        }
        case PrefType::kString:
            if (rule && !force && !Fits(*rule, *type, 0, error)) return Fail(err, kUsage, error);
            store.SetString(key, value);
            break;
    }
    return Save(store, err);
}

}  // namespace

int RunPrefsCommand(PreferenceStore& store, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err, std::span<const KnownPrefKey> known) {
    if (args.empty()) {
        err << kUsageLine << '\n';
        return kUsage;
    }
    const std::string& verb = args[0];
    // Saved values that could not be read are never shown as "none".
    if ((verb == "list" || verb == "get") && !store.OpenProblem().empty())
        return Fail(err, kFailed, store.OpenProblem());
    // Only a warning, since the values were read: list and get go on to answer, while a set that
    // changes something fails later in Save.
    if (store.IsReadOnly()) err << "prefs: " << store.FilePath() << " cannot be written\n";
    if (verb == "list") {
        if (args.size() != 1) return Fail(err, kUsage, "list takes no arguments");
        for (const auto& e : store.List()) PrintEntry(out, e);
        return kOk;
    }
    if (verb == "get") {
        if (args.size() != 2) return Fail(err, kUsage, "get needs exactly one KEY");
        // Goes through List because the key's type is unknown here, and the typed getters would
        // give their default for a mismatch.
        for (const auto& e : store.List())
            if (e.key == args[1]) {
                PrintEntry(out, e);
                return kOk;
            }
        return Fail(err, kFailed, "no value under '" + args[1] + "'");
    }
    if (verb == "set") return Set(store, args, err, known);
    if (verb == "delete-all") {
        if (args.size() != 1) return Fail(err, kUsage, "delete-all takes no arguments");
        // Marks a clear as pending even when the store is already empty, so Save always has
        // something to commit here.
        store.DeleteAll();
        return Save(store, err);
    }
    return Fail(err, kUsage,
                "unknown command '" + verb + "' (expected list, get, set or delete-all)");
}

}  // namespace tf
