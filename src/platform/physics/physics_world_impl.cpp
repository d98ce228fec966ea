// Inside the physics world: the Bullet objects behind colliders and bodies, and how they are
// (re)built from the components.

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
#include "platform/physics/layer_shape_list.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/moving_side_broadphase.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/triangle_math.h"

namespace tf {

namespace {

// Layer matrix and the "one side must move" rule, applied in the broadphase.
struct LayerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Still colliders are filed in the static group, which pairs with nothing of its own
        // group: most pairs the tree meets in a packed crowd (one soldier's volumes against its
        // comrades') are turned down here, on the proxies at hand, before the objects behind
        // them are looked at.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        const int l0 = PhysicsWorld::Impl::LayerOf(o0), l1 = PhysicsWorld::Impl::LayerOf(o1);
        if (l0 < 0 || l1 < 0) return false;  // query helpers and the like
        if (!PhysicsWorld::Impl::Moves(o0) && !PhysicsWorld::Impl::Moves(o1)) return false;
        return ProjectSettings::Current().Collides(l0, l1);
    }
};

// Friction and bounciness of a contact from the two colliders' materials and their combine
// rules, read when Bullet makes or refreshes a contact point (so a material switched by game
// code acts from the next step). Bullet has one Coulomb coefficient: the dynamic friction.
const PhysicsMaterial* MaterialOf(const btCollisionObject* o) {
    Collider* c = PhysicsWorld::Impl::ColliderOf(o, -1);
    return c ? &c->material : nullptr;
}
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    const PhysicsMaterial* ma = MaterialOf(a);
    const PhysicsMaterial* mb = MaterialOf(b);
    if (!ma || !mb) return a->getFriction() * b->getFriction();
    return PhysicsMaterial::Combine(ma->dynamicFriction, ma->frictionCombine, mb->dynamicFriction,
                                    mb->frictionCombine);
}
btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    const PhysicsMaterial* ma = MaterialOf(a);
    const PhysicsMaterial* mb = MaterialOf(b);
    if (!ma || !mb) return a->getRestitution() * b->getRestitution();
    return std::max(ma->bounciness, mb->bounciness);
}

}  // namespace

// ---------------------------------------------------------------- Impl helpers

PhysicsWorld::Impl::Impl(Scene& s) : scene(s) {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    auto dbvt = std::make_unique<MovingSideBroadphase>();
    // A moved box is re-inserted into the tree (and met against it for new pairs) only when it
    // leaves its padded box. Bullet pads by 0.05 alone, less than a running soldier moves in a
    // step, so every collider of every running soldier went back into the tree every step.
    // Padded ahead in the direction of motion by this fraction of its half size, a box is
    // re-inserted every few steps; the wider boxes only add candidates that the exact tests
    // turn down.
    dbvt->setVelocityPrediction(kBroadphasePrediction);
    this->dbvt = dbvt.get();
    broadphase = std::move(dbvt);
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                      solver.get(), config.get());
    world->setGravity(btVector3(0, 0, 0));  // gravity is integrated by us (see physics_body.h)
    // Only awake objects' boxes are refreshed by the step (bodies and characters); still
    // colliders stay filed among the still ones, where a ray for their layers alone finds them
    // without walking the moving crowd (Impl::RayTestStill).
    world->setForceUpdateAllAabbs(false);
    filter = std::make_unique<LayerFilter>();
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    gCalculateCombinedFrictionCallback = &CombinedFriction;
    gCalculateCombinedRestitutionCallback = &CombinedRestitution;
}

PhysicsWorld::Impl::~Impl() {
    for (auto& [order, e] : entries) DropObject(*e);
    for (auto& [order, be] : bodies) DropBody(*be);
}

int PhysicsWorld::Impl::LayerOf(const btCollisionObject* o) {
    switch (o->getUserIndex()) {
        case kTagEntry:
            return static_cast<Entry*>(o->getUserPointer())->collider->object().layer();
        case kTagBody: {
            // Through a collider, not the body: a body destroyed this frame stays in Bullet
            // until the next step, while its colliders outlive it or leave the entry.
            const auto* be = static_cast<BodyEntry*>(o->getUserPointer());
            return be->children.empty() ? -1 : be->children[0]->collider->object().layer();
        }
        default:
            return -1;
    }
}

