#pragma once
// Pieces of poses and clips shared by the player's and the soldiers' clip generators. Angles in
// degrees; for the limbs (which hang along -Y) a negative X swings forward, for the trunk
// (which points up) a positive X leans forward.
#include <functional>
#include <string>
#include <vector>

#include "clip_writer.h"

namespace tf::animgen {

inline constexpr float kPi = 3.14159265f;

using PoseAt = std::function<Pose(float phase)>;  // phase 0..1 over the clip

// One leg: thigh pitch and roll, knee bend; the foot stays level plus `toe`.
void Leg(Pose& p, int side, float thigh, float knee, float roll = 0, float toe = 0);
// Trunk lean (forward positive) and twist (to the right positive), spread over spine and
// chest; the head keeps looking ahead by `headKeep` of it.
void Trunk(Pose& p, float lean, float twist = 0, float side = 0, float headKeep = 0.8f);
// Crouch by `a` (0 standing .. 1 low squat), weight over the feet.
void Crouch(Pose& p, float a);
// Hands hanging, swinging by `swing` (the left arm back when positive).
void LooseArms(Pose& p, float swing, float bend = 15);
GeneratedClip Sampled(std::string name, bool loop, float length, int samples, const PoseAt& at,
                      std::vector<int> bones = AllBones());
// Eased 0 -> 1 -> 0 over the phase window [a, b] with plateaus: rises over [a, a+r], holds,
// falls over [b-r, b].
float Window(float u, float a, float b, float r);
// A gait: legs swinging by `stride` degrees, knees lifting by `lift`, at cycle phase u.
void Gait(Pose& p, float u, float stride, float lift, float kneeBase, float crouch = 0);
// A sideways or backward step at phase u: `dir` is the step direction (x right, z forward).
void Step(Pose& p, float u, Vec2 dir, float crouch);
// The rifle pose on top of a body pose: shoulders set, trunk bladed slightly, hands on it.
Pose Armed(Pose p, const Vec3& aim = {0, 0, 1});
Pose Grounded(Pose p);
GeneratedClip Loop(std::string name, float length, const PoseAt& at);

}  // namespace tf::animgen
