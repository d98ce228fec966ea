/*
 * Mirrors the scene's colliders and bodies into Bullet, steps it, and turns its contacts into
 * trigger and contact hooks. Changes mostly just mark an entry dirty; SyncTransforms later
 * rebuilds or moves the Bullet objects. A step runs SyncToBullet, Simulate, SyncFromBullet and
 * DispatchEvents in that order, since each uses what the one before left in the body records or in
 * Bullet. Each collider's order number keys its entry and the pair lists, which hold the last
 * dispatched step's touching pairs. Hooks can remove colliders, so liveness is tested again
 * between calls.
 */
#include "platform/physics/physics_world.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/core/project_settings.h"
#include "platform/core/scene.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/triangle_math.h"

namespace tf {

// ---------------------------------------------------------------- PhysicsWorld

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}
PhysicsWorld::~PhysicsWorld() = default;

std::size_t PhysicsWorld::colliderCount() const { return impl_->entries.size(); }

void PhysicsWorld::Add(Collider& c) {
    Impl& I = *impl_;
    if (c.entry_) return;
    auto e = std::make_unique<Impl::Entry>();
    e->collider = &c;
    e->owner = &c.object();
    e->transform = &c.transform();
    // A collider that is removed and added again gets a new, higher number, so its old pairs
    // cannot be mistaken for new ones.
    e->order = ++I.nextOrder;
    c.worldOrder_ = e->order;
    c.entry_ = e.get();
    Impl::Entry* raw = e.get();
    I.entries.emplace(raw->order, std::move(e));
    I.Rebuild(*raw);
}

void PhysicsWorld::Remove(Collider& c) {
    Impl& I = *impl_;
    auto* e = static_cast<Impl::Entry*>(c.entry_);
    if (!e) return;
    // Copied because erasing the entry below destroys it, while the pair lists still have to be
    // searched by this number.
    const std::uint64_t order = e->order;
    I.DropObject(*e);
    if (e->body) {
        auto& ch = e->body->children;
        ch.erase(std::remove(ch.begin(), ch.end(), e), ch.end());
        // The body must be rebuilt without this collider at the next SyncTransforms. If it was the
        // last one, the record stays in bodies until that call erases it.
        e->body->dirty = true;
        if (ch.empty()) {
            I.DropBody(*e->body);
        }
    }
    c.entry_ = nullptr;
    c.worldOrder_ = 0;
    I.entries.erase(order);
    I.Changed();
    // Contacts simply end; trigger pairs end with an exit on both sides, now.
    std::erase_if(I.contactPairs, [order](const Impl::PairKey& k) {
        return k.first == order || k.second == order;
    });
    // The pairs are moved to a local list before any hook runs, because a hook may remove another
    // collider and so edit triggerPairs. They are taken out even when events are off.
    std::vector<std::pair<Collider*, Collider*>> exits;
    std::erase_if(I.triggerPairs, [&](const Impl::TriggerPair& t) {
        if (t.first.first != order && t.first.second != order) return false;
        exits.push_back(t.second);
        return true;
    });
    if (!I.eventsOn) return;
    for (auto& [a, b] : exits) {  // lower order first, as in DispatchEvents
        // Only the other side is tested, as c itself was unregistered above and would no longer
        // count as live.
        Collider* other = a == &c ? b : a;
        if (!I.IsLive(other)) continue;
        Impl::SendTriggerExit(*a, *b);
        if (I.IsLive(other)) Impl::SendTriggerExit(*b, *a);
    }
}

// Only marks the entry; the Bullet object keeps its old shape until SyncTransforms rebuilds it.
void PhysicsWorld::ShapeChanged(Collider& c) {
    if (c.entry_) static_cast<Impl::Entry*>(c.entry_)->dirty = true;
    impl_->Changed();
}

void PhysicsWorld::BodyChanged(PhysicsBody& b) {
    impl_->Changed();
    for (Collider* c : b.object().GetComponents<Collider>())
        if (c->entry_) static_cast<Impl::Entry*>(c->entry_)->dirty = true;
}

bool PhysicsWorld::Impl::IsLive(const Collider* c) const {
    return c && c->entry_ && entries.count(c->worldOrder_);
}

