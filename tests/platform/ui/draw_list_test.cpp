#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/ui/font.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_textures.h"
#include "ui_fixture.h"

namespace tf {
namespace {

// Area covered by the triangles of a draw list, in square pixels.
float Area(const UiDrawList& l) {
    float a = 0;
    const auto& v = l.vertices();
    const auto& i = l.indices();
    for (std::size_t k = 0; k + 2 < i.size(); k += 3) {
        const UiVertex &p = v[i[k]], &q = v[i[k + 1]], &r = v[i[k + 2]];
        a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

TEST(UiDrawList, SolidPanelsShareOneBatchAndHiddenOnesCostNothing) {
    test::UiWorld ui;
    Canvas& c = ui.MakeCanvas();
    for (int i = 0; i < 3; ++i) ui.Element("panel", c, {float(i) * 100, 0}, {50, 50});
    SceneObject& hidden = ui.Element("hidden", c, {0, 300}, {50, 50});
    for (int i = 0; i < 20; ++i)
        ui.Element("inside", *hidden.GetComponent<RectTransform>(), {0, 0}, {5, 5});
    hidden.SetActive(false);
    UiDrawList list;
    UiSystem::BuildDrawList(ui.scene(), {1280, 720}, list);
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.vertices().size(), 12u);
    EXPECT_EQ(list.batches()[0].indexCount, 18u);

    // A text between two panels splits the run: panel, glyphs, panel.
    SceneObject& label = ui.Element("label", c, {0, 100}, {300, 40}, false);
    label.AddComponent<UiText>().text = "Hi";
    label.transform().SetSiblingIndex(1);
    UiSystem::BuildDrawList(ui.scene(), {1280, 720}, list);
    ASSERT_EQ(list.batches().size(), 3u);
    EXPECT_NE(list.batches()[1].texture, UiTextures::kWhite);
    EXPECT_EQ(list.batches()[1].indexCount, 12u);  // two glyph quads
}

TEST(UiDrawList, FillsCoverTheirFractionOfTheRectangle) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        float covered;  // share of the rectangle
    };
    // A sweep's share of a square equals its share of the turn only between edge midpoints and
    // corners; 0.3 from the top ends on the right edge, 18 degrees below its middle:
    // 1/8 + (0.5 + 0.5 tan 18°) × 0.5 / 2.
    const float past = 0.125f + (0.5f + 0.5f * std::tan(18 * kDeg2Rad)) * 0.25f;
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, 0.25f}, {FillMethod::Horizontal, 1, 0.6f, 0.6f},
        {FillMethod::Vertical, 0, 0.5f, 0.5f},     {FillMethod::Radial360, 0, 0.125f, 0.125f},
        {FillMethod::Radial360, 2, 0.3f, past},    {FillMethod::Radial360, 0, 0.75f, 0.75f},
        {FillMethod::Radial360, 0, 1.0f, 1.0f},    {FillMethod::Horizontal, 0, 0.0f, 0.0f},
    };
    for (const Case& k : cases) {
        test::UiWorld ui;
        Canvas& c = ui.MakeCanvas();
        auto& img = *ui.Element("bar", c, {100, 100}, {200, 200}).GetComponent<UiImage>();
        img.fillMethod = k.method;
        img.fillOrigin = k.origin;
        img.fillAmount = k.amount;
        UiDrawList list;
        UiSystem::BuildDrawList(ui.scene(), {1280, 720}, list);
        EXPECT_NEAR(Area(list), 200 * 200 * k.covered, 1.0f)
            << int(k.method) << " origin " << k.origin << " amount " << k.amount;
    }
    // Horizontal from the right: the quad hugs the right edge.
    test::UiWorld ui;
    auto& img = *ui.Element("bar", ui.MakeCanvas(), {0, 0}, {100, 10}).GetComponent<UiImage>();
    img.fillMethod = FillMethod::Horizontal;
    img.fillOrigin = 1;
    img.fillAmount = 0.3f;
    UiDrawList list;
    UiSystem::BuildDrawList(ui.scene(), {1280, 720}, list);
    float minX = 1e9f;
    for (const UiVertex& v : list.vertices()) minX = std::min(minX, v.x);
    EXPECT_NEAR(minX, 70, 1e-3f);
}

