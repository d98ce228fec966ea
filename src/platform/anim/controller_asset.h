#pragma once
// An animation controller file, parsed: parameters, layers, states, transitions and the
// state hooks bound to states. Shared, immutable, by every controller instance that uses it.
// The file format is described in docs/animation.md.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/anim_clip.h"
#include "platform/core/value.h"

namespace tf {

// A state plays at most this many times its clips' speed (a state's "speed" times its speed
// parameter): far beyond any motion, and it bounds the events a frame can fire.
inline constexpr float kMaxStateSpeed = 100;

enum class ParamType { Float, Int, Bool, Trigger };

struct ParamDef {
    std::string name;
    ParamType type = ParamType::Float;
    float defaultValue = 0;  // bools and triggers: 0 or 1; ints: whole numbers
};

struct Condition {
    enum class Op { IsTrue, IsFalse, Greater, Less, Equals, NotEqual };
    int param = -1;
    Op op = Op::IsTrue;
    float threshold = 0;
};

struct Motion {
    std::shared_ptr<const AnimClip> clip;
    float threshold = 0;  // 1D blends
    Vec2 position{0};     // 2D blends
};

struct HookDef {
    std::string type;
    Value fields;  // an object, or null
    int line = 0;
};

struct StateDef {
    enum class Blend { Single, Linear, Planar };
    std::string name;
    Blend blend = Blend::Single;
    std::vector<Motion> motions;   // none: an empty state that holds the rest pose
    int blendX = -1, blendY = -1;  // float parameters of blends
    float speed = 1;
    int speedParam = -1;  // a float parameter multiplying the speed, or -1
    std::vector<HookDef> hooks;
};

struct TransitionDef {
    int from = -1;  // -1: from any state
    int to = -1;
    std::vector<Condition> conditions;
    float duration = 0.1f;  // of the source state's length, or seconds when fixed
    bool fixedDuration = false;
    bool hasExitTime = false;
    float exitTime = 0;                // normalised time of the source state
    float offset = 0;                  // normalised start time of the destination
    bool canTransitionToSelf = false;  // any-state transitions only
};

struct LayerDef {
    std::string name;
    float weight = 1;
    bool ik = false;
    int defaultState = 0;
    std::vector<StateDef> states;
    std::vector<TransitionDef> transitions;  // in file order: the first that fires wins

    int FindState(std::string_view n) const;
};

class ControllerAsset {
public:
    std::string name;
    std::string file;  // for messages
    std::vector<ParamDef> params;
    std::vector<LayerDef> layers;

    int FindParam(std::string_view n) const;

    // Clips are fetched through `clipLoader(name, line)`, which returns nullptr (after
    // reporting) when one cannot be had. Returns false when there was any problem.
    using ClipLoader = std::function<std::shared_ptr<const AnimClip>(
        const std::string& name, int line, std::vector<std::string>& errors)>;
    static bool Parse(const Value& root, const std::string& file, ControllerAsset& out,
                      const ClipLoader& clipLoader, std::vector<std::string>& errors);
};

}  // namespace tf
