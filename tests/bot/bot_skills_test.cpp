// The bot's hands and eyes in isolation: the input it writes (presses last a frame, axes are
// sent on change), the stick relative to the view, the aim's reaction and convergence on a
// simulated look pad, and the mission list of the command line.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bot/aim_skill.h"
#include "bot/bot_input_writer.h"
#include "bot/bot_perception.h"
#include "bot/mission_list.h"
#include "bot/move_skill.h"
#include "platform/runner/input_script.h"

namespace tf {
namespace {

struct Recorder {
    std::vector<ScriptEvent> events;
    BotInputWriter::Sink sink() {
        return [this](const ScriptEvent& e) { events.push_back(e); };
    }
    int Count(ScriptEvent::Kind kind, ScriptEvent::Phase phase, const char* name) const {
        int n = 0;
        for (const ScriptEvent& e : events)
            n += e.kind == kind && e.phase == phase && e.name == name ? 1 : 0;
        return n;
    }
};

TEST(BotInputWriter, APressIsDownForOneFrameAndAxesAreSentOnlyWhenTheyChange) {
    Recorder r;
    BotInputWriter in(r.sink());
    in.Press("Fire1");
    in.Move(0.5f, 1);
    in.Flush();
    EXPECT_EQ(r.Count(ScriptEvent::Kind::Button, ScriptEvent::Phase::Down, "Fire1"), 1);
    EXPECT_EQ(r.Count(ScriptEvent::Kind::Axis, ScriptEvent::Phase::Move, "Horizontal"), 1);
    EXPECT_EQ(r.Count(ScriptEvent::Kind::Axis, ScriptEvent::Phase::Move, "Vertical"), 1);

    // The next frame lifts the button; asking for it again while it is held waits a frame, so
    // the game sees a fresh press each time.
    r.events.clear();
    in.Press("Fire1");
    in.Move(0.5f, 1);
    in.Flush();
    EXPECT_EQ(r.Count(ScriptEvent::Kind::Button, ScriptEvent::Phase::Up, "Fire1"), 1);
    EXPECT_EQ(r.Count(ScriptEvent::Kind::Button, ScriptEvent::Phase::Down, "Fire1"), 0);
    EXPECT_EQ(r.Count(ScriptEvent::Kind::Axis, ScriptEvent::Phase::Move, "Horizontal"), 0);
    r.events.clear();
    in.Press("Fire1");
    in.Flush();
    EXPECT_EQ(r.Count(ScriptEvent::Kind::Button, ScriptEvent::Phase::Down, "Fire1"), 1);

    // Letting go of everything puts the stick back and lifts what is held.
    r.events.clear();
    in.Release();
    EXPECT_EQ(r.Count(ScriptEvent::Kind::Button, ScriptEvent::Phase::Up, "Fire1"), 1);
    ASSERT_EQ(r.Count(ScriptEvent::Kind::Axis, ScriptEvent::Phase::Move, "Vertical"), 1);
    for (const ScriptEvent& e : r.events) {
        if (e.kind == ScriptEvent::Kind::Axis) {
            EXPECT_EQ(e.x, 0);
        }
    }
}

TEST(MoveSkill, TheStickPushesTowardTheWorldDirectionSeenFromTheView) {
    struct Case {
        Vec3 view, direction;
        Vec2 stick;
    };
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, 1}, {0, 1}},           // straight ahead
        {{0, 0, 1}, {1, 0, 0}, {1, 0}},           // to the right of a view along +Z
        {{1, 0, 0}, {0, 0, 1}, {-1, 0}},          // +Z is left of a view along +X
        {{0, -0.6f, 0.8f}, {0, 0, -3}, {0, -1}},  // a tilted view still walks flat; back
    };
    for (const Case& c : cases) {
        const Vec2 s = MoveSkill::StickToward(c.direction, c.view);
        EXPECT_NEAR(s.x, c.stick.x, 1e-4f);
        EXPECT_NEAR(s.y, c.stick.y, 1e-4f);
    }
}

// A look pad and rig in miniature: the view turns by the pad's value × turn speed a frame, as
// the camera rig does (without its smoothing).
struct SimulatedView {
    float yaw = 0, pitch = 0;
    void Apply(const Vec2& pad, float turnSpeed) {
        yaw += pad.x * turnSpeed;
        pitch += pad.y * turnSpeed;
    }
    void Into(BotWorld& w) const {
        const float y = yaw * 0.017453293f, p = pitch * 0.017453293f;
        w.viewForward = Vec3(std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p));
    }
};

TEST(AimSkill, WaitsItsReactionThenTurnsAtAThumbsPaceOntoTheTarget) {
    BotProfile profile = BotProfile::ForDifficulty(0);
    BotRandom random(7);
    AimSkill aim(profile, random);
    BotWorld w;
    SimulatedView view;
    const Vec3 target(20, 1.5f, 20);  // 45° to the right
    const float dt = 1.0f / 60, turnSpeed = 1.5f;
    int key = 0;
    float firstTurnAt = -1, maxStep = 0;
    for (int f = 0; f < 180; ++f) {
        view.Into(w);
        aim.Track(&key, target);
        const Vec2 pad = aim.Step(w, dt, turnSpeed);
        if (firstTurnAt < 0 && pad.x != 0) firstTurnAt = f * dt;
        maxStep = std::max(maxStep, std::abs(pad.x * turnSpeed));
        view.Apply(pad, turnSpeed);
    }
    view.Into(w);
    EXPECT_GE(firstTurnAt, profile.reactionSeconds - dt) << "no turn before the reaction";
    EXPECT_LE(maxStep, profile.maxTurnDegrees * dt + 1e-3f) << "never a snap";
    // On the target within its error after three seconds, but not spot on: the error stays.
    EXPECT_LT(AimSkill::AngleTo(w, target), profile.aimErrorDegrees + 0.1f);
    EXPECT_TRUE(aim.OnAim(0.5f));
}

TEST(MissionList, RangesListsAndTheirMistakes) {
    struct Case {
        const char* text;
        std::vector<int> missions;  // empty: refused
    };
    const Case cases[] = {
        {"5", {5}},
        {"1-10", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"1,3,9", {1, 3, 9}},
        {"2-4,7,3", {2, 3, 4, 7}},
        {"", {}},
        {"0", {}},
        {"11", {}},
        {"4-2", {}},
        {"1,", {}},
        {"1-", {}},
        {"one", {}},
        {"3 4", {}},
        {"99999999999", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<int> out;
        std::string why;
        EXPECT_EQ(ParseMissionList(c.text, 10, out, why), !c.missions.empty());
        EXPECT_EQ(out, c.missions);
        if (c.missions.empty()) {
            EXPECT_NE(why.find("missions are 1 to 10"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace tf
