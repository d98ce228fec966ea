#pragma once
// An advert service that records every call as "init", "banner 5", "banner 0 420x40",
// "hide banner", "interstitial 4", "load 0", "show 0"; rewarded videos are available while
// `videoReady` is set.
#include <string>
#include <utility>
#include <vector>

#include "platform/services/advert_service.h"

namespace tf::test {

class RecordingAdverts final : public AdvertService {
public:
    std::vector<std::string> calls;
    bool videoReady = false;

    void Initialize(bool consent) override { calls.push_back(consent ? "init" : "init no"); }
    void ShowBanner(int p) override { calls.push_back("banner " + std::to_string(p)); }
    void ShowBanner(int p, int w, int h) override {
        calls.push_back("banner " + std::to_string(p) + " " + std::to_string(w) + "x" +
                        std::to_string(h));
    }
    void HideBanner() override { calls.push_back("hide banner"); }
    void ShowInterstitial(int p) override { calls.push_back("interstitial " + std::to_string(p)); }
    bool IsRewardedVideoAvailable(int) override { return videoReady; }
    void LoadRewardedVideo(int p) override { calls.push_back("load " + std::to_string(p)); }
    void ShowRewardedVideo(int p) override { calls.push_back("show " + std::to_string(p)); }

    // The calls whose text starts with `prefix`.
    std::vector<std::string> Only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

}  // namespace tf::test
