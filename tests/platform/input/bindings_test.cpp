/*
 * Checks how named input axes get their keys, mouse and gamepad controls from JSON. The first two
 * tests work on separate InputBindings values: the shipped file against the built-in defaults,
 * then a faulty text. The other two load files through Input, whose state is shared by the whole
 * process, so they reset it at the start and end. A file loaded alone replaces the bindings; a
 * player's file loaded beside the shipped one is laid over it.
 */
#include <gtest/gtest.h>

#include "platform/content/json_reader.h"
#include "platform/input/input.h"
#include "platform/input/input_bindings.h"
#include "platform/input/key_names.h"
#include "testkit/test_world.h"

#include <algorithm>
#include <fstream>

namespace tf {
namespace {

TEST(Bindings, ShippedFileMatchesTheBuiltInDefaults) {
    InputBindings file;
    std::vector<std::string> errors;
    ASSERT_TRUE(InputBindings::Load(std::string(TENFOLD_TEST_CONTENT) + "/input/bindings.json",
                                    file, errors));
    for (const auto& e : errors) ADD_FAILURE() << e;
    const InputBindings d = InputBindings::Defaults();
    // The loop below uses one index for both lists, so it needs equal sizes. It also means the
    // file must list its axes in the same order as the defaults.
    ASSERT_EQ(file.axes.size(), d.axes.size());
    for (std::size_t i = 0; i < d.axes.size(); ++i) {
        const AxisBinding& a = file.axes[i];
        const AxisBinding& b = d.axes[i];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.positive, b.positive) << a.name;
        EXPECT_EQ(a.negative, b.negative) << a.name;
        EXPECT_EQ(a.mouse, b.mouse) << a.name;
        EXPECT_EQ(a.gamepad, b.gamepad) << a.name;
        EXPECT_EQ(a.invertable, b.invertable) << a.name;
        EXPECT_FLOAT_EQ(a.sensitivity, b.sensitivity) << a.name;
        EXPECT_FLOAT_EQ(a.mouseScale, b.mouseScale) << a.name;
    }
    // Every action of the game, each with a gamepad control.
    for (const char* name : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Fire1", "Fire2",
                             "Jump", "Use", "Crouch", "Shoulder", "NextWeapon"}) {
        const AxisBinding* b = d.Find(name);
        ASSERT_NE(b, nullptr) << name;
        const bool padKey = std::any_of(b->positive.begin(), b->positive.end(), [](int code) {
            // Gamepad buttons share the key codes and are told apart by name; rfind from position
            // 0 is a "starts with" test.
            return KeyName(code).rfind("Gamepad", 0) == 0;
        });
        EXPECT_TRUE(padKey || b->gamepad != GamepadAxis::None) << name << " has no gamepad control";
    }
}

TEST(Bindings, BadEntriesAreReportedWithTheirLineAndTheRestIsUsed) {
    const char* text = R"({
  "axes": {
    "Jump": { "positive": ["Space", "Spacebar"] },
    "Horizontal": { "positive": ["D"], "negative": ["A"], "sensitivity": "fast" },
    "Look": { "mouse": "Z", "wobble": 1 },
    "Fire1": 5
  },
  "extra": {}
})";
    Value doc;
    std::vector<std::string> errors;
    // The text is valid JSON, so parsing succeeds; the faults lie in the meaning and are reported
    // by FromValue.
    ASSERT_TRUE(ParseJson(text, "bindings.json", doc, errors));
    InputBindings b;
    EXPECT_FALSE(InputBindings::FromValue(doc, "bindings.json", b, errors));
    const std::vector<std::string> expected = {
        "bindings.json:3: 'Jump'.positive: unknown key name 'Spacebar'",
        "bindings.json:4: 'Horizontal'.sensitivity: expected a number, found a string",
        "bindings.json:5: 'Look'.mouse: expected \"X\", \"Y\" or \"Wheel\"",
        "bindings.json:5: 'Look': unknown setting 'wobble'",
        "bindings.json:6: 'Fire1': expected an object",
        "bindings.json:8: unknown section 'extra'",
    };
    // Both lists are sorted, so the order of the reports is left open while their number and exact
    // text are not.
    std::vector<std::string> sorted = errors;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> want = expected;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(sorted, want);
    // The good parts stay: Jump keeps Space, Horizontal keeps its keys and default smoothing.
    ASSERT_NE(b.Find("Jump"), nullptr);
    EXPECT_EQ(b.Find("Jump")->positive, std::vector<int>{KeyCodeFromName("Space")});
    ASSERT_NE(b.Find("Horizontal"), nullptr);
    // The text "fast" is refused, which leaves the default of 3.
    EXPECT_FLOAT_EQ(b.Find("Horizontal")->sensitivity, 3);
    // An entry that is not an object is dropped whole, unlike Jump, which loses just the bad key.
    EXPECT_EQ(b.Find("Fire1"), nullptr);
}

