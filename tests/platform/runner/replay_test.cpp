// Recorded games: the file format round trip, damaged files, the state hash's object keys, and
// a recording played back into a small scene, matching or naming what differs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/random.h"
#include "platform/runner/headless_runner.h"
#include "platform/runner/replay_file.h"
#include "platform/runner/replay_player.h"
#include "platform/runner/replay_recorder.h"
#include "platform/runner/replay_writer.h"
#include "platform/runner/scene_state_hash.h"
#include "testkit/test_world.h"

namespace tf::test {
namespace {

// Follows recorded games from the file format up to full playback. The first tests write a file
// and read it back, then feed the parser damaged text. The later ones record a small scene of
// drifting objects, build the same scene again and play the file into it, where hashes taken every
// 20 physics steps are compared. Playback can match only if both sides start from the same objects
// and random seed, which is why they share one scene builder. Deliberate changes made after
// building show that the first difference is found and named.
ReplayEvent Ev(ReplayEvent::Kind kind, float x = 0, float y = 0) {
    ReplayEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    return e;
}

// Reads in binary mode so that no line ending is translated. A file that cannot be opened gives an
// empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ReplayFile, WhatIsWrittenReadsBackExactly) {
    TempDir dir;
    ReplayStart start;
    start.build = "0.1+abc";
    start.scene = "my scenes/Level 1.json";  // a space and a slash survive the escaping
    // The largest 64-bit value, which would be lost on the way through a signed integer or a
    // double.
    start.seed = 18446744073709551615ull;
    // Has no exact decimal form, so the file must carry enough digits for the same float to come
    // back.
    start.frameDelta = 1.0f / 60.0f;
    start.screenWidth = 800;
    start.screenHeight = 480;
    // The percent sign is also the escape character of the format, and the empty value must still
    // come back as a value and not shift the fields after it.
    start.prefs = {
        {"Name", "string", "100% sure"}, {"Empty", "string", ""}, {"Vol", "float", "0.1"}};
    start.bindings = R"({"axes": [{"name": "Fire 1"}]})";
    start.cvars = {"touch.controls=1"};
    start.headless = false;
    start.adsOff = true;
    std::vector<ReplayEvent> events;
    ReplayEvent key = Ev(ReplayEvent::Kind::Key);
    key.name = "LeftShift";
    key.down = true;
    events.push_back(key);
    events.push_back(Ev(ReplayEvent::Kind::MouseMove, 0.1f, -3.3333333f));
    ReplayEvent touch = Ev(ReplayEvent::Kind::Touch, 200.5f, 1e-7f);
    // Set to a value other than the default, as are the phase and the coordinates, so that a field
    // dropped on the way shows up in the comparison.
    touch.code = 99;
    touch.phase = ReplayEvent::Phase::Move;
    events.push_back(touch);
    ReplayEvent axis = Ev(ReplayEvent::Kind::VirtualAxis, -0.123456789f);
    axis.name = "Horizontal Pad";
    events.push_back(axis);
    ReplayEvent call = Ev(ReplayEvent::Kind::Call);
    call.name = "Level 1/Enemies/A";
    call.target = "SoldierTarget.Hit";
    call.argument = "\"two words\"";
    events.push_back(call);
    events.push_back(Ev(ReplayEvent::Kind::FrameDelta, 0.0213f));
    // For a saved value the general fields are reused: the key is in name, the type in target and
    // the value in argument.
    ReplayEvent pref = Ev(ReplayEvent::Kind::Pref);
    pref.name = "Level2Completed";
    pref.target = "int";
    pref.argument = "1";
    events.push_back(pref);
    events.push_back(Ev(ReplayEvent::Kind::Pref));  // every saved value deleted
    {
        // The writer lives in its own block, so it is destroyed and its file closed before the
        // load below.
        ReplayWriter w(dir.File("r.rec"));
        w.Start(start);
        for (std::size_t i = 0; i < events.size(); ++i)
            w.Event(static_cast<long>(i + 1), events[i]);
        // Opens a check at step 50; the Named, Changed and Removed calls that follow belong to it.
        w.CheckLine(50, 0xfedcba9876543210ull, 3);
        w.Named(1, 0, 0, "Root Object");
        // Object number, parent number, occurrence and name. Numbers run on from 1, and parent 0
        // means that there is none.
        w.Named(2, 1, 3, "Child");
        // Number 0 stands for no named object, so it may carry a hash without a Named call before
        // it.
        w.Changed(0, 0xdeadbeef);
        w.Changed(1, 7);
        w.Removed(2);
        // Eight frames for the eight events, and a last step of 50, which the check above may
        // reach but not pass.
        w.End(8, 50);
        ASSERT_TRUE(w.ok());
    }
    ReplayFile f;
    std::vector<std::string> errors;
    // The message is built only if the assertion fails, so an empty error list does no harm on
    // success.
    ASSERT_TRUE(f.Load(dir.File("r.rec"), errors)) << errors.front();
    EXPECT_EQ(f.start.scene, start.scene);
    EXPECT_EQ(f.start.seed, start.seed);
    EXPECT_EQ(f.start.frameDelta, start.frameDelta);
    EXPECT_EQ(f.start.screenWidth, 800);
    ASSERT_EQ(f.start.prefs.size(), 3u);
    EXPECT_EQ(f.start.prefs[0].value, "100% sure");
    EXPECT_EQ(f.start.prefs[1].value, "");
    EXPECT_EQ(f.start.bindings, start.bindings);
    EXPECT_EQ(f.start.cvars, start.cvars);
    EXPECT_FALSE(f.start.headless);
    EXPECT_TRUE(f.start.adsOff);
    ASSERT_EQ(f.events.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        const ReplayEvent got = f.events[i].event(), want = events[i];
        EXPECT_EQ(f.events[i].frame, static_cast<long>(i + 1));
        EXPECT_EQ(got.kind, want.kind) << i;
        EXPECT_EQ(got.x, want.x) << i;  // floats exactly, bit for bit
        EXPECT_EQ(got.y, want.y) << i;
        EXPECT_EQ(got.code, want.code) << i;
        EXPECT_EQ(got.down, want.down) << i;
        EXPECT_EQ(got.phase, want.phase) << i;
        EXPECT_EQ(got.name, want.name) << i;
        EXPECT_EQ(got.target, want.target) << i;
        EXPECT_EQ(got.argument, want.argument) << i;
    }
    ASSERT_EQ(f.checks.size(), 1u);
    const RecordedCheck& c = f.checks[0];
    EXPECT_EQ(c.combined, 0xfedcba9876543210ull);
    ASSERT_EQ(c.named.size(), 2u);
    EXPECT_EQ(c.named[0].name, "Root Object");
    EXPECT_EQ(c.named[1].parent, 1u);
    EXPECT_EQ(c.named[1].occurrence, 3u);
    ASSERT_EQ(c.changed.size(), 2u);
    EXPECT_EQ(c.changed[0].second, 0xdeadbeefu);
    EXPECT_EQ(c.removed, std::vector<std::uint32_t>{2});
    EXPECT_EQ(f.frames, 8);
    EXPECT_EQ(f.steps, 50);
}

TEST(ReplayFile, DamagedFilesNameTheLineAndLoadNothing) {
    const std::string head =
        "tenfold-replay 1\nbuild x\nscene Level\nseed 1\nfixed-step 0.02\nframe-dt 0.02\n";
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"", "r.rec:1: empty: not a replay file"},
        {"GIF89a\n", "r.rec:1: not a replay file"},
        {"tenfold-replay 7\n", "r.rec:1: replay format version 7; this build reads version 1"},
        {head + "1 key down W\n", "r.rec:7: the recording stops before its closing 'end' line"},
        {head + "1 key down W\n2 mouse dow", "r.rec:8: 'mouse' takes 2 value(s), found 1"},
        {head + "3 key down W\n2 key up W\nend 3 0\n", "r.rec:8: frame 2 is out of order"},
        {head + "1 touch hold 1 2 3\nend 1 0\n", "r.rec:7: expected down, move or up"},
        {head + "1 move 1 nan\nend 1 0\n", "r.rec:7: 'nan' is not a finite number"},
        {head + "1 call A%zz B.C\nend 1 0\n", "r.rec:7: bad %-escape in 'A%zz'"},
        {head + "1 teleport 3\nend 1 0\n", "r.rec:7: unknown event 'teleport'"},
        {head + "O 1 ff\nend 1 0\n", "r.rec:7: an object line before any 'H' check line"},
        {head + "H 50 12 3\nO 0 1ffffffff\nend 1 50\n",
         "r.rec:8: '1ffffffff' is not a 32-bit hash"},
        {head + "H 50 12 3\nend 1 10\n", "r.rec:8: a check at step 50 after the last step 10"},
        {head + "H 50 12 3\nN 4294967295 0 A\nend 1 50\n",
         "r.rec:8: object 4294967295 should be number 1"},
        {head + "H 50 12 3\nN 1 0 A\nO 2 ff\nend 1 50\n", "r.rec:9: object 2 was never named"},
        {head + "H 50 12 3\nN 1 1 A\nend 1 50\n", "r.rec:8: an object line reads"},
        {head + "end 1 0\n1 key down W\n", "r.rec:8: text after the closing 'end' line"},
        {"tenfold-replay 1\nseed -3\nend 0 0\n", "r.rec:2: seed takes a whole number"},
        {"tenfold-replay 1\nframe-dt 5\nend 0 0\n", "r.rec:2: frame-dt takes seconds"},
    };
    for (const Case& c : cases) {
        ReplayFile f;
        std::vector<std::string> errors;
        EXPECT_FALSE(f.Parse(c.text, "r.rec", errors)) << c.message;
        ASSERT_FALSE(errors.empty()) << c.message;
        // Finding the text at position 0 is a prefix test, so an expected message may leave out
        // the end of the real one.
        EXPECT_EQ(errors.front().rfind(c.message, 0), 0u) << errors.front();
    }
}