bool PhysicsWorld::Impl::InBroadphase(const Entry& e, LayerMask mask) const {
    if (e.body) {
        const auto& ch = e.body->children;
        return e.body->rigid && !ch.empty() && mask.Contains(ch[0]->collider->object().layer());
    }
    return e.object && mask.Contains(e.collider->object().layer());
}

bool PhysicsWorld::Impl::Moves(const btCollisionObject* o) {
    if (o->getUserIndex() == kTagBody) return true;
    if (o->getUserIndex() == kTagEntry)
        return static_cast<Entry*>(o->getUserPointer())->collider->kind() ==
               Collider::Kind::Character;
    return false;
}

Collider* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == kTagEntry) return static_cast<Entry*>(o->getUserPointer())->collider;
    if (o->getUserIndex() == kTagBody) {
        auto* be = static_cast<BodyEntry*>(o->getUserPointer());
        if (childIndex >= 0 && childIndex < static_cast<int>(be->children.size()))
            return be->children[childIndex]->collider;
        return be->children.empty() ? nullptr : be->children[0]->collider;
    }
    return nullptr;
}

btTransform PhysicsWorld::Impl::ToBt(const Vec3& p, const Quat& q) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
}

void PhysicsWorld::Impl::DropObject(Entry& e) {
    Changed();
    if (e.object) {
        world->removeCollisionObject(e.object.get());
        e.object.reset();
    }
}

void PhysicsWorld::Impl::DropBody(BodyEntry& be) {
    Changed();
    if (be.rigid) {
        world->removeRigidBody(be.rigid.get());
        be.rigid.reset();
    }
    be.compound.reset();
}

// Builds the collider's own shape at its current world scale. Returns the local offset of the
// shape's centre from the object's origin (before rotation).
void PhysicsWorld::Impl::BuildShape(Entry& e) {
    Collider& c = *e.collider;
    e.shape.reset();
    e.mesh.reset();
    const Vec3 s = glm::abs(c.transform().lossyScale());
    e.scale = s;
    e.signature = c.ShapeSignature();
    e.offset = Vec3(0);
    switch (c.kind()) {
        case Collider::Kind::Box: {
            auto& b = static_cast<BoxCollider&>(c);
            const Vec3 he = glm::max(b.WorldHalfExtents(), Vec3(1e-3f));
            e.shape = std::make_unique<btBoxShape>(btVector3(he.x, he.y, he.z));
            e.offset = b.center * s;
            break;
        }
        case Collider::Kind::Sphere: {
            auto& sp = static_cast<SphereCollider&>(c);
            e.shape = std::make_unique<btSphereShape>(std::max(sp.WorldRadius(), 1e-3f));
            e.offset = sp.center * s;
            break;
        }
        case Collider::Kind::Capsule:
        case Collider::Kind::Character: {
            Vec3 a, b;
            float r;
            int dir = 1;
            if (c.kind() == Collider::Kind::Capsule) {
                auto& cap = static_cast<CapsuleCollider&>(c);
                cap.WorldSegment(a, b, r);
                dir = std::clamp(cap.direction, 0, 2);
                e.offset = cap.center * s;
            } else {
                auto& m = static_cast<CharacterMover&>(c);
                m.WorldSegment(a, b, r);
                e.offset = m.center * s;
            }
            r = std::max(r, 1e-3f);
            const float h = glm::length(b - a);
            if (dir == 0)
                e.shape = std::make_unique<btCapsuleShapeX>(r, h);
            else if (dir == 2)
                e.shape = std::make_unique<btCapsuleShapeZ>(r, h);
            else
                e.shape = std::make_unique<btCapsuleShape>(r, h);
            break;
        }
        case Collider::Kind::Mesh: {
            auto& m = static_cast<MeshCollider&>(c);
            if (m.triangleCount() == 0) break;
            const auto& v = m.vertices();
            e.meshVertices.resize(v.size() * 3);
            for (std::size_t i = 0; i < v.size(); ++i) {
                const Vec3 p = v[i] * s;
                e.meshVertices[i * 3] = p.x;
                e.meshVertices[i * 3 + 1] = p.y;
                e.meshVertices[i * 3 + 2] = p.z;
            }
            e.meshIndices.assign(m.indices().begin(), m.indices().end());
            btIndexedMesh part;
            part.m_numTriangles = static_cast<int>(e.meshIndices.size() / 3);
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(e.meshIndices.data());
            part.m_triangleIndexStride = 3 * sizeof(int);
            part.m_numVertices = static_cast<int>(v.size());
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(e.meshVertices.data());
            part.m_vertexStride = 3 * sizeof(float);
            part.m_indexType = PHY_INTEGER;
            part.m_vertexType = PHY_FLOAT;
            e.mesh = std::make_unique<btTriangleIndexVertexArray>();
            e.mesh->addIndexedMesh(part, PHY_INTEGER);
            e.shape = std::make_unique<btBvhTriangleMeshShape>(e.mesh.get(), true);
            break;
        }
    }
}

