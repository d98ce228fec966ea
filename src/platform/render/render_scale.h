#pragma once
// The 3D view can be drawn at a fraction of the screen's resolution and scaled up, as phone
// games do: fill is what a phone's GPU (and a software rasteriser) pays for. The HUD is always
// drawn at full resolution over the scaled-up picture. In the dynamic mode the scale follows
// the frame time: it drops when frames run over the target and climbs back when they run well
// under it.
//
// Console variables (read when the renderer is made): `render.scale` (0.25 to 1) and
// `render.dynamicScale` (1: on).
namespace tf {

struct RenderScaleSettings {
    float scale = 0.7f;  // the fixed scale, and where the dynamic mode starts
    bool dynamic = false;
    float minScale = 0.5f;
    float maxScale = 1.0f;
    float targetMs = 16.7f;  // the frame time the dynamic mode holds

    // Defaults with the console variables applied (defining them when missing).
    static RenderScaleSettings FromConsoleVars();
};

class RenderScaleController {
public:
    static constexpr float kStep = 0.05f;          // scale change per adjustment
    static constexpr float kSettleSeconds = 0.5f;  // time between adjustments

    explicit RenderScaleController(const RenderScaleSettings& s = {});

    // The scale to draw the next frame at, after a frame that took `frameMs` (the whole frame,
    // measured from one frame to the next).
    float Update(float frameMs);
    float scale() const { return scale_; }
    const RenderScaleSettings& settings() const { return settings_; }

private:
    RenderScaleSettings settings_;
    float scale_;
    float averageMs_ = 0;
    float sinceChange_ = 0;  // seconds
};

}  // namespace tf
