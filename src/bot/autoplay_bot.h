#pragma once
// The bot that plays the campaign: from the main menu it starts each asked-for mission through
// the menu (MenuDriver), plays it (MissionPlanner) to its end, retries a failed one up to three
// tries (the failed panel's Retry; a try that is stuck or runs out of time is given up through
// the pause panel's Retry), and goes on through the complete panel's Next. It acts only through
// BotInputWriter's events; it reads the scene to decide.
//
// Before the menu starts, PrepareStore marks the missions before the first one asked for as
// completed (setup, not play: said on the output), so "--missions 5" finds mission 5 open.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "bot/autoplay_report.h"
#include "bot/bot_input_writer.h"
#include "bot/bot_perception.h"
#include "bot/bot_profile.h"
#include "bot/bot_random.h"
#include "bot/menu_driver.h"
#include "bot/mission_planner.h"

namespace tf {

class Scene;

struct AutoplayConfig {
    std::vector<int> missions{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    int difficulty = 0;
    std::uint64_t seed = 1;
    int maxTries = 3;
    // Game time a try may take before it is given up (times the mission's patience).
    float missionSeconds = 300;
    float stuckSeconds = 25;  // no headway toward where the bot walks, this long
    float menuSeconds = 60;   // the menu never starting the mission, this long
};

class AutoplayBot {
public:
    AutoplayBot(const AutoplayConfig& config, BotInputWriter::Sink sink);

    // Writes the completion keys the asked-for missions need and says so on `out`.
    static void PrepareStore(const AutoplayConfig& config, std::ostream& out);

    // Perceives, decides and writes this frame's input. Call before every frame with its
    // real delta (missions are timed in game time: a paused game stops their clock).
    void BeforeFrame(Scene& scene, float frameDelta);
    bool finished() const { return finished_; }
    const std::vector<MissionResult>& results() const { return results_; }
    // 0 when every mission asked for was won, 1 otherwise.
    int ExitCode() const;
    // Called with each finished mission's line as it happens.
    std::function<void(const MissionResult&)> onResult;
    std::function<void(const std::string&)> onNote;
    // What the bot does, at each change, while `trace` is on (a debugging aid: it formats text).
    std::function<void(const char*)> onTrace;
    void SetTrace(bool on) { trace_ = on; }

    const BotPerception& perception() const { return perception_; }
    const MissionPlanner& planner() const { return planner_; }

private:
    enum class Phase { Menu, Playing, Ending, GivingUp, Done };
    void StartMission();
    void EndTry(bool won, const std::string& why);
    void Note(const std::string& text);
    std::string FailureReason() const;
    int wanted() const { return config_.missions[index_]; }

    AutoplayConfig config_;
    BotProfile profile_;
    BotRandom random_;
    BotInputWriter input_;
    BotPerception perception_;
    MenuDriver menu_;
    MissionPlanner planner_;
    Phase phase_ = Phase::Menu;
    std::size_t index_ = 0;
    MissionResult current_;
    std::vector<MissionResult> results_;
    float phaseTime_ = 0, tryTime_ = 0, gap_ = 0;
    int aliveBefore_ = -1, tanksBefore_ = -1;
    int shotsBefore_ = 0;
    bool wasDead_ = false;
    bool finished_ = false;
    std::string giveUpWhy_;
    const char* lastActivity_ = nullptr;
    float lastHealth_ = 1;  // at the last trace line: a hit is traced too
    bool trace_ = false;
};

}  // namespace tf
