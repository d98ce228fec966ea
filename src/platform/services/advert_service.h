#pragma once
// The advert mediation service the game calls: banners, interstitials and rewarded videos by
// placement index, and the rewarded-video-completed event. One instance serves the process
// (AdvertService::Instance()); a built-in offline service stands in for real networks, which
// can later sit behind this same interface.
//
// The completed event never reaches handlers from a network thread: a service calls
// QueueRewardedVideoCompleted() from wherever it learns of a fully watched video, and the
// ServicesSystem raises the event on the main thread at the end of a frame, between frames.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/object.h"

namespace tf {

class Component;

class AdvertService {
public:
    virtual ~AdvertService() = default;

    // The installed service; a disabled offline service until one is installed.
    static AdvertService& Instance();
    static void Install(std::unique_ptr<AdvertService> service);

    // ---- The operations the game relies on. Placement indices are 0..5 in the game; any
    // index 0..kMaxPlacement is accepted, others are ignored.
    static constexpr int kMaxPlacement = 15;
    // Repeated calls are harmless.
    virtual void Initialize(bool userConsent) = 0;
    // At the standard banner size.
    virtual void ShowBanner(int placement) = 0;
    // Width and height in screen points.
    virtual void ShowBanner(int placement, int width, int height) = 0;
    virtual void HideBanner() = 0;
    // Shows one if one is ready; otherwise nothing happens.
    virtual void ShowInterstitial(int placement) = 0;
    virtual bool IsRewardedVideoAvailable(int placement) = 0;
    // Starts fetching one; nothing is reported back.
    virtual void LoadRewardedVideo(int placement) = 0;
    virtual void ShowRewardedVideo(int placement) = 0;

    // ---- The rewarded-video-completed event. Handlers are keyed by their owner: adding the
    // same owner twice registers it twice (the event then runs it twice), removing takes one
    // registration of that owner away. A registration whose owner was destroyed is dropped,
    // so a handler never runs on a dead component.
    void AddRewardedVideoCompleted(Component& owner, std::function<void()> handler);
    void RemoveRewardedVideoCompleted(Component& owner);
    int RewardedVideoCompletedHandlerCount() const;

    // Any thread: a rewarded video was watched to the end.
    void QueueRewardedVideoCompleted();
    // Main thread, between frames: raises the event once per queued completion.
    void DispatchEvents();

    // Real seconds since the last call (the offline service's clock); main thread.
    virtual void Advance(float /*seconds*/) {}

private:
    struct Registration {
        const Component* owner;
        Ref<Component> alive;
        std::function<void()> handler;
    };
    std::vector<Registration> handlers_;
    mutable std::mutex queueMutex_;
    int queued_ = 0;
};

}  // namespace tf
