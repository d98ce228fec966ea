/*
 * Keeps timed calls on behaviours in entries_, in the order they were added, and runs those that
 * have fallen due when RunDue is called. Cancelling only marks an entry dead, which hides it from
 * the queries at once; RunDue erases marked entries after running a batch, so cancelling from
 * within an operation moves nothing in the list.
 */
#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace tf {

void Scheduler::Add(Behaviour& target, const OperationInfo& op, float delay, float interval) {
    entries_.push_back(
        {&target, target.life(), &op, Time::time() + std::max(0.0f, delay), interval, nextSeq_++});
}

void Scheduler::Cancel(const Behaviour& target, std::string_view name) {
    for (auto& e : entries_)
        if (e.target == &target && e.op->name == name) e.dead = true;
}

void Scheduler::CancelAll(const Behaviour& target) {
    for (auto& e : entries_)
        if (e.target == &target) e.dead = true;
}

bool Scheduler::IsScheduled(const Behaviour& target, std::string_view name) const {
    for (const auto& e : entries_)
        if (!e.dead && e.life->alive && e.target == &target && e.op->name == name) return true;
    return false;
}

void Scheduler::RunDue(double now) {
    // A nested call from an operation returns at once, because the outer call is still walking
    // dueOrder_.
    if (running_) return;
    running_ = true;
    // Order by due time, then by the order they were scheduled in.
    auto& order = dueOrder_;
    order.clear();
    for (const auto& e : entries_)
        if (!e.dead && e.due <= now) order.emplace_back(e.due, e.seq);
    if (order.empty()) {
        running_ = false;
        return;
    }
    std::sort(order.begin(), order.end());
    for (const auto& [dueAt, seq] : order) {
        // Look the entry up again: earlier calls may have appended (and reallocated).
        // Entries stay sorted by sequence number: they are only appended and erased.
        auto it = std::lower_bound(entries_.begin(), entries_.end(), seq,
                                   [](const Entry& e, std::uint64_t s) { return e.seq < s; });
        if (it == entries_.end() || it->seq != seq || it->dead) continue;
        if (!it->life->alive) {
            it->dead = true;
            continue;
        }
        Behaviour* target = it->target;
        const OperationInfo* op = it->op;
        // Updated before Invoke, which may reallocate entries_ and leave the iterator dangling,
        // and may cancel this very entry. The interval is added to the old due time, not to now:
        // due 1.0, interval 0.5 and now 1.7 give one call and a new due time of 1.5, which runs in
        // the next RunDue.
        if (it->interval > 0) {
            it->due += it->interval;
        } else {
            it->dead = true;
        }
        op->Invoke(*target, nullptr);
    }
    std::erase_if(entries_, [](const Entry& e) { return e.dead || !e.life->alive; });
    running_ = false;
}

std::vector<Scheduler::Pending> Scheduler::PendingOperations() const {
    std::vector<Pending> out;
    for (const Entry& e : entries_)
        if (!e.dead && e.life->alive) out.push_back({e.target, e.op->name, e.due, e.interval});
    return out;
}

std::size_t Scheduler::pending() const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [](const Entry& e) { return !e.dead && e.life->alive; });
}

}  // namespace tf
