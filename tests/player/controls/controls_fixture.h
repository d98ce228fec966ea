#pragma once
// A headless world with input, UI and animation, a fresh preference store, and builders for
// the pieces the on-screen controls act on: a ButtonController wired to small buttons, the
// character's audio, the hub, the scope camera and the takedown.
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_image.h"
#include "player/button_controller.h"
#include "testkit/test_world.h"

namespace tf {
class CharacterAudioManager;
class StateManager;
}  // namespace tf

namespace tf::test {

// Registered before the world is built, so the world's reset reaches every static.
struct ControlsTypes {
    ControlsTypes();
};

class ControlsTest : public ::testing::Test {
protected:
    ControlsTest();

    // A canvas (1280 × 720, scale 1) created on first use.
    Canvas& TheCanvas();
    // An element under the canvas with a solid image, bottom-left corner at `pos`.
    SceneObject& Element(const char* name, Vec2 pos = Vec2(0), Vec2 size = Vec2(100),
                         bool active = true);

    // The controller with its settings button, settings panel (with a ClipPlayer), walk/run
    // face and zoom slider (10..50, at 40); `setup` runs before it is created.
    template <class F>
    ButtonController& Controller(F&& setup) {
        SceneObject& host = Element("Controls");
        host.SetActive(false);
        auto& bc = host.AddComponent<ButtonController>();
        bc.DefaultTexture = "ui/hud/settings.png";
        bc.ClickTexture = "ui/hud/settings_open.png";
        bc.WalkTexture = "ui/hud/walk.png";
        bc.RunTexture = "ui/hud/run.png";
        bc.SettingSliderButton = &Element("SettingsButton");
        bc.SettingSliderButton->GetComponent<UiImage>()->sprite = bc.DefaultTexture;
        bc.SettingPanel = &Element("SettingPanel");
        bc.WalkAndRunObj = &Element("WalkRun");
        bc.StealthKillObj = &Element("Takedown");
        bc.SniperSlider = &Element("Zoom");
        auto& slider = bc.SniperSlider->AddComponent<Slider>();
        slider.minValue = 10;
        slider.maxValue = 50;
        slider.SetValueWithoutNotify(40);
        AddPanelClips(*bc.SettingPanel);
        setup(bc);
        host.SetActive(true);
        return bc;
    }
    ButtonController& Controller() {
        return Controller([](ButtonController&) {});
    }

    // A CharacterAudioManager that is the instance, without the hub driving it.
    CharacterAudioManager& Audio();
    // A hub that is the instance, on a switched-off object so it never steps.
    StateManager& Hub();
    // The scope camera at `fov`, reached through an input mapping that is the instance.
    Camera& ScopeCamera(float fov);

    void Seconds(float s) { world.Seconds(s, kFrame); }
    static constexpr float kFrame = 1.0f / 60.0f;

    ControlsTypes types_;
    TestWorld world;

private:
    void AddPanelClips(SceneObject& panel);
    Canvas* canvas_ = nullptr;
};

}  // namespace tf::test