btTransform PhysicsWorld::Impl::ObjectPose(const Entry& e) const {
    const Transform& t = *e.transform;
    const Quat r = t.rotation();
    return ToBt(t.position() + r * e.offset, r);
}

std::uint32_t PhysicsWorld::Impl::MovingLayers() {
    if (movingLayersKnown && movingLayersAt == SceneObject::LayerChanges()) return movingLayers;
    struct Collect : btDbvt::ICollide {
        std::uint32_t bits = 0;
        void Process(const btDbvtNode* leaf) override {
            const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
            const int layer = LayerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (layer >= 0 && layer < 32) bits |= 1u << layer;
        }
    } collect;
    if (const btDbvtNode* root = dbvt->m_sets[0].m_root) btDbvt::enumLeaves(root, collect);
    movingLayers = collect.bits;
    movingLayersKnown = true;
    movingLayersAt = SceneObject::LayerChanges();
    return movingLayers;
}

void PhysicsWorld::Impl::RayTestStill(const btVector3& from, const btVector3& to,
                                      btBroadphaseRayCallback& cb) {
    struct Tester : btDbvt::ICollide {
        explicit Tester(btBroadphaseRayCallback& c) : callback(c) {}
        void Process(const btDbvtNode* leaf) override {
            callback.process(static_cast<const btBroadphaseProxy*>(leaf->data));
        }
        btBroadphaseRayCallback& callback;
    } tester(cb);
    const btDbvt& still = dbvt->m_sets[1];
    if (!still.m_root) return;
    still.rayTestInternal(still.m_root, from, to, cb.m_rayDirectionInverse, cb.m_signs,
                          cb.m_lambda_max, btVector3(0, 0, 0), btVector3(0, 0, 0), rayStack,
                          tester);
}

