#include "soldier_clips.h"

#include <algorithm>
#include <cmath>

#include "pose_kit.h"

namespace tf::animgen {
namespace {

float Ease(float x) { return x <= 0 ? 0.0f : x >= 1 ? 1.0f : x * x * (3 - 2 * x); }

// The rifle carried low, muzzle toward the ground ahead.
const Vec3 kLowReady = glm::normalize(Vec3(0.15f, -0.55f, 1));

// A body falling flat: `fall` 0 standing .. 1 lying; `forward` onto the face, else the back.
Pose Falling(float fall, float buckle, bool forward) {
    Pose p;
    const float dir = forward ? 1.0f : -1.0f;
    Leg(p, 0, -40 * buckle - 10 * fall, 70 * buckle + 10 * fall, -8 * fall);
    Leg(p, 1, -25 * buckle - 5 * fall, 50 * buckle + 5 * fall, 10 * fall);
    p.euler[kHips] = {85 * dir * fall, 0, 6 * fall};
    Trunk(p, 15 * buckle * dir, 0, 0, 0);
    p.euler[kHead] = {-15 * dir * fall, 30 * fall, 0};
    LooseArms(p, 0, 20);
    p.euler[kLUpperArm] = {-30 * dir * fall, 0, -15 - 60 * fall};
    p.euler[kRUpperArm] = {-40 * dir * fall, 0, 15 + 70 * fall};
    p.Ground();
    p.hips.y = glm::mix(p.hips.y, 0.14f, fall);
    p.hips.z = 0.55f * dir * fall;
    return p;
}

std::vector<GeneratedClip> Clips() {
    std::vector<GeneratedClip> out;
    // Alert stand, rifle up.
    out.push_back(Loop("idle", 2.4f, [](float u) {
        Pose p;
        Trunk(p, 4 + 1.5f * std::sin(2 * kPi * u), 8);
        Leg(p, 0, -4, 6, -6);
        Leg(p, 1, 3, 4, 6);
        return Armed(p);
    }));
    // At ease on a post: rifle low, the chest rising and settling.
    out.push_back(Loop("breathing_idle", 3.0f, [](float u) {
        Pose p;
        const float b = std::sin(2 * kPi * u);
        Trunk(p, 2 + 1.5f * b, 0, 0.8f * b);
        Leg(p, 0, 1, 3, -5);
        Leg(p, 1, -1, 3, 5);
        return Armed(p, kLowReady);
    }));
    // Patrol pace, rifle low.
    out.push_back(Loop("patrol_walk", 1.1f, [](float u) {
        Pose p;
        Gait(p, u, 22, 30, 6);
        Trunk(p, 4, 4 * std::sin(2 * kPi * u));
        p.hips.y = 0.98f + 0.015f * std::cos(4 * kPi * u);
        return Armed(p, kLowReady);
    }));
    // Running in place: the follower moves the body; the rifle up across the chest.
    out.push_back(Loop("sprint_forward_inPlace", 0.7f, [](float u) {
        Pose p;
        Gait(p, u, 40, 70, 15);
        Trunk(p, 14, 6 * std::sin(2 * kPi * u));
        p.hips.y = 0.98f + 0.03f * std::cos(4 * kPi * u);
        return Armed(p, glm::normalize(Vec3(0.1f, -0.25f, 1)));
    }));
    // Aimed shot: shouldered, the kick rocks the shoulders back, the aim settles.
    out.push_back(Sampled("firing_rifle", false, 0.5f, 10, [](float u) {
        Pose p;
        const float kick = Ease(u / 0.08f) * (1 - Ease((u - 0.1f) / 0.4f));
        Trunk(p, 6 - 6 * kick, 10);
        Leg(p, 0, -18, 14, -6);
        Leg(p, 1, 12, 6, 6);
        return Armed(p, glm::normalize(Vec3(0, 0.18f * kick, 1)));
    }));
    // A hit that does not kill: a flinch back and a recovery.
    out.push_back(Sampled("hit_reaction", false, 0.5f, 10, [](float u) {
        Pose p;
        const float jolt = Ease(u / 0.1f) * (1 - Ease((u - 0.15f) / 0.35f));
        Trunk(p, -14 * jolt, -18 * jolt, 6 * jolt, 0.3f);
        Leg(p, 0, -6 - 8 * jolt, 10 + 20 * jolt, -6);
        Leg(p, 1, 6, 6, 6);
        return Armed(p, glm::normalize(Vec3(0.3f * jolt, 0.3f * jolt, 1)));
    }));
    // Shot from behind: pitched forward onto the face.
    out.push_back(Sampled("death_from_back_headshot", false, 1.2f, 12, [](float u) {
        const float buckle = Ease(u / 0.3f) * (1 - Ease((u - 0.45f) / 0.3f));
        return Falling(Ease((u - 0.05f) / 0.55f), buckle, true);
    }));
    // Shot from the front: knocked back, lying on the back.
    out.push_back(Sampled("death_from_front_headshot", false, 1.4f, 14, [](float u) {
        const float buckle = Ease(u / 0.35f) * (1 - Ease((u - 0.5f) / 0.3f));
        return Falling(Ease((u - 0.1f) / 0.55f), buckle, false);
    }));
    // Stabbed from behind: the back arches, the knees go, a slow fall forward.
    out.push_back(Sampled("death_from_the_back", false, 2.0f, 20, [](float u) {
        const float arch = Window(u, 0.0f, 0.45f, 0.15f);
        const float knees = Ease((u - 0.2f) / 0.3f);
        const float fall = Ease((u - 0.45f) / 0.4f);
        Pose p = Falling(fall, knees * (1 - fall) + 0.6f * knees * fall, true);
        p.euler[kSpine].x -= 20 * arch;
        p.euler[kHead].x -= 25 * arch;
        return p;
    }));
    // Held from behind by the neck: hands pulling at the wire, struggling weaker, then down.
    out.push_back(Sampled("being_strangled", false, 4.0f, 32, [](float u) {
        const float weak = Ease((u - 0.3f) / 0.5f);
        const float fall = Ease((u - 0.8f) / 0.2f);
        Pose p = Falling(fall, 0.7f * weak, false);
        const float kick = std::sin(2 * kPi * 6 * u) * (1 - weak);
        Leg(p, 0, -20 * kick - 10 * weak, 20 + 15 * kick + 40 * weak);
        Leg(p, 1, 20 * kick - 5 * weak, 20 - 15 * kick + 30 * weak);
        p.euler[kSpine].x -= 12 * (1 - fall);
        p.euler[kHead].x -= 20 * (1 - fall);
        if (fall < 1) {
            p.Ground();
            p.hips.y = glm::mix(p.hips.y, 0.14f, fall);
            const Pose::World w = p.Solve();
            const Vec3 neck = w.position[kNeck] + Vec3(0, 0.02f, 0.08f);
            Pose held = p;
            held.ReachArm(0, neck + Vec3(-0.08f, 0.03f * kick, 0),
                          w.position[kChest] + Vec3(-0.5f, -0.2f, 0.2f));
            held.ReachArm(1, neck + Vec3(0.08f, -0.03f * kick, 0),
                          w.position[kChest] + Vec3(0.5f, -0.2f, 0.2f));
            for (int b : {kLUpperArm, kLLowerArm, kRUpperArm, kRLowerArm})
                p.euler[b] = glm::mix(held.euler[b], p.euler[b], std::max(weak * 0.6f, fall));
        }
        return p;
    }));
    return out;
}

}  // namespace

std::vector<GeneratedFile> GenerateSoldierClips() {
    std::vector<GeneratedFile> files;
    for (const auto& c : Clips()) files.push_back({c.name + ".json", WriteClip(c)});
    return files;
}

}  // namespace tf::animgen
