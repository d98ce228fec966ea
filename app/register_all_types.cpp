#include "register_all_types.h"

#include "platform/core/reflect.h"
#include "platform/curves/bezier_curve.h"
#include "core/register_types.h"
#if HAVE_TF_PLAYER
#include "player/register_types.h"
#endif
#if HAVE_TF_PLATFORM_RENDER
#include "platform/render/register_types.h"
#endif
#if HAVE_TF_PLATFORM_UI
#include "platform/ui/register_types.h"
#endif
#if HAVE_TF_PLATFORM_PHYSICS
#include "platform/physics/register_types.h"
#endif
#if HAVE_TF_PLATFORM_NAV
#include "platform/nav/register_types.h"
#endif
#if HAVE_TF_PLATFORM_ANIM
#include "platform/anim/register_types.h"
#endif
#if HAVE_TF_PLATFORM_AUDIO
#include "platform/audio/register_types.h"
#endif
#if HAVE_TF_PLATFORM_SERVICES
#include "platform/services/register_types.h"
#endif

namespace tf {

void RegisterAllTypes() {
    RegisterCoreTypes();
    RegisterCurveTypes();
#if HAVE_TF_PLATFORM_RENDER
    RegisterRenderTypes();
#endif
#if HAVE_TF_PLATFORM_UI
    RegisterUiTypes();  // and the input module's
#endif
#if HAVE_TF_PLATFORM_PHYSICS
    RegisterPhysicsTypes();
#endif
#if HAVE_TF_PLATFORM_NAV
    RegisterNavTypes();
#endif
#if HAVE_TF_PLATFORM_ANIM
    RegisterAnimTypes();
#endif
#if HAVE_TF_PLATFORM_AUDIO
    RegisterAudioTypes();
#endif
#if HAVE_TF_PLATFORM_SERVICES
    RegisterServicesTypes();
#endif
    // The game's own components, after the platform's they build on.
#if HAVE_TF_PLAYER
    RegisterPlayerTypes();  // and the combat siblings the hub drives
#endif
    RegisterCoreGameTypes();
}

}  // namespace tf