// Decides where a collider lives (in a body's compound or on its own) and (re)creates it.
void PhysicsWorld::Impl::Rebuild(Entry& e) {
    DropObject(e);  // counts as a change
    MayHaveMoved();
    if (e.body) {
        DropBody(*e.body);  // its compound points at the shape about to go
        e.body->dirty = true;
        auto& ch = e.body->children;
        ch.erase(std::remove(ch.begin(), ch.end(), &e), ch.end());
        e.body = nullptr;
    }
    BuildShape(e);
    e.dirty = false;
    e.layer = e.collider->object().layer();
    e.hasBody = false;
    if (!e.shape) return;
    Collider& c = *e.collider;
    PhysicsBody* body = c.attachedBody();
    e.hasBody = body != nullptr;
    const bool canJoinBody = body && !c.isTrigger && c.kind() != Collider::Kind::Mesh &&
                             c.kind() != Collider::Kind::Character;
    if (canJoinBody) {
        auto it = bodies.find(body->worldOrder_);
        if (it == bodies.end() || it->second->body != body) {
            body->worldOrder_ = e.order;  // entry orders are unique and never reused
            it = bodies.emplace(e.order, std::make_unique<BodyEntry>()).first;
            it->second->body = body;
            it->second->order = e.order;
        }
        auto& slot = it->second;
        slot->children.push_back(&e);
        std::sort(slot->children.begin(), slot->children.end(),
                  [](const Entry* a, const Entry* b) { return a->order < b->order; });
        slot->dirty = true;
        e.body = slot.get();
        return;
    }
    e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(e.shape.get());
    e.object->setUserIndex(kTagEntry);
    e.object->setUserPointer(&e);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (c.kind() == Collider::Kind::Character) {
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        e.object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        // Asleep to Bullet, so its step does not refresh the box of every still collider: the
        // sync moves the ones that moved. Bullet never wakes a static object itself, and pairs
        // need one moving side anyway (a body or a character, both kept awake).
        e.object->setActivationState(ISLAND_SLEEPING);
    }
    e.object->setCollisionFlags(flags);
    e.object->setFriction(c.material.dynamicFriction);
    e.object->setRestitution(c.material.bounciness);
    e.object->setWorldTransform(ObjectPose(e));
    e.lastPos = c.transform().position();
    e.lastRot = c.transform().rotation();
    // Pairs need one moving side (LayerFilter): static colliders, moved by their transforms or
    // not, go in a group that does not pair with itself.
    const bool isStatic = c.kind() != Collider::Kind::Character;
    world->addCollisionObject(
        e.object.get(),
        isStatic ? btBroadphaseProxy::StaticFilter : btBroadphaseProxy::DefaultFilter,
        isStatic ? btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter
                 : btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::Impl::RebuildBody(BodyEntry& be) {
    DropBody(be);  // counts as a change
    MayHaveMoved();
    be.dirty = false;
    if (be.children.empty()) return;
    PhysicsBody& b = *be.body;
    be.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(be.children.size()));
    float friction = 0, restitution = 0;
    for (Entry* e : be.children) {
        btTransform local;
        local.setIdentity();
        local.setOrigin(btVector3(e->offset.x, e->offset.y, e->offset.z));
        be.compound->addChildShape(local, e->shape.get());
        friction += e->collider->material.dynamicFriction;
        restitution += e->collider->material.bounciness;
    }
    const float mass = b.isKinematic ? 0.0f : b.effectiveMass();
    btVector3 inertia(0, 0, 0);
    if (mass > 0) {
        if (be.children.size() == 1) {
            // Exact inertia of the one shape, moved to the object origin (parallel axes).
            be.children[0]->shape->calculateLocalInertia(mass, inertia);
            const Vec3 d = be.children[0]->offset;
            inertia +=
                btVector3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y) *
                mass;
        } else {
            be.compound->calculateLocalInertia(mass, inertia);  // from the bounding box
        }
    }
    b.inertia_ = Vec3(std::max(inertia.x(), 1e-6f), std::max(inertia.y(), 1e-6f),
                      std::max(inertia.z(), 1e-6f));
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, be.compound.get(), inertia);
    info.m_startWorldTransform = ToBt(b.transform().position(), b.transform().rotation());
    info.m_friction = friction / be.children.size();
    info.m_restitution = restitution / be.children.size();
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    be.rigid = std::make_unique<btRigidBody>(info);
    be.rigid->setUserIndex(kTagBody);
    be.rigid->setUserPointer(&be);
    be.rigid->setActivationState(DISABLE_DEACTIVATION);
    if (b.isKinematic)
        be.rigid->setCollisionFlags(be.rigid->getCollisionFlags() |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
    be.kinematic = b.isKinematic;
    be.mass = b.mass;
    be.lastPos = b.transform().position();
    be.lastRot = b.transform().rotation();
    world->addRigidBody(be.rigid.get(), btBroadphaseProxy::DefaultFilter,
                        btBroadphaseProxy::AllFilter);
    be.rigid->setGravity(btVector3(0, 0, 0));
}

}  // namespace tf
