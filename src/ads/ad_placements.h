#pragma once
// The placement indices the game's advert call sites use. The advert service maps each index
// to a placement of its own; the game only fixes which call site names which index.
namespace tf::ads {

// Banners.
inline constexpr int kBannerMenuDialog = 0;  // quit dialog, settings, helmet and armour (420 x 40)
inline constexpr int kBannerWeaponSelect = 1;  // the weapon screen after Select
inline constexpr int kBannerComplete = 2;      // mission complete
inline constexpr int kBannerGameOver = 3;      // game over
inline constexpr int kBannerPause = 5;         // the pause panel
inline constexpr int kMenuBannerWidth = 420;
inline constexpr int kMenuBannerHeight = 40;

// Interstitials: the regular placement of each call site, and the two used every third call.
inline constexpr int kInterstitialMenuDialog = 0;  // quit No, weapon back, helmet and armour
inline constexpr int kInterstitialLoading = 1;     // the background gameplay load at 60 %
inline constexpr int kInterstitialComplete = 2;
inline constexpr int kInterstitialGameOver = 3;
inline constexpr int kInterstitialEveryThird = 4;
inline constexpr int kInterstitialEveryThirdAlt = 5;  // weapon back and the background load

// Rewarded videos.
inline constexpr int kRewardedAmmunition = 0;  // the in-mission watch-advert button

// Coins per rewarded coin video.
inline constexpr int kRewardedCoins = 50;

}  // namespace tf::ads
