#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace tf {
namespace {

struct Screen {
    Vec2 size;
    float scale;  // expected canvas scale (reference 1280 × 720, match 0.5)
};

TEST(UiLayout, AnchoredRectsFollowTheCanvasScaleOnEveryScreen) {
    const Screen screens[] = {
        {{1280, 720}, 1.0f},
        {{2560, 1440}, 2.0f},
        // A wide phone: the width says 1.875, the height 1.5; halfway in log space.
        {{2400, 1080}, std::sqrt(1.875f * 1.5f)},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(testing::Message() << s.size.x << "x" << s.size.y);
        test::UiWorld ui(s.size);
        Canvas& canvas = ui.MakeCanvas();
        // Pinned to the bottom-left corner.
        auto& corner =
            *ui.Element("corner", canvas, {10, 20}, {100, 50}).GetComponent<RectTransform>();
        // Pinned to the top-right corner by its own top-right.
        SceneObject& tr = ui.Element("topRight", canvas, {-10, -10}, {200, 100});
        auto& trRect = *tr.GetComponent<RectTransform>();
        trRect.anchorMin = trRect.anchorMax = trRect.pivot = Vec2(1);
        // Stretched over the whole canvas minus a 10-unit border, and a centred child in it.
        SceneObject& panel = ui.Element("panel", canvas, {0, 0}, {-20, -20});
        auto& pr = *panel.GetComponent<RectTransform>();
        pr.anchorMin = Vec2(0);
        pr.anchorMax = Vec2(1);
        pr.pivot = Vec2(0.5f);
        SceneObject& child =
            ui.Element("child", *panel.GetComponent<RectTransform>(), {0, 0}, {40, 40});
        auto& cr = *child.GetComponent<RectTransform>();
        cr.anchorMin = cr.anchorMax = cr.pivot = Vec2(0.5f);
        ui.Layout();

        const float k = s.scale;
        const Vec2 canvasSize = s.size / k;
        EXPECT_NEAR(canvas.scaleFactor(), k, 1e-4f);
        auto near = [](Vec2 a, Vec2 b) { return glm::length(a - b) < 0.01f; };
        EXPECT_TRUE(near(corner.screenRect().min, Vec2(10, 20) * k));
        EXPECT_TRUE(near(corner.screenRect().max, Vec2(110, 70) * k));
        EXPECT_TRUE(near(trRect.screenRect().max, s.size - Vec2(10) * k));
        EXPECT_TRUE(near(trRect.screenRect().size(), Vec2(200, 100) * k));
        EXPECT_TRUE(near(pr.rect().min, Vec2(10)));
        EXPECT_TRUE(near(pr.rect().max, canvasSize - Vec2(10)));
        EXPECT_TRUE(near(cr.screenRect().center(), s.size * 0.5f));

        // Screen to local: the child's pivot is its centre.
        Vec2 local;
        ASSERT_TRUE(cr.ScreenToLocal(s.size * 0.5f + Vec2(10 * k, -4 * k), local));
        EXPECT_TRUE(near(local, Vec2(10, -4)));
        // A marker placed on a screen point lands there at the next layout.
        corner.SetScreenPosition(Vec2(300, 200));
        ui.Layout();
        EXPECT_TRUE(near(corner.screenRect().min, Vec2(300, 200)));
    }
}

TEST(UiLayout, MatchSettingPicksWidthOrHeight) {
    test::UiWorld ui({2400, 1080});
    Canvas& c = ui.MakeCanvas();
    c.matchWidthOrHeight = 0;
    ui.Layout();
    EXPECT_NEAR(c.scaleFactor(), 1.875f, 1e-4f);
    c.matchWidthOrHeight = 1;
    ui.Layout();
    EXPECT_NEAR(c.scaleFactor(), 1.5f, 1e-4f);
    c.scaleWithScreen = false;
    ui.Layout();
    EXPECT_EQ(c.scaleFactor(), 1.0f);
    EXPECT_EQ(c.size(), Vec2(2400, 1080));
}

TEST(UiLayout, TransformRotationAndScaleTurnWhatIsDrawnAndHit) {
    test::UiWorld ui;
    Canvas& c = ui.MakeCanvas();
    // A 100 × 20 bar centred at (640, 360), turned a quarter counter-clockwise: now upright.
    SceneObject& bar = ui.Element("bar", c, {640, 360}, {100, 20});
    auto& br = *bar.GetComponent<RectTransform>();
    br.pivot = Vec2(0.5f);
    bar.transform().SetLocalEulerAngles({0, 0, 90});
    // A child at the bar's right end follows it to the top.
    SceneObject& tip = ui.Element("tip", br, {0, 0}, {10, 10});
    auto& tr = *tip.GetComponent<RectTransform>();
    tr.anchorMin = tr.anchorMax = Vec2(1, 0.5f);
    tr.pivot = Vec2(0.5f);
    ui.Layout();
    auto hit = [&](Vec2 p) -> std::string {
        Graphic* g = UiSystem::HitTest(ui.scene(), p);
        return g ? g->object().name() : "";
    };
    EXPECT_EQ(hit({640, 395}), "bar");
    EXPECT_EQ(hit({675, 360}), "");  // where the unturned bar would have been
    EXPECT_EQ(hit({640, 410}), "tip");
    Vec2 local;
    ASSERT_TRUE(br.ScreenToLocal({640, 390}, local));
    EXPECT_NEAR(local.x, 30, 1e-3f);  // along the bar's own length
    EXPECT_NEAR(local.y, 0, 1e-3f);

    UiDrawList list;
    UiSystem::BuildDrawList(ui.scene(), {1280, 720}, list);
    float maxY = 0;
    for (std::size_t i = 0; i < 4; ++i) maxY = std::max(maxY, list.vertices()[i].y);
    EXPECT_NEAR(maxY, 410, 1e-3f);  // the bar's quad stands upright

    // Scale about the pivot doubles the area that catches pointers.
    bar.transform().SetLocalEulerAngles({0, 0, 0});
    bar.transform().SetLocalScale({2, 2, 1});
    ui.Layout();
    EXPECT_EQ(hit({720, 360}), "bar");
    EXPECT_EQ(hit({735, 360}), "tip");  // the child grew with it
    EXPECT_EQ(hit({640, 385}), "");
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

// Canvases are drawn by sortOrder, then as the hierarchy lists them, whatever order they were
// switched on in; switched-off and nested canvases are not drawn on their own.
TEST(UiLayout, CanvasesDrawBySortOrderThenHierarchyOrder) {
    test::UiWorld ui;
    Canvas& first = ui.MakeCanvas("First");
    Canvas& second = ui.MakeCanvas("Second");
    Canvas& top = ui.MakeCanvas("Top", 5);
    Canvas& off = ui.MakeCanvas("Off");
    SceneObject& inner = ui.world.Create("Inner", &second.transform());
    inner.AddComponent<RectTransform>();
    inner.AddComponent<Canvas>();
    ui.Frame();
    // Switched on again in reverse order: the registry order changes, the draw order does not.
    second.object().SetActive(false);
    first.object().SetActive(false);
    second.object().SetActive(true);
    first.object().SetActive(true);
    off.object().SetActive(false);
    ui.Frame();
    const std::vector<Canvas*> order = Canvas::InDrawOrder(ui.scene());
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], &first);
    EXPECT_EQ(order[1], &second);
    EXPECT_EQ(order[2], &top);
    ui.scene().Destroy(first.object());
    ui.Frame();
    EXPECT_EQ(Canvas::InDrawOrder(ui.scene()).front(), &second);
}

}  // namespace
}  // namespace tf
