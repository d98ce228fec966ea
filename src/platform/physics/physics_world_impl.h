#pragma once
// Inside the physics world: the Bullet objects behind each collider and body. Only the physics
// module's sources include this (it pulls in Bullet).
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <set>

#include "platform/physics/physics_world.h"

namespace tf {

class LayerShapeList;

struct PhysicsWorld::Impl {
    static constexpr int kTagEntry = 1, kTagBody = 2;
    static constexpr float kBroadphasePrediction = 1.0f;

    struct BodyEntry;
    struct Entry {
        Collider* collider = nullptr;
        // The collider's object and transform, which live as long as it does: the step looks
        // at every entry, and going through the collider to them was a chain of cache misses
        // per entry.
        const SceneObject* owner = nullptr;
        const Transform* transform = nullptr;
        std::uint64_t order = 0;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btTriangleIndexVertexArray> mesh;
        std::vector<float> meshVertices;  // scaled, what the mesh above points at
        std::vector<int> meshIndices;
        std::unique_ptr<btCollisionObject> object;  // when not part of a body
        BodyEntry* body = nullptr;
        std::uint64_t signature = 0;
        Vec3 scale{1};
        int layer = 0;   // of the object when the Bullet object was made
        Vec3 offset{0};  // shape centre from the object origin, object axes, world scale
        Vec3 lastPos{0};
        Quat lastRot{1, 0, 0, 0};
        bool dirty = true;
        // What the last sync saw, so a still static collider is passed over at a glance: its
        // transform's world version, trigger flag, and whether it needs the full look every
        // step (it moves with a body, or is a character).
        std::uint64_t version = 0;
        bool trigger = false;
        bool watched = true;
        // Whether the object carried an enabled body when the Bullet object was made. A body
        // coming, going or switching tells the world (BodyChanged marks the entry dirty), so
        // the step does not look the body up again for every moved collider.
        bool hasBody = false;
    };
    struct BodyEntry {
        PhysicsBody* body = nullptr;
        std::uint64_t order = 0;
        std::vector<Entry*> children;  // compound child i = children[i]
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btRigidBody> rigid;
        Vec3 lastPos{0};
        Quat lastRot{1, 0, 0, 0};
        bool kinematic = false;
        Vec3 kinematicMove{0};  // pose change since the last step
        Vec3 stepVelocity{0};   // velocity going into the last step
        float mass = 1;
        bool dirty = true;
    };

    explicit Impl(Scene& s);
    ~Impl();

    static int LayerOf(const btCollisionObject* o);
    static bool Moves(const btCollisionObject* o);
    static Collider* ColliderOf(const btCollisionObject* o, int childIndex);
    static btTransform ToBt(const Vec3& p, const Quat& q);
    static void SendTriggerEnter(Collider& self, Collider& other);
    static void SendTriggerExit(Collider& self, Collider& other);
    static void SendContact(Collider& self, const Collision& c);
    bool IsLive(const Collider* c) const;

    void DropObject(Entry& e);
    void DropBody(BodyEntry& be);
    void BuildShape(Entry& e);
    void Rebuild(Entry& e);
    void RebuildBody(BodyEntry& be);
    btTransform ObjectPose(const Entry& e) const;
    // Every collider behind a broadphase object (one, or a body's children).
    void CollidersOf(const btCollisionObject* o, std::vector<Entry*>& out) const;
    // The closest distance² from `center` to a mesh collider's triangles within `pad` of it.
    static float MeshDistance2(const Entry& e, const Vec3& center, float pad);
    // Whether an overlap can meet the entry at all: it is in the broadphase, and the layer its
    // broadphase object is filtered by (its own, or its body's first collider's) is in `mask`.
    bool InBroadphase(const Entry& e, LayerMask mask) const;
    // A collider came or went, or one's Bullet object or shape was made anew.
    void Changed() { ++membership; }
    // The layers of the objects in the broadphase's tree of moving objects (Bullet files a
    // box there when it is added or moved, and back among the still ones after two steps
    // without a move), as the ray filter reads them. A superset: worked out again when a ray
    // needs it after something may have gone into that tree (MayHaveMoved) or an object
    // changed layer.
    std::uint32_t MovingLayers();
    void MayHaveMoved() { movingLayersKnown = false; }
    // The broadphase's ray walk over the still objects' tree alone.
    void RayTestStill(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& cb);

    Scene& scene;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    btDbvtBroadphase* dbvt = nullptr;  // the same object
    bool movingLayersKnown = false;
    std::uint32_t movingLayers = 0;
    std::uint64_t movingLayersAt = 0;  // SceneObject::LayerChanges() when worked out
    btAlignedObjectArray<const btDbvtNode*> rayStack;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::map<std::uint64_t, std::unique_ptr<Entry>> entries;  // by order
    // By the order of the collider that first joined the body, never by address: bodies are
    // built into (and dropped from) Bullet's world in this order, and Bullet's solver results
    // depend on it, so an address order would make runs (and replays) differ.
    std::map<std::uint64_t, std::unique_ptr<BodyEntry>> bodies;
    std::uint64_t nextOrder = 0;

    // Pairs touching after the last step, by the two colliders' orders (lower first), sorted:
    // flat vectors, so a step whose pairs did not change allocates nothing.
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    using TriggerPair = std::pair<PairKey, std::pair<Collider*, Collider*>>;
    std::vector<TriggerPair> triggerPairs;
    std::vector<PairKey> contactPairs;
    bool eventsOn = true;

    // DispatchEvents' scratch, kept from step to step. Contacts are a pool: an entry keeps its
    // contact-point buffer when it is reused.
    struct ContactNow {
        PairKey key;
        std::uint32_t seq = 0;  // the manifold's order: the first of equal keys wins
        Collision col;
    };
    std::vector<TriggerPair> triggersNow;
    std::vector<ContactNow> contactsNow;
    std::size_t contactsUsed = 0;
    std::vector<std::pair<Collider*, Collider*>> enters, exits;
    std::vector<const Collision*> begun;

    // What the shared overlaps list, one per layer mask asked (OverlapSphereShared), and the
    // count of membership changes that tells them when to list again.
    std::vector<std::unique_ptr<LayerShapeList>> sharedLists;
    // Made on the first query of `mask` and `layers`.
    LayerShapeList& SharedList(LayerMask mask, LayerMask layers);
    std::uint64_t membership = 1;
};

}  // namespace tf