TEST(Bindings, APlayerFileRebindsKeysAndAnUnreadableOneKeepsTheOldBindings) {
    Input::ResetStatics();
    test::TempDir dir;
    {
        // The inner block closes the stream, so the text is on disk before it is loaded.
        std::ofstream f(dir.File("b.json"));
        f << R"({ "axes": { "Jump": { "positive": ["J"], "sensitivity": 0 } } })";
    }
    std::vector<std::string> errors;
    EXPECT_TRUE(Input::LoadBindings(dir.File("b.json"), errors));
    Input::FeedKey("J", true);
    Input::BeginFrame(0.02f);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    // With a sensitivity of 0 the axis is at its full value after a single 0.02 s frame.
    EXPECT_EQ(Input::GetAxis("Jump"), 1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);  // no longer bound

    EXPECT_FALSE(Input::LoadBindings(dir.File("missing.json"), errors));
    // The failed load must leave the bindings of the earlier file in force.
    EXPECT_NE(Input::bindings().Find("Jump"), nullptr);
    Input::ResetStatics();
}

// The player's own file in the data folder overrides the shipped one entry by entry, keeping
// what it does not name; with any problem it is not used at all, and the message says so.
TEST(Bindings, APlayersOverrideFileChangesOnlyWhatItNamesOrIsRefusedWhole) {
    Input::ResetStatics();
    const std::string shipped = std::string(TENFOLD_TEST_CONTENT) + "/input/bindings.json";
    test::TempDir dir;
    auto write = [&](const char* text) {
        // The temporary stream closes at the end of this statement, so the file is complete when
        // its path is returned. Each call overwrites the same file, which is why good and bad hold
        // the same path.
        std::ofstream(dir.File("bindings.json")) << text;
        return dir.File("bindings.json");
    };
    std::vector<std::string> errors;
    // A missing player file is no error here, whereas a missing file loaded on its own makes the
    // load fail.
    EXPECT_TRUE(Input::LoadBindings(shipped, dir.File("absent.json"), errors)) << "no file: fine";
    EXPECT_TRUE(errors.empty());

    const std::string good =
        write(R"({"axes": {"Crouch": {"positive": ["LeftControl", "GamepadB"]}}})");
    EXPECT_TRUE(Input::LoadBindings(shipped, good, errors));
    EXPECT_TRUE(errors.empty());
    const AxisBinding* crouch = Input::bindings().Find("Crouch");
    ASSERT_NE(crouch, nullptr);
    EXPECT_EQ(crouch->positive,
              (std::vector<int>{KeyCodeFromName("LeftControl"), KeyCodeFromName("GamepadB")}));
    EXPECT_FLOAT_EQ(crouch->sensitivity, 1000) << "what the entry does not name stays shipped";
    ASSERT_NE(Input::bindings().Find("Shoulder"), nullptr) << "other entries stay";

    const std::string bad = write(R"({"axes": {
  "Crouch": {"positive": ["LeftControl"]},
  "Crouhc": {"positive": ["K"]},
  "Shoulder": {"positive": ["NoSuchKey"]}
}})");
    EXPECT_FALSE(Input::LoadBindings(shipped, bad, errors));
    ASSERT_EQ(errors.size(), 3u);
    // Only the start of the message is compared, since it goes on after the bracket.
    EXPECT_EQ(errors[0].rfind(bad + ":3: 'Crouhc' is not an action of the game (", 0), 0u)
        << errors[0];
    EXPECT_EQ(errors[1], bad + ":4: 'Shoulder'.positive: unknown key name 'NoSuchKey'");
    EXPECT_EQ(errors[2], bad + ": not used; the shipped bindings apply");
    // The entry is looked up again because a load may replace the bindings the earlier pointer led
    // to. The refused file had a valid Crouch line, yet the keys are the shipped C and GamepadB,
    // so neither that line nor the earlier good override remains.
    EXPECT_EQ(Input::bindings().Find("Crouch")->positive,
              (std::vector<int>{KeyCodeFromName("C"), KeyCodeFromName("GamepadB")}))
        << "the shipped bindings, not the half-good file";
    errors.clear();
    EXPECT_FALSE(Input::LoadBindings(shipped, write("{ not json"), errors));
    // The wording of the parse error is left open; only the closing line is fixed, and bad still
    // names the file just rewritten.
    EXPECT_EQ(errors.back(), bad + ": not used; the shipped bindings apply");
    Input::ResetStatics();
}

}  // namespace
}  // namespace tf