// Moves along X by `speed` each step and draws from the game's generator, so the state hash
// sees both a field and the random stream.
class Drifter : public Behaviour {
public:
    float speed = 0.1f;
    int draws = 0;
    void OnPhysicsStep() override {
        transform().Translate({speed, 0, 0});
        // Summing the draws keeps an early difference in the random stream visible at the later
        // checks.
        draws += Random::Range(0, 3);
    }
    // Doubles the speed, from 0.1 to 0.2 for a fresh drifter, so a call that was missed in
    // playback soon shows in the position.
    void Boost() { speed *= 2; }
    // The names given here are what a recorded call refers to: the target Drifter.Boost is the
    // registered type name and the operation name.
    static void Describe(TypeInfo<Drifter>& t) {
        t.Field("speed", &Drifter::speed)
            .Field("draws", &Drifter::draws)
            .Operation("Boost", &Drifter::Boost);
    }
};

// Builds the scene that recording and playback both start from. The two children named B share one
// path on purpose, so that only their order tells them apart.
void BuildScene(TestWorld& world) {
    RegisterType<Drifter>("Drifter");
    // Restarts the random stream, which is global and would otherwise carry on from whatever ran
    // before.
    Random::InitState(5);
    SceneObject& root = world.Create("Root");
    for (const char* n : {"A", "B", "B"})
        world.Create(n, &root.transform()).AddComponent<Drifter>();
    world.Create("Still");
}

