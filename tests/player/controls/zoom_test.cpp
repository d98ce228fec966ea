// The scope's zoom: a change of the slider eases the scope camera's field of view toward the
// slider's value for 2 s after the latest change, storing the value as it goes.
#include <cmath>

#include "controls_fixture.h"
#include "core/preference_keys.h"
#include "platform/ui/ui_event_binding.h"

namespace tf::test {
namespace {

using ZoomTest = ControlsTest;

// The slider calls SniperFOV through its event, as the HUD binds it.
Slider& BoundSlider(ButtonController& bc) {
    Slider& s = *bc.SniperSlider->GetComponent<Slider>();
    s.onValueChanged.push_back({&bc.object(), "ButtonController", "SniperFOV", ""});
    return s;
}

TEST_F(ZoomTest, From40To20TheViewEasesForTwoSecondsThenStopsWhereItIs) {
    Camera& cam = ScopeCamera(40);
    ButtonController& bc = Controller();
    Slider& slider = BoundSlider(bc);
    slider.SetValue(20);
    EXPECT_TRUE(bc.Zoom);

    Seconds(1);
    // 60 frames covering 2.5 / 60 of the gap each.
    const float afterOne = 20 + 20 * std::pow(1 - 2.5f * kFrame, 60.0f);
    EXPECT_NEAR(cam.fieldOfView, afterOne, 0.05f);
    EXPECT_FLOAT_EQ(Read(pref::kSniperSliderValue), 20);

    Seconds(1.05f);
    EXPECT_FALSE(bc.Zoom);
    const float stopped = cam.fieldOfView;
    EXPECT_GT(stopped, 20.05f);  // never reached the slider
    EXPECT_LT(stopped, 20.3f);
    Seconds(1);
    EXPECT_FLOAT_EQ(cam.fieldOfView, stopped);
}

TEST_F(ZoomTest, ASliderStillMovingKeepsTheZoomEasing) {
    Camera& cam = ScopeCamera(40);
    ButtonController& bc = Controller();
    Slider& slider = BoundSlider(bc);
    slider.SetValue(30);
    Seconds(1.5f);
    slider.SetValue(15);
    Seconds(1.5f);  // 3 s after the first change, 1.5 s after the latest
    EXPECT_TRUE(bc.Zoom);
    Seconds(0.6f);
    EXPECT_FALSE(bc.Zoom);
    EXPECT_LT(cam.fieldOfView, 18);
}

TEST_F(ZoomTest, WithoutAScopeCameraTheValueIsStillStored) {
    ButtonController& bc = Controller();
    BoundSlider(bc).SetValue(25);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Read(pref::kSniperSliderValue), 25);
}

}  // namespace
}  // namespace tf::test
