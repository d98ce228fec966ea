#pragma once
// How gameplay reports the mission's outcome without depending on the missions library: the
// missions side installs a MissionOutcome at start (the mission end, the objective counters),
// and the player's death, the rocket's tank kills and the enemies' kills call the static
// entry points here. Without an installed outcome (tests, the proving ground) the calls are
// counted and otherwise do nothing.
namespace tf {

class MissionOutcome {
public:
    virtual ~MissionOutcome() = default;

    // The player died: the failed panel opens (GameOverAndCompleteHandler::GameOverFunc).
    virtual void GameOver() = 0;
    // A tank or an air-defence site was destroyed (the tank objective steps when it is on).
    virtual void TankDestroyed() {}

    // The installed outcome, or null. The last one installed wins; a component that installed
    // itself removes itself with Uninstall (only when it is still the installed one).
    static void Install(MissionOutcome* o) { current_ = o; }
    static void Uninstall(MissionOutcome* o) {
        if (current_ == o) current_ = nullptr;
    }
    static MissionOutcome* Current() { return current_; }

    static void ReportGameOver() {
        ++gameOvers_;
        if (current_) current_->GameOver();
    }
    static void ReportTankDestroyed() {
        ++tanksDestroyed_;
        if (current_) current_->TankDestroyed();
    }
    // How often each was reported since the last reset (tests and the state dump read them).
    static int GameOverCount() { return gameOvers_; }
    static int TankDestroyedCount() { return tanksDestroyed_; }

    static void ResetStatics() {
        current_ = nullptr;
        gameOvers_ = 0;
        tanksDestroyed_ = 0;
    }

private:
    static inline MissionOutcome* current_ = nullptr;
    static inline int gameOvers_ = 0;
    static inline int tanksDestroyed_ = 0;
};

}  // namespace tf
