#pragma once
// Taking a half cover near a fight: the sandbags or low wall closest to the soldier whose
// threat side (+Z of a cover) faces the enemy. The bot walks to the spot behind it and on
// into it (walking into a cover from its own side takes it), then crouches there: aiming
// rises over it, letting go of the aim ducks (to reload or heal). Leaving is pulling the
// stick back. A cover that could not be taken is not tried again this mission.
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace tf {

struct BotWorld;
class MoveSkill;
class SceneObject;
class CoverPosition;

class CoverSkill {
public:
    CoverSkill() { covers_.reserve(64); }
    // The covers of a mission (at its start).
    void Bind(SceneObject* missionRoot);

    // Starts for the threat at `threat` when a cover is near enough; false when none is.
    bool Seek(const BotWorld& world, const Vec3& threat);
    void Cancel();
    bool seeking() const { return phase_ != Phase::Idle; }
    bool taken(const BotWorld& world) const;

    // The stick this frame while seeking (walking there, pushing into it, holding still).
    Vec2 Step(const BotWorld& world, MoveSkill& move, float dt);

private:
    struct Cover {
        Ref<CoverPosition> cover;
        Vec3 position{0}, forward{0, 0, 1};
        bool failed = false;
    };
    enum class Phase { Idle, Approach, Enter, Hold } phase_ = Phase::Idle;
    std::vector<Cover> covers_;
    int chosen_ = -1;
    float phaseTime_ = 0;
};

}  // namespace tf
