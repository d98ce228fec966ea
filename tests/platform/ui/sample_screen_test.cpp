// Draws a sample menu screen through the real GL drawer into an offscreen window and writes
// it as PNG (tenfold-ui-sample-WxH.png in $TENFOLD_UI_SAMPLE_DIR or the temp folder), at a
// desktop and a phone resolution.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_render_system.h"
#include "platform/ui/ui_text.h"
#include "ui_fixture.h"

namespace tf {
namespace {

// Owns a hidden window and its OpenGL 3.3 core context. A failed step leaves the remaining
// pointers null instead of throwing, so callers test context before making any GL call.
struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GlWindow(int w, int h) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        // SDL applies these attributes when the window and context are created, so they must be
        // set first.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        window = SDL_CreateWindow("ui sample", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        // Creating the context also makes it current on this thread, so GL calls can follow at
        // once.
        if (window) context = SDL_GL_CreateContext(window);
    }
    ~GlWindow() {
        // The context goes before the window it was created for.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// Places an object, adding a RectTransform only if it lacks one. Where both anchors coincide, size
// is the full size; where they span the parent, it is added to the parent's, so a negative value
// insets.
RectTransform& Rect(SceneObject& o, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 size) {
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt) rt = &o.AddComponent<RectTransform>();
    rt->anchorMin = aMin, rt->anchorMax = aMax, rt->pivot = pivot;
    rt->anchoredPosition = pos, rt->sizeDelta = size;
    return *rt;
}

UiImage& Img(SceneObject& o, Color c) {
    auto& i = o.AddComponent<UiImage>();
    i.color = c;
    return i;
}

// Puts the text on a child of its own that stretches over the parent, so a parent that already
// carries an image can be labelled. The child is drawn after the parent's image and therefore on
// top.
UiText& Label(test::UiWorld& ui, Transform& parent, const char* text, int size, TextAnchor a,
              Color c = {1, 1, 1, 1}) {
    SceneObject& o = ui.world.Create("Label", &parent);
    // A width of -24 about a centred pivot leaves a margin of 12 units on the left and right.
    Rect(o, Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(-24, 0));
    auto& t = o.AddComponent<UiText>();
    t.text = text, t.fontSize = size, t.alignment = a, t.color = c;
    return t;
}

// A settings panel: title, two buttons, a slider, a toggle, a health bar and a reload ring.
// Returns the health bar's fill image.
UiImage& BuildSample(test::UiWorld& ui) {
    SceneObject& canvasObj = ui.world.Create("Canvas");
    canvasObj.AddComponent<RectTransform>();
    canvasObj.AddComponent<Canvas>();
    Transform& root = canvasObj.transform();

    SceneObject& panel = ui.world.Create("Panel", &root);
    // Must fit the canvas height at both resolutions. At 2400 × 1080 the scale is about 1.68, so
    // the canvas is about 644 units high and 22 remain above and below.
    Rect(panel, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(720, 600));
    Img(panel, {0.08f, 0.1f, 0.12f, 0.92f});
    SceneObject& title = ui.world.Create("Title", &panel.transform());
    // Anchored along the top edge with the pivot at its own top, so the title lies from 20 to 80
    // units below the panel's top. The rows that follow measure down in the same way.
    Rect(title, {0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {0, 60});
    Label(ui, title.transform(), "MISSION SETTINGS", 40, TextAnchor::MiddleCenter,
          {1, 0.85f, 0.3f, 1});

    const char* names[] = {"Resume", "Main Menu"};
    for (int i = 0; i < 2; ++i) {
        SceneObject& b = ui.world.Create(names[i], &panel.transform());
        // Centres at -170 and 170 with a width of 300 leave a gap of 40 between the buttons.
        Rect(b, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {i == 0 ? -170.0f : 170.0f, -110}, {300, 70});
        Img(b, i == 0 ? Color{0.2f, 0.55f, 0.25f, 1} : Color{0.55f, 0.2f, 0.2f, 1});
        b.AddComponent<Button>();
        Label(ui, b.transform(), names[i], 30, TextAnchor::MiddleCenter);
    }

    SceneObject& sliderLabel = ui.world.Create("SensLabel", &panel.transform());
    Rect(sliderLabel, {0, 1}, {1, 1}, {0.5f, 1}, {0, -210}, {0, 40});
    Label(ui, sliderLabel.transform(), "Look sensitivity", 24, TextAnchor::MiddleLeft);
    SceneObject& track = ui.world.Create("Slider", &panel.transform());
    Rect(track, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -260}, {640, 16});
    Img(track, {0.3f, 0.3f, 0.3f, 1});
    SceneObject& fill = ui.world.Create("Fill", &track.transform());
    auto& fillRect = Rect(fill, Vec2(0), Vec2(1), Vec2(0), Vec2(0), Vec2(0));
    Img(fill, {0.3f, 0.6f, 1, 1});
    SceneObject& handle = ui.world.Create("Handle", &track.transform());
    // Taller than the 16-unit track, so it sticks out 12 units above and below.
    auto& handleRect = Rect(handle, {0, 0.5f}, {0, 0.5f}, Vec2(0.5f), Vec2(0), {28, 40});
    Img(handle, {0.95f, 0.95f, 0.95f, 1});
    auto& slider = track.AddComponent<Slider>();
    // Both parts are linked before SetValue, so that the change of value can move them.
    slider.fillRect = Ref<RectTransform>(&fillRect);
    slider.handleRect = Ref<RectTransform>(&handleRect);
    slider.SetValue(0.65f);

    SceneObject& toggle = ui.world.Create("Music", &panel.transform());
    Rect(toggle, {0, 1}, {0, 1}, {0, 1}, {40, -310}, {44, 44});
    Img(toggle, {0.9f, 0.9f, 0.9f, 1});
    SceneObject& check = ui.world.Create("Check", &toggle.transform());
    Rect(check, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(0), {28, 28});
    auto& checkImg = Img(check, {0.15f, 0.6f, 0.2f, 1});
    auto& t = toggle.AddComponent<Toggle>();
    t.graphic = Ref<Graphic>(&checkImg);
    t.SetIsOn(true);
    SceneObject& toggleLabel = ui.world.Create("MusicLabel", &toggle.transform());
    // Hangs off the toggle's right edge: it starts 8 units past it and shares its height.
    Rect(toggleLabel, {1, 0}, {1, 1}, {0, 0.5f}, {8, 0}, {300, 0});
    Label(ui, toggleLabel.transform(), "Music", 26, TextAnchor::MiddleLeft);

    SceneObject& barBack = ui.world.Create("HealthBar", &panel.transform());
    // Spans -320 to 200 about the panel's middle, while the ring below starts at 217. Both are
    // centred 138 units above the panel's bottom.
    Rect(barBack, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-60, 120}, {520, 36});
    Img(barBack, {0.25f, 0.05f, 0.05f, 1});
    SceneObject& barFill = ui.world.Create("HealthFill", &barBack.transform());
    // Leaves a border of 3 units of the dark back on each side.
    Rect(barFill, Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(-6));
    auto& health = Img(barFill, {0.85f, 0.15f, 0.1f, 1});
    health.fillMethod = FillMethod::Horizontal;
    // Shortens only what is drawn. The rectangle keeps its full width, and the test relies on that
    // to find the empty part of the bar.
    health.fillAmount = 0.7f;
    // Created after the fill, so the text is drawn over it.
    Label(ui, barBack.transform(), "Health 70 / 100", 22, TextAnchor::MiddleCenter);

