/*
 * Binds the missions' component classes to the string names content uses, then installs the
 * mission outcome handlers, so one call to RegisterMissionTypes readies both. RegisterType is
 * instantiated on the class itself, so a component added to the list also needs its header
 * included here.
 */
#include "missions/register_types.h"

#include "missions/activate_game_over_and_complet_panel.h"
#include "missions/boundary_collider.h"
#include "missions/camera_positioning_according_to_dialogue.h"
#include "missions/dialogue_handling.h"
#include "missions/enemy_collision_objective.h"
#include "missions/enemy_count.h"
#include "missions/freed_hostage.h"
#include "missions/game_manager.h"
#include "missions/game_menu_handler.h"
#include "missions/game_over_and_complete_handler.h"
#include "missions/mission_outcome_handlers.h"
#include "missions/mission_target.h"
#include "missions/point_collision.h"
#include "missions/points_collection.h"
#include "missions/tank_count.h"
#include "missions/tutorial_script.h"
#include "missions/type_writer_effect.h"
#include "missions/type_writer_effect_script.h"
#include "missions/victory.h"
#include "platform/core/reflect.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace tf {

void RegisterMissionTypes() {
    // The string is the registered name, and here each one equals its class name. If a class is
    // renamed, keeping its old string leaves the registered name unchanged.
    RegisterType<GameManager>("GameManager");
    RegisterType<EnemyCount>("EnemyCount");
    RegisterType<TankCount>("TankCount");
    RegisterType<PointsCollection>("PointsCollection");
    RegisterType<PointCollision>("PointCollision");
    RegisterType<EnemyCollisionObjective>("EnemyCollisionObjective");
    RegisterType<BoundaryCollider>("BoundaryCollider");
    RegisterType<FreedHostage>("FreedHostage");
    RegisterType<GameOverAndCompleteHandler>("GameOverAndCompleteHandler");
    // Class and string share the spelling "Complet"; changing the string alone would register the
    // type under a different name.
    RegisterType<ActivateGameOverAndCompletPanel>("ActivateGameOverAndCompletPanel");
    RegisterType<Victory>("Victory");
    RegisterType<TypeWriterEffect>("TypeWriterEffect");
    RegisterType<DialogueHandling>("DialogueHandling");
    RegisterType<CameraPositioningAccordingToDialogue>("CameraPositioningAccordingToDialogue");
    RegisterType<TutorialScript>("TutorialScript");
    RegisterType<TypeWriterEffectScript>("TypeWriterEffectScript");
    RegisterType<GameMenuHandler>("GameMenuHandler");
    RegisterType<MissionTarget>("MissionTarget");
    // This is not a type registration: it hooks up the mission outcomes, and dropping it would
    // leave the types registered without them.
    InstallMissionOutcomeHandlers();
}

}  // namespace tf
