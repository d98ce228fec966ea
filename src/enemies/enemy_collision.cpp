/*
 * A contact between soldiers sends this one's bounds to the navigation mesh, then closes a gate
 * that a scheduled call reopens.
 */
#include "enemies/enemy_collision.h"

#include "enemies/field_of_view.h"
#include "platform/core/scene.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"

namespace tf {

void EnemyCollision::OnContact(const Collision& c) {
    if (!UpdateGraph || !c.collider) return;
    if (c.collider->object().layer() != FieldOfView::kSoldierLayer) return;
    const Collider* own = GetComponent<CharacterMover>();
    if (!own) own = GetComponent<Collider>();
    if (!own) return;
    if (NavMesh* mesh = scene().FindExtension<NavMesh>()) mesh->UpdateGraph(own->bounds());
    // Closed even when the scene has no mesh, so contacts until the scheduled call return at the
    // first test.
    UpdateGraph = false;
    Schedule("UpdateGraphFunc", kInterval);
}

}  // namespace tf
