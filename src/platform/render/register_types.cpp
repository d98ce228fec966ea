#include "platform/render/register_types.h"

#include "platform/core/reflect.h"
#include "platform/render/camera.h"
#include "platform/render/debug_draw.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_scale.h"
#include "platform/render/render_settings.h"
#include "platform/render/screen.h"
#include "platform/render/terrain.h"

namespace tf {

void RegisterRenderTypes() {
    RegisterType<Camera>("Camera");
    RegisterType<MeshRenderer>("MeshRenderer");
    RegisterType<Light>("Light");
    RegisterType<ParticleSystem>("ParticleSystem");
    RegisterType<Terrain>("Terrain");
    RegisterType<SceneLighting>("SceneLighting");
    RenderScaleSettings::FromConsoleVars();  // defines render.scale for the command line
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        AddStaticsReset([] {
            Screen::ResetStatics();
            DebugDraw::ResetStatics();
        });
    }
}

}  // namespace tf
