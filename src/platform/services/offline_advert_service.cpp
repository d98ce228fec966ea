/*
 * Simulates adverts with timers and a seeded random stream. Request moves a Stock from Empty to
 * Loading, and Advance runs it down through Tick until Fill decides between Ready and Empty.
 * Showing an interstitial or rewarded video uses up its stock and fills card_, the single slot
 * both kinds share. Calls are recorded before they are checked, adverts shown only after.
 */
#include "platform/services/offline_advert_service.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/services/app_services.h"

namespace tf {
namespace {
std::string Call(const char* name, int a) {
    return std::string(name) + "(" + std::to_string(a) + ")";
}
}  // namespace

OfflineAdvertService::OfflineAdvertService(OfflineAdvertSettings settings)
    : settings_(settings), rng_(settings.seed * 2654435761u + 1) {
    // Fill's shifts and xors turn zero into zero, so a zero state would draw 0 for ever.
    if (!rng_) rng_ = 1;
}

OfflineAdvertService& OfflineAdvertService::InstallConfigured(bool adsOff, bool headless) {
    // A copy, so the two switches affect this service and leave the loaded configuration as it
    // was.
    OfflineAdvertSettings s = AppServices::config().adverts;
    if (adsOff) s.enabled = false;
    if (headless) s.autoClose = true;
    auto svc = std::make_unique<OfflineAdvertService>(s);
    OfflineAdvertService& ref = *svc;
    Install(std::move(svc));
    return ref;
}

bool OfflineAdvertService::Fill() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The low 24 bits over 2^24 give a value from 0 up to but not including 1, so a fillRate of 1
    // always fills and 0 never does. With seed 0 the state starts at 1, and the first draw is
    // 270369 / 16777216, about 0.016.
    double u = (rng_ & 0xffffff) / 16777216.0;
    return u < settings_.fillRate;
}

void OfflineAdvertService::Request(Stock& s, float delay) {
    // Asking again while loading does not restart the wait, and a ready advert is not thrown away.
    if (s.state != Stock::Empty) return;
    s.state = Stock::Loading;
    s.wait = delay;
}

void OfflineAdvertService::Tick(Stock& s, float seconds) {
    if (s.state != Stock::Loading) return;
    s.wait -= seconds;
    if (s.wait > 0) return;
    // A failed draw goes back to Empty with no retry of its own; another Request has to start the
    // next wait.
    s.state = Fill() ? Stock::Ready : Stock::Empty;
}

void OfflineAdvertService::Initialize(bool userConsent) {
    calls_.push_back(std::string("Initialize(") + (userConsent ? "true" : "false") + ")");
    // Consent is taken from every call, even a repeated one or one made while adverts are
    // disabled.
    consent_ = userConsent;
    if (initialized_ || !settings_.enabled) return;
    initialized_ = true;
    Request(interstitial_, settings_.interstitialLoadSeconds);
}

void OfflineAdvertService::ShowBanner(int placement) {
    calls_.push_back(Call("ShowBanner", placement));
    if (!settings_.enabled || !Valid(placement)) return;
    ShowBanner(placement, 320, 50);
    calls_.pop_back();  // the sized call above recorded itself too
}

void OfflineAdvertService::ShowBanner(int placement, int width, int height) {
    calls_.push_back("ShowBanner(" + std::to_string(placement) + ", " + std::to_string(width) +
                     ", " + std::to_string(height) + ")");
    if (!settings_.enabled || !Valid(placement)) return;
    width = std::clamp(width, 1, 4096);
    height = std::clamp(height, 1, 4096);
    banner_ =
        AdvertBanner{placement, width, height, "Operation Tenfold: more missions coming soon"};
    shown_.push_back("banner " + std::to_string(placement) + " " + std::to_string(width) + "x" +
                     std::to_string(height));
}

void OfflineAdvertService::HideBanner() {
    calls_.push_back("HideBanner()");
    banner_.reset();
}

