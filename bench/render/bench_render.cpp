// Frame time of the renderer offscreen at 1280x720: the showcase camp grown to 500 mesh
// renderers with 50 particle systems, sun shadows, sky and fog. Run with
// SDL_VIDEODRIVER=offscreen (set here when absent); LP_NUM_THREADS picks llvmpipe's threads.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "platform/app/window.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/reflect.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/register_types.h"
#include "platform/render/render_showcase.h"
#include "platform/render/render_system.h"

namespace tf {
namespace {

int PropsForTotal(int total) {
    Scene probe("probe");
    ShowcaseOptions none;
    none.scatteredProps = 0;
    int base = RenderShowcase::Build(probe, none);
    // Props are one renderer each.
    return std::max(total - base, 0);
}

void BM_ShowcaseFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ResetProcessStatics();
    RegisterCoreTypes();
    RegisterRenderTypes();
    WindowOptions wo;
    wo.width = 1280;
    wo.height = 720;
    wo.hidden = true;
    wo.vsync = false;
    wo.highDpi = false;
    std::string error;
    auto window = Window::Open(wo, &error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        Engine engine;
        engine.AddSystem(std::make_unique<RenderSystem>(&window->renderer()));
        ShowcaseOptions so;
        so.scatteredProps = PropsForTotal(static_cast<int>(state.range(0)));
        so.particleSystems = static_cast<int>(state.range(1));
        int renderers = RenderShowcase::Build(engine.scene(), so);
        for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);  // warm up: uploads, particles alive
        glFinish();
        // With a third argument of 1 the camera walks sideways (3 m/s) and turns (15 degrees/s)
        // back and forth, as a player does: work kept from frame to frame has to be redone.
        Transform& cam = Camera::main()->transform();
        Vec3 startPos = cam.position(), startEuler = cam.eulerAngles();
        bool moving = state.range(2) != 0;
        int frame = 0;
        double reused = 0;
        for (auto _ : state) {
            if (moving) {
                float t = (frame++ % 240) / 60.0f;  // 4 s there and back
                float s = t < 2 ? t : 4 - t;
                cam.SetPosition(startPos + Vec3(3 * s, 0, 0));
                cam.SetEulerAngles(startEuler + Vec3(0, 15 * s, 0));
            }
            engine.Frame(1.0f / 60);
            glFinish();  // the software rasteriser works asynchronously: count its work too
            reused += window->renderer().stats().shadowMapReused ? 1 : 0;
        }
        const FrameStats& st = window->renderer().stats();
        state.counters["renderers"] = renderers;
        state.counters["drawCalls"] = st.drawCalls;
        state.counters["batches"] = st.batches;
        state.counters["triangles"] = st.triangles;
        state.counters["particles"] = st.particlesDrawn;
        // Share of frames that kept the shadow map of an earlier frame.
        state.counters["shadowReused"] =
            benchmark::Counter(reused, benchmark::Counter::kAvgIterations);
        state.SetLabel(window->renderer().glRendererName());
    }
}
BENCHMARK(BM_ShowcaseFrame)
    ->ArgNames({"renderers", "particleSystems", "moving"})
    ->Args({500, 50, 0})
    ->Args({500, 50, 1})
    ->Args({500, 0, 0})
    ->Args({0, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

void BM_CullOnly(benchmark::State& state) {
    // The headless part of every frame: frustum culling of 500 renderers.
    ResetProcessStatics();
    RegisterCoreTypes();
    RegisterRenderTypes();
    Engine engine;
    ShowcaseOptions so;
    so.scatteredProps = PropsForTotal(500);
    so.particleSystems = 0;
    RenderShowcase::Build(engine.scene(), so);
    engine.Frame(1.0f / 60);
    for (auto _ : state) benchmark::DoNotOptimize(RenderSystem::Cull(engine.scene()));
}
BENCHMARK(BM_CullOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tf
