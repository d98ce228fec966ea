#pragma once
// What clips write to: a table of targets (a transform's local position, rotation or scale,
// or one float of a component field) of one animated object, and the weighted blending of
// sampled clips into them, layer over layer.
//
//   buffer.BeginPose(fromRest)            // start from the rest pose or from current values
//   buffer.BeginLayer();                  // per layer:
//   buffer.Accumulate(binding, t, w)...   //   sampled clips with their weights
//   buffer.EndLayer(layerWeight);         //   blended over what the layers below produced
//   buffer.Apply();                       // written to the transforms and fields
//
// Within a layer, weights are normalised when they sum above 1; when they sum below 1 the
// rest comes from below. Targets that no clip of a layer touches keep what is below.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/anim_clip.h"
#include "platform/core/object.h"

namespace tf {

class Transform;
class Component;

// A clip resolved against one object: per track, the index of its target (or -1).
struct ClipBinding {
    const AnimClip* clip = nullptr;
    std::vector<int> position, rotation, scale;  // per transform track
    std::vector<int> property;                   // per property track
};

class PoseBuffer {
public:
    enum class Channel : unsigned char { Position, Rotation, Scale, Float };

    // The index of a target, added on first use with its current value as its rest value.
    int TransformTarget(Transform& t, Channel c);
    int FloatTarget(Component& owner, float* value);

    // Resolves the clip's tracks below `root`; tracks whose path or field is missing are
    // left unbound and described in `problems`.
    ClipBinding Bind(const AnimClip& clip, Transform& root, std::vector<std::string>& problems);

    void BeginPose(bool fromRest);
    void BeginLayer();
    // Samples the clip at its local time `t` (seconds) with `weight` > 0.
    void Accumulate(const ClipBinding& b, float t, float weight);
    void EndLayer(float layerWeight);
    // Writes every target whose owner still exists.
    void Apply();

    // Makes the current values the rest pose (after a skeleton was re-posed in code).
    void CaptureRest();
    std::size_t size() const { return targets_.size(); }

private:
    struct Target {
        Channel channel;
        Transform* transform = nullptr;
        float* value = nullptr;
        std::shared_ptr<LifeToken> life;  // of the transform or component
        Vec4 rest{0};
        Vec4 result{0};
        Vec4 accum{0};
        float weight = 0;
    };
    Vec4 Read(const Target& t) const;
    bool Alive(const Target& t) const { return t.life && t.life->alive; }

    std::vector<Target> targets_;
};

}  // namespace tf
