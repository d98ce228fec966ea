// The window's event handling and the windowed main loop, offscreen.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/app/run_windowed.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/register_types.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

// Drives a real window on SDL's offscreen video driver, first by pushing events by hand and then
// by running the whole windowed loop. Small behaviours placed in the scene record pauses, count
// frames or repaint the background, which shows what the loop did from the game's side. What was
// drawn is judged from the screenshot file, read back after the loop has returned.
class PauseProbe final : public Behaviour {
public:
    std::vector<bool> pauses;
    void OnAppPause(bool paused) override { pauses.push_back(paused); }
};

WindowOptions Hidden(int w, int h) {
    // The last argument 0 keeps a driver already chosen in the environment. It has to be set
    // before the window is opened, as SDL reads it when its video part starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions o;
    o.width = w;
    o.height = h;
    o.hidden = true;
    o.vsync = false;
    return o;
}

void PushWindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    // SDL copies the event into its queue, so the local variable may go out of scope.
    SDL_PushEvent(&e);
}

TEST(GameWindow, FocusPausesTheAppAndEveryEventReachesTheCallback) {
    test::TestWorld world;
    RegisterRenderTypes();
    std::string error;
    auto window = Window::Open(Hidden(200, 100), &error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(Screen::width(), window->width());
    EXPECT_EQ(Screen::height(), window->height());
    auto& probe = world.Create("Probe").AddComponent<PauseProbe>();
    // Pumping first moves waiting system events into the queue, where the flush can drop them;
    // otherwise the count of 4 below would not be exact.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // whatever opening the window queued
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // a repeat does not pause twice
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    int seen = 0;
    window->PollEvents(world.engine(), [&](const SDL_Event&) { ++seen; });
    EXPECT_EQ(seen, 4);
    // Two losses and one gain give one pause and one resume, although the callback saw each of the
    // events.
    EXPECT_EQ(probe.pauses, (std::vector<bool>{true, false}));
    EXPECT_TRUE(world.engine().quitRequested());
}

TEST(GameWindow, RunWindowedRendersFramesAndWritesTheScreenshot) {
    test::TestWorld world;
    RegisterRenderTypes();
    test::TempDir dir;
    auto& cam = world.Create("Cam").AddComponent<Camera>();
    cam.clearFlags = CameraClear::SolidColor;
    cam.backgroundColor = {0, 1, 0, 1};
    int frames = 0;
    struct Counter final : Behaviour {
        // Points at a local of the test, so the count can be read after the loop without going
        // back to the component.
        int* n = nullptr;
        void OnFrame() override { ++*n; }
    };
    world.Create("Counter").AddComponent<Counter>().n = &frames;
    WindowOptions o = Hidden(64, 48);
    o.frames = 3;
    o.fixedFrameDelta = 1.0f / 30;
    o.screenshot = dir.File("shot.png");
    EXPECT_EQ(RunWindowed(world.engine(), o), 0);
    EXPECT_EQ(frames, 3);
    int w = 0, h = 0, n = 0;
    // The 3 asks for RGB whatever the file holds, so px[1] is the green of the first pixel.
    unsigned char* px = stbi_load(o.screenshot.c_str(), &w, &h, &n, 3);
    ASSERT_TRUE(px);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
    EXPECT_EQ(px[1], 255);  // green background
    stbi_image_free(px);
    // The render system stays for headless culling, without the closed window's renderer.
    ASSERT_TRUE(world.engine().GetSystem<RenderSystem>());
    EXPECT_EQ(world.engine().GetSystem<RenderSystem>()->renderer(), nullptr);
    // A frame after the window has closed must still run, now with no renderer.
    world.Frames(1);
}

// The frame lives in the window's back buffer until the swap: the screenshot must be of the
// last frame drawn, both when the frame count runs out and when the game quits earlier.
TEST(GameWindow, ScreenshotIsOfTheLastFrameDrawn) {
    struct Painter final : Behaviour {
        Camera* cam = nullptr;
        int frame = 0, quitAt = 0;
        void OnFrame() override {
            ++frame;
            // Red on the last frame, blue before it.
            bool last = frame == quitAt;
            cam->backgroundColor = last ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1};
            // Asked for in the middle of the frame that turns red, so the loop must still draw
            // this frame before it stops.
            if (last) Engine::Current()->RequestQuit();
        }
    };
    struct Case {
        int frames, quitAt;
    };
    // The cases are limit and quit on the same frame, no limit at all (0), and a quit well before
    // the limit.
    for (Case c : {Case{4, 4}, Case{0, 3}, Case{6, 2}}) {
        SCOPED_TRACE(testing::Message() << "frames " << c.frames << ", quit at " << c.quitAt);
        test::TestWorld world;
        RegisterRenderTypes();
        test::TempDir dir;
        auto& cam = world.Create("Cam").AddComponent<Camera>();
        cam.clearFlags = CameraClear::SolidColor;
        auto& painter = world.Create("Painter").AddComponent<Painter>();
        painter.cam = &cam;
        painter.quitAt = c.quitAt;
        WindowOptions o = Hidden(32, 24);
        o.frames = c.frames;
        o.fixedFrameDelta = 1.0f / 30;
        o.screenshot = dir.File("shot.png");
        EXPECT_EQ(RunWindowed(world.engine(), o), 0);
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load(o.screenshot.c_str(), &w, &h, &n, 3);
        ASSERT_TRUE(px);
        EXPECT_EQ(px[0], 255);
        // Blue here would mean that the picture came from an earlier frame.
        EXPECT_EQ(px[2], 0);
        stbi_image_free(px);
    }
}

}  // namespace
}  // namespace tf
