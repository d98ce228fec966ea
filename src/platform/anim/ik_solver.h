#pragma once
// Inverse kinematics on transform chains, in world space. The solvers rotate bones only
// (positions of children follow through the hierarchy); lengths never change.
#include "platform/core/math.h"

namespace tf {

class Transform;

// Analytic two-bone solve of upper -> lower -> end (shoulder, elbow, hand). The end is moved
// toward `goal` by `weight` (0..1); the bend plane contains the chain root, the goal and
// `hint` (the elbow points toward the hint) by `hintWeight` (0..1), else the current bend.
// An unreachable goal straightens the chain toward it (the end stops at full reach).
void SolveTwoBone(Transform& upper, Transform& lower, Transform& end, const Vec3& goal,
                  float weight, const Vec3& hint, float hintWeight);

// The look-at turn of a spine-to-head chain. Bones may be nullptr (skipped). `headForward`
// is the head's looking direction in the head's own space. The turn toward `target` is
// scaled by `weight`, limited by `clamp` (0: free, 0.5: 90 degrees from `bodyForward`, 1: no
// turn), and spread over the chain: spine and chest take `bodyWeight` of their share, neck
// and head `headWeight` of theirs; with both 1 the head ends looking at the target.
struct LookAtChain {
    Transform* spine = nullptr;
    Transform* chest = nullptr;
    Transform* neck = nullptr;
    Transform* head = nullptr;
    Vec3 headForward{0, 0, 1};
};
void SolveLookAt(const LookAtChain& chain, const Vec3& bodyForward, const Vec3& target,
                 float weight, float bodyWeight, float headWeight, float clamp);

// Turns `bone` so that its local direction `localForward` points at `target`, by `weight`.
void AimBone(Transform& bone, const Vec3& localForward, const Vec3& target, float weight);

}  // namespace tf
