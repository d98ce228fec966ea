// The per-object clip player: weights over time, layers, ends of clips, and clips keying
// component fields by name.
#include "anim_fixture.h"
#include "platform/core/log.h"

namespace tf::test {
namespace {

// Each clip holds "Bone" at one x: idle 0, sprint 1, fire 2, wave 4 (not looping, 0.5 s).
class ClipPlayerTest : public AnimTest {
protected:
    ClipPlayerTest() {
        AddClip("idle", R"({"loop": true, "length": 1,
                           "transforms": [{"path": "Bone", "position": [[0, 0, 0, 0]]}]})");
        AddClip("sprint", R"({"loop": true, "length": 1,
                             "transforms": [{"path": "Bone", "position": [[0, 1, 0, 0]]}]})");
        AddClip("fire", R"({"loop": true, "length": 1,
                           "transforms": [{"path": "Bone", "position": [[0, 2, 0, 0]]}]})");
        AddClip("wave", R"({"length": 0.5,
            "transforms": [{"path": "Bone", "position": [[0, 0, 0, 0], [0.5, 4, 0, 0]]}]})");
    }
    // Makes an object whose child is named as the clips' path expects, and points `bone` at it for
    // X(). No frame runs here, so a test can still set speeds or layers before the default clip
    // starts.
    ClipPlayer& Player(const std::string& defaultClip = "idle") {
        SceneObject& obj = world.Create("Enemy");
        bone = &world.Create("Bone", &obj.transform()).transform();
        auto& p = obj.AddComponent<ClipPlayer>();
        p.clip = defaultClip;
        return p;
    }
    float X() const { return bone->localPosition().x; }
    Transform* bone = nullptr;
    static constexpr float kDt = 0.05f;
};

TEST_F(ClipPlayerTest, BlendMovesTheWeightOverTheFadeTime) {
    ClipPlayer& p = Player();
    world.Frames(1, kDt);
    ASSERT_TRUE(p.IsPlaying("idle"));
    p.Blend("sprint", 1, 0.2f);
    for (int frame = 1; frame <= 4; ++frame) {
        world.Frames(1, kDt);
        // After the first frame w is 0.05 / 0.2 = 0.25, so x is 0.25 / 1.25 = 0.2; at full weight
        // the two clips share evenly and x is 0.5.
        float w = frame * kDt / 0.2f;
        EXPECT_NEAR(p.GetWeight("sprint"), w, 1e-4f);
        // Idle stays at full weight: both share the layer, normalised.
        EXPECT_NEAR(X(), w / (1 + w), 1e-4f);
    }
    // The fade runs back from 1 to 0 over the same 0.2 s, so two frames leave half of it.
    p.Blend("sprint", 0, 0.2f);
    world.Frames(2, kDt);
    EXPECT_NEAR(p.GetWeight("sprint"), 0.5f, 1e-4f);
    world.Frames(2, kDt);
    EXPECT_NEAR(p.GetWeight("sprint"), 0, 1e-4f);
    EXPECT_TRUE(p.IsPlaying("sprint")) << "blending to zero keeps the clip running";
    EXPECT_NEAR(X(), 0, 1e-4f);
}

TEST_F(ClipPlayerTest, CrossFadeHandsOverAndStopsTheOldClip) {
    ClipPlayer& p = Player();
    world.Frames(1, kDt);
    p.CrossFade("fire", 0.4f);
    // 0.2 s of a 0.4 s fade: half of idle's 0 and half of fire's 2 put the bone at 1.
    world.Frames(4, kDt);
    EXPECT_NEAR(p.GetWeight("idle"), 0.5f, 1e-4f);
    EXPECT_NEAR(p.GetWeight("fire"), 0.5f, 1e-4f);
    EXPECT_NEAR(X(), 1, 1e-4f);
    // The fade needs four more frames; the fifth keeps float rounding from deciding whether it has
    // ended.
    world.Frames(5, kDt);
    EXPECT_FALSE(p.IsPlaying("idle"));
    EXPECT_TRUE(p.IsPlaying("fire"));
    EXPECT_NEAR(X(), 2, 1e-4f);
}

TEST_F(ClipPlayerTest, HigherLayersTakeTheirWeightFirst) {
    ClipPlayer& p = Player();
    // Set before Play, which stops the other clips of the same layer only.
    p.SetLayer("sprint", 10);
    world.Frames(1, kDt);
    p.Play("sprint");  // another layer: idle keeps playing
    world.Frames(1, kDt);
    EXPECT_TRUE(p.IsPlaying("idle"));
    EXPECT_NEAR(X(), 1, 1e-4f);
    // A fade time of zero sets the weight at once, giving 0.25 * 1 + 0.75 * 0.
    p.Blend("sprint", 0.25f, 0);
    world.Frames(1, kDt);
    EXPECT_NEAR(X(), 0.25f, 1e-4f);  // idle fills the remaining 0.75
    p.Play("fire");                  // same layer as idle: idle stops
    // Checked without a frame in between: Play itself stops the other clip.
    EXPECT_FALSE(p.IsPlaying("idle"));
}

