#pragma once
// The input module's part of the frame: BeginFrame ends last frame's key, button and touch
// edges and takes in what was fed since; EndFrame closes the frame so that later feeds count
// for the next one. Add it before every system that reads input (the UI's).
#include "platform/core/engine.h"

namespace tf {

class InputSystem final : public EngineSystem {
public:
    void BeginFrame(Scene&) override;
    void EndFrame(Scene&) override;
};

}  // namespace tf
