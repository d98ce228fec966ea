#pragma once
// A ready-made outdoor scene built only from generated meshes and procedural textures: a
// camp on rolling ground under a sunny sky. The offscreen tests, the renderer benchmark and
// `tenfold --screenshot` of an empty scene use it to show what the renderer does.
#include "platform/core/scene.h"

namespace tf {

struct ShowcaseOptions {
    // Extra props scattered around the camp (crates, barrels, rocks, trees), on top of the
    // fixed set; the benchmark raises this to reach its object count.
    int scatteredProps = 60;
    // Particle systems: the camp fire's smoke and flames count as two.
    int particleSystems = 2;
    bool fog = true;
};

class RenderShowcase {
public:
    // Builds into `scene` (awake or not); returns the number of mesh renderers made. The
    // main camera stands behind a soldier, looking over the camp.
    static int Build(Scene& scene, const ShowcaseOptions& options = {});
};

}  // namespace tf