TEST(UiDrawList, DiscsRingsAndFansCoverTheirShape) {
    const Vec2 c(200, 100);
    const Vec2 square[] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    const Vec2 arc[] = {{100, 0}, {0, 100}, {-100, 0}};  // two quarter triangles
    const Vec2 star[] = {{0, 10}, {2, 2}, {10, 0}, {2, -2}, {0, -10}, {-2, -2}, {-10, 0}, {-2, 2}};
    struct Case {
        const char* what;
        std::function<void(UiDrawList&)> draw;
        float area;
        float tolerance;
    };
    const float pi = float(M_PI);
    const Case cases[] = {
        {"disc", [&](UiDrawList& l) { l.AddDisc(c, 50, 0xffffffff); }, pi * 2500, 0.01f},
        {"small disc", [&](UiDrawList& l) { l.AddDisc(c, 3, 0xffffffff); }, pi * 9, 0.05f},
        {"ring", [&](UiDrawList& l) { l.AddRing(c, 40, 50, 0xffffffff); }, pi * 900, 0.01f},
        {"ring from the centre", [&](UiDrawList& l) { l.AddRing(c, -5, 10, 0xffffffff); }, pi * 100,
         0.04f},
        {"square",
         [&](UiDrawList& l) {
             l.AddFan({20, 20}, square, 4, 0xffffffff);
         },
         400, 0},
        {"open wedge",
         [&](UiDrawList& l) {
             l.AddFan({0, 0}, arc, 3, 0xffffffff, false);
         },
         10000, 0},
        {"star about its hub",
         [&](UiDrawList& l) {
             l.AddFan({0, 0}, star, 8, 0xffffffff);
         },
         80, 0},
        {"feathered disc", [&](UiDrawList& l) { l.AddDisc(c, 50, 0xffffffff, 0, 2); }, pi * 52 * 52,
         0.01f},
        {"feathered ring", [&](UiDrawList& l) { l.AddRing(c, 40, 50, 0xffffffff, 0, 2); },
         pi * (52 * 52 - 38 * 38), 0.01f},
        {"disc of no radius", [&](UiDrawList& l) { l.AddDisc(c, 0, 0xffffffff); }, 0, 0},
        {"inside-out ring", [&](UiDrawList& l) { l.AddRing(c, 10, 5, 0xffffffff); }, 0, 0},
        {"fan of one point", [&](UiDrawList& l) { l.AddFan(c, square, 1, 0xffffffff); }, 0, 0},
    };
    for (const Case& k : cases) {
        UiDrawList list;
        k.draw(list);
        EXPECT_NEAR(Area(list), k.area, k.area * k.tolerance + 0.01f) << k.what;
        for (const UiBatch& b : list.batches()) EXPECT_EQ(b.texture, UiTextures::kWhite) << k.what;
    }

    // A feather fades to nothing: every vertex past the solid edge is clear.
    for (float inner : {0.0f, 40.0f}) {
        UiDrawList list;
        if (inner > 0)
            list.AddRing(c, inner, 50, 0xff336699, 0, 2);
        else
            list.AddDisc(c, 50, 0xff336699, 0, 2);
        for (const UiVertex& v : list.vertices()) {
            const float r = glm::length(Vec2(v.x, v.y) - c);
            const bool solid = r > inner - 0.01f && r < 50.01f;
            EXPECT_EQ(v.rgba, solid ? 0xff336699u : 0x00336699u) << "at radius " << r;
        }
    }

    // After a glyph batch, a shape starts a white batch of its own and keeps the vertices'
    // indices pointing at its own vertices.
    UiDrawList list;
    list.AddQuad(7, {0, 0}, {4, 4}, {0, 0}, {1, 1}, 0xffffffff);
    list.AddDisc(c, 20, 0xff0000ff, 16);
    ASSERT_EQ(list.batches().size(), 2u);
    EXPECT_EQ(list.batches()[1].texture, UiTextures::kWhite);
    EXPECT_EQ(list.batches()[1].indexCount, 16u * 3);
    for (std::uint32_t k = list.batches()[1].firstIndex; k < list.indices().size(); ++k)
        EXPECT_EQ(list.vertices()[list.indices()[k]].rgba, 0xff0000ffu);
}

TEST(UiText, WrapsAtSpacesAndAlignsOnWholePixels) {
    Font& font = Font::Default();
    ASSERT_TRUE(font.loaded()) << "fonts-dejavu-core is needed";
    const std::vector<int> g = Font::Decode("the quick brown fox jumps");
    const float wide = font.MeasureWidth("the quick brown fox jumps", 20);
    const auto lines = font.BreakLines(g, 20, wide * 0.45f);
    ASSERT_GE(lines.size(), 3u);
    for (const auto& l : lines) {
        EXPECT_LE(l.width, wide * 0.45f);
        EXPECT_NE(g[l.begin], ' ');  // a wrapped line starts at a word
    }
    // A word longer than the box breaks inside it rather than looping or overflowing.
    const std::vector<int> longWord = Font::Decode("abcdefghijklmnopqrstuvwxyz");
    EXPECT_GT(font.BreakLines(longWord, 20, 40).size(), 3u);
    // Explicit line breaks, an invalid UTF-8 byte and a character outside Latin-1.
    EXPECT_EQ(font.BreakLines(Font::Decode("a\nb\n"), 20, 1e9f).size(), 3u);
    EXPECT_EQ(Font::Decode("\xff\xe2\x82\xac"
                           "e\xc3\xa9"),
              (std::vector<int>{'?', '?', 'e', 0xe9}));

    // Glyph quads start on whole pixels, whatever the rectangle's fraction.
    UiDrawList list;
    const int n = font.Draw(list, "Crisp text", {{10.37f, 10.61f}, {400.2f, 60.9f}}, 17,
                            TextAnchor::MiddleCenter, true, 1, 0xffffffffu);
    EXPECT_EQ(n, 1);
    ASSERT_FALSE(list.vertices().empty());
    for (const UiVertex& v : list.vertices()) {
        EXPECT_FLOAT_EQ(v.x, std::round(v.x));
        EXPECT_FLOAT_EQ(v.y, std::round(v.y));
    }
}

}  // namespace
}  // namespace tf
