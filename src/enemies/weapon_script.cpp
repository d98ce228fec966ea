/*
 * Spawns the template into this object's own scene at its present pose.
 */
#include "enemies/weapon_script.h"

#include "platform/core/scene.h"

namespace tf {

SceneObject* WeaponScript::RealeaseArrow() {
    if (!Bullet) return nullptr;
    return &scene().Spawn(*Bullet, transform().position(), transform().rotation());
}

}  // namespace tf