void OfflineAdvertService::ShowInterstitial(int placement) {
    calls_.push_back(Call("ShowInterstitial", placement));
    if (!settings_.enabled || !Valid(placement) || card_) return;
    if (interstitial_.state != Stock::Ready) {
        // Nothing ready: nothing happens, but ask for the next one.
        Request(interstitial_, settings_.interstitialLoadSeconds);
        return;
    }
    interstitial_.state = Stock::Empty;
    AdvertCard c;
    c.kind = AdvertCard::Kind::Interstitial;
    c.placement = placement;
    c.title = "Advert";
    c.text = "Field manual: stay in cover, reload behind walls.";
    c.countdown = settings_.interstitialCloseSeconds;
    // Advance sets canClose only when a positive countdown runs out, so a card that starts at zero
    // must be closable from here.
    c.canClose = c.countdown <= 0;
    c.closeLabel = "Close";
    card_ = c;
    shown_.push_back("interstitial " + std::to_string(placement));
}

bool OfflineAdvertService::IsRewardedVideoAvailable(int placement) {
    // The range check must come before the index into rewarded_.
    return settings_.enabled && Valid(placement) && rewarded_[placement].state == Stock::Ready;
}

void OfflineAdvertService::LoadRewardedVideo(int placement) {
    calls_.push_back(Call("LoadRewardedVideo", placement));
    if (!settings_.enabled || !Valid(placement)) return;
    Request(rewarded_[placement], settings_.rewardedLoadSeconds);
}

void OfflineAdvertService::ShowRewardedVideo(int placement) {
    calls_.push_back(Call("ShowRewardedVideo", placement));
    if (!IsRewardedVideoAvailable(placement) || card_) {
        LogWarning({"services"}, "rewarded video ", placement, " is not available");
        return;
    }
    // Unlike an interstitial, a rewarded video is not requested again when its card closes;
    // LoadRewardedVideo has to be called for the next one.
    rewarded_[placement].state = Stock::Empty;
    AdvertCard c;
    c.kind = AdvertCard::Kind::RewardedVideo;
    c.placement = placement;
    c.title = "Rewarded video";
    c.text = "Watch to the end to earn your reward.";
    c.countdown = settings_.rewardedVideoSeconds;
    c.canClose = true;
    c.closeLabel = "Close (no reward)";
    card_ = c;
    shown_.push_back("rewarded " + std::to_string(placement));
}

void OfflineAdvertService::CloseCard() {
    if (!card_ || !card_->canClose) return;
    bool interstitial = card_->kind == AdvertCard::Kind::Interstitial;
    card_.reset();
    if (interstitial) Request(interstitial_, settings_.interstitialLoadSeconds);
}

void OfflineAdvertService::Advance(float seconds) {
    // A negative step would lengthen the waits and the countdown.
    if (seconds < 0) seconds = 0;
    Tick(interstitial_, seconds);
    for (auto& s : rewarded_) Tick(s, seconds);
    if (!card_) return;
    AdvertCard& c = *card_;
    c.shownSeconds += seconds;
    // The countdown crosses zero once per card, so the reward is queued once. With 0.2 seconds
    // left, a step of 0.5 clamps to 0 and earns it in this call.
    if (c.countdown > 0) {
        c.countdown = std::max(0.0f, c.countdown - seconds);
        if (c.countdown <= 0) {
            if (c.kind == AdvertCard::Kind::Interstitial) {
                c.canClose = true;
            } else {
                c.rewardEarned = true;
                c.text = "Reward earned.";
                c.closeLabel = "Close";
                QueueRewardedVideoCompleted();
            }
        }
    }
    // A rewarded video has canClose set from the start, so autoClose waits for rewardEarned;
    // otherwise it would close the card before the reward.
    bool finished = c.kind == AdvertCard::Kind::Interstitial ? c.canClose : c.rewardEarned;
    // CloseCard resets card_, which leaves c dangling, so this has to stay the last step.
    if (settings_.autoClose && finished) CloseCard();
}

}  // namespace tf