TEST(SceneStateHash, KeysFollowPathsNotPositionsInTheList) {
    TestWorld world;
    BuildScene(world);
    SceneStateHash h;
    h.Compute(world.scene());
    // Takes a copy, because the next Compute replaces the entries.
    const auto before = h.entries();
    ASSERT_EQ(before.size(), 6u);  // the game-wide entry, Root, A, B, B, Still
    EXPECT_EQ(before[0].key, SceneStateHash::kGameStateKey);
    EXPECT_NE(before[3].key, before[4].key);  // two Bs, told apart
    EXPECT_EQ(before[3].parentKey, before[1].key);
    // A key depends only on the parent's key, the name and the occurrence, so it can be worked out
    // without the object. The loop starts at 1 because entry 0 is the game-wide one and belongs to
    // no object.
    for (std::size_t i = 1; i < before.size(); ++i)  // what a replay rebuilds from the file
        EXPECT_EQ(SceneStateHash::KeyOf(before[i].parentKey, before[i].object->name(),
                                        before[i].occurrence),
                  before[i].key)
            << i;
    // Occurrences count from 0 among children of the same name, so the second B has 1.
    EXPECT_EQ(before[4].occurrence, 1u);
    // A goes: everybody else keeps key and hash.
    world.scene().Destroy(*world.scene().Find("Root/A"));
    world.Frames(1, 0.001f);  // destruction at the end of the frame, no physics step
    h.Compute(world.scene());
    const auto after = h.entries();
    ASSERT_EQ(after.size(), 5u);
    // With A gone from index 2, old entries 3, 4 and 5 move to 2, 3 and 4, while Root stays at 1.
    // Entry 0 is left out because it covers the clock, which the extra frame moved on.
    for (std::size_t i : {1u, 3u, 4u, 5u}) {
        EXPECT_EQ(after[i == 1 ? 1 : i - 1].key, before[i].key) << i;
        EXPECT_EQ(after[i == 1 ? 1 : i - 1].hash, before[i].hash) << i;
    }
    // A field, the pose and the random stream each show in their own entry.
    const std::uint64_t root = after[1].hash, game = after[0].hash;
    // A millionth of a unit must be enough to change the hash: poses are not rounded to a coarse
    // grid first.
    world.scene().Find("Still")->transform().SetLocalPosition({0, 1e-6f, 0});
    Random::NextBits();
    h.Compute(world.scene());
    // Still is a root of its own, so its move must not reach the hash of Root.
    EXPECT_EQ(h.entries()[1].hash, root);
    EXPECT_NE(h.entries()[0].hash, game);
    EXPECT_NE(h.entries()[4].hash, after[4].hash);
}

