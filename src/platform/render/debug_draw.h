#pragma once
// Debug shapes in world space that any module may draw: navigation meshes, sight cones,
// cover paths, camera probes. Calls queue shapes that the renderer draws over the scene at
// the end of the frame and then forgets (or keeps for `seconds` of real time). Without a
// renderer (headless) the queue is dropped each frame, so calling costs next to nothing.
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace tf {

class DebugDraw {
public:
    static void Line(const Vec3& a, const Vec3& b, const Color& color = {1, 1, 1, 1},
                     float seconds = 0);
    static void Ray(const Vec3& origin, const Vec3& direction, const Color& color = {1, 1, 1, 1},
                    float seconds = 0) {
        Line(origin, origin + direction, color, seconds);
    }
    // A box of half sizes `extents` around `center`, turned by `rotation`.
    static void Box(const Vec3& center, const Vec3& extents,
                    const Quat& rotation = Quat(1, 0, 0, 0), const Color& color = {1, 1, 1, 1},
                    float seconds = 0);
    // Three great circles.
    static void Sphere(const Vec3& center, float radius, const Color& color = {1, 1, 1, 1},
                       float seconds = 0);
    // Text anchored at a world point, drawn facing the screen at a fixed pixel size.
    static void Text(const Vec3& position, std::string text, const Color& color = {1, 1, 1, 1},
                     float seconds = 0);

    // Switch for the whole overlay (a console variable sets it); off drops every call.
    static void SetEnabled(bool on);
    static bool enabled();

    struct LineItem {
        Vec3 a, b;
        Color color;
        float seconds;
    };
    struct TextItem {
        Vec3 position;
        std::string text;
        Color color;
        float seconds;
    };
    // For the renderer: what is queued now.
    static const std::vector<LineItem>& lines();
    static const std::vector<TextItem>& texts();
    // Drops what has been shown for its time; `elapsed` is the real time since the last call.
    static void EndFrame(float elapsed);
    static void Clear();
    static void ResetStatics();

    // The queue never grows past this many lines (or texts); later calls in a frame are
    // dropped, so a loop that draws forever cannot eat the memory.
    static constexpr std::size_t kMaxItems = 200000;
};

}  // namespace tf
