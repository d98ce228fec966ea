#pragma once
// Configuration of the platform services, read from content/services.json: the store
// addresses the game may open and the behaviour of the built-in offline advert service.
// A missing or bad file leaves the defaults (no store addresses: nothing can be opened) and
// reports "file:line: what is wrong".
#include <map>
#include <string>
#include <vector>

namespace tf {

// The store links the menus use.
enum class StoreLink { GamePage, DeveloperPage, MakerSearch, PartnerSearch };

struct OfflineAdvertSettings {
    bool enabled = true;                   // false: `--ads off`, nothing is ever shown
    float fillRate = 1.0f;                 // 0..1: share of loads that bring an advert
    float rewardedLoadSeconds = 1.5f;      // a rewarded-video load request takes this long
    float interstitialLoadSeconds = 2.0f;  // an interstitial is ready this long after the last one
    float rewardedVideoSeconds = 5.0f;     // countdown of a rewarded video card
    float interstitialCloseSeconds =
        1.0f;           // the close button of an interstitial appears after this
    unsigned seed = 1;  // fill decisions are repeatable
    // Cards close themselves as soon as they may (an interstitial when its close button
    // appears, a rewarded video when watched to the end): for headless runs, where nobody
    // presses the close button.
    bool autoClose = false;
};

struct ServicesConfig {
    std::map<StoreLink, std::string> storeLinks;
    OfflineAdvertSettings adverts;

    // The configured address of a link, or empty.
    std::string Address(StoreLink link) const;
    // Whether `address` is one of the configured ones (exact match).
    bool IsConfiguredAddress(const std::string& address) const;

    // Reads `path`. Returns false when the file could not be read at all; individual bad
    // entries are reported and skipped.
    static bool Load(const std::string& path, ServicesConfig& out,
                     std::vector<std::string>& errors);
    // content/services.json of the content folder.
    static std::string DefaultPath();
};

// Addresses we hand to the desktop opener: http(s) or a store scheme, printable ASCII only,
// no leading '-' (an opener would take it for an option).
bool IsSafeAddress(const std::string& address);

}  // namespace tf
