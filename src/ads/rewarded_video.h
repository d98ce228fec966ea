#pragma once
// The rewarded-video protocol every owner follows: no video ready asks for one and stops (no
// reward); otherwise the owner's completion handler is registered exactly once and the video
// is shown. The reward comes only from the service's completion event, raised between frames
// after a video was watched to the end.
#include <functional>

namespace tf {
class Component;
}

namespace tf::ads {

// Returns true when a video was shown.
bool ShowRewardedVideo(Component& owner, int placement, std::function<void()> onCompleted);

}  // namespace tf::ads
