// The headless runner: input scripts, calls of bound operations, and determinism of dumps.
#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "platform/runner/headless_runner.h"
#include "platform/runner/state_dump.h"
#include "testkit/test_world.h"

namespace tf::test {
namespace {

// Tests the text scripts that feed input to a run without a window, then whole runs driven by
// them. Parsing turns each line into an event sorted by time, or reports the bad line and keeps no
// events. The runner then applies the events to a scene of randomly wandering objects, and the
// final state is dumped as JSON. Equal seeds and scripts must give equal text, so a dump can be
// compared as a plain string.
TEST(InputScript, ParsesEveryEventKindInTimeOrder) {
    InputScript s;
    std::vector<std::string> errors;
    ASSERT_TRUE(
        s.Parse("# warm-up\n"
                "1.0 key up W\n"
                "0.5 key down W   # hold\n"
                "0.2 mouse down 1\n"
                "0.3 mouse move 10 -5\n"
                "0 axis Horizontal -1\n"
                "0.6 button down Fire\n"
                "0.8 touch move 2 200.5 300\n"
                "1.2 call Player Hub.Jump 3\n",
                "s.txt", errors))
        << errors.front();
    const auto& e = s.events();
    // Nine lines give eight events, as the first is only a comment. The script is out of order on
    // purpose: the axis line at time 0 is sixth in the text but comes first here.
    ASSERT_EQ(e.size(), 8u);
    EXPECT_EQ(e[0].kind, ScriptEvent::Kind::Axis);
    EXPECT_FLOAT_EQ(e[0].x, -1);
    EXPECT_EQ(e[1].kind, ScriptEvent::Kind::MouseButton);
    EXPECT_EQ(e[1].id, 1);
    EXPECT_EQ(e[2].kind, ScriptEvent::Kind::MouseMove);
    EXPECT_FLOAT_EQ(e[2].y, -5);
    // The trailing comment on that line must not become part of the key name.
    EXPECT_EQ(e[3].name, "W");
    EXPECT_EQ(e[3].phase, ScriptEvent::Phase::Down);
    EXPECT_EQ(e[5].kind, ScriptEvent::Kind::Touch);
    EXPECT_EQ(e[5].phase, ScriptEvent::Phase::Move);
    EXPECT_FLOAT_EQ(e[5].x, 200.5f);
    EXPECT_EQ(e[7].kind, ScriptEvent::Kind::Call);
    EXPECT_EQ(e[7].target, "Hub.Jump");
    EXPECT_EQ(e[7].argument, "3");
    // Lines are counted from 1 with comment lines included, so the call keeps its place in the
    // text even after sorting.
    EXPECT_EQ(e[7].line, 9);
}

TEST(InputScript, ReportsEveryBadLineAndAppliesNone) {
    // The messages are compared in full. Bytes that cannot be printed come back as escapes, so the
    // message itself stays readable text.
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"soon key down W", "a line starts with its time in seconds, not 'soon'"},
        {"-1 key down W", "a line starts with its time in seconds, not '-1'"},
        {"1", "missing an event after the time"},
        {"1 key press W", "expected down or up, found 'press'"},
        {"1 key down", "expected: TIME key down|up NAME"},
        {"1 mouse down 7", "mouse buttons are 0 (left), 1 (right), 2 (middle), 3 and 4"},
        {"1 mouse move 1 x", "mouse move takes two numbers"},
        {"1 axis Horizontal lots", "axis value must be a number, not 'lots'"},
        {"1 touch hold 1 2 3", "expected down, move or up, found 'hold'"},
        {"1 call Player Jump", "the operation is written Component.Operation, not 'Jump'"},
        {"1 jump", "unknown event 'jump' (key, mouse, axis, button, touch or call)"},
        // Numbers that would overflow the input state, and bytes that are not text.
        {"0 mouse move 3e38 0", "mouse move takes two numbers"},
        {"1 touch down 1 1e300 0", "touch takes a finger number and a screen point X Y"},
        {"1e7 key down W", "a line starts with its time in seconds, not '1e7'"},
        {"1 \x01\xff", "unknown event '\\x01\\xff' (key, mouse, axis, button, touch or call)"},
    };
    for (const auto& c : cases) {
        InputScript s;
        std::vector<std::string> errors;
        EXPECT_FALSE(s.Parse(std::string("0 key down A\n") + c.line + "\n", "s.txt", errors));
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_EQ(errors[0], std::string("s.txt:2: ") + c.message);
        EXPECT_TRUE(s.events().empty());
    }
}

// Wanders at random and counts calls, so dumps differ unless everything is repeatable.
class Wanderer : public Behaviour {
public:
    int calls = 0;
    float heading = 0;
    void OnPhysicsStep() override {
        // The heading adds up, so a single different draw changes the path for the rest of the
        // run.
        heading += Random::Range(-10.0f, 10.0f);
        transform().SetEulerAngles({0, heading, 0});
        transform().Translate({0, 0, 0.05f});
    }
    void Poke() { ++calls; }
    void Add(int n) { calls += n; }
    // Scripts reach Poke and Add by these names, and the dump writes the count under the name
    // calls.
    static void Describe(TypeInfo<Wanderer>& t) {
        t.Field("calls", &Wanderer::calls)
            .Field("heading", &Wanderer::heading)
            .Operation("Poke", &Wanderer::Poke)
            .Operation("Add", &Wanderer::Add);
    }
};

std::string RunOnce(std::uint64_t seed, const InputScript* script) {
    TestWorld world;
    RegisterType<Wanderer>("Wanderer");
    // The generator is global, so seeding it for each run is what makes two runs in one process
    // comparable.
    Random::InitState(seed);
    for (int i = 0; i < 3; ++i) world.Create("W" + std::to_string(i)).AddComponent<Wanderer>();
    HeadlessRunOptions o;
    // Must be long enough to pass 1.0 s, when the script makes its last call on W1.
    o.frames = 120;
    o.script = script;
    RunHeadless(world.engine(), o);
    return DumpScene(world.scene()).ToJson();
}

TEST(HeadlessRunner, SameSeedAndScriptGiveByteIdenticalDumps) {
    InputScript s;
    std::vector<std::string> errors;
    // The third line calls an object that does not exist, which must neither stop the run nor make
    // it less repeatable.
    ASSERT_TRUE(s.Parse(
        "0.5 call W1 Wanderer.Poke\n1.0 call W1 Wanderer.Add 5\n1.1 call Nobody Wanderer.Poke\n",
        "s.txt", errors));
    std::string a = RunOnce(7, &s), b = RunOnce(7, &s), c = RunOnce(8, &s);
    EXPECT_EQ(a, b);
    // Another seed has to change the dump; otherwise the equality above would hold even if the
    // dump left out the random motion.
    EXPECT_NE(a, c);
    EXPECT_NE(a.find("\"calls\":6"), std::string::npos);  // Poke, then Add 5
}

}  // namespace
}  // namespace tf::test
