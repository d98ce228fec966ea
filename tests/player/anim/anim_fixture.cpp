/*
 * Assembles the player that the animation tests drive: type registration runs when the AnimTypes
 * member is constructed, and BuildPlayer then joins root, model and components before one frame
 * starts them.
 */
#include "anim_fixture.h"

#include "platform/anim/humanoid_bones.h"
#include "platform/render/register_types.h"
#include "player/register_anim_types.h"

namespace tf::test {

AnimTypes::AnimTypes() {
    RegisterRenderTypes();
    RegisterPlayerAnimTypes();
}

void AnimTest::BuildPlayer() {
    hub = &Player(Vec3(0), false);
    SceneObject& root = hub->object();
    anims = &root.AddComponent<HandleAnimations>();
    ik = &root.AddComponent<IKHandler>();
    model = &world.Spawn("SoldierModel");
    model->transform().SetParent(&root.transform(), false);
    model->transform().SetSiblingIndex(0);
    anim = model->GetComponent<AnimationController>();
    ik->weaponHolder = FindDescendant(model->transform(), "WeaponHolder");
    hub->lookPosition = Vec3(0, 1.4f, 20);
    // Activated only once the model, controller and weapon holder are in place, so start-up can
    // find them.
    root.SetActive(true);
    world.Frames(1, kStep);
}

Transform* AnimTest::Rifle(const char* child) { return FindDescendant(model->transform(), child); }

}  // namespace tf::test