    SceneObject& ring = ui.world.Create("Reload", &panel.transform());
    Rect(ring, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {260, 95}, {86, 86});
    auto& ringImg = Img(ring, {1, 0.75f, 0.2f, 1});
    ringImg.fillMethod = FillMethod::Radial360;
    // Starts the sweep at the top; 0.4 of a turn is 144 degrees.
    ringImg.fillOrigin = 2;
    ringImg.fillAmount = 0.4f;

    SceneObject& footer = ui.world.Create("Footer", &panel.transform());
    Rect(footer, {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {0, 60});
    Label(ui, footer.transform(),
          "Drag the slider to change how fast the view turns. Small print stays readable.", 18,
          TextAnchor::LowerLeft, {0.75f, 0.8f, 0.85f, 1});
    return health;
}

// One pixel as four consecutive bytes, the layout that both glReadPixels with GL_RGBA and the
// four-channel PNG writer work with.
struct Rgba {
    std::uint8_t r, g, b, a;
};

TEST(UiSampleScreen, RendersOffscreenToPng) {
    const Vec2 sizes[] = {{1280, 720}, {2400, 1080}};
    for (Vec2 size : sizes) {
        const int w = int(size.x), h = int(size.y);
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        // Declared before the world, so it is destroyed after it and the context outlives the
        // drawer.
        GlWindow gl(w, h);
        ASSERT_NE(gl.context, nullptr) << "no GL context: " << SDL_GetError();
        test::UiWorld ui(size);
        // The engine takes ownership; the reference is kept for reading the draw call count after
        // the frame.
        auto& drawer =
            ui.world.engine().AddSystem(std::make_unique<UiRenderSystem>(TENFOLD_TEST_CONTENT));
        UiImage& health = BuildSample(ui);
        glViewport(0, 0, w, h);
        glClearColor(0.22f, 0.3f, 0.26f, 1);  // stands in for the 3D frame
        glClear(GL_COLOR_BUFFER_BIT);
        ui.Frame();  // the system's Render draws over it
        EXPECT_GT(drawer.drawCallsLastFrame(), 0);
        // An upper bound that guards batching: neighbouring elements with the same texture should
        // share a call.
        EXPECT_LE(drawer.drawCallsLastFrame(), 40);
        std::vector<Rgba> px(std::size_t(w) * std::size_t(h));
        // Rows are packed without padding, so a pixel's index is simply y × w + x.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        // GL holds an error until it is read, so this also catches one raised while the frame was
        // drawn.
        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        // Screen rectangles and GL rows both count up from the bottom, so no flip is needed here.
        // The point must lie inside the window, and fractions are cut off.
        auto at = [&](Vec2 p) {
            return px[std::size_t(int(p.y)) * std::size_t(w) + std::size_t(int(p.x))];
        };

        // The health bar: filled colour at 30 % of its width, its dark back at 90 %.
        const UiRect bar = health.GetComponent<RectTransform>()->screenRect();
        // The samples sit at 5 % and 95 % of the width and 2 pixels above the lower edge, clear of
        // the centred text and on either side of the 70 % mark. Red is about 217 in the fill and
        // 64 in the back.
        const Rgba filled = at({bar.min.x + bar.size().x * 0.05f, bar.min.y + 2});
        const Rgba empty = at({bar.min.x + bar.size().x * 0.95f, bar.min.y + 2});
        EXPECT_GT(filled.r, 200);
        EXPECT_LT(empty.r, 90);

        // Crisp text: inside the title, glyph stems reach (nearly) full colour and most
        // pixels are either glyph or background, not a grey blur.
        const UiRect title =
            ui.scene().Find("Canvas/Panel/Title")->GetComponent<RectTransform>()->screenRect();
        // The title colour is about (255, 217, 77) and the panel behind it has a red near 23.
        // Pixels under 90 are therefore background and counted in neither total, while those
        // between are partly covered glyph edges.
        int full = 0, blur = 0;
        for (int y = int(title.min.y); y < int(title.max.y); ++y)
            for (int x = int(title.min.x); x < int(title.max.x); ++x) {
                const Rgba p = at(Vec2(x, y));
                if (p.r > 235 && p.g > 190)
                    ++full;
                else if (p.r > 90 && p.r <= 235)
                    ++blur;
            }
        EXPECT_GT(full, 400);
        EXPECT_LT(blur, full);

        // Rows come from the bottom in GL; PNG wants them from the top.
        std::vector<Rgba> flipped(px.size());
        // Row 0 of the image comes from row h - 1 of the frame, for example 719 of 720.
        for (int y = 0; y < h; ++y)
            std::copy_n(&px[std::size_t(h - 1 - y) * std::size_t(w)], w,
                        &flipped[std::size_t(y) * std::size_t(w)]);
        const char* dir = std::getenv("TENFOLD_UI_SAMPLE_DIR");
        const std::filesystem::path out =
            std::filesystem::path(dir ? dir : std::filesystem::temp_directory_path().string()) /
            ("tenfold-ui-sample-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        EXPECT_TRUE(stbi_write_png(out.string().c_str(), w, h, 4, flipped.data(), w * 4));
        std::printf("sample screen: %s\n", out.string().c_str());
    }
}

TEST(UiSampleScreen, SpritesLoadFromTheContentFolderAndBadPathsDrawPlain) {
    GlWindow gl(64, 64);
    ASSERT_NE(gl.context, nullptr) << "no GL context: " << SDL_GetError();
    test::TempDir dir;
    // A 2 × 1 sprite: blue on the left, red on the right.
    const std::uint8_t texels[8] = {0, 0, 255, 255, 255, 0, 0, 255};
    // The last argument is the row length in bytes: two pixels of four bytes.
    ASSERT_TRUE(stbi_write_png(dir.File("two.png").c_str(), 2, 1, 4, texels, 8));
    test::UiWorld ui({64, 64});
    // The temporary folder serves as the content root, so sprite names resolve against it.
    ui.world.engine().AddSystem(std::make_unique<UiRenderSystem>(dir.path()));
    SceneObject& canvas = ui.world.Create("Canvas");
    canvas.AddComponent<RectTransform>();
    // Keeps one unit at one pixel. Scaled from the 1280 × 720 reference, a 32-unit image would
    // shrink to about 2 pixels in this window.
    canvas.AddComponent<Canvas>().scaleWithScreen = false;
    auto add = [&](const char* sprite, Vec2 pos) {
        SceneObject& o = ui.world.Create("img", &canvas.transform());
        Rect(o, Vec2(0), Vec2(0), Vec2(0), pos, {32, 32});
        o.AddComponent<UiImage>().sprite = sprite;
    };
    add("two.png", {0, 0});
    add("../two.png", {32, 32});  // climbs out of the content folder: refused
    // Capturing starts after the images are added but before the frame, because sprites are loaded
    // when they are drawn.
    LogCapture log;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ui.Frame();
    Rgba px[64 * 64];
    glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // Columns 2 and 29 lie near the outer edges of the 32-pixel image, away from its middle, where
    // the two colours may blend.
    EXPECT_GT(px[10 * 64 + 2].b, 200);   // left part of the sprite
    EXPECT_GT(px[10 * 64 + 29].r, 200);  // right part
    EXPECT_LT(px[10 * 64 + 29].b, 60);
    // Inside the second image, which covers 32 to 64 both ways. A refused sprite leaves a white
    // rectangle, distinct from the black clear colour.
    const Rgba plain = px[50 * 64 + 50];
    EXPECT_TRUE(plain.r > 250 && plain.g > 250 && plain.b > 250);
    EXPECT_TRUE(log.Contains("../two.png"));
}

}  // namespace
}  // namespace tf
