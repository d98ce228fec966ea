#pragma once
// The outcome of the bot's campaign: one line per mission and a summary.
#include <iosfwd>
#include <string>
#include <vector>

namespace tf {

struct MissionResult {
    int mission = 0;
    std::string name;
    int difficulty = 0;
    bool won = false;
    int tries = 0;
    float seconds = 0;  // game time played, all tries
    int kills = 0, shots = 0, deaths = 0;
    std::string why;  // what ended the last failed try: killed, seen, escaped, stuck, timeout...
    std::vector<std::string> tryReasons;  // one per failed try
};

const char* DifficultyName(int difficulty);
// "mission  3 Overwatch          easy    won     1 try    41.2 s  kills  8  shots 12  deaths 0"
std::string FormatResult(const MissionResult& r);
// The summary and, for each mission not won, why; with `lines` each mission's line first.
void WriteReport(std::ostream& out, const std::vector<MissionResult>& results, bool lines = true);

}  // namespace tf
