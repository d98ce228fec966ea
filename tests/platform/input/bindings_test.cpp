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
    for (const char* name :
         {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Fire1", "Fire2", "Jump", "Use"})
        EXPECT_NE(d.Find(name), nullptr) << name;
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
    std::vector<std::string> sorted = errors;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> want = expected;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(sorted, want);
    // The good parts stay: Jump keeps Space, Horizontal keeps its keys and default smoothing.
    ASSERT_NE(b.Find("Jump"), nullptr);
    EXPECT_EQ(b.Find("Jump")->positive, std::vector<int>{KeyCodeFromName("Space")});
    ASSERT_NE(b.Find("Horizontal"), nullptr);
    EXPECT_FLOAT_EQ(b.Find("Horizontal")->sensitivity, 3);
    EXPECT_EQ(b.Find("Fire1"), nullptr);
}

TEST(Bindings, APlayerFileRebindsKeysAndAnUnreadableOneKeepsTheOldBindings) {
    Input::ResetStatics();
    test::TempDir dir;
    {
        std::ofstream f(dir.File("b.json"));
        f << R"({ "axes": { "Jump": { "positive": ["J"], "sensitivity": 0 } } })";
    }
    std::vector<std::string> errors;
    EXPECT_TRUE(Input::LoadBindings(dir.File("b.json"), errors));
    Input::FeedKey("J", true);
    Input::BeginFrame(0.02f);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_EQ(Input::GetAxis("Jump"), 1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);  // no longer bound

    EXPECT_FALSE(Input::LoadBindings(dir.File("missing.json"), errors));
    EXPECT_NE(Input::bindings().Find("Jump"), nullptr);
    Input::ResetStatics();
}

}  // namespace
}  // namespace tf
