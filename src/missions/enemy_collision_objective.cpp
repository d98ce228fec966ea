/*
 * Ends the mission in one of two ways. Trigger entries remove tagged enemies and fill a meter,
 * which reports failure once full, while OnFrame watches EnemyCount and schedules the success end
 * when no kills remain. The latches failed_ and once keep either path from repeating.
 */
#include "missions/enemy_collision_objective.h"

#include "missions/enemy_count.h"
#include "missions/game_over_and_complete_handler.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/ui/ui_image.h"

namespace tf {

namespace {
// Meter steps such as 0.1 add up to a hair under 1 in floats; ten of them still fill it.
constexpr float kFullMeter = 1 - 1e-4f;
}  // namespace

void EnemyCollisionObjective::OnTriggerEnter(Collider& other) {
    SceneObject& enemy = other.object();
    // A second collider of an enemy already on its way out counts nothing.
    if (!enemy.CompareTag("Enemy") || enemy.destroyRequested()) return;
    scene().Destroy(enemy);
    // Enemies that cross after the failure are still removed, but the failure is not reported
    // again.
    if (failed_) return;
    UiImage* meter = EnemyCrossedTheBorder.get();
    if (!meter) {
        Log("escape border '", object().Path(), "' has no meter; an escape fails the mission");
        failed_ = true;
        GameOverAndCompleteHandler::Fail();
        return;
    }
    meter->SetFillAmount(meter->fillAmount + DecreaseCrossedTheBorder);
    // With the default 0.25 per enemy, an empty meter is full at the fourth crossing.
    if (meter->fillAmount >= kFullMeter) {
        failed_ = true;
        GameOverAndCompleteHandler::Fail();
    }
}

void EnemyCollisionObjective::OnFrame() {
    if (once) return;
    EnemyCount* count = EnemyCount::Instance.get();
    if (!count && !noCounterLogged_) {
        Log("escape border '", object().Path(), "' has no EnemyCount to watch; it counts as done");
        noCounterLogged_ = true;
    }
    // A missing counter takes the same path as a counter at 0 or below, so the success delay
    // starts at once.
    if (!count || count->Counter <= 0) {
        Schedule("Fail", kSuccessDelay);
        // Without this latch a new call would be scheduled on each following frame.
        once = true;
    }
}

// Despite its name this reports success; time stops only if Complete() returns true.
void EnemyCollisionObjective::Fail() {
    if (GameOverAndCompleteHandler::Complete()) Time::SetTimeScale(0);
}

void EnemyCollisionObjective::Describe(TypeInfo<EnemyCollisionObjective>& t) {
    t.Field("EnemyCrossedTheBorder", &EnemyCollisionObjective::EnemyCrossedTheBorder)
        .Field("DecreaseCrossedTheBorder", &EnemyCollisionObjective::DecreaseCrossedTheBorder)
        .Field("once", &EnemyCollisionObjective::once)
        .Operation("Fail", &EnemyCollisionObjective::Fail);
}

}  // namespace tf