// The enabled and destroy tests are made just before each component's call, so a hook that
// disables a later Behaviour on the same object also keeps it from being called.
void PhysicsWorld::Impl::SendTriggerEnter(Collider& self, Collider& other) {
    for (const auto& comp : self.object().components())
        if (auto* b = dynamic_cast<Behaviour*>(comp.get());
            b && b->isActiveAndEnabled() && !b->destroyRequested())
            b->OnTriggerEnter(other);
}
void PhysicsWorld::Impl::SendTriggerExit(Collider& self, Collider& other) {
    for (const auto& comp : self.object().components())
        if (auto* b = dynamic_cast<Behaviour*>(comp.get());
            b && b->isActiveAndEnabled() && !b->destroyRequested())
            b->OnTriggerExit(other);
}
void PhysicsWorld::Impl::SendContact(Collider& self, const Collision& c) {
    for (const auto& comp : self.object().components())
        if (auto* b = dynamic_cast<Behaviour*>(comp.get());
            b && b->isActiveAndEnabled() && !b->destroyRequested())
            b->OnContact(c);
}

// Works in three passes: colliders, then bodies left without colliders, then the remaining bodies.
// Positions and rotations are compared exactly with the last ones pushed, so any change at all
// counts as a move.
void PhysicsWorld::SyncTransforms() {
    Impl& I = *impl_;
    I.MayHaveMoved();
    for (auto& [order, e] : I.entries) {
        Collider& c = *e->collider;
        const Transform& t = *e->transform;
        const std::uint64_t version = t.worldVersion();
        // A static collider that did not move, scale, change layer or trigger flag, and whose
        // shape was not reported changed, keeps its Bullet object as it is.
        if (!e->dirty && !e->watched && version == e->version && c.isTrigger == e->trigger &&
            e->owner->layer() == e->layer)
            continue;
        e->version = version;
        e->trigger = c.isTrigger;
        // Triggers, meshes and characters never become part of a body's shape. Turning isTrigger
        // on for a body's collider therefore makes this differ from e->body and forces a rebuild.
        const bool wantsBody = e->hasBody && !c.isTrigger && c.kind() != Collider::Kind::Mesh &&
                               c.kind() != Collider::Kind::Character;
        // A new layer makes a new Bullet object: its old pairs were made under the old layer.
        if (e->dirty || e->signature != c.ShapeSignature() || wantsBody != (e->body != nullptr) ||
            e->layer != c.object().layer() ||
            (e->object && ((e->object->getCollisionFlags() &
                            btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0) != c.isTrigger)) {
            I.Rebuild(*e);
            e->watched = wantsBody || e->body || c.kind() == Collider::Kind::Character;
            continue;
        }
        // A watched entry does not take the early way out above, so body colliders and characters
        // get the full check on every call, even with an unchanged transform version.
        e->watched = wantsBody || e->body || c.kind() == Collider::Kind::Character;
        if (e->object) {
            const Vec3 p = t.position();
            const Quat r = t.rotation();
            if (p != e->lastPos || r != e->lastRot) {
                e->object->setWorldTransform(I.ObjectPose(*e));
                // Setting the transform alone leaves the old box in the broadphase, and queries
                // would look for the object where it used to be.
                I.world->updateSingleAabb(e->object.get());
                e->lastPos = p;
                e->lastRot = r;
            }
        }
    }
    // Remove marks an emptied body dirty, so it has to go before the next pass, which would
    // otherwise rebuild it with no colliders.
    for (auto it = I.bodies.begin(); it != I.bodies.end();) {
        if (it->second->children.empty()) {
            I.DropBody(*it->second);
            it = I.bodies.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [order, be] : I.bodies) {
        PhysicsBody* b = be->body;
        if (be->dirty || be->kinematic != b->isKinematic || be->mass != b->mass) I.RebuildBody(*be);
        if (!be->rigid) continue;
        btRigidBody& rb = *be->rigid;
        const Transform& t = b->transform();
        const Vec3 p = t.position();
        const Quat r = t.rotation();
        if (p != be->lastPos || r != be->lastRot) {  // moved by game code: teleport
            rb.setWorldTransform(Impl::ToBt(p, r));
            // A kinematic body keeps its pose of the last step as the interpolation pose:
            // Bullet derives the speed it pushes with from the two.
            if (!be->kinematic) rb.setInterpolationWorldTransform(rb.getWorldTransform());
            I.world->updateSingleAabb(&rb);
            // Adds up, because SyncTransforms can run several times between steps: moves of 0.1
            // and 0.2 units before a step of 0.02 s give 0.3 / 0.02 = 15 units/s in SyncToBullet.
            be->kinematicMove += p - be->lastPos;
            be->lastPos = p;
            be->lastRot = r;
        }
    }
}

// Pushes one collider's pose at once, without a full SyncTransforms. A dirty entry is left alone,
// since its object is due to be rebuilt anyway. Storing the pose keeps the next sync from pushing
// it again.
void PhysicsWorld::SyncCollider(Collider& c) {
    auto* e = static_cast<Impl::Entry*>(c.entry_);
    if (!e || !e->object || e->dirty) return;
    e->object->setWorldTransform(impl_->ObjectPose(*e));
    impl_->world->updateSingleAabb(e->object.get());
    impl_->MayHaveMoved();
    e->lastPos = c.transform().position();
    e->lastRot = c.transform().rotation();
}

void PhysicsWorld::SyncToBullet(float dt) {
    Impl& I = *impl_;
    SyncTransforms();
    for (auto& [order, be] : I.bodies) {
        PhysicsBody* b = be->body;
        if (!be->rigid) continue;
        btRigidBody& rb = *be->rigid;
        const Quat r = b->transform().rotation();
        if (b->isKinematic) {
            // A kinematic body pushes with the speed it was moved at since the last step.
            b->velocity_ = dt > 0 ? be->kinematicMove / dt : Vec3(0);
            be->stepVelocity = b->velocity_;
            be->kinematicMove = Vec3(0);
            continue;
        }
        // Velocity integration with the game's drag rule.
        Vec3 v = b->velocity_;
        // Force is divided by mass but gravity is not, so bodies of different mass fall alike.
        v += (b->force_ / b->effectiveMass() + (b->useGravity ? gravity : Vec3(0))) * dt;
        // Dividing keeps the factor between 0 and 1 however large the drag: with dt 0.02, drag 0.5
        // gives 1 / 1.01, about 0.99, and drag 100 gives 1/3. A plain 1 - drag * dt would turn the
        // velocity round in the second case. Negative drag counts as 0.
        v *= 1.0f / (1.0f + std::max(0.0f, b->drag) * dt);
        Vec3 w = b->angularVelocity_;
        // inertia_ applies in the body's own frame, so the torque is turned into that frame,
        // divided, and turned back to world axes.
        const Vec3 localTorque = glm::inverse(r) * b->torque_;
        w += r * (localTorque / b->inertia_) * dt;
        w *= 1.0f / (1.0f + std::max(0.0f, b->angularDrag) * dt);
        const Vec3 freeze(b->freezeRotationX ? 0.f : 1.f, b->freezeRotationY ? 0.f : 1.f,
                          b->freezeRotationZ ? 0.f : 1.f);
        w *= freeze;
        // Zeroing w only removes the spin the body has now; the angular factor also keeps contacts
        // from adding spin about a frozen world axis during the step.
        rb.setAngularFactor(btVector3(freeze.x, freeze.y, freeze.z));
        rb.setLinearVelocity(btVector3(v.x, v.y, v.z));
        // Kept for DispatchEvents, which runs after the collision has already changed velocity_.
        be->stepVelocity = v;
        rb.setAngularVelocity(btVector3(w.x, w.y, w.z));
        // Forces and torques gathered since the last step act for one step only.
        b->force_ = Vec3(0);
        b->torque_ = Vec3(0);
    }
}

void PhysicsWorld::Simulate(float dt) {
    // With zero substeps Bullet advances once by exactly dt, instead of saving up time and
    // interpolating poses between fixed steps.
    impl_->world->stepSimulation(dt, 0, dt);
    impl_->MayHaveMoved();
}

void PhysicsWorld::SyncFromBullet() {
    for (auto& [order, be] : impl_->bodies) {
        PhysicsBody* b = be->body;
        // Closes the kinematic body's move: with both poses equal, a body that is not moved before
        // the next step has no speed left to push with.
        if (be->rigid && be->kinematic)
            be->rigid->setInterpolationWorldTransform(be->rigid->getWorldTransform());
        if (!be->rigid || be->kinematic) continue;
        const btTransform& x = be->rigid->getWorldTransform();
        const btVector3 o = x.getOrigin();
        const btQuaternion q = x.getRotation();
        const Vec3 p(o.x(), o.y(), o.z());
        const Quat r(q.w(), q.x(), q.y(), q.z());
        b->transform().SetPositionAndRotation(p, r);
        // Read back what the transform holds (a parent may scale/round it) for teleport checks.
        be->lastPos = b->transform().position();
        be->lastRot = b->transform().rotation();
        const btVector3 v = be->rigid->getLinearVelocity(), w = be->rigid->getAngularVelocity();
        // These speeds include the contact response, and the next SyncToBullet adds force and drag
        // on top of them.
        b->velocity_ = Vec3(v.x(), v.y(), v.z());
        b->angularVelocity_ = Vec3(w.x(), w.y(), w.z());
    }
}

// Gates DispatchEvents and the exits sent by Remove; MoverTouched does not read it.
void PhysicsWorld::SetEventsEnabled(bool on) { impl_->eventsOn = on; }

// Gathers the touching pairs from Bullet's manifolds, compares them with the last dispatched
// step's, and then calls the hooks: exits first, then enters, then new contacts. A pair that goes
// on touching gets no further call.
void PhysicsWorld::DispatchEvents() {
    Impl& I = *impl_;
    if (!I.eventsOn) return;
    using Key = Impl::PairKey;
    I.triggersNow.clear();
    // The list is not cleared, so its elements keep the storage of their contact vectors;
    // contactsUsed says how many belong to this step.
    I.contactsUsed = 0;
    btDispatcher& d = *I.world->getDispatcher();
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        // Bullet can hold a manifold for shapes that are merely near each other. The pair counts
        // as touching only if some point has a gap of at most 1e-3: 0.0005 counts, 0.02 does not.
        const btManifoldPoint* first = nullptr;
        for (int j = 0; j < m->getNumContacts(); ++j)
            if (m->getContactPoint(j).getDistance() <= 1e-3f) {
                first = &m->getContactPoint(j);
                break;
            }
        if (!first) continue;
        // The first touching point's child indices choose the collider on each side for the whole
        // manifold.
        Collider* a = Impl::ColliderOf(m->getBody0(), first->m_index0);
        Collider* b = Impl::ColliderOf(m->getBody1(), first->m_index1);
        if (!a || !b || a == b) continue;
        // Smaller number first, so colliders 7 and 3 give {3, 7} whichever way round Bullet
        // reports them.
        Key key{std::min(a->worldOrder_, b->worldOrder_), std::max(a->worldOrder_, b->worldOrder_)};
        // One trigger is enough to make this a trigger pair, which gets enter and exit hooks but
        // no OnContact.
        if (a->isTrigger || b->isTrigger) {
            I.triggersNow.push_back({key, a->worldOrder_ < b->worldOrder_ ? std::make_pair(a, b)
                                                                          : std::make_pair(b, a)});
            continue;
        }
        if (I.contactsUsed == I.contactsNow.size()) I.contactsNow.emplace_back();
        Impl::ContactNow& now = I.contactsNow[I.contactsUsed];
        now.key = key;
        now.seq = static_cast<std::uint32_t>(I.contactsUsed++);
        Collision& col = now.col;
        const bool aFirst = a->worldOrder_ < b->worldOrder_;
        col.thisCollider = aFirst ? a : b;
        col.collider = aFirst ? b : a;
        col.contacts.clear();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            const btVector3 pp = pt.getPositionWorldOnB();
            btVector3 n = pt.m_normalWorldOnB;  // points from B toward A
            // The normal must point toward thisCollider, which is b in this case.
            if (!aFirst) n = -n;
            col.contacts.push_back(
                {Vec3(pp.x(), pp.y(), pp.z()), Vec3(n.x(), n.y(), n.z()), pt.getDistance()});
        }
        // The speeds they met with: as they were going into this step.
        auto vel = [](Collider* c) {
            auto* e = static_cast<Impl::Entry*>(c->entry_);
            return e && e->body ? e->body->stepVelocity : Vec3(0);
        };
        // A body falling at 10 units/s onto still ground gives -10 on the vertical axis when the
        // ground has the lower order number; the mirrored report then carries +10.
        col.relativeVelocity = vel(col.collider) - vel(col.thisCollider);
    }
    // By pair; of several manifolds of one pair the first counts.
    std::sort(
        I.triggersNow.begin(), I.triggersNow.end(),
        [](const Impl::TriggerPair& x, const Impl::TriggerPair& y) { return x.first < y.first; });
    I.triggersNow.erase(std::unique(I.triggersNow.begin(), I.triggersNow.end(),
                                    [](const Impl::TriggerPair& x, const Impl::TriggerPair& y) {
                                        return x.first == y.first;
                                    }),
                        I.triggersNow.end());
    // Elements from here on are leftovers of earlier steps and must stay out of the sort and the
    // loops.
    const auto contactsEnd = I.contactsNow.begin() + static_cast<std::ptrdiff_t>(I.contactsUsed);
    std::sort(I.contactsNow.begin(), contactsEnd,
              [](const Impl::ContactNow& x, const Impl::ContactNow& y) {
                  // std::sort does not keep equal elements in order, so seq decides which manifold
                  // of a pair comes first.
                  return x.key != y.key ? x.key < y.key : x.seq < y.seq;
              });
    // A binary search, so both lists must stay sorted by key. They do: each is filled from sorted
    // data, and Remove erases without reordering.
    auto hasPair = [](const auto& sorted, const Key& k, auto keyOf) {
        auto it = std::lower_bound(sorted.begin(), sorted.end(), k,
                                   [&](const auto& e, const Key& x) { return keyOf(e) < x; });
        return it != sorted.end() && keyOf(*it) == k;
    };
    auto triggerKey = [](const Impl::TriggerPair& t) { return t.first; };
    auto plainKey = [](const Key& k) { return k; };
    // Work out the changes first: the hooks may switch colliders off, which edits the sets.
    I.enters.clear();
    I.exits.clear();
    I.begun.clear();
    // With 1-2 and 1-3 stored from the last step and 1-3 and 2-3 found now, 2-3 enters and 1-2
    // exits.
    for (auto& [k, pr] : I.triggersNow)
        if (!hasPair(I.triggerPairs, k, triggerKey)) I.enters.push_back(pr);
    for (auto& [k, pr] : I.triggerPairs)
        if (!hasPair(I.triggersNow, k, triggerKey)) I.exits.push_back(pr);
    I.triggerPairs.swap(I.triggersNow);
    // contactPairs still holds the last step's pairs while the new ones are compared with it.
    for (auto it = I.contactsNow.begin(); it != contactsEnd; ++it) {
        if (it != I.contactsNow.begin() && std::prev(it)->key == it->key) continue;
        // The pointer stays valid through the hooks below, as contactsNow is neither sorted nor
        // grown again in this call.
        if (!hasPair(I.contactPairs, it->key, plainKey)) I.begun.push_back(&it->col);
    }
    I.contactPairs.clear();
    for (auto it = I.contactsNow.begin(); it != contactsEnd; ++it)
        if (I.contactPairs.empty() || I.contactPairs.back() != it->key)
            I.contactPairs.push_back(it->key);
    // The hooks below may switch colliders off (Remove edits the pair lists, never these).
    const auto& exits = I.exits;
    const auto& enters = I.enters;
    // These pairs have already left triggerPairs, so a hook that removes one of the colliders does
    // not make Remove send the same exit again.
    for (const auto& [a, b] : exits) {
        if (!I.IsLive(a) || !I.IsLive(b)) continue;
        Impl::SendTriggerExit(*a, *b);
        if (I.IsLive(a) && I.IsLive(b)) Impl::SendTriggerExit(*b, *a);
    }
    for (const auto& [a, b] : enters) {
        if (!I.IsLive(a) || !I.IsLive(b)) continue;
        Impl::SendTriggerEnter(*a, *b);
        if (I.IsLive(a) && I.IsLive(b)) Impl::SendTriggerEnter(*b, *a);
    }
    for (const Collision* begunCol : I.begun) {
        const Collision& col = *begunCol;
        if (!I.IsLive(col.collider) || !I.IsLive(col.thisCollider)) continue;
        Impl::SendContact(*col.thisCollider, col);
        if (!I.IsLive(col.collider) || !I.IsLive(col.thisCollider)) continue;
        // The second receiver gets a copy seen from its own side: colliders swapped, velocity and
        // normals negated.
        Collision mirrored = col;
        std::swap(mirrored.collider, mirrored.thisCollider);
        mirrored.relativeVelocity = -col.relativeVelocity;
        for (auto& p : mirrored.contacts) p.normal = -p.normal;
        Impl::SendContact(*mirrored.thisCollider, mirrored);
    }
}

// Reports a touch at once, outside the pair lists, so each call sends OnContact to both sides
// however long they have been touching. The normal must point from the other collider toward the
// mover.
void PhysicsWorld::MoverTouched(CharacterMover& m, Collider& other, const Vec3& point,
                                const Vec3& normal) {
    Collision col;
    col.thisCollider = &m;
    col.collider = &other;
    col.contacts.push_back({point, normal, 0});
    PhysicsBody* ob = other.attachedBody();
    col.relativeVelocity = (ob ? ob->velocity() : Vec3(0)) - m.velocity();
    Impl::SendContact(m, col);
    // The mover's hook may have removed either collider, in which case the other side hears
    // nothing.
    if (!impl_->IsLive(&other) || !impl_->IsLive(&m)) return;
    Collision mirrored = col;
    std::swap(mirrored.collider, mirrored.thisCollider);
    mirrored.relativeVelocity = -col.relativeVelocity;
    mirrored.contacts[0].normal = -normal;
    Impl::SendContact(other, mirrored);
}

}  // namespace tf
