// The minimap's per-frame cost with a level's worth of markers.
#include <benchmark/benchmark.h>

#include "platform/services/minimap_marker.h"
#include "platform/services/minimap_view.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

// Times MinimapView::Blips on a still scene of 50 or 400 markers, reporting throughput per marker.
void BM_MinimapBlips(benchmark::State& state) {
    test::TestWorld world;
    SceneObject& player = world.Create("Player");
    auto& view = world.Create("Hud").AddComponent<MinimapView>();
    view.target = &player.transform();
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject& o = world.Create("Enemy");
        // Rows of 20, 7 units apart: marker 0 is at (-70, -70), marker 399 at (63, 63).
        o.transform().SetPosition(
            {static_cast<float>(i % 20) * 7 - 70, 0, static_cast<float>(i / 20) * 7 - 70});
        o.AddComponent<MinimapMarker>();
    }
    // A turned player keeps the view's target from having an identity rotation.
    player.transform().SetEulerAngles({0, 30, 0});
    for (auto _ : state) benchmark::DoNotOptimize(view.Blips());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MinimapBlips)->Arg(50)->Arg(400);

}  // namespace
}  // namespace tf