TEST_F(ClipPlayerTest, AClipThatEndsStopsAndLeavesItsLastPose) {
    ClipPlayer& p = Player("wave");
    p.SetSpeed("wave", 2);  // 0.25 s of play
    // Three frames at double speed reach 0.3 s of clip time, and the linear key from 0 to 4 over
    // 0.5 s gives 2.4.
    world.Frames(3, kDt);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_NEAR(X(), 4 * 0.3f / 0.5f, 1e-3f);
    // Clip time would now be 0.6 s, beyond the 0.5 s length, so the bone must take the last key
    // exactly and not the pose of the frame before.
    world.Frames(3, kDt);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_NEAR(X(), 4, 1e-4f);
    // With nothing playing, nothing writes the bone, and it must not fall back to its pose before
    // the clip.
    world.Frames(3, kDt);
    EXPECT_NEAR(X(), 4, 1e-4f);
    EXPECT_TRUE(p.Play("wave")) << "a stopped clip plays again from its start";
    // One frame is 0.1 s of clip time, so x is 0.8: the speed set earlier survives the stop.
    world.Frames(1, kDt);
    EXPECT_NEAR(X(), 4 * 0.1f / 0.5f, 1e-3f);
}

TEST_F(ClipPlayerTest, ClipsKeyComponentFieldsByName) {
    AddClip("fade", R"({"length": 1, "properties": [
        {"path": "Panel", "field": "EventProbe.alpha", "keys": [[0, 1], [1, 0]]},
        {"path": "Panel", "field": "EventProbe.anchoredPosition.y", "keys": [[0, 0], [1, -200]]}],
        "events": [{"time": 1, "function": "Step"}]})");
    SceneObject& ui = world.Create("Briefing");
    SceneObject& panel = world.Create("Panel", &ui.transform());
    auto& probe = panel.AddComponent<EventProbe>();
    // Events are looked for on the object that holds the player, while the keyed fields belong to
    // the child panel.
    auto& uiProbe = ui.AddComponent<EventProbe>();
    auto& p = ui.AddComponent<ClipPlayer>();
    p.clip = "fade";
    // Half of the one-second clip, so each key pair is at its midpoint. Only y is keyed, so x must
    // keep its value.
    world.Frames(10, kDt);
    EXPECT_NEAR(probe.alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(probe.anchoredPosition.y, -100, 1e-2f);
    EXPECT_EQ(probe.anchoredPosition.x, 0);
    // 22 frames make 1.1 s. The event sits at time 1, where the clip also ends, so the last step
    // must fire events before it stops.
    world.Frames(12, kDt);
    EXPECT_NEAR(probe.alpha, 0, 1e-4f);
    EXPECT_EQ(uiProbe.steps, 1) << "the event at the very end fires once";
}

TEST_F(ClipPlayerTest, BadNamesAreReportedOnceAndIgnored) {
    AddClip("broken", R"({"length": 1, "properties": [
        {"path": "Panel", "field": "EventProbe.missing", "keys": [[0, 1]]},
        {"path": "Nowhere", "field": "EventProbe.alpha", "keys": [[0, 1]]}]})");
    ClipPlayer& p = Player("");
    // The panel does have an EventProbe, so the first property fails on its field name alone; the
    // second fails on its path.
    world.Create("Panel", &p.transform()).AddComponent<EventProbe>();
    LogCapture log;
    EXPECT_FALSE(p.Play("no_such_clip"));
    EXPECT_FALSE(p.Play("no_such_clip"));
    EXPECT_FALSE(p.Play("../escape"));
    // Properties that cannot be bound are logged and skipped, and the clip still plays.
    EXPECT_TRUE(p.Play("broken"));
    world.Frames(2, kDt);
    int noClip = 0;
    for (const auto& line : log.lines())
        noClip += line.find("no clip 'no_such_clip'") != std::string::npos;
    EXPECT_EQ(noClip, 1);
    EXPECT_TRUE(log.Contains("no_such_clip.json"));  // the file that was looked for
    EXPECT_TRUE(log.Contains("not a plain name"));
    EXPECT_TRUE(log.Contains("EventProbe has no field 'missing'"));
    EXPECT_TRUE(log.Contains("no child 'Nowhere'"));
}

}  // namespace
}  // namespace tf::test
