#pragma once
// The character capsule mover: a capsule that is moved by displacements, slides along walls,
// climbs small steps and knows whether it stands on the ground. It is a collider itself (ray
// casts and overlaps see it, trigger volumes notice it) but no force ever pushes it.
//
// Move and SimpleMove may be called from any frame hook; colliders touched during a move get
// OnContact (on both objects) when the touch begins.
#include <vector>

#include "platform/physics/collider.h"

namespace tf {

class CharacterMover : public Collider {
public:
    Vec3 center{0, 1, 0};  // local offset of the capsule's middle
    float radius = 0.5f;
    float height = 2.0f;      // full height including the caps
    float slopeLimit = 45;    // degrees: steeper surfaces count as walls
    float stepOffset = 0.3f;  // units: a grounded mover walks up ledges this high
    float skinWidth = 0.02f;  // kept between the capsule and what it touches

    Kind kind() const override { return Kind::Character; }
    Bounds bounds() const override;
    Vec3 ClosestPoint(const Vec3& p) const override;
    std::uint64_t ShapeSignature() const override;

    // Moves by `displacement` (world units), sliding along what it hits. Returns the
    // displacement actually made. Does nothing while disabled or outside a physics world.
    Vec3 Move(const Vec3& displacement);
    // Moves at `velocity` (units/s, the vertical part ignored) for this frame's delta time, with
    // gravity pulling while not grounded. Returns whether the mover is grounded afterwards.
    bool SimpleMove(const Vec3& velocity);

    bool isGrounded() const { return grounded_; }
    // The velocity of the last move (displacement made / frame time), units/s.
    const Vec3& velocity() const { return velocity_; }

    void WorldSegment(Vec3& a, Vec3& b, float& r) const;

    static void Describe(TypeInfo<CharacterMover>& t) {
        t.Inherit<Collider>()
            .Field("center", &CharacterMover::center)
            .Field("radius", &CharacterMover::radius)
            .Field("height", &CharacterMover::height)
            .Field("slopeLimit", &CharacterMover::slopeLimit)
            .Field("stepOffset", &CharacterMover::stepOffset)
            .Field("skinWidth", &CharacterMover::skinWidth);
    }

private:
    bool grounded_ = false;
    float fallSpeed_ = 0;
    Vec3 velocity_{0};
    std::vector<Collider*> touching_;
};

}  // namespace tf
