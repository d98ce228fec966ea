#include "app_options.h"

#include <CLI/CLI.hpp>
#include <iostream>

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
    app.add_option("--cvar", o.cvars, "Set a console variable, name=value (repeatable)");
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
    o.adsOff = ads == "off";
    if (prefs->parsed()) o.command = AppOptions::Command::Prefs;
    if (check->parsed()) o.command = AppOptions::Command::CheckContent;
    return -1;
}

}  // namespace tf
