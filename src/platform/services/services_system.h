#pragma once
// The services' part of the frame: at the end of every frame (between frames) it advances the
// advert service's clock on real time, raises queued rewarded-video-completed events on the
// main thread, and ages the share notice. Add it once:
//   engine.AddSystem(std::make_unique<ServicesSystem>());
#include "platform/core/engine.h"

namespace tf {

class ServicesSystem final : public EngineSystem {
public:
    void EndFrame(Scene& scene) override;
};

}  // namespace tf
