#pragma once
// Bullet's tree broadphase, with the pair search of a static collider left to the few objects
// that can pair with it. A pair needs one moving side, a body or a character (the world's
// layer filter turns down the rest), so a static collider moved by its transform (a soldier's
// volumes, carried by the crowd) need not walk the whole tree for partners when it is
// re-inserted: in a packed crowd that walk met every comrade's volumes, none of which may pair
// with it. It is met against the moving objects' boxes instead, which finds the same pairs (the
// tree walk compares the same boxes). With more moving objects than kMostMovers the tree walk is
// kept. Only the physics module's sources include this (it pulls in Bullet).
#include <btBulletCollisionCommon.h>

#include <vector>

namespace tf {

class MovingSideBroadphase : public btDbvtBroadphase {
public:
    static constexpr std::size_t kMostMovers = 48;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                   int shapeType, void* userPtr, int collisionFilterGroup,
                                   int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;

private:
    static bool IsStatic(const btBroadphaseProxy* p) {
        return p->m_collisionFilterGroup == btBroadphaseProxy::StaticFilter;
    }
    std::vector<btDbvtProxy*> movers_;  // in the order they came
};

}  // namespace tf
