/*
 * Runs the campaign as a state machine stepped once a frame: the world is perceived, the current
 * phase writes input, and the input is flushed. A mission goes from Menu to Playing, then to
 * Ending directly or by way of GivingUp; Ending leads to another try, the next mission, the menu
 * or Done. EndTry is where a try is closed, and it moves `index_` on once a mission is won or out
 * of tries, so wanted() may name a different mission right after it. `current_` gathers the
 * figures of one mission over its tries.
 */
#include "bot/autoplay_bot.h"

#include "bot/mission_rules.h"

#include <cstdio>
#include <ostream>

#include "core/preference_keys.h"
#include "missions/game_over_and_complete_handler.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"

namespace tf {
namespace {

constexpr float kEndPanelWait = 1.5f;  // s the end panel is looked at before a button
constexpr float kButtonGap = 1;        // s between taps on the end and pause panels

// Missions count from 1 and the names from 0, so mission 1 reads entry 0. A number outside the
// list, or no handler instance at the moment, gives the plain "Mission N".
std::string MissionName(int mission) {
    const GameOverAndCompleteHandler* end = GameOverAndCompleteHandler::Instance.get();
    if (end && mission >= 1 && mission <= static_cast<int>(end->MissionNames.size()))
        return end->MissionNames[static_cast<std::size_t>(mission - 1)];
    return "Mission " + std::to_string(mission);
}

// A mission that has no completion key is skipped without a message.
void MarkCompleted(int mission) {
    if (auto key = pref::LevelCompletedKey(mission)) Write(*key, pref::kFlagOn);
}

}  // namespace

// The planner is built from `profile_` and `random_`, so those two must stay declared before it in
// the class: members are initialised in declaration order.
AutoplayBot::AutoplayBot(const AutoplayConfig& config, BotInputWriter::Sink sink)
    : config_(config),
      profile_(BotProfile::ForDifficulty(config.difficulty)),
      random_(config.seed),
      input_(std::move(sink)),
      planner_(profile_, random_) {
    // An empty list is finished at once, which keeps BeforeFrame from reaching wanted() with
    // nothing to index.
    finished_ = config_.missions.empty();
}

void AutoplayBot::PrepareStore(const AutoplayConfig& config, std::ostream& out) {
    // Every mission before the highest one asked for that is not played itself is marked
    // completed, so each asked-for mission is open when the bot reaches it.
    int highest = 0;
    // For missions 3 and 5 `highest` is 5 and the loop looks at 1 to 4: 3 is skipped because it
    // will be played, and 1, 2 and 4 are marked unless they already are.
    for (int m : config.missions) highest = std::max(highest, m);
    std::string marked;
    for (int m = 1; m < highest; ++m) {
        bool played = false;
        for (int p : config.missions) played |= p == m;
        if (played || pref::IsLevelCompleted(m)) continue;
        MarkCompleted(m);
        marked += (marked.empty() ? "" : ",") + std::to_string(m);
    }
    if (!marked.empty())
        out << "setup (not play): missions " << marked
            << " marked completed in the saved data, to open the missions asked for\n";
}

int AutoplayBot::ExitCode() const {
    // Fewer results than missions means the run stopped early, for example at a menu timeout, and
    // that counts as a failure even if every recorded mission was won.
    if (results_.size() < config_.missions.size()) return 1;
    for (const MissionResult& r : results_)
        if (!r.won) return 1;
    return 0;
}

void AutoplayBot::Note(const std::string& text) {
    if (onNote) onNote(text);
}

// Death is tested first, since it explains the loss better than the mission's own failure rule. It
// reads the world of the latest perception update.
std::string AutoplayBot::FailureReason() const {
    const BotWorld& w = perception_.world();
    if (w.dead) return "killed";
    switch (w.mission) {
        case 3:
            return "a runner reached the alarm";
        case 5:
            return "the line was breached";
        case 8:
            return "a soldier escaped over the border";
        case 9:
            return "seen: the alarm sounded";
        default:
            return "mission failed";
    }
}

void AutoplayBot::StartMission() {
    const BotWorld& w = perception_.world();
    // A retry keeps `current_`, so tries, kills, deaths and seconds add up over the mission; a
    // different mission number starts a fresh record.
    if (current_.mission != wanted()) {
        current_ = MissionResult{};
        current_.mission = wanted();
        current_.name = MissionName(wanted());
        current_.difficulty = config_.difficulty;
    }
    planner_.Begin(w);
    phase_ = Phase::Playing;
    phaseTime_ = tryTime_ = 0;
    aliveBefore_ = w.AliveEnemies();
    tanksBefore_ = w.AliveTanks();
    shotsBefore_ = 0;
    wasDead_ = false;
    Note("mission " + std::to_string(wanted()) + " try " + std::to_string(current_.tries + 1) +
         " started");
}

// Closes a try and, when the mission is settled, its result. With three tries allowed, the first
// two losses return early and leave `index_` alone so the mission is tried again; the third loss,
// or a win at any point, stores the result and moves on.
void AutoplayBot::EndTry(bool won, const std::string& why) {
    ++current_.tries;
    current_.won = won;
    current_.shots += planner_.shots() - shotsBefore_;
    shotsBefore_ = planner_.shots();
    if (!won) {
        current_.tryReasons.push_back(why);
        current_.why = why;
    }
    phase_ = Phase::Ending;
    phaseTime_ = gap_ = 0;
    if (!won && current_.tries < config_.maxTries) return;
    if (won) current_.why.clear();
    results_.push_back(current_);
    if (onResult) onResult(current_);
    ++index_;
    if (!won && index_ < config_.missions.size()) {
        // The campaign goes on for the table; the next mission needs this one completed.
        MarkCompleted(current_.mission);
        Note("setup (not play): mission " + std::to_string(current_.mission) +
             " marked completed so the next mission opens");
    }
}

void AutoplayBot::BeforeFrame(Scene& scene, float frameDelta) {
    // At a time scale of 0 `dt` is 0 and the try clock stands still, while `phaseTime_` and `gap_`
    // run on `frameDelta` so panel buttons can still be timed.
    if (finished_) return;
    // Game time for the mission, real time for the panels (a paused game stops the first).
    const float dt = frameDelta * Time::timeScale();
    perception_.Update(scene, dt);
    const BotWorld& w = perception_.world();
    phaseTime_ += frameDelta;
    gap_ -= frameDelta;
    // Tells a mission that has just loaded from the ended one still on screen, which has an
    // outcome or a later clock.
    const bool freshTry = w.mission && w.outcome.empty() && w.time < 1;

    switch (phase_) {
        case Phase::Menu:
            if (w.mission && w.mission == wanted() && w.outcome.empty()) {
                StartMission();
                break;
            }
            menu_.Step(scene, input_, wanted(), config_.difficulty, frameDelta);
            if (phaseTime_ > config_.menuSeconds) {
                current_ = MissionResult{};
                current_.mission = wanted();
                current_.name = MissionName(wanted());
                current_.difficulty = config_.difficulty;
                // One below the limit, so EndTry's increment reaches it and the result is stored
                // instead of waiting for a retry. Phase and flag are set after the call because
                // EndTry itself switches to Ending.
                current_.tries = config_.maxTries - 1;
                EndTry(false, "the menu never started it (" + menu_.last() + ")");
                phase_ = Phase::Done;
                finished_ = true;
            }
            break;
        case Phase::Playing: {
            tryTime_ += dt;
            current_.seconds += dt;
            const int alive = w.AliveEnemies(), tanks = w.AliveTanks();
            // Only drops count as kills: going from 5 to 3 adds 2, while a rise from 3 to 6 adds
            // nothing and just moves the baseline.
            if (alive < aliveBefore_) current_.kills += aliveBefore_ - alive;
            if (tanks < tanksBefore_) current_.kills += tanksBefore_ - tanks;
            aliveBefore_ = alive;
            tanksBefore_ = tanks;
            if (w.dead && !wasDead_) ++current_.deaths;
            wasDead_ = w.dead;
            if (!w.mission) {
                // The scene went away under the bot (a back key): the try is lost.
                EndTry(false, "left the mission");
                break;
            }
            if (!w.outcome.empty()) {
                const bool won = w.outcome == "complete";
                EndTry(won, won ? "" : FailureReason());
                break;
            }
            // Patience stretches the limit per mission: at 2, the default 300 s would become 600 s
            // of game time.
            if (tryTime_ > config_.missionSeconds * MissionRules::For(w.mission).patience) {
                giveUpWhy_ = std::string("timeout (") + planner_.activity() + ")";
                // Matches the planner's activity text exactly, so rewording it there brings back
                // the general timeout reason.
                if (std::string(planner_.activity()) == "to map point")
                    giveUpWhy_ = "objective never reached (timeout)";
                phase_ = Phase::GivingUp;
                phaseTime_ = gap_ = 0;
                break;
            }
            if (planner_.stuckSeconds() > config_.stuckSeconds) {
                giveUpWhy_ = std::string("stuck (") + planner_.activity() + ")";
                phase_ = Phase::GivingUp;
                phaseTime_ = gap_ = 0;
                break;
            }
            planner_.Step(scene, w, input_, dt);
            // Health is compared with the last traced value, not the last frame's, so small losses
            // add up: from 1.0, a fall to 0.97 is silent and a further one to 0.95 is traced.
            if (trace_ && (planner_.activity() != lastActivity_ || w.health < lastHealth_ - 0.04f ||
                           w.health > lastHealth_)) {
                // Each change of what the bot does (a few a second at most) and each hit it
                // takes, to follow a game in the log; only while tracing, as it formats text.
                lastActivity_ = planner_.activity();
                lastHealth_ = w.health;
                if (onTrace) {
                    char line[320];
                    std::snprintf(line, sizeof line,
                                  "t=%.1f %s (health %.2f, %d left, mag %d/%d, %s, aiming %d, "
                                  "err %.1f, at %.1f %.1f, point %d %.1f %.1f, stuck %.1f, walk "
                                  "%d, cover %d)",
                                  tryTime_, lastActivity_, w.health, w.AliveEnemies(), w.magazine,
                                  w.reserve, w.weapon ? w.weapon->c_str() : "-", w.aiming ? 1 : 0,
                                  planner_.aimError(), w.playerPosition.x, w.playerPosition.z,
                                  w.hasPoint ? 1 : 0, w.point.x, w.point.z, planner_.stuckSeconds(),
                                  w.walking ? 1 : 0, w.inCover ? 1 : 0);
                    onTrace(line);
                }
            }
            break;
        }
        case Phase::GivingUp:
            input_.Move(0, 0);
            input_.Look(0, 0);
            if (gap_ <= 0) {
                gap_ = kButtonGap;
                // Pause, then the pause panel's Retry (or Menu after the last try).
                const bool last = current_.tries + 1 >= config_.maxTries;
                std::string why;
                // The panel button is tried before the pause button. On the first pass the panel
                // is normally not up, so the game gets paused, and a pass one `kButtonGap` later
                // can tap the panel.
                if (input_.Tap(scene, last ? "MissionUi/PausePanel/Card/Buttons/MenuButton"
                                           : "MissionUi/PausePanel/Card/Buttons/RetryButton")) {
                    EndTry(false, giveUpWhy_);
                } else if (!input_.Tap(scene, "MissionUi/PauseButton", &why)) {
                    Note("cannot pause: " + why);
                    // The back key leaves any mission for the menu.
                    if (phaseTime_ > 5) {
                        input_.PressKey("Escape");
                        EndTry(false, giveUpWhy_);
                    }
                }
            }
            break;
        case Phase::Ending:
            input_.Move(0, 0);
            input_.Look(0, 0);
            // Must come before the uses of wanted() below, which would index past the end of the
            // list after the last mission.
            if (index_ >= config_.missions.size()) {
                phase_ = Phase::Done;
                finished_ = true;
                break;
            }
            if (freshTry && w.mission == wanted() && phaseTime_ > 0.1f) {
                StartMission();
                break;
            }
            if (scene.name() == "MainMenu") {
                phase_ = Phase::Menu;
                phaseTime_ = 0;
                menu_.Reset();
                break;
            }
            if (phaseTime_ > kEndPanelWait && gap_ <= 0 && !w.outcome.empty()) {
                gap_ = kButtonGap;
                // After a loss with tries left `index_` has not moved, so the mission is still the
                // wanted one and Retry fits. After the last try it has moved on, and the way to
                // the next mission leads through the menu.
                const bool again = current_.mission == wanted() && !current_.won;
                input_.Tap(scene, w.outcome == "complete"
                                      ? "MissionUi/EndScreens/CompletePanel/Content/NextButton"
                                  : again ? "MissionUi/EndScreens/FailedPanel/Content/RetryButton"
                                          : "MissionUi/EndScreens/FailedPanel/Content/MenuButton");
            }
            break;
        case Phase::Done:
            finished_ = true;
            break;
    }
    // The cases break instead of returning so that the input written this frame, including the
    // zeroed sticks, gets flushed.
    input_.Flush();
}

}  // namespace tf
