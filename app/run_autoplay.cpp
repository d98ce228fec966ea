/*
 * Lets the bot play the chosen missions and turns the outcome into an exit code. RunAutoplayGame
 * prepares the saved data, then alternates bot and engine frames until the bot finishes, the game
 * quits or the frame budget runs out.
 */
#include "run_autoplay.h"

#include <stdlib.h>

#include <filesystem>
#include <iostream>

#include "app_options.h"
#include "bot/autoplay_bot.h"
#include "bot/mission_list.h"
#include "bot/mission_rules.h"
#include "core/preference_keys.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/script_input_feed.h"

namespace tf {

std::string MakeAutoplayDataDir() {
    std::error_code ec;
    // mkdtemp replaces the six X characters in place, so the string must be writable and
    // afterwards holds the real path. An empty result means failure.
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "tenfold-autoplay-XXXXXX");
    if (ec) return {};
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

int RunAutoplayGame(Engine& engine, const AppOptions& o) {
    AutoplayConfig config;
    std::string why;
    if (!ParseMissionList(o.autoplayMissions, pref::kMissionCount, config.missions, why)) {
        std::cerr << "--missions: " << why << "\n";
        return 2;
    }
    config.difficulty = o.autoplayDifficulty;
    config.seed = o.seed;
    AutoplayBot::PrepareStore(config, std::cout);
    AutoplayBot bot(config, FeedScriptEvent);
    bot.onResult = [](const MissionResult& r) { std::cout << FormatResult(r) << std::endl; };
    bot.SetTrace(LogEnabled(LogLevel::Debug, {"app"}));
    bot.onTrace = [](const char* line) { LogDebug({"app"}, "autoplay: ", line); };
    bot.onNote = [](const std::string& note) {
        // rfind from position 0 tests only for a prefix.
        if (note.rfind("setup", 0) == 0) std::cout << note << "\n";
        LogInfo({"app"}, "autoplay: ", note);
    };
    // Every mission's tries and the menus between them, with room to spare: the bot gives a
    // try up itself long before this (the most patient mission's limit counted for each).
    const double budget = static_cast<double>(config.missions.size()) * config.maxTries *
                              (config.missionSeconds * MissionRules::kMostPatience + 90) +
                          120;
    const long frames = static_cast<long>(budget / o.frameDelta);
    long f = 0;
    for (; f < frames && !bot.finished() && !engine.quitRequested(); ++f) {
        // The bot goes first so that its input is there for the frame that follows.
        bot.BeforeFrame(engine.scene(), o.frameDelta);
        engine.Frame(o.frameDelta);
    }
    if (!bot.finished()) std::cout << "autoplay: stopped after " << f << " frames unfinished\n";
    WriteReport(std::cout, bot.results(), false);  // the lines came as each mission ended
    return bot.ExitCode();
}

}  // namespace tf
