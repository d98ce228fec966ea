#include "app_options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "platform/core/log.h"

namespace tf {

int ParseAppOptions(int argc, char** argv, AppOptions& o) {
    CLI::App app{"Operation Tenfold"};
    app.fallthrough();  // global options may follow a subcommand too
    app.add_flag("--headless", o.headless, "Run without a window (fixed frame delta)");
    app.add_option("--scene", o.scene, "Scene to start in: a build-list name or a scene file");
    auto* frames = app.add_option("--frames", o.frames, "Frames to run, then quit")
                       ->check(CLI::PositiveNumber);
    app.add_option("--seconds", o.seconds, "Seconds to run, then quit")
        ->check(CLI::PositiveNumber)
        ->excludes(frames);
    app.add_option("--frame-dt", o.frameDelta, "Frame delta of a headless run, in seconds")
        ->check(CLI::Range(0.0001f, 1.0f));
    app.add_option("--seed", o.seed, "Seed of the random generator");
    app.add_option("--input", o.inputFile, "Input script for a headless run")
        ->check(CLI::ExistingFile);
    app.add_option("--dump", o.dumpFile, "Write the final state as JSON to this file");
    app.add_option("--data-dir", o.dataDir, "Folder for saved data (default: per-user folder)");
    app.add_option("--content", o.contentDir, "Content folder")->check(CLI::ExistingDirectory);
    app.add_option("--screenshot", o.screenshot, "Write the last frame to this PNG file");
    app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
    std::string windowSize;
    app.add_option("--window-size", windowSize, "Window size WxH in screen points (1280x720)")
        ->check([](const std::string& spec) {
            int w = 0, h = 0;
            char x = 0, extra = 0;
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
    std::vector<std::string> dumpEvery;
    app.add_option("--dump-every", dumpEvery,
                   "N FILE: append the state as one JSON line every N physics steps")
        ->expected(2);
    std::string ads;
    app.add_option("--ads", ads, "Adverts on or off")->check(CLI::IsMember({"on", "off"}));

    auto* prefs = app.add_subcommand("prefs",
                                     "Read or change saved data: list | get KEY | "
                                     "set KEY int|float|string VALUE | delete-all");
    prefs->add_option("args", o.prefsArgs, "The prefs command and its arguments")->required();
    prefs->allow_extras(false);
    auto* check = app.add_subcommand("check-content", "Validate every content file");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    o.seedGiven = app.count("--seed") > 0;
    if (dumpEvery.size() == 2) {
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
    if (!windowSize.empty())
        std::sscanf(windowSize.c_str(), "%dx%d", &o.windowWidth, &o.windowHeight);
    if (prefs->parsed()) o.command = AppOptions::Command::Prefs;
    if (check->parsed()) o.command = AppOptions::Command::CheckContent;
    return -1;
}

}  // namespace tf
