#pragma once
// Where each soldier will stand and look over the coming seconds, by the rules his patrol
// follows: it walks straight at its way point, counts it reached from the follower's reach
// distance (so it cuts the corner by that much) and turns its body toward the way point by a
// fraction of the angle each frame (so it faces a new leg late). A posted soldier, one whose
// patrol is off (chasing, searching, going home) or one without a loop stands as he stands.
//
// A track is simulated from what the soldier does now and kept as poses every half second; the
// stalest is made again (at most one a frame) once a couple of seconds old, and at once for a
// soldier found off his track, which also tells the stalk to search again.
#include <vector>

#include "bot/takedown_skill.h"

namespace tf {

struct BotWorld;
struct BotEnemy;

class PatrolForecast {
public:
    using Pose = TakedownSkill::Pose;
    static constexpr float kStep = 0.5f;   // seconds between kept poses
    static constexpr float kHorizon = 44;  // seconds ahead a track reaches
    static constexpr int kPoses = static_cast<int>(kHorizon / kStep) + 1;
    static constexpr float kOffTrack = 0.6f;  // metres off his forecast: the forecast was wrong
    static constexpr float kOffFacing = 25;   // degrees off it, likewise
    static constexpr float kRecheck = 0.5f;   // seconds a track made again is not checked
    static constexpr float kRemake = 2;       // seconds a track is kept while it holds

    // Made again for every soldier of the world at once (its list is fixed while a mission
    // lasts). Update does the same one soldier a frame when the list changes.
    void Reset(const BotWorld& w, float frameDelta);
    // No tracks (none made yet), the store kept for the next mission's.
    void Clear();
    // Every soldier has a track.
    bool ready() const;
    // Once a frame: the stalest track made again, a soldier off his track made again at once.
    // True when one was off (a plan made on it is wrong).
    bool Update(const BotWorld& w, float frameDelta);

    // Soldier `enemy` (his index in the world's list) `seconds` from now.
    Pose At(int enemy, float seconds) const;
    // The same for a soldier by reference into the world's list.
    Pose At(const BotWorld& w, const BotEnemy& e, float seconds) const;
    bool empty() const { return tracks_.empty(); }
    // Whether the last Update made a track again.
    bool remadeNow() const { return remade_; }

    // A track of kPoses poses, one every kStep seconds from now, by the follower's rules at
    // the game's frame time (one frame at most `frameDelta` seconds).
    static void Simulate(const BotEnemy& e, float frameDelta, Pose* out);

private:
    struct Track {
        float made = -1e9f;  // the world's time when it was simulated
        Pose poses[kPoses];
    };
    void Make(const BotWorld& w, int enemy, float frameDelta);
    std::vector<Track> tracks_;
    float now_ = 0;
    bool remade_ = false;
};

}  // namespace tf
