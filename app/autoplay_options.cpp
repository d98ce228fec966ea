/*
 * Adds the bot's options to the shared CLI11 parser and binds them to the AppOptions fields that
 * RunAutoplayGame reads.
 */
#include "autoplay_options.h"

#include <CLI/CLI.hpp>
#include <vector>

#include "app_options.h"
#include "bot/mission_list.h"

namespace tf {

// The parser keeps references into `o`, so it has to outlive the parse.
void AddAutoplayOptions(CLI::App& app, AppOptions& o) {
    auto* autoplay = app.add_flag(
        "--autoplay", o.autoplay,
        "Let the bot play the campaign from the main menu (headless), one line per mission");
    app.add_option("--missions", o.autoplayMissions,
                   "Missions the bot plays: 5, 1-10 or 1,3,9 (default 1-10)")
        ->needs(autoplay)
        ->check([](const std::string& text) {
            // This list is thrown away: the check only refuses bad text early, and RunAutoplayGame
            // parses the stored text again.
            std::vector<int> missions;
            std::string why;
            return ParseMissionList(text, 10, missions, why) ? std::string() : why;
        });
    app.add_option("--difficulty", o.autoplayDifficulty,
                   "Difficulty the bot plays on: 0 easy, 1 medium, 2 hard (default 0)")
        ->needs(autoplay)
        ->check(CLI::Range(0, 2));
}

}  // namespace tf
