// The frame budget, mission by mission: for each of the ten missions of the gameplay scene and
// for the proving ground, the start view rendered offscreen at 1280x720 (draw calls,
// triangles, median frame with two llvmpipe threads and with all of them), the headless frame
// (median, and the operator-new calls a steady frame makes, which must be none), and the time
// from process start to the end of the first frame with a warm cache (navigation mesh and
// shaders), headless and rendered.
//
//   bench_missions [--frames N] [--only Level:3|Proving] [--cvar name=value]...
//
// `--cvar render.scale=1` measures at full resolution. With TENFOLD_TRACE_ALLOCATIONS=N a case
// prints the call stacks of the first N allocations of its measured frames.
//
// llvmpipe reads LP_NUM_THREADS once per process, so the program runs itself once per case
// (`--case rendered|headless SCENE MISSION DATA`) and prints one table at the end.
#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app_options.h"
#include "core/preference_keys.h"
#include "counting_allocator.h"
#include "platform/app/window.h"
#include "platform/core/console_vars.h"
#include "platform/core/engine.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "testkit/played_world.h"

namespace tf {
namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point kProcessStart = Clock::now();

double MsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// CPU time of the whole process (every llvmpipe thread included), milliseconds: steadier than
// the wall clock on a machine shared with builds.
double ProcessCpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-3;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// ------------------------------------------------------------------ one case (child process)

std::vector<std::string> cvars;  // --cvar settings, passed on to every case

int RunCase(bool rendered, const std::string& sceneName, int mission, const std::string& data,
            int frames) {
    if (rendered) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<Window> window;  // outlives the engine that draws into it
    AppOptions o;
    o.headless = !rendered;
    o.adsOff = true;
    o.screenshot = "(benchmark)";  // as a screenshot run: no sound device, the HUD drawn
    test::PlayedWorld world({.gameSystems = o, .dataDir = data, .savedData = true});
    Write(pref::kLevelSelected, mission);
    // As the game defines it, so `--cvar ui.hidden=1` measures the 3D view alone.
    ConsoleVars::Define("ui.hidden", 0, "draw no UI");
    for (const auto& a : cvars) {
        std::string why;
        if (!ConsoleVars::Assign(a, &why)) {
            std::cerr << "--cvar: " << why << "\n";
            return 2;
        }
    }

    if (rendered) {
        WindowOptions wo;
        wo.hidden = true;
        wo.vsync = false;
        wo.highDpi = false;
        wo.shaderCacheDir = data + "/cache/shaders";
        std::string error;
        window = Window::Open(wo, &error);
        if (!window) {
            std::cerr << "no window: " << error << "\n";
            return 2;
        }
    }
    const double windowMs = MsSince(kProcessStart);  // the set-up, the window, the GL context
    Engine& engine = world.engine();
    if (window) engine.GetSystem<RenderSystem>()->SetRenderer(&window->renderer());
    if (!world.Load(sceneName)) {
        std::cerr << "scene " << sceneName << " did not load\n";
        return 2;
    }
    const double loadedMs = MsSince(kProcessStart);  // the scene built
    const float dt = 1.0f / 60;
    auto frame = [&] {
        if (window) window->PollEvents(engine, {});
        engine.Frame(dt);
        if (window) {
            window->Present();
            glFinish();  // llvmpipe works asynchronously: count its work in the frame
        }
    };
    frame();
    const double startMs = MsSince(kProcessStart);
    for (int i = 0; i < (rendered ? 30 : 300); ++i) frame();
    std::vector<double> times;
    const int n = rendered ? frames : frames * 10;
    times.reserve(static_cast<std::size_t>(n));
    if (const char* t = std::getenv("TENFOLD_TRACE_ALLOCATIONS"))
        bench::TraceAllocations(std::atoi(t));
    const std::uint64_t allocsBefore = bench::AllocationCount();
    const double cpuBefore = ProcessCpuMs();
    for (int i = 0; i < n; ++i) {
        Clock::time_point t = Clock::now();
        frame();
        times.push_back(MsSince(t));
    }
    const double cpuPerFrame = (ProcessCpuMs() - cpuBefore) / std::max(n, 1);
    const double allocsPerFrame =
        static_cast<double>(bench::AllocationCount() - allocsBefore) / std::max(n, 1);
    int drawCalls = 0, triangles = 0;
    if (window) {
        drawCalls = window->renderer().stats().drawCalls;
        triangles = window->renderer().stats().triangles;
    }
    std::printf(
        "frame_ms=%.4f cpu_ms=%.3f start_ms=%.1f window_ms=%.1f loaded_ms=%.1f draw_calls=%d "
        "triangles=%d allocs=%.2f width=%d\n",
        Median(times), cpuPerFrame, startMs, windowMs, loadedMs, drawCalls, triangles,
        allocsPerFrame, Screen::width());
    engine.GetSystem<RenderSystem>()->SetRenderer(nullptr);
    return 0;
}

// ------------------------------------------------------------------ the table (parent)

using Result = std::map<std::string, double>;

Result RunChild(const std::string& self, const std::string& mode, const std::string& scene,
                int mission, const std::string& data, int frames, const char* threads) {
    std::ostringstream cmd;
    if (threads)
        cmd << "LP_NUM_THREADS=" << threads << " ";
    else
        cmd << "env -u LP_NUM_THREADS ";
    cmd << "'" << self << "' --case " << mode << " " << scene << " " << mission << " '" << data
        << "' --frames " << frames;
    for (const auto& c : cvars) cmd << " --cvar '" << c << "'";
    cmd << " 2>/dev/null";
    Result r;
    FILE* p = popen(cmd.str().c_str(), "r");
    if (!p) return r;
    char line[512];
    std::string out;
    while (std::fgets(line, sizeof line, p)) out += line;
    pclose(p);
    std::istringstream in(out);
    std::string kv;
    while (in >> kv) {
        auto eq = kv.find('=');
        if (eq != std::string::npos) r[kv.substr(0, eq)] = std::atof(kv.c_str() + eq + 1);
    }
    return r;
}

int RunTable(const std::string& self, int frames, const std::string& only) {
    std::vector<std::pair<std::string, int>> cases;
    for (int m = 1; m <= 10; ++m) cases.emplace_back("Level", m);
    cases.emplace_back("Proving", 0);
    char tmpl[] = "/tmp/tenfold-bench-XXXXXX";
    if (!mkdtemp(tmpl)) return 2;
    const std::string data = tmpl;
    std::printf(
        "| scene | draw calls | triangles | frame, 2 threads | frame, all threads | CPU per "
        "frame | headless frame | allocs/frame | start headless | start rendered |\n"
        "|---|---|---|---|---|---|---|---|---|---|\n");
    for (const auto& [scene, mission] : cases) {
        const std::string name = mission ? scene + ":" + std::to_string(mission) : scene;
        if (!only.empty() && only != name) continue;
        // The first run of a scene bakes its navigation mesh and fills the shader cache; the
        // measured ones start warm.
        RunChild(self, "rendered", scene, mission, data, 2, "2");
        Result two = RunChild(self, "rendered", scene, mission, data, frames, "2");
        Result all = RunChild(self, "rendered", scene, mission, data, frames, nullptr);
        Result headless = RunChild(self, "headless", scene, mission, data, frames, nullptr);
        std::printf(
            "| %s | %.0f | %.0f | %.1f ms | %.1f ms | %.1f ms | %.0f us | %.1f | %.0f ms | %.0f ms "
            "|\n",
            name.c_str(), two["draw_calls"], two["triangles"], two["frame_ms"], all["frame_ms"],
            two["cpu_ms"], headless["frame_ms"] * 1000, headless["allocs"], headless["start_ms"],
            two["start_ms"]);
        std::fflush(stdout);
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return 0;
}

}  // namespace
}  // namespace tf

int main(int argc, char** argv) {
    int frames = 60;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) {
            frames = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--only" && i + 1 < argc) {
            only = argv[++i];
        } else if (a == "--cvar" && i + 1 < argc) {
            tf::cvars.push_back(argv[++i]);
        } else if (a == "--case" && i + 4 < argc) {
            std::string mode = argv[i + 1], scene = argv[i + 2], data = argv[i + 4];
            int mission = std::atoi(argv[i + 3]);
            for (int j = i + 5; j + 1 < argc; ++j) {
                if (std::string(argv[j]) == "--frames")
                    frames = std::max(1, std::atoi(argv[j + 1]));
                if (std::string(argv[j]) == "--cvar") tf::cvars.push_back(argv[j + 1]);
            }
            return tf::RunCase(mode == "rendered", scene, mission, data, frames);
        } else {
            std::cerr << "usage: bench_missions [--frames N] [--only Level:3|Proving] "
                         "[--cvar name=value]...\n";
            return 2;
        }
    }
    std::error_code ec;
    std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    return tf::RunTable(self.empty() ? argv[0] : self, frames, only);
}
