/*
 * Checks which element a pointer hits, and how buttons, toggles and sliders turn pointer input or
 * code changes into calls. Bindings name an object, a component and an operation as text, and
 * MenuRecorder stands at the far end, counting calls or keeping the last value it was given. Each
 * test builds its own UiWorld and lays it out or runs a frame before pointing at anything, since
 * hits depend on computed rectangles. Input fed by hand takes effect at the next Frame.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_text.h"
#include "ui_fixture.h"

namespace tf {
namespace {

// The menu logic a scene file binds buttons, sliders and toggles to.
class MenuRecorder final : public Behaviour {
public:
    int plays = 0;
    int level = 0;
    // Starts outside the slider test's range of 10 to 60, so a value of -1 means SetVolume was not
    // called.
    float volume = -1;
    // Counted apart from the flag, because a repeated call with the same value would leave music
    // unchanged and go unnoticed.
    int musicChanges = 0;
    bool music = false;
    int downs = 0, ups = 0, drags = 0;
    void Play() { ++plays; }
    void Down() { ++downs; }
    void Up() { ++ups; }
    void Dragged() { ++drags; }
    void SetLevel(int l) { level = l; }
    void SetVolume(float v) { volume = v; }
    void SetMusic(bool on) { music = on, ++musicChanges; }
    // Publishes the operations under the names that bindings use. The strings are the contract:
    // renaming one here breaks bindings in the tests even though the code still compiles.
    static void Describe(TypeInfo<MenuRecorder>& t) {
        t.Operation("Play", &MenuRecorder::Play)
            .Operation("Down", &MenuRecorder::Down)
            .Operation("Up", &MenuRecorder::Up)
            .Operation("Dragged", &MenuRecorder::Dragged)
            .Operation("SetLevel", &MenuRecorder::SetLevel)
            .Operation("SetVolume", &MenuRecorder::SetVolume)
            .Operation("SetMusic", &MenuRecorder::SetMusic);
    }
};

TEST(UiHitTest, TopMostVisibleElementWins) {
    test::UiWorld ui;
    Canvas& low = ui.MakeCanvas("Low", 0);
    Canvas& high = ui.MakeCanvas("High", 5);
    // Created after "High" but drawn below it: sort order beats hierarchy order.
    Canvas& later = ui.MakeCanvas("Later", 1);
    SceneObject& back = ui.Element("back", low, {0, 0}, {400, 400});
    SceneObject& front = ui.Element("front", low, {100, 100}, {100, 100});
    SceneObject& child = ui.Element("child", *back.GetComponent<RectTransform>(), {0, 0}, {50, 50});
    SceneObject& overlay = ui.Element("overlay", high, {300, 300}, {100, 100});
    SceneObject& mid = ui.Element("mid", later, {300, 300}, {100, 100});
    // Computes the rectangles once for all the hits below. The later changes to active, enabled,
    // raycastTarget and alpha move nothing, so they take effect without another layout.
    ui.Layout();
    auto hit = [&](Vec2 p) -> std::string {
        Graphic* g = UiSystem::HitTest(ui.scene(), p);
        return g ? g->object().name() : "";
    };
    EXPECT_EQ(hit({150, 150}), "front");    // later sibling over earlier
    EXPECT_EQ(hit({10, 10}), "child");      // child over its parent
    EXPECT_EQ(hit({350, 350}), "overlay");  // higher sort order over both
    // Inside back (0 to 400), but right of both child (ends at 50) and front (ends at 200).
    EXPECT_EQ(hit({250, 50}), "back");
    EXPECT_EQ(hit({900, 600}), "");

    front.SetActive(false);  // hidden: the element below takes the pointer
    EXPECT_EQ(hit({150, 150}), "back");
    child.GetComponent<UiImage>()->SetEnabled(false);  // disabled graphic
    EXPECT_EQ(hit({10, 10}), "back");
    overlay.GetComponent<UiImage>()->raycastTarget = false;  // drawn, but lets pointers through
    EXPECT_EQ(hit({350, 350}), "mid");
    mid.GetComponent<UiImage>()->color.a = 0;  // invisible but still a target (a touch pad)
    EXPECT_EQ(hit({350, 350}), "mid");
    // Disabling the canvas component takes its elements out of hit testing although mid itself
    // stays active, so the point falls through to back on the lowest canvas.
    later.SetEnabled(false);
    EXPECT_EQ(hit({350, 350}), "back");
}

TEST(UiEvents, SceneFileBindingsCallNamedOperations) {
    test::UiWorld ui;
    // Has to come before the scene text is built, which refers to the component by this name.
    RegisterType<MenuRecorder>("MenuRecorder");
    // The button covers (100, 100) to (300, 180) and its label stretches over all of it. The
    // unknown operation stands first in onPointerDown, so a count from Down proves that a failed
    // binding does not stop the ones after it. The argument "3" is text that must arrive as an
    // int.
    const char* text = R"({ "objects": [
      { "name": "Menu", "components": [ { "type": "MenuRecorder" } ] },
      { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
        "children": [
          { "name": "Play", "components": [
              { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                "anchoredPosition": [100, 100], "sizeDelta": [200, 80] },
              { "type": "Image", "color": [0.2, 0.4, 0.8, 1] },
              { "type": "Button",
                "onClick": [ { "target": "/Menu", "component": "MenuRecorder", "operation": "Play" },
                             { "target": "/Menu", "component": "MenuRecorder",
                               "operation": "SetLevel", "argument": "3" } ],
                "onPointerDown": [ { "target": "/Menu", "component": "MenuRecorder",
                                     "operation": "NoSuchOperation" },
                                   { "target": "/Menu", "component": "MenuRecorder", "operation": "Down" } ],
                "onPointerUp": [ { "target": "/Menu", "component": "MenuRecorder", "operation": "Up" } ],
                "onDrag": [ { "target": "/Menu", "component": "MenuRecorder", "operation": "Dragged" } ] } ],
            "children": [ { "name": "Label", "components": [
              { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
              { "type": "Text", "text": "PLAY", "alignment": 4 } ] } ] }
        ] }
    ] })";
    for (const auto& e : test::BuildSceneText(ui.scene(), text, "menu.json")) ADD_FAILURE() << e;
    ui.Frame();
    auto* menu = ui.scene().Find("Menu")->GetComponent<MenuRecorder>();
    auto* button = ui.scene().Find("Canvas/Play")->GetComponent<Button>();

    // Starts capturing before the click, because the unknown operation is reported when the
    // binding runs.
    LogCapture log;
    ui.Click({200, 140});  // on the label, which lets the pointer through to the button
    EXPECT_EQ(menu->plays, 1);
    EXPECT_EQ(menu->level, 3);
    EXPECT_TRUE(log.Contains("NoSuchOperation"));  // reported, and the rest still ran
    EXPECT_EQ(menu->downs, 1);
    EXPECT_EQ(menu->ups, 1);
    EXPECT_EQ(menu->drags, 0);  // the pointer never moved

    // Pressed on the button, released elsewhere: no click.
    Input::FeedMousePosition({200, 140});
    // The button stays held across frames until it is fed false, so press, drag and release can
    // each be checked in a frame of their own.
    Input::FeedMouseButton(0, true);
    ui.Frame();
    EXPECT_TRUE(button->pressed());
    Input::FeedMousePosition({900, 500});  // dragged off the button: it keeps the pointer
    ui.Frame();
    EXPECT_EQ(menu->drags, 1);
    Input::FeedMouseButton(0, false);
    ui.Frame();
    EXPECT_FALSE(button->pressed());
    // The release is reported to the button that took the press, even with the pointer at (900,
    // 500); only the click depends on where it ends.
    EXPECT_EQ(menu->ups, 2);
    EXPECT_EQ(menu->plays, 1);

    button->interactable = false;
    ui.Click({200, 140});
    EXPECT_EQ(menu->plays, 1);
    // Made interactable again so that the next click fails solely because the object is inactive.
    button->interactable = true;
    ui.scene().Find("Canvas/Play")->SetActive(false);
    ui.Click({200, 140});
    EXPECT_EQ(menu->plays, 1);
}

TEST(UiEvents, ToggleRaisesItsEventWhenCodeChangesTheFlag) {
    test::UiWorld ui;
    RegisterType<MenuRecorder>("MenuRecorder");
    auto& menu = ui.world.Create("Menu").AddComponent<MenuRecorder>();
    Canvas& c = ui.MakeCanvas();
    SceneObject& o = ui.Element("Music", c, {0, 0}, {50, 50});
    SceneObject& check = ui.Element("Check", *o.GetComponent<RectTransform>(), {10, 10}, {30, 30});
    auto& t = o.AddComponent<Toggle>();
    // The check mark's image is enabled or disabled to match the flag, as the first change below
    // shows.
    t.graphic = Ref<Graphic>(check.GetComponent<UiImage>());
    t.onValueChanged.push_back({Ref<SceneObject>(&menu.object()), "MenuRecorder", "SetMusic", ""});
    // Listeners are the in-code route beside named bindings. Both hear the first SetIsOn(false)
    // and the click, which makes two.
    int heard = 0;
    t.listeners.push_back([&](bool) { ++heard; });

    t.SetIsOn(false);
    EXPECT_EQ(menu.musicChanges, 1);
    EXPECT_FALSE(menu.music);
    EXPECT_FALSE(check.GetComponent<UiImage>()->enabled());
    t.SetIsOn(false);  // no change, no event
    EXPECT_EQ(menu.musicChanges, 1);
    // Puts the flag back on silently, so the click below has something to switch off.
    t.SetIsOnWithoutNotify(true);
    EXPECT_EQ(menu.musicChanges, 1);
    // The point lies within both the box (0 to 50) and the check mark (10 to 40), yet the toggle
    // on the parent must flip.
    ui.Click({25, 25});  // the click flips it and raises the event too
    EXPECT_FALSE(t.isOn);
    EXPECT_EQ(menu.musicChanges, 2);
    EXPECT_EQ(heard, 2);
}

TEST(UiEvents, SliderClampsAndReportsEachChange) {
    test::UiWorld ui;
    RegisterType<MenuRecorder>("MenuRecorder");
    auto& menu = ui.world.Create("Menu").AddComponent<MenuRecorder>();
    Canvas& c = ui.MakeCanvas();
    SceneObject& o = ui.Element("Zoom", c, {100, 100}, {200, 20});
    // Has no size of its own: the slider moves its anchors, so its width follows the value as a
    // share of the track.
    SceneObject& fill = ui.Element("Fill", *o.GetComponent<RectTransform>(), {0, 0}, {0, 0});
    auto& s = o.AddComponent<Slider>();
    s.minValue = 10;
    s.maxValue = 60;
    s.fillRect = Ref<RectTransform>(fill.GetComponent<RectTransform>());
    s.onValueChanged.push_back({Ref<SceneObject>(&menu.object()), "MenuRecorder", "SetVolume", ""});

    struct Case {
        float set;
        bool whole;
        float expected;
    };
    // Each expected value differs from the one before, so every step must raise the event. NaN
    // falls back to the minimum, which also leaves the slider at 10 for the no-change check below.
    const Case cases[] = {{40, false, 40},
                          {-5, false, 10},
                          {99, false, 60},
                          {20.6f, true, 21},
                          {std::nanf(""), false, 10}};
    for (const Case& k : cases) {
        s.wholeNumbers = k.whole;
        s.SetValue(k.set);
        EXPECT_FLOAT_EQ(s.value, k.expected) << k.set;
        EXPECT_FLOAT_EQ(menu.volume, k.expected) << k.set;
    }
    // Back to the marker value, so any call would show.
    menu.volume = -1;
    s.SetValue(10);  // already 10: nothing raised
    EXPECT_EQ(menu.volume, -1);
    s.wholeNumbers = false;

    // Dragging along the track: a quarter of the way is a quarter of the range, and the fill
    // reaches there.
    Input::FeedMousePosition({150, 110});
    // The press alone moves the value, without a drag: the track runs from x = 100 to 300, so 150
    // is a quarter along, and 10 + 0.25 × 50 = 22.5.
    Input::FeedMouseButton(0, true);
    ui.Frame();
    EXPECT_FLOAT_EQ(s.value, 22.5f);
    EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->anchorMax.x, 0.25f);
    // The slider keeps the pointer it was pressed with, so a position far off the track still
    // counts and clamps to the maximum.
    Input::FeedMousePosition({1000, 110});  // past the end of the track
    ui.Frame();
    EXPECT_FLOAT_EQ(s.value, 60);
    Input::FeedMouseButton(0, false);
    ui.Frame();
}

}  // namespace
}  // namespace tf
