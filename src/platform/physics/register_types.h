#pragma once
namespace tf {
// Registers BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, CharacterMover and
// PhysicsBody with the type registry. Idempotent.
void RegisterPhysicsTypes();
}  // namespace tf
