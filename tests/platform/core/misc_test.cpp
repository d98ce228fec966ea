// The random generator, the log, maths helpers and value text.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/value.h"
#include "testkit/test_world.h"

namespace tf::test {
namespace {

// Seeding again with the same number rewinds the generator, so the second hundred draws must
// repeat the first.
TEST(Random, SameSeedSameSequenceAndRangesHold) {
    Random::InitState(42);
    std::vector<int> a;
    for (int i = 0; i < 100; ++i) a.push_back(Random::Range(0, 10));
    Random::InitState(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(0, 10), a[static_cast<std::size_t>(i)]);
    bool seen[10] = {};
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 10);
        // The integer range leaves out its upper bound, so v runs from 0 to 9. The ASSERTs end the
        // test before a bad v could index past the ten flags in seen.
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        seen[v] = true;
        float f = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        // The float form may return its upper bound, unlike the integer form.
        ASSERT_LE(f, 3.0f);
    }
    for (bool s : seen) EXPECT_TRUE(s);
    // An empty range gives its lower bound back.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(-3, -2), -3);
}

TEST(Log, CaptureSeesLinesBuiltFromParts) {
    LogCapture cap;
    // Parts are joined with no separator, so the number 5 lands directly between the two words.
    Log("Level", 5, "Runnig");
    Log("EMPTY GUN");
    EXPECT_EQ(cap.lines(), (std::vector<std::string>{"Level5Runnig", "EMPTY GUN"}));
}

TEST(Maths, AngleHelpers) {
    // The result is the shortest signed turn from the first angle to the second: 350 to 10 passes
    // through 0, giving +20 and not -340.
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
    // Half of the +20 turn is added to 350, and the sum is not wrapped back to 0.
    EXPECT_FLOAT_EQ(LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    // A full step would reach 1.15, so the move stops at the target.
    EXPECT_FLOAT_EQ(MoveTowards(0.9f, 1.0f, 0.25f), 1.0f);
    EXPECT_NEAR(SignedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90, 1e-4);
    Quat q = FromToRotation({0, 0, 1}, {0, 1, 0});
    Vec3 r = q * Vec3(0, 0, 1);
    EXPECT_NEAR(r.y, 1, 1e-5);
    EXPECT_NEAR(AngleBetween(Quat(1, 0, 0, 0), EulerToQuat({0, 30, 0})), 30, 1e-3);
}

TEST(ValueText, IsCompactOrderedAndStable) {
    Value v = Value::MakeObject();
    v.Set("b", 1);
    // Keys print in the order they were first set, so b comes before a. The float 0.1f prints with
    // nine significant digits, enough to tell any two floats apart.
    v.Set("a", Value(0.1f));
    Value arr = Value::MakeArray();
    arr.Push(true);
    arr.Push("x\"y");
    v.Set("list", arr);
    EXPECT_EQ(v.ToJson(), R"({"b":1,"a":0.100000001,"list":[true,"x\"y"]})");
    v.Set("b", 2);
    EXPECT_EQ(v.Find("b")->AsInt(), 2);
}

}  // namespace
}  // namespace tf::test

#include "platform/core/console_vars.h"

namespace tf::test {
namespace {

TEST(ConsoleVars, AssignParsesAndRefusesClearly) {
    ConsoleVars::Define("debug.nav", 0, "draw the navigation mesh");
    struct Case {
        const char* text;
        bool ok;
        float value;
        const char* error;
    } cases[] = {
        {"debug.nav=1", true, 1, ""},
        {"debug.nav=off", true, 0, ""},
        {"debug.nav=0.5", true, 0.5f, ""},
        {"debug.nav=lots", false, 0.5f, "console variable 'debug.nav' takes a number, not 'lots'"},
        {"debug.nope=1", false, 0.5f, "unknown console variable 'debug.nope'"},
        {"debug.nav", false, 0.5f, "expected name=value, found 'debug.nav'"},
    };
    // The cases share one variable and depend on their order: a refused text must leave the 0.5
    // set by the third case.
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(ConsoleVars::Assign(c.text, &err), c.ok) << c.text;
        EXPECT_EQ(err, c.error);
        EXPECT_FLOAT_EQ(ConsoleVars::Get("debug.nav"), c.value) << c.text;
    }
    ResetProcessStatics();
    EXPECT_FALSE(ConsoleVars::On("debug.nav"));
}

}  // namespace
}  // namespace tf::test
