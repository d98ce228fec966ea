#pragma once
// An interstitial call site with its cadence: each call counts, and every third call (3, 6,
// 9, ...) shows the alternative placement instead of the regular one. The counters are the
// call sites' process-wide statics and are never reset during a run.
namespace tf::ads {

// Adds 1 to `counter` and shows the interstitial; returns the placement that was asked for.
int InterstitialWithCadence(int& counter, int regular, int everyThird);

}  // namespace tf::ads
