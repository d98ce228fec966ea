/*
 * Holds the process's one advert service and carries completed videos from the reporting thread to
 * the handlers: queuing just raises a counter, and dispatch drains it on its caller's thread.
 */
#include "platform/services/advert_service.h"

#include "platform/core/component.h"
#include "platform/services/offline_advert_service.h"

namespace tf {
namespace {
std::unique_ptr<AdvertService>& Slot() {
    static std::unique_ptr<AdvertService> slot;
    return slot;
}
}  // namespace

AdvertService& AdvertService::Instance() {
    auto& s = Slot();
    if (!s) {
        OfflineAdvertSettings off;
        off.enabled = false;
        s = std::make_unique<OfflineAdvertService>(off);
    }
    return *s;
}

void AdvertService::Install(std::unique_ptr<AdvertService> service) { Slot() = std::move(service); }

void AdvertService::AddRewardedVideoCompleted(Component& owner, std::function<void()> handler) {
    handlers_.push_back({&owner, Ref<Component>(owner), std::move(handler)});
}

void AdvertService::RemoveRewardedVideoCompleted(Component& owner) {
    // Searches from the newest, so of two registrations by one owner the later goes. For erase,
    // std::next(it).base() is the forward iterator to the same element.
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
        if (it->owner == &owner && it->alive) {
            handlers_.erase(std::next(it).base());
            return;
        }
    }
}

int AdvertService::RewardedVideoCompletedHandlerCount() const {
    int n = 0;
    for (const auto& r : handlers_)
        if (r.alive) ++n;
    return n;
}

void AdvertService::QueueRewardedVideoCompleted() {
    std::lock_guard lock(queueMutex_);
    ++queued_;
}

void AdvertService::DispatchEvents() {
    int n;
    {
        // The lock is released before handlers run, so one may queue another completion; that
        // waits for the next dispatch.
        std::lock_guard lock(queueMutex_);
        n = queued_;
        queued_ = 0;
    }
    for (int i = 0; i < n; ++i) {
        std::erase_if(handlers_, [](const Registration& r) { return !r.alive; });
        // A handler may add or remove handlers; run the ones registered when the event began.
        std::vector<Registration> now = handlers_;
        // Checked again, since an earlier handler may have destroyed this owner.
        for (const auto& r : now)
            if (r.alive && r.handler) r.handler();
    }
}

}  // namespace tf
