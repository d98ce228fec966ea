/*
 * Keeps a list of the non-static proxies beside Bullet's tree and uses it to find partners for a
 * static box that moved. createProxy and destroyProxy maintain the list; setAabb lets Bullet
 * update the tree, then adds the pairs itself if the box was re-inserted.
 */
#include "platform/physics/moving_side_broadphase.h"

#include <algorithm>

namespace tf {

btBroadphaseProxy* MovingSideBroadphase::createProxy(const btVector3& aabbMin,
                                                     const btVector3& aabbMax, int shapeType,
                                                     void* userPtr, int collisionFilterGroup,
                                                     int collisionFilterMask,
                                                     btDispatcher* dispatcher) {
    btBroadphaseProxy* p =
        btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                      collisionFilterMask, dispatcher);
    if (!IsStatic(p)) movers_.push_back(static_cast<btDbvtProxy*>(p));
    return p;
}

void MovingSideBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    // Taken out before Bullet frees the proxy, or later setAabb calls would read a dead pointer.
    if (!IsStatic(proxy))
        movers_.erase(std::remove(movers_.begin(), movers_.end(), proxy), movers_.end());
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void MovingSideBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                                   const btVector3& aabbMax, btDispatcher* dispatcher) {
    // Up to 48 movers, a static box is tested against the list; from 49 on, Bullet's own search
    // runs.
    if (!IsStatic(proxy) || movers_.size() > kMostMovers) {
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    // Bullet's own update, with its pair search held back; whether it re-inserted the box
    // (and would have searched) shows in the clean-up flag it raises then.
    const bool cleanup = m_needcleanup, deferred = m_deferedcollide;
    m_needcleanup = false;
    m_deferedcollide = true;
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    m_deferedcollide = deferred;
    const bool reinserted = m_needcleanup;
    // Keeps a clean-up that was already pending as well as the one this update asked for.
    m_needcleanup = cleanup || reinserted;
    if (!reinserted) return;
    const btDbvtNode* leaf = static_cast<btDbvtProxy*>(proxy)->leaf;
    for (btDbvtProxy* m : movers_) {
        // The leaf volumes already hold the new box here, since the tree was updated first.
        if (!Intersect(leaf->volume, m->leaf->volume)) continue;
        // As Bullet's tree search adds them: the lower proxy first.
        btBroadphaseProxy* a = proxy;
        btBroadphaseProxy* b = m;
        if (a > b) std::swap(a, b);
        m_paircache->addOverlappingPair(a, b);
        ++m_newpairs;
    }
}

}  // namespace tf
