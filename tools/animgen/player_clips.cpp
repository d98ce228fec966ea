#include "player_clips.h"

#include <cmath>
#include <functional>

#include "clip_writer.h"
#include "pose_kit.h"

namespace tf::animgen {
namespace {

std::vector<GeneratedClip> Locomotion() {
    std::vector<GeneratedClip> out;
    out.push_back(Loop("player_idle", 2.4f, [=](float u) {
        Pose p;
        Trunk(p, 3 + 1.5f * std::sin(2 * kPi * u), 6);
        Leg(p, 0, 2, 4, -5);
        Leg(p, 1, -2, 4, 5);
        return Armed(p);
    }));
    out.push_back(Loop("player_walk", 1.1f, [=](float u) {
        Pose p;
        Gait(p, u, 24, 32, 6);
        Trunk(p, 5, 6 + 3 * std::sin(2 * kPi * u));
        return Armed(p);
    }));
    out.push_back(Loop("player_run", 0.7f, [=](float u) {
        Pose p;
        Gait(p, u, 42, 75, 14);
        Trunk(p, 14, 6 + 5 * std::sin(2 * kPi * u));
        return Armed(p);
    }));
    out.push_back(Loop("player_crouch_idle", 2.4f, [=](float u) {
        Pose p;
        Crouch(p, 1);
        Trunk(p, 22 + 1.5f * std::sin(2 * kPi * u), 6);
        return Armed(p);
    }));
    out.push_back(Loop("player_crouch_walk", 1.2f, [=](float u) {
        Pose p;
        Gait(p, u, 18, 20, 0, 0.8f);
        Trunk(p, 24, 6);
        return Armed(p);
    }));
    out.push_back(Loop("player_unarmed_idle", 2.4f, [](float u) {
        Pose p;
        Trunk(p, 1 + std::sin(2 * kPi * u));
        LooseArms(p, 3 * std::sin(2 * kPi * u));
        return Grounded(p);
    }));
    out.push_back(Loop("player_unarmed_walk", 1.1f, [](float u) {
        Pose p;
        Gait(p, u, 24, 32, 6);
        Trunk(p, 4);
        LooseArms(p, 22 * std::sin(2 * kPi * u));
        return Grounded(p);
    }));
    out.push_back(Loop("player_unarmed_run", 0.7f, [](float u) {
        Pose p;
        Gait(p, u, 42, 75, 14);
        Trunk(p, 12);
        LooseArms(p, 45 * std::sin(2 * kPi * u), 80);
        return Grounded(p);
    }));
    return out;
}

std::vector<GeneratedClip> Aiming() {
    std::vector<GeneratedClip> out;
    struct Dir {
        const char* name;
        Vec2 dir;
    };
    const Dir dirs[] = {
        {"forward", {0, 1}}, {"back", {0, -1}}, {"left", {-1, 0}}, {"right", {1, 0}}};
    for (int crouched = 0; crouched < 2; ++crouched) {
        const std::string prefix = crouched ? "player_crouch_aim_" : "player_aim_";
        const float c = crouched ? 0.8f : 0.0f;
        const float lean = crouched ? 18.0f : 4.0f;
        out.push_back(Loop(prefix + "idle", 2.0f, [=](float u) {
            Pose p;
            if (crouched)
                Crouch(p, 1);
            else {
                Leg(p, 0, -6, 6, -6);
                Leg(p, 1, 4, 6, 6);
            }
            Trunk(p, lean + std::sin(2 * kPi * u), 12);
            return Armed(p);
        }));
        for (const Dir& d : dirs)
            out.push_back(Loop(prefix + d.name, 0.9f, [=](float u) {
                Pose p;
                Step(p, u, d.dir, c);
                Trunk(p, lean, 12);
                return Armed(p);
            }));
    }
    return out;
}

std::vector<GeneratedClip> Cover() {
    std::vector<GeneratedClip> out;
    // Facing the cover (the player's front is into it), leaning in with the shoulder toward
    // the wall; the head looks along the cover (-1 left, +1 right).
    for (int dir = -1; dir <= 1; dir += 2) {
        const std::string side = dir < 0 ? "left" : "right";
        out.push_back(Loop("player_cover_" + side, 2.4f, [=](float u) {
            Pose p;
            Leg(p, 0, -10, 14, -6);
            Leg(p, 1, 4, 8, 6);
            Trunk(p, 10 + std::sin(2 * kPi * u), 10.0f * dir, 0, 0);
            p.euler[kHead] = {5, 55.0f * dir, 0};
            return Armed(p);
        }));
        out.push_back(Loop("player_cover_crouch_" + side, 2.4f, [=](float u) {
            Pose p;
            Crouch(p, 1);
            Trunk(p, 12 + std::sin(2 * kPi * u), 10.0f * dir, 0, 0);
            p.euler[kHead] = {-5, 55.0f * dir, 0};
            return Armed(p);
        }));
        // Leaning out past the end of the cover to aim along it.
        out.push_back(Loop("player_cover_aim_" + side, 2.0f, [=](float u) {
            Pose p;
            Leg(p, 0, -10, 12, -8.0f + 6 * dir);
            Leg(p, 1, 6, 8, 8.0f + 6 * dir);
            Trunk(p, 6, 12, -18.0f * dir + std::sin(2 * kPi * u));
            p.hips.x = 0.12f * dir;
            return Armed(p);
        }));
    }
    // Up from a low cover to aim over its top.
    out.push_back(Loop("player_cover_aim_over", 2.0f, [](float u) {
        Pose p;
        Crouch(p, 0.35f);
        Trunk(p, 8 + std::sin(2 * kPi * u), 12);
        return Armed(p);
    }));
    return out;
}

std::vector<GeneratedClip> Actions() {
    std::vector<GeneratedClip> out;
    // A hop over a low obstacle: take off, lean over it with the left hand planted on its top
    // (the right keeps the rifle), legs tucked, land (not grounded in between).
    out.push_back(Sampled("player_vault", false, 0.5f, 10, [](float u) {
        Pose p;
        const float tuck = Window(u, 0.05f, 0.95f, 0.3f);
        Leg(p, 0, -20 - 75 * tuck, 25 + 100 * tuck);
        Leg(p, 1, 10 - 85 * tuck, 20 + 110 * tuck);
        Trunk(p, 10 + 30 * tuck);
        p = Armed(p);
        const Pose::World w = p.Solve();
        Pose plant = p;
        plant.ReachArm(0, w.position[kChest] + Vec3(-0.2f, -0.75f, 0.3f),
                       w.position[kChest] + Vec3(-0.6f, -0.1f, -0.1f));
        for (int b : {kLUpperArm, kLLowerArm, kLHand})
            p.euler[b] = glm::mix(p.euler[b], plant.euler[b], tuck);
        p.hips.y += 0.35f * std::sin(kPi * u);
        return p;
    }));
    // Hands up onto a high ledge, pull, knee over, stand; "CurveSpeed" follows the effort.
    GeneratedClip climb = Sampled("player_climb", false, 1.2f, 12, [](float u) {
        Pose p;
        const float reach = Window(u, 0.0f, 0.8f, 0.2f);
        const float knee = Window(u, 0.35f, 0.95f, 0.2f);
        Leg(p, 0, -10 - 80 * knee, 20 + 100 * knee);
        Leg(p, 1, 10 - 20 * knee, 15 + 40 * knee);
        Trunk(p, 20 * knee);
        p.Ground();
        const Pose::World w = p.Solve();
        const Vec3 ledge = w.position[kChest] + Vec3(0, 0.55f - 0.6f * knee, 0.35f);
        const Vec3 handsL = ledge + Vec3(-0.2f, 0, 0), handsR = ledge + Vec3(0.2f, 0, 0);
        Pose up = p;
        up.ReachArm(0, handsL, w.position[kChest] + Vec3(-0.6f, 0, -0.2f));
        up.ReachArm(1, handsR, w.position[kChest] + Vec3(0.6f, 0, -0.2f));
        Pose held = Armed(p);
        for (int b : {kLUpperArm, kLLowerArm, kRUpperArm, kRLowerArm})
            p.euler[b] = glm::mix(held.euler[b], up.euler[b], reach);
        p.hips = held.hips;
        return p;
    });
    // The hub climbs at 4 × "CurveSpeed" units per second along the player's climb path (about
    // 6.5 units: up the face, across the top, down the far side), so over the clip's 1.2 s the
    // curve covers the path; its last value carries a late finish home.
    climb.parameters.push_back(
        {"CurveSpeed", {{0, 0.8f}, {0.25f, 1.4f}, {0.5f, 1.7f}, {0.9f, 1.4f}, {1.2f, 1.0f}}});
    out.push_back(std::move(climb));
    out.push_back(Loop("player_fall", 0.8f, [](float u) {
        Pose p;
        Leg(p, 0, -30, 45 + 5 * std::sin(2 * kPi * u));
        Leg(p, 1, -5, 30 - 5 * std::sin(2 * kPi * u));
        Trunk(p, 8);
        return Armed(p);
    }));
    // Shot: knees give, the body falls back and lies still.
    out.push_back(Sampled("player_die", false, 1.6f, 16, [](float u) {
        Pose p;
        auto s = [](float x) { return x <= 0 ? 0.0f : x >= 1 ? 1.0f : x * x * (3 - 2 * x); };
        const float buckle = s(u / 0.35f) * (1 - s((u - 0.5f) / 0.3f));
        const float fall = s((u - 0.1f) / 0.55f);
        Leg(p, 0, -40 * buckle - 20 * fall, 70 * buckle + 10 * fall, -10 * fall);
        Leg(p, 1, -25 * buckle - 10 * fall, 50 * buckle + 5 * fall, 12 * fall);
        p.euler[kHips] = {-85 * fall, 0, 6 * fall};
        Trunk(p, 10 * buckle - 10 * fall, 0, 0, 0);
        p.euler[kHead] = {-20 * fall, 25 * fall, 0};
        LooseArms(p, 0, 20);
        p.euler[kLUpperArm] = {10 - 40 * fall, 0, -10 - 60 * fall};
        p.euler[kRUpperArm] = {-20 - 30 * fall, 0, 10 + 70 * fall};
        p.Ground();
        // Lying on the back: the hips end a torso's thickness above the ground.
        p.hips.y = glm::mix(p.hips.y, 0.14f, fall);
        p.hips.z = -0.55f * fall;
        return p;
    }));
    // Down on one knee, the right hand to the ground ahead, back up.
    out.push_back(Sampled("player_pickup", false, 1.0f, 10, [](float u) {
        Pose p;
        const float down = Window(u, 0.0f, 1.0f, 0.4f);
        Crouch(p, down);
        Trunk(p, 40 * down, 0, 0, 0.5f);
        p = Armed(p);
        const Pose::World w = p.Solve();
        Pose reach = p;
        reach.ReachArm(1, Vec3(0.2f, 0.1f, 0.45f), w.position[kChest] + Vec3(0.6f, -0.2f, 0));
        for (int b : {kRUpperArm, kRLowerArm})
            p.euler[b] = glm::mix(p.euler[b], reach.euler[b], down);
        return p;
    }));
    // Arms around the neck of someone in front, pulling back.
    out.push_back(Loop("player_strangle", 2.0f, [](float u) {
        Pose p;
        Leg(p, 0, -25, 30, -6);
        Leg(p, 1, 15, 20, 6);
        Trunk(p, -6 + 3 * std::sin(2 * kPi * u), 0, 2 * std::sin(4 * kPi * u));
        p.Ground();
        const Pose::World w = p.Solve();
        const Vec3 neck = w.position[kChest] + Vec3(0, 0.1f, 0.4f);
        p.ReachArm(0, neck + Vec3(0.1f, 0, 0), w.position[kChest] + Vec3(-0.5f, 0, 0.2f));
        p.ReachArm(1, neck + Vec3(-0.05f, 0.05f, -0.05f),
                   w.position[kChest] + Vec3(0.5f, -0.1f, 0.2f));
        return p;
    }));
    // Knife: the left hand holds, the right stabs down and forward twice.
    out.push_back(Sampled("player_stab", false, 1.6f, 16, [](float u) {
        Pose p;
        Leg(p, 0, -25, 30, -6);
        Leg(p, 1, 15, 20, 6);
        const float strike = std::max(0.0f, std::sin(2 * kPi * 2 * u - kPi / 2) * 0.5f + 0.5f);
        Trunk(p, 10 + 10 * strike, -5);
        p.Ground();
        const Pose::World w = p.Solve();
        const Vec3 c = w.position[kChest];
        p.ReachArm(0, c + Vec3(-0.05f, 0.05f, 0.45f), c + Vec3(-0.5f, -0.2f, 0.1f));
        const Vec3 raised = c + Vec3(0.25f, 0.25f, 0.15f), hit = c + Vec3(0.05f, -0.1f, 0.5f);
        p.ReachArm(1, glm::mix(raised, hit, strike), c + Vec3(0.6f, 0.1f, -0.2f));
        p.euler[kRHand] = {-60 * strike, 0, 0};
        return p;
    }));
    return out;
}

// Upper-body overlays: the legs keep whatever the base layer plays.
std::vector<GeneratedClip> Overlays() {
    std::vector<GeneratedClip> out;
    const std::vector<int> upper = UpperBodyBones();
    // Magazine out, a fresh one from the belt, in, charging handle.
    out.push_back(Sampled(
        "player_reload", false, 2.0f, 20,
        [](float u) {
            Pose p;
            Trunk(p, 8, 8, 0, 0);
            p.euler[kHead] = {20, -5, 0};
            p = Armed(p);
            const Pose::World w = p.Solve();
            const Vec3 grip = p.LeftGrip();
            const Vec3 magazine = p.RightGrip() + Vec3(-0.03f, -0.1f, 0.08f);
            const Vec3 pouch = w.position[kHips] + Vec3(-0.15f, -0.02f, 0.14f);
            const Vec3 handle = p.RightGrip() + Vec3(-0.06f, 0.08f, -0.02f);
            auto s = [](float x) { return x <= 0 ? 0.0f : x >= 1 ? 1.0f : x * x * (3 - 2 * x); };
            Vec3 hand = grip;
            if (u < 0.2f)
                hand = glm::mix(grip, magazine, s(u / 0.2f));
            else if (u < 0.45f)
                hand = glm::mix(magazine, pouch, s((u - 0.2f) / 0.25f));
            else if (u < 0.7f)
                hand = glm::mix(pouch, magazine, s((u - 0.45f) / 0.25f));
            else if (u < 0.85f)
                hand = glm::mix(magazine, handle, s((u - 0.7f) / 0.15f));
            else
                hand = glm::mix(handle, grip, s((u - 0.85f) / 0.15f));
            p.ReachArm(0, hand, w.position[kChest] + Vec3(-0.5f, -0.4f, 0.1f));
            return p;
        },
        upper));
    // The pistol in one hand until aimed: the left arm hangs free (the IK pass puts the hand on
    // the pistol while aiming). Only the left arm is keyed, so the right keeps holding the grip.
    out.push_back(Sampled(
        "player_hold_pistol", true, 2.4f, 4,
        [](float u) {
            Pose p;
            LooseArms(p, 2 * std::sin(2 * kPi * u), 14);
            return p;
        },
        {kLUpperArm, kLLowerArm, kLHand}));
    // From the back to the shoulder.
    out.push_back(Sampled(
        "player_draw_weapon", false, 0.6f, 6,
        [](float u) {
            Pose p;
            Trunk(p, 5, 6 - 12 * (1 - u));
            Pose armed = Armed(p);
            Pose slung = p;
            slung.euler[kRUpperArm] = {-20, 0, 40};
            slung.euler[kRLowerArm] = {-110, 0, 0};
            slung.euler[kLUpperArm] = {-10, 0, -8};
            slung.euler[kLLowerArm] = {-30, 0, 0};
            const float t = u * u * (3 - 2 * u);
            for (int b : {kLUpperArm, kLLowerArm, kRUpperArm, kRLowerArm})
                armed.euler[b] = glm::mix(slung.euler[b], armed.euler[b], t);
            return armed;
        },
        upper));
    // Grenade: wind up over the shoulder, throw, follow through.
    out.push_back(Sampled(
        "player_throw", false, 1.2f, 12,
        [](float u) {
            Pose p;
            const float wind = Window(u, 0.0f, 0.55f, 0.25f);
            const float follow = Window(u, 0.45f, 1.0f, 0.2f);
            Trunk(p, -10 * wind + 25 * follow, 25 * wind - 20 * follow);
            const Pose::World w = p.Solve();
            const Vec3 c = w.position[kChest];
            const Vec3 back = c + Vec3(0.3f, 0.35f, -0.35f), front = c + Vec3(0.0f, -0.1f, 0.55f);
            const Vec3 rest = c + Vec3(0.25f, -0.45f, 0.1f);
            Vec3 hand = glm::mix(rest, back, wind);
            hand = glm::mix(hand, front, follow);
            p.ReachArm(1, hand, c + Vec3(0.6f, 0, -0.2f));
            p.ReachArm(0, c + Vec3(-0.2f, -0.1f, 0.45f), c + Vec3(-0.6f, -0.3f, 0));
            return p;
        },
        upper));
    for (auto& c : out) c.keyHips = false;
    return out;
}

}  // namespace

std::vector<GeneratedFile> GeneratePlayerClips() {
    std::vector<GeneratedClip> clips;
    for (auto group : {Locomotion, Aiming, Cover, Actions, Overlays})
        for (auto& c : group()) clips.push_back(std::move(c));
    std::vector<GeneratedFile> files;
    for (const auto& c : clips) files.push_back({c.name + ".json", WriteClip(c)});
    return files;
}

}  // namespace tf::animgen
