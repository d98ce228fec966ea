/*
 * Turns the results of a bot campaign into readable text. WriteReport makes one pass that prints
 * each mission's line if asked and adds up the totals, writes the summary, then makes a second
 * pass so that the failures stand together at the end. FormatResult builds one mission's line and
 * keeps no state.
 */
#include "bot/autoplay_report.h"

#include <cstdio>
#include <ostream>

namespace tf {

const char* DifficultyName(int difficulty) {
    return difficulty >= 2 ? "hard" : difficulty == 1 ? "medium" : "easy";
}

std::string FormatResult(const MissionResult& r) {
    char line[256];
    // The widths line the columns up but do not cut longer values; text past 255 characters is
    // dropped.
    std::snprintf(line, sizeof line,
                  "mission %2d %-18s %-6s %-6s %d %-5s %7.1f s  kills %2d  shots %4d  deaths %d",
                  r.mission, r.name.c_str(), DifficultyName(r.difficulty), r.won ? "won" : "FAILED",
                  r.tries, r.tries == 1 ? "try" : "tries", r.seconds, r.kills, r.shots, r.deaths);
    std::string s = line;
    // Added to the string rather than the buffer, so a long list of reasons is not cut.
    if (!r.tryReasons.empty()) {
        s += "  (";
        for (std::size_t i = 0; i < r.tryReasons.size(); ++i)
            s += (i ? ", " : "") + r.tryReasons[i];
        s += ")";
    }
    return s;
}

void WriteReport(std::ostream& out, const std::vector<MissionResult>& results, bool lines) {
    int won = 0, kills = 0, shots = 0, deaths = 0;
    float seconds = 0;
    for (const MissionResult& r : results) {
        if (lines) out << FormatResult(r) << "\n";
        won += r.won ? 1 : 0;
        kills += r.kills;
        shots += r.shots;
        deaths += r.deaths;
        seconds += r.seconds;
    }
    char line[200];
    std::snprintf(line, sizeof line,
                  "summary: %d of %zu missions won, %.1f s played, kills %d, shots %d, deaths %d",
                  won, results.size(), seconds, kills, shots, deaths);
    out << line << "\n";
    for (const MissionResult& r : results)
        if (!r.won)
            out << "mission " << r.mission << " not completed in " << r.tries
                << (r.tries == 1 ? " try" : " tries") << ": " << r.why << "\n";
}

}  // namespace tf
