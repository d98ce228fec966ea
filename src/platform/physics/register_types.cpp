/*
 * Puts the collider, body and character types into the type registry, each under a string equal to
 * its class name, which is how code that knows only the name can refer to them.
 */
#include "platform/physics/register_types.h"

#include "platform/core/reflect.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/primitive_colliders.h"

namespace tf {

void RegisterPhysicsTypes() {
    RegisterType<BoxCollider>("BoxCollider");
    RegisterType<SphereCollider>("SphereCollider");
    RegisterType<CapsuleCollider>("CapsuleCollider");
    RegisterType<MeshCollider>("MeshCollider");
    RegisterType<CharacterMover>("CharacterMover");
    RegisterType<PhysicsBody>("PhysicsBody");
}

}  // namespace tf
