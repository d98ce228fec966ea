/*
 * Makes the render components known by name and hooks the renderer into the statics reset and the
 * scene dump. The type registrations and the console variable definitions run on every call, while
 * the two hooks are added on the first call only.
 */
#include "platform/render/register_types.h"

#include "platform/core/reflect.h"
#include "platform/core/scene.h"
#include "platform/core/scene_dump_sections.h"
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
    // The returned settings are dropped; the call is made for its side effect.
    RenderScaleSettings::FromConsoleVars();  // defines render.scale for the command line
    static bool hooked = false;
    // Guards against adding the reset callback and the dump section again when this function is
    // called repeatedly.
    if (!hooked) {
        hooked = true;
        AddStaticsReset([] {
            Screen::ResetStatics();
            DebugDraw::ResetStatics();
        });
        // The sky a mission set (and ambient light, fog), read by the state dump.
        AddSceneDumpSection("renderSettings", [](const Scene& scene) {
            // RenderSettings::Of is given a non-const scene here, hence the cast; the section
            // itself only reads the settings.
            const RenderSettings& r = RenderSettings::Of(const_cast<Scene&>(scene));
            Value v = Value::MakeObject();
            v.Set("skybox", CodecFor<Material>().Write(&r.skybox));
            v.Set("ambientColor", CodecFor<Color>().Write(&r.ambientColor));
            v.Set("ambientIntensity", Value(r.ambientIntensity));
            v.Set("fog", CodecFor<FogSettings>().Write(&r.fog));
            return v;
        });
    }
}

}  // namespace tf
