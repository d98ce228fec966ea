/*
 * Turns argv into an AppOptions with CLI11 and tells the caller whether to go on. The options are
 * declared first, bound by reference to fields of the struct or to locals, with validators that
 * return an empty string for a good value and a message for a bad one. The argument list is then
 * rebuilt backwards, with a "--" put in after the prefs word, and parsed. What the parser cannot
 * store directly, such as the window size, the trace step and the chosen subcommand, is converted
 * by hand afterwards.
 */
#include "app_options.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>

#ifndef TENFOLD_VERSION
// Used when the build sets no version. replay_session.cpp has the same fallback for its build id,
// so change both together or --version and recordings will name different versions.
#define TENFOLD_VERSION "0.1"
#endif

#include "autoplay_options.h"
#include "platform/core/log.h"

namespace tf {
namespace {

// A check for a number in [lo, hi]: plain words, and NaN or infinity never pass (CLI11's own
// range check lets NaN through, as every comparison with it is false).
CLI::Validator Within(double lo, double hi, const std::string& what) {
    // The lambda copies its bounds and message because the validator is kept by the option and
    // runs during the parse, long after this function has returned.
    return CLI::Validator(
        [lo, hi, what](std::string& text) -> std::string {
            char* end = nullptr;
            double v = std::strtod(text.c_str(), &end);
            // strtod stops at the first character it cannot read, so "12x" leaves `end` on the x
            // and is refused. Empty text leaves `end` on the terminator and needs its own test.
            // "1e999" overflows to infinity and falls to isfinite.
            if (text.empty() || *end || !std::isfinite(v))
                return "expected a number, got '" + text + "'";
            // Both bounds are allowed. Only the range is checked, not wholeness: 1.5 passes a
            // range of 1 to 10.
            if (v < lo || v > hi) return what;
            return {};
        },
        "", "within");
}

// Whether `name` is an option of `app` that reads a value (so the word after it is that value).
bool TakesValue(const CLI::App& app, const std::string& name) {
    // A word that is no option gives null, and a flag has type size 0. In both cases the next word
    // stands for itself.
    const CLI::Option* opt = app.get_option_no_throw(name);
    return opt && opt->get_type_size() != 0;
}

// --record, --replay and --replay-window. A replay brings its own start conditions (scene,
// seed, saved data), so options that would change them are refused beside it.
void AddReplayOptions(CLI::App& app, AppOptions& o) {
    auto* record = app.add_option("--record", o.recordFile,
                                  "Record this run's input and state checks to FILE, windowed or "
                                  "headless (docs/replays.md)");
    auto* replay =
        app.add_option("--replay", o.replayFile,
                       "Play a recording back headless, check its state hashes; exit 1 at the "
                       "first difference")
            ->check(CLI::ExistingFile)
            ->excludes(record);
    // An option that is not declared yet gives null here and is skipped without a word, so a new
    // entry in this list works only if its option is added to the app before this function runs.
    for (const char* other : {"--scene", "--seed", "--input", "--frames", "--seconds", "--frame-dt",
                              "--screenshot", "--autoplay"})
        if (CLI::Option* opt = app.get_option_no_throw(other)) replay->excludes(opt);
    app.add_flag("--replay-window", o.replayWindow, "Show the --replay in a window")->needs(replay);
    app.add_option("--record-every", o.recordEvery,
                   "Physics steps between two state checks of --record (50; 1 finds the very "
                   "step a replay parts at)")
        ->check(Within(1, 1000000, "must be 1 to 1000000 steps"))
        ->needs(record);
}

}  // namespace

int ParseAppOptions(int argc, char** argv, AppOptions& o, std::ostream& out, std::ostream& err) {
    CLI::App app{"Operation Tenfold"};
    app.fallthrough();  // global options may follow a subcommand too
    app.set_version_flag("--version", std::string("tenfold ") + TENFOLD_VERSION);
    app.add_flag("--headless", o.headless, "Run without a window, at a fixed frame delta");
    app.add_option("--scene", o.scene,
                   "Scene to start in: a build-list name, or a scene file (.json) for developers");
    auto* frames =
        app.add_option("--frames", o.frames,
                       "Frames to run, then quit (windowed or headless; with --screenshot, "
                       "the frame pictured)")
            ->check(Within(1, std::numeric_limits<int>::max(), "must be 1 or more"));
    app.add_option("--seconds", o.seconds, "Seconds of game time to run, then quit (headless)")
        ->check(Within(1e-3, kMaxRunSeconds,
                       "must be above 0 and at most " + std::to_string(int(kMaxRunSeconds))))
        ->excludes(frames);
    app.add_option("--frame-dt", o.frameDelta,
                   "Fixed frame delta in seconds of a headless run or a screenshot")
        ->check(Within(0.0001, 1.0, "must be 0.0001..1 seconds"));
    app.add_option("--seed", o.seed,
                   "Seed of the game's random generator (recorded by --record); the autoplay "
                   "bot seeds its own from it");
    app.add_option("--input", o.inputFile,
                   "Input script to play into the run, headless or windowed (docs/input-script.md)")
        ->check(CLI::ExistingFile);
    app.add_option("--dump", o.dumpFile, "Write the final state of the scene as JSON to this file");
    app.add_option("--data-dir", o.dataDir,
                   "Folder for saved data, the log and caches (default: the per-user folder)");
    app.add_option("--content", o.contentDir, "Content folder")->check(CLI::ExistingDirectory);
    app.add_option("--screenshot", o.screenshot,
                   "Render offscreen and write the last frame to this PNG file, then quit");
    app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
    // Filled during the parse, so it has to live as long as `app` does. It stays empty when the
    // option is absent, which keeps the default size.
    std::string windowSize;
    app.add_option("--window-size", windowSize, "Window size WxH in screen points (1280x720)")
        ->check([](const std::string& spec) {
            int w = 0, h = 0;
            char x = 0, extra = 0;
            // Exactly three conversions means nothing follows the height: "1280x720" gives 3,
            // "1280x720p" gives 4 and is refused, and "1280" gives 1.
            return std::sscanf(spec.c_str(), "%d%c%d%c", &w, &x, &h, &extra) == 3 && x == 'x' &&
                           w >= 64 && h >= 64 && w <= 8192 && h <= 8192
                       ? std::string()
                       : "expected WIDTHxHEIGHT, each 64 to 8192, not '" + spec + "'";
        });
    app.add_option("--cvar", o.cvars, "Set a console variable, name=value (repeatable)");
    app.add_option("--log-level", o.logLevel,
                   "Log level: error, warning, info (default) or debug, for all channels or "
                   "as CHANNEL=LEVEL, comma-separated (info,navigation=debug)")
        ->check([](const std::string& spec) {
            std::string why;
            return CheckLogLevels(spec, &why) ? std::string() : why;
        });
    // Both words are taken as text because they differ in kind. The step count is converted after
    // the parse.
    std::vector<std::string> dumpEvery;
    app.add_option("--dump-every", dumpEvery,
                   "N FILE: append the state as one JSON line every N physics steps")
        ->expected(2);
    std::string ads;
    app.add_option("--ads", ads, "Adverts on or off")->check(CLI::IsMember({"on", "off"}));

    AddAutoplayOptions(app, o);
    AddReplayOptions(app, o);  // after the others: it refuses some of them beside --replay

    auto* prefs = app.add_subcommand("prefs",
                                     "Read or change saved data: list | get KEY | "
                                     "set [--force] KEY int|float|string VALUE | delete-all");
    prefs->add_option("args", o.prefsArgs, "The prefs command and its arguments");
    auto* check = app.add_subcommand("check-content", "Validate every content file");

    // Everything after "prefs" belongs to it ("set Aim float -inf" reads -inf as a value, not
    // an option): a "--" after it makes CLI11 take the rest as its words.
    int prefsAt = 0;
    // Index 0 is the program name, so 0 can mean that no prefs word was found. The search stops at
    // the first one.
    for (int i = 1; i < argc && !prefsAt; ++i) {
        if (std::string(argv[i]) == "prefs")
            prefsAt = i;
        else if (TakesValue(app, argv[i]))
            ++i;  // "--scene prefs" names a scene
    }
    // For "prefs set Aim float -1" this holds -1, float, Aim, set, --, prefs. CLI11 reads from the
    // back, so it meets prefs first, then the "--", then the words in their typed order.
    std::vector<std::string> args;  // reversed, as CLI11 takes them
    for (int i = argc - 1; i >= 1; --i) {
        if (i == prefsAt) args.emplace_back("--");
        args.emplace_back(argv[i]);
    }
    try {
        app.parse(args);
    } catch (const CLI::Success& e) {
        // --help or --version.
        app.exit(e, out, err);
        return 0;
    } catch (const CLI::ParseError& e) {
        // One line, like every other error of the app; exit code 2 for a usage error.
        std::string what = e.what();
        if (auto nl = what.find('\n'); nl != std::string::npos) what.erase(nl);
        err << "tenfold: " << what << " (see tenfold --help)\n";
        return 2;
    }
    // The seed's value cannot tell this, since a typed 1 equals the default.
    o.seedGiven = app.count("--seed") > 0;
    if (dumpEvery.size() == 2) {
        // Every bad count ends as 0: text that is no number and values too large for int throw,
        // and "50x" reads as 50 but uses two of its three characters.
        int n = 0;
        try {
            std::size_t used = 0;
            n = std::stoi(dumpEvery[0], &used);
            if (used != dumpEvery[0].size()) n = 0;
        } catch (const std::exception&) {
            n = 0;
        }
        if (n <= 0) {
            std::cerr << "--dump-every: N must be a whole number of steps above 0, not '"
                      << dumpEvery[0] << "'\n";
            return 2;
        }
        o.dumpEvery = n;
        o.dumpEveryFile = dumpEvery[1];
    }
    o.adsOff = ads == "off";
    // The validator has already accepted this text, so both numbers are read.
    if (!windowSize.empty())
        std::sscanf(windowSize.c_str(), "%dx%d", &o.windowWidth, &o.windowHeight);
    if (prefs->parsed()) {
        o.command = AppOptions::Command::Prefs;
        // Folder options may still follow the prefs words ("prefs list --data-dir D").
        for (std::size_t i = 0; i < o.prefsArgs.size();) {
            const std::string& a = o.prefsArgs[i];
            std::string* folder = a == "--data-dir"  ? &o.dataDir
                                  : a == "--content" ? &o.contentDir
                                                     : nullptr;
            // A folder option that is the last word has no value to take and stays among the prefs
            // words.
            if (!folder || i + 1 >= o.prefsArgs.size()) {
                ++i;
                continue;
            }
            *folder = o.prefsArgs[i + 1];
            // Removes the option and its value without moving `i`, since the next word has slid
            // into its place: "list --data-dir D" shrinks to "list" and the loop ends. The value
            // is copied out before this, and `a` must not be used after it.
            o.prefsArgs.erase(o.prefsArgs.begin() + static_cast<long>(i),
                              o.prefsArgs.begin() + static_cast<long>(i) + 2);
        }
        // Tested after the folder options are taken out, so "prefs --data-dir D" is refused too.
        if (o.prefsArgs.empty()) {
            err << "tenfold: prefs needs a command: list, get, set or delete-all\n";
            return 2;
        }
    }
    if (check->parsed()) o.command = AppOptions::Command::CheckContent;
    return -1;
}

int ParseAppOptions(int argc, char** argv, AppOptions& out) {
    return ParseAppOptions(argc, argv, out, std::cout, std::cerr);
}

}  // namespace tf
