#pragma once
// The built-in advert service: works offline, with no network and no SDK. Banners and
// interstitials are in-game cards; a rewarded video is a countdown card that can be closed
// early (no reward) or watched to the end (the completed event is queued and raised between
// frames). Adverts become available a short simulated delay after they were requested, and a
// seeded fill rate decides whether a request brings one.
//
// This class is only the state machine and the card model: what is shown, the countdown and
// the buttons. Drawing is the UI's job: each frame it reads banner() and card() and draws
// them, and its close button calls CloseCard(). Time runs on real seconds (Advance), so a
// paused game (time scale 0) still counts a video down.
#include <optional>
#include <string>
#include <vector>

#include "platform/services/advert_service.h"
#include "platform/services/services_config.h"

namespace tf {

struct AdvertBanner {
    int placement = 0;
    int width = 320, height = 50;  // screen points
    std::string text;
};

struct AdvertCard {
    enum class Kind { Interstitial, RewardedVideo };
    Kind kind = Kind::Interstitial;
    int placement = 0;
    std::string title;
    std::string text;
    float shownSeconds = 0;  // real seconds since the card appeared
    // Rewarded video: seconds left until the reward (0 once earned). Interstitial: seconds
    // left until the close button appears.
    float countdown = 0;
    bool canClose = false;      // the close button is shown
    bool rewardEarned = false;  // rewarded video watched to the end
    std::string closeLabel;     // the close button's text
};

class OfflineAdvertService final : public AdvertService {
public:
    explicit OfflineAdvertService(OfflineAdvertSettings settings = {});

    // Installs the offline service as the process's advert service, with the settings of
    // AppServices::config() (load it first). `adsOff` (the `--ads off` switch) disables it
    // whatever the file says; `headless` makes cards close themselves (autoClose).
    static OfflineAdvertService& InstallConfigured(bool adsOff, bool headless = false);

    void Initialize(bool userConsent) override;
    void ShowBanner(int placement) override;
    void ShowBanner(int placement, int width, int height) override;
    void HideBanner() override;
    void ShowInterstitial(int placement) override;
    bool IsRewardedVideoAvailable(int placement) override;
    void LoadRewardedVideo(int placement) override;
    void ShowRewardedVideo(int placement) override;
    void Advance(float seconds) override;

    // ---- For the UI.
    const AdvertBanner* banner() const { return banner_ ? &*banner_ : nullptr; }
    const AdvertCard* card() const { return card_ ? &*card_ : nullptr; }
    // The close button: closes an interstitial once it may be closed; closes a rewarded video
    // at any time, granting nothing unless it was watched to the end.
    void CloseCard();

    // ---- For tests and the headless runner's reports.
    const OfflineAdvertSettings& settings() const { return settings_; }
    bool initialized() const { return initialized_; }
    bool consent() const { return consent_; }
    bool interstitialReady() const { return interstitial_.state == Stock::Ready; }
    // Every call the game made, as "ShowInterstitial(4)", in order.
    const std::vector<std::string>& calls() const { return calls_; }
    // Every advert actually shown, as "interstitial 4", "rewarded 0", "banner 1 320x50".
    const std::vector<std::string>& shown() const { return shown_; }

private:
    struct Stock {
        enum State { Empty, Loading, Ready } state = Empty;
        float wait = 0;
    };
    bool Valid(int placement) const { return placement >= 0 && placement <= kMaxPlacement; }
    void Request(Stock& s, float delay);
    void Tick(Stock& s, float seconds);
    bool Fill();

    OfflineAdvertSettings settings_;
    bool initialized_ = false;
    bool consent_ = false;
    Stock interstitial_;
    Stock rewarded_[kMaxPlacement + 1];
    std::optional<AdvertBanner> banner_;
    std::optional<AdvertCard> card_;
    std::uint32_t rng_;
    std::vector<std::string> calls_;
    std::vector<std::string> shown_;
};

}  // namespace tf
