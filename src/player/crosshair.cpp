/*
 * Moves the crosshair's parts outward and back as its spread changes. Requests such as
 * ChangeCursorSpread only set a target; OnFrame eases currentSpread toward it and ApplySpread then
 * places the parts. OnStart registers the object in ThisRef, through which the static calls find
 * the live crosshair, and those do nothing before that. Once an ease has finished without a
 * wiggle, OnFrame idles until the next request.
 */
#include "player/crosshair.h"

#include <cmath>

#include "core/setting_ranges.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "player/state_manager.h"

namespace tf {

namespace {
// The player's step duration; the plain physics step in a scene without the hub.
float StepDuration() {
    if (StateManager* hub = StateManager::Instance.get()) return hub->myDelta;
    return Time::fixedDeltaTime();
}
}  // namespace

void Crosshair::Describe(TypeInfo<Crosshair>& t) {
    t.Static("ThisRef", &Crosshair::ThisRef);
    t.Field("CrosshairName", &Crosshair::CrosshairName)
        .Field("defaultSpread", &Crosshair::defaultSpread)
        .Field("maxSpread", &Crosshair::maxSpread)
        .Field("wiggleSpread", &Crosshair::wiggleSpread)
        .Field("wiggleSpreadMaxTimer", &Crosshair::wiggleSpreadMaxTimer)
        .Field("currentSpread", &Crosshair::currentSpread)
        .Field("targetSpread", &Crosshair::targetSpread)
        .Field("spreadT", &Crosshair::spreadT)
        .Field("defaultRotation", &Crosshair::defaultRotation)
        .Field("isSpreadWorking", &Crosshair::isSpreadWorking)
        .Field("spreadSpeed", &Crosshair::spreadSpeed)
        .Field("rotationSpeed", &Crosshair::rotationSpeed)
        .Field("allowRotating", &Crosshair::allowRotating)
        .Field("rotationTimer", &Crosshair::rotationTimer)
        .Field("isRotating", &Crosshair::isRotating)
        .Field("spreadWhileRotating", &Crosshair::spreadWhileRotating)
        .Field("rotationSpread", &Crosshair::rotationSpread)
        .Field("allowSpread", &Crosshair::allowSpread)
        .Field("wiggle", &Crosshair::wiggle)
        .Field("wiggleTimer", &Crosshair::wiggleTimer)
        .Field("parts", &Crosshair::parts)
        .Operation("ChangeCursorSpread", &Crosshair::ChangeCursorSpread)
        .Operation("WiggleCrosshair", &Crosshair::WiggleCrosshair)
        .Operation("ApplySpread", &Crosshair::ApplySpread);
}

void Crosshair::ChangeCursorSpread(float value) {
    if (!allowSpread) return;
    isSpreadWorking = true;
    // currentSpread is left alone, so the parts ease from where they are instead of jumping.
    targetSpread = value;
    spreadT = 0;
}

void Crosshair::WiggleCrosshair() {
    // Tested here as well as in ChangeCursorSpread, since otherwise the wiggle flag would be set
    // without any ease to clear it.
    if (!allowSpread) return;
    ChangeCursorSpread(wiggleSpread);
    wiggle = true;
}

void Crosshair::ApplySpread() {
    for (const CrosshairPart& part : parts) {
        if (!part.image) continue;
        // Each part moves along its own direction: up (0, 1) with a spread of 12 puts it at (0,
        // 12) from its anchor.
        if (auto* rect = part.image->GetComponent<RectTransform>())
            rect->anchoredPosition = part.up * currentSpread;
    }
}

float Crosshair::AccelDecelInterpolation(float start, float end, float t) {
    constexpr float kPi = 3.1415927f;
    // A half cosine wave, slow at both ends: t = 0 gives start, 0.5 the midpoint, 1 gives end.
    // Past 1 it would swing back toward start, so OnFrame uses the target itself there.
    return start + (end - start) * (0.5f + 0.5f * std::cos((t + 1) * kPi));
}

// Switches the images on the group's direct children only; the group object stays active and its
// spread keeps updating.
void Crosshair::SetCursorImages(bool on) {
    SceneObject* group = ThisRef.get();
    if (!group) return;
    for (Transform* child : group->transform().children())
        if (auto* image = child->object().GetComponent<UiImage>()) image->SetEnabled(on);
}

void Crosshair::SetColour(Color c) {
    for (const CrosshairPart& part : parts) {
        if (!part.image) continue;
        // Alpha stays as it was, so a colour setting does not change how transparent a part is.
        part.image->color = Color{c.r, c.g, c.b, part.image->color.a};
    }
}

void Crosshair::ApplyColour(Color c) {
    if (SceneObject* group = ThisRef.get())
        if (auto* crosshair = group->GetComponent<Crosshair>()) crosshair->SetColour(c);
}

void Crosshair::DisableCursorImage() { SetCursorImages(false); }
void Crosshair::EnableCursorImage() { SetCursorImages(true); }

void Crosshair::OnStart() {
    ThisRef = &object();
    defaultRotation = transform().rotation();
    currentSpread = defaultSpread;
    SetColour(settings::CrosshairColor());
    if (allowSpread) {
        // Although the spread already equals its target, this ease makes the first frame place the
        // parts.
        isSpreadWorking = true;
        targetSpread = defaultSpread;
        spreadT = 0;
    }
}

void Crosshair::OnFrame() {
    if (!isSpreadWorking) return;
    const float step = StepDuration();
    // A spreadSpeed of 0 would divide by zero: treat it as an ease finished in one frame.
    spreadT += spreadSpeed > 0 ? step / spreadSpeed : 2;
    // The start is the spread of the last frame, so each frame covers a share of the remaining
    // gap. With a step of 0.02 and a spreadSpeed of 0.1, t is 0.2 and the share about 10 percent.
    float s = AccelDecelInterpolation(currentSpread, targetSpread, spreadT);
    if (spreadT > 1) {
        s = targetSpread;
        spreadT = 0;
        // During a wiggle a finished ease does not stop the easing: the timer grows by one step
        // per finished ease, and once it reaches wiggleSpreadMaxTimer the target returns to rest.
        if (wiggle) {
            if (wiggleTimer < wiggleSpreadMaxTimer) {
                wiggleTimer += step;
            } else {
                wiggleTimer = 0;
                wiggle = false;
                targetSpread = defaultSpread;
            }
        } else {
            isSpreadWorking = false;
        }
    } else if (allowSpread) {
        // Every frame that has not finished an ease falls back toward the resting spread, so
        // a wiggle pushes outward for one frame and sustained fire keeps it out.
        isSpreadWorking = true;
        // Changed only after s was computed, so a spread requested since the last frame still gets
        // its one push outward.
        targetSpread = defaultSpread;
        spreadT = 0;
    }
    currentSpread = s;
    ApplySpread();
}

}  // namespace tf
