/*
 * Registers the component types by calling one function per module in a fixed order, the
 * platform's modules before the game's.
 */
#include "register_all_types.h"

#include "combat/register_types.h"
#include "core/register_audio_game_types.h"
#include "core/register_world_types.h"
#include "enemies/register_types.h"
#include "frontend/register_types.h"
#include "missions/register_types.h"
#include "platform/anim/register_types.h"
#include "platform/audio/register_types.h"
#include "platform/core/reflect.h"
#include "platform/curves/bezier_curve.h"
#include "platform/nav/register_types.h"
#include "platform/physics/register_types.h"
#include "platform/render/register_types.h"
#include "platform/services/register_types.h"
#include "platform/ui/register_types.h"
#include "player/register_anim_types.h"
#include "player/register_camera_types.h"
#include "player/register_control_types.h"
#include "player/register_types.h"

namespace tf {

// Nothing here finds modules by itself: a new one needs its header included above and its call
// added to this list. A platform module belongs before RegisterPlayerTypes, so that it is
// registered before the game components that may build on it, and a game module belongs after that
// point.
void RegisterAllTypes() {
    RegisterCoreTypes();
    RegisterCurveTypes();
    RegisterRenderTypes();
    RegisterUiTypes();  // and the input module's
    RegisterPhysicsTypes();
    RegisterNavTypes();
    RegisterAnimTypes();
    RegisterAudioTypes();
    RegisterServicesTypes();
    // The game's own components, after the platform's they build on.
    RegisterPlayerTypes();
    RegisterPlayerAnimTypes();
    RegisterCameraTypes();
    RegisterControlTypes();
    RegisterCombatTypes();
    RegisterEnemyTypes();
    RegisterMissionTypes();
    RegisterFrontendTypes();
    RegisterAudioGameTypes();
    RegisterWorldTypes();
}

}  // namespace tf