// Records 130 frames of the drifters (2 checks at 20-step intervals... of 0.02 s steps), with a
// call and an event between frames, then plays the file back into a fresh scene.
struct Played {
    bool matched = false;
    std::string summary;
    // The frame before which each event was handed to the callback, in order.
    std::vector<long> fedFrames;
};

std::string Record(const TempDir& dir) {
    const std::string path = dir.File("drift.rec");
    TestWorld world;
    BuildScene(world);
    ReplayStart start;
    start.frameDelta = 1.0f / 60.0f;
    // With steps of 0.02 s, step 20 falls at 0.4 s, which is frame 24 at 60 frames a second. The
    // messages expected further down name this step and frame.
    start.hashEvery = 20;
    {
        auto& rec = world.engine().AddSystem(std::make_unique<ReplayRecorder>(path, start));
        for (int f = 1; f <= 130; ++f) {
            // Done before frame 30 runs, so both the call and the mouse move belong to that frame
            // in the file.
            if (f == 30) {
                ScriptEvent boost;
                boost.kind = ScriptEvent::Kind::Call;
                boost.name = "Root/A";
                boost.target = "Drifter.Boost";
                CallBoundOperation(world.scene(), boost);
                // Only the mouse move is noted by hand. The call has to reach the file as well,
                // since playback without the boost would not match.
                rec.Note(Ev(ReplayEvent::Kind::MouseMove, 4, 2));
            }
            // The long frame covers more than two physics steps, so playback has to use the
            // recorded length of each frame and not one fixed length.
            world.engine().Frame(f == 60 ? 0.05f : 1.0f / 60.0f);  // one long frame
        }
    }
    // The engine owns the recorder, so it is destroyed with the world as this function returns,
    // before the caller opens the file.
    return path;
}

// Loads a recording, builds the scene, applies the change and then runs the engine frame by frame
// under a player. The result holds copies of what the tests need, as the world is gone by the time
// it is returned.
template <class Change>
Played Play(const std::string& path, Change change) {
    // Declared before the world and so destroyed after it, which keeps the recording alive for as
    // long as the player.
    ReplayFile file;
    std::vector<std::string> errors;
    EXPECT_TRUE(file.Load(path, errors)) << (errors.empty() ? "" : errors.front());
    TestWorld world;
    BuildScene(world);
    // Applied before the first frame, so a difference is already there at the first check.
    change(world);
    Played out;
    // The callback is not told the frame, so it only stores a placeholder 0, which the loop below
    // replaces.
    auto& player = world.engine().AddSystem(std::make_unique<ReplayPlayer>(
        world.engine(), file, [&](const ReplayEvent&) { out.fedFrames.push_back(0); }));
    long f = 0;
    // The recording sets the upper limit, and a quit request ends the run earlier.
    while (f < file.frames && !world.engine().quitRequested()) {
        ++f;
        const std::size_t fedBefore = out.fedFrames.size();
        // Must come before Frame: it feeds this frame's events and returns the length that the
        // frame had when it was recorded.
        const float dt = player.BeforeFrame(f);
        for (std::size_t i = fedBefore; i < out.fedFrames.size(); ++i) out.fedFrames[i] = f;
        world.engine().Frame(dt);
    }
    out.matched = player.matched();
    out.summary = player.Summary("drift.rec", f);
    return out;
}

