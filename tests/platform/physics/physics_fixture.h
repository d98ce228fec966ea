/*
 * Builds a small scene on a TestWorld that has had a PhysicsSystem added to its engine, under
 * freshly reset project settings. The builders create an object, place it, add and size its
 * collider and then sync transforms, so a test can query at once without running a frame. Hooks
 * reach a test through PhysicsJournal, which appends lines to a string vector owned elsewhere,
 * such as the fixture's own journal.
 */
#pragma once
// A headless world with the physics system and default project settings, plus builders for
// the small scenes the physics tests use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/register_types.h"
#include "testkit/test_world.h"

namespace tf::test {

// Writes the trigger and contact hooks it receives as "<object>.<hook>:<other object>".
class PhysicsJournal : public Behaviour {
public:
    explicit PhysicsJournal(std::vector<std::string>* out) : out_(out) {}
    void OnTriggerEnter(Collider& c) override {
        out_->push_back(object().name() + ".enter:" + c.object().name());
    }
    void OnTriggerExit(Collider& c) override {
        out_->push_back(object().name() + ".exit:" + c.object().name());
    }
    void OnContact(const Collision& c) override {
        out_->push_back(object().name() + ".contact:" + c.object()->name());
        last = c;
    }
    // Each contact overwrites this, so it holds the latest one; the trigger hooks leave it alone.
    Collision last;

private:
    // Borrowed, so the vector must outlive this behaviour.
    std::vector<std::string>* out_;
};

class PhysicsTest : public ::testing::Test {
public:
    PhysicsTest() {
        ProjectSettings::Current() = ProjectSettings();
        RegisterPhysicsTypes();
        world.engine().AddSystem(std::make_unique<PhysicsSystem>());
    }
    // The settings are shared by the whole test program, so a test that changes them, as one does
    // with queriesHitTriggers, must not pass the change on to the next.
    ~PhysicsTest() override { ProjectSettings::Current() = ProjectSettings(); }

    PhysicsWorld& physics() { return Physics::WorldOf(world.scene()); }

    BoxCollider& Box(const std::string& name, const Vec3& pos, const Vec3& size, int layer = 0,
                     bool trigger = false) {
        SceneObject& o = world.Create(name);
        o.SetLayer(layer);
        o.transform().SetPosition(pos);
        auto& b = o.AddComponent<BoxCollider>();
        b.size = size;
        b.isTrigger = trigger;
        // Comes last, so that the size and trigger flag set above are in place when the collider
        // is synced.
        physics().SyncTransforms();
        return b;
    }
    SphereCollider& Ball(const std::string& name, const Vec3& pos, float radius, int layer = 0) {
        SceneObject& o = world.Create(name);
        o.SetLayer(layer);
        o.transform().SetPosition(pos);
        auto& s = o.AddComponent<SphereCollider>();
        s.radius = radius;
        physics().SyncTransforms();
        return s;
    }
    // A ball with a body (gravity off unless asked).
    PhysicsBody& BodyBall(const std::string& name, const Vec3& pos, float radius,
                          bool gravity = false) {
        SphereCollider& s = Ball(name, pos, radius);
        // Ball has already synced the collider before the body joins it, and nothing is synced
        // again here.
        auto& b = s.object().AddComponent<PhysicsBody>();
        b.useGravity = gravity;
        return b;
    }

    std::vector<std::string> journal;  // before the world: teardown hooks still write to it
    TestWorld world;
};

}  // namespace tf::test
