#pragma once
// Operations scheduled by name on a behaviour of one scene, due in scaled time.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/object.h"

namespace tf {

class Behaviour;
struct OperationInfo;

class Scheduler {
public:
    // interval <= 0: once. Due at Time::time() + delay.
    void Add(Behaviour& target, const OperationInfo& op, float delay, float interval);
    void Cancel(const Behaviour& target, std::string_view name);
    void CancelAll(const Behaviour& target);
    bool IsScheduled(const Behaviour& target, std::string_view name) const;
    // Runs every due operation in order of due time, then of scheduling. Operations scheduled
    // while this runs are due in a later pass at the earliest.
    void RunDue(double now);
    std::size_t pending() const;

    // What is still due, in scheduling order (the state dump lists it).
    struct Pending {
        const Behaviour* target;
        std::string_view operation;
        double due;      // scaled time
        float interval;  // <= 0: once
    };
    std::vector<Pending> PendingOperations() const;

private:
    struct Entry {
        Behaviour* target;
        std::shared_ptr<LifeToken> life;
        const OperationInfo* op;
        double due;
        float interval;
        std::uint64_t seq;
        bool dead = false;
    };
    std::vector<Entry> entries_;
    std::uint64_t nextSeq_ = 0;
    bool running_ = false;
    // The due entries of one RunDue, kept between calls so a frame with a due call allocates
    // nothing once it has grown.
    std::vector<std::pair<double, std::uint64_t>> dueOrder_;
};

}  // namespace tf
