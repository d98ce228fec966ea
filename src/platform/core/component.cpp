/*
 * Gives components access to their owner and scene, and behaviours their enable switch, scheduled
 * operations and routines. The scheduler and the routine runner belong to the scene; the methods
 * here check the request and pass it on with the behaviour as its owner. Those calls go through
 * object_, so the component must already be attached to an object.
 */
#include "platform/core/component.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"

namespace tf {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }

std::string_view Component::typeName() const { return type_ ? std::string_view(type_->name) : "?"; }

// False until the behaviour has been created, even if its flag is on and its object active.
bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && created_ && object().activeInHierarchy();
}

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Counted even when no hook follows, because the flag itself has changed. The flag is set
    // before the hooks run, so a hook that asks for the same state again returns at the top.
    ++enableChanges_;
    Scene& s = scene();
    // Before creation or the scene's awakening, or while the object is inactive, only the flag
    // changes.
    if (!created_ || !s.awake() || !object().activeInHierarchy()) return;
    if (on) {
        OnEnable();
    } else {
        OnDisable();
    }
}

static const OperationInfo* FindOp(const Behaviour& b, std::string_view name) {
    const OperationInfo* op = b.type() ? b.type()->FindOperation(name) : nullptr;
    if (!op)
        LogWarning({"core"}, b.typeName(), " on '", b.object().name(), "' has no operation '", name,
                   "'");
    return op;
}

// Looking the name up first means an unknown one is logged and never reaches the scheduler. The
// interval of 0 asks for a single run.
void Behaviour::Schedule(std::string_view operation, float delaySeconds) {
    if (const OperationInfo* op = FindOp(*this, operation))
        scene().scheduler().Add(*this, *op, delaySeconds, 0);
}

void Behaviour::ScheduleRepeating(std::string_view operation, float delaySeconds,
                                  float intervalSeconds) {
    if (const OperationInfo* op = FindOp(*this, operation))
        scene().scheduler().Add(*this, *op, delaySeconds, intervalSeconds);
}

void Behaviour::Cancel(std::string_view operation) { scene().scheduler().Cancel(*this, operation); }
void Behaviour::CancelAll() { scene().scheduler().CancelAll(*this); }
bool Behaviour::IsScheduled(std::string_view operation) const {
    return scene().scheduler().IsScheduled(*this, operation);
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    // Only the object's state counts: a disabled behaviour on an active object may still start a
    // routine. An id of 0 means nothing was started.
    if (!object().activeInHierarchy()) {
        LogWarning({"core"}, "routine not started: '", object().name(), "' is switched off");
        return 0;
    }
    return scene().routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) { scene().routines().Stop(id); }
void Behaviour::StopAllRoutines() { scene().routines().StopAllOf(*this); }

}  // namespace tf