TEST(Replay, PlaysBackTheSameAndNamesTheFirstObjectThatDiffers) {
    TempDir dir;
    const std::string path = Record(dir);
    const Played same = Play(path, [](TestWorld&) {});
    EXPECT_TRUE(same.matched) << same.summary;
    EXPECT_NE(same.summary.find("130 frames"), std::string::npos) << same.summary;
    // The boost was recorded for the same frame but is missing here, as calls do not go through
    // the callback.
    EXPECT_EQ(same.fedFrames, std::vector<long>{30});  // the mouse move, before frame 30
    // A second playback must give the same text, so the summary may hold nothing that varies from
    // run to run.
    EXPECT_EQ(same.summary, Play(path, [](TestWorld&) {}).summary);

    // Each case spoils one thing in the rebuilt scene. With another seed the drifters' sums of
    // draws change too, but the game-wide entry comes first in the list and is the one named.
    struct Case {
        const char* what;
        std::function<void(TestWorld&)> change;
        std::string expected;
    } cases[] = {
        {"a tuning value",
         [](TestWorld& w) { w.scene().Find("Root/B")->GetComponent<Drifter>()->speed = 0.11f; },
         "step 20 (frame 24): first differing object 'Root/B': its state differs"},
        {"the second of two names",
         [](TestWorld& w) {
             // Goes by position, because the path Root/B cannot pick out the second B: children 0,
             // 1 and 2 are A, B and B.
             w.scene()
                 .roots()[0]
                 ->transform()
                 .children()[2]
                 ->object()
                 .GetComponent<Drifter>()
                 ->speed = 0.2f;
         },
         "first differing object 'Root/B': its state differs"},
        {"an object more", [](TestWorld& w) { w.Create("Extra"); },
         "step 20 (frame 24): first differing object 'Extra': not in the recording"},
        {"an object less", [](TestWorld& w) { w.scene().Destroy(*w.scene().Find("Still")); },
         "first differing object 'Still': missing from the replay"},
        {"another seed", [](TestWorld&) { Random::InitState(6); },
         "first differing object '(clock, random generator and class statics)'"},
    };
    for (const Case& c : cases) {
        const Played p = Play(path, c.change);
        EXPECT_FALSE(p.matched) << c.what;
        EXPECT_NE(p.summary.find(c.expected), std::string::npos) << c.what << ": " << p.summary;
    }
}

// A recording made by an earlier build (of this format version) still replays: a change to the
// file format or to what the state hash covers must come with a new kReplayVersion. To make a
// new one: TENFOLD_WRITE_REPLAY_FIXTURE=1 test_platform_runner --gtest_filter=*EarlierBuild*
TEST(Replay, ARecordingOfAnEarlierBuildStillReplays) {
    const std::string fixture = std::string(TENFOLD_RUNNER_FIXTURES) + "/drift_v1.rec";
    // With the variable set, the stored file is written anew first and the test then plays that
    // new file.
    if (std::getenv("TENFOLD_WRITE_REPLAY_FIXTURE")) {
        TempDir dir;
        std::ofstream(fixture, std::ios::binary) << ReadAll(Record(dir));
    }
    const Played p = Play(fixture, [](TestWorld&) {});
    EXPECT_TRUE(p.matched) << p.summary;
}

TEST(Replay, ACutRecordingIsRefusedAtItsLastLine) {
    TempDir dir;
    const std::string text = ReadAll(Record(dir));
    // Half the text has no closing end line, so the parser must refuse it however good the lines
    // before the cut are.
    const std::string cut = text.substr(0, text.size() / 2);
    const int lines = static_cast<int>(std::count(cut.begin(), cut.end(), '\n')) + 1;
    ReplayFile f;
    std::vector<std::string> errors;
    EXPECT_FALSE(f.Parse(cut, "drift.rec", errors));
    ASSERT_FALSE(errors.empty());
    // Looks at the last error, since that is where the break itself is reported, and compares only
    // its file and line prefix.
    EXPECT_EQ(errors.back().rfind("drift.rec:" + std::to_string(lines) + ":", 0), 0u)
        << errors.back();
}

}  // namespace
}  // namespace tf::test
