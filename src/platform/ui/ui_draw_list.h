#pragma once
// One frame of UI as triangles in screen pixels (bottom-left origin, +Y up), grouped into
// batches that share a texture. Consecutive elements with the same texture merge into one
// batch, so a screen of solid panels draws in a handful of calls.
#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>

#include "platform/core/math.h"

namespace tf {

struct UiVertex {
    float x, y;          // pixels
    float u, v;          // texture coordinates, v = 0 at the top of the image
    std::uint32_t rgba;  // 8-bit R, G, B, A from the lowest byte up
};

struct UiBatch {
    int texture = 0;  // UiTextures id; 0 is plain white
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class UiDrawList {
public:
    void Clear();
    // Starts or continues the batch of `texture`.
    void SetTexture(int texture);
    // Inline: a drawn shape adds a vertex or a triangle for every few pixels of its outline.
    std::uint32_t AddVertex(Vec2 pos, Vec2 uv, std::uint32_t rgba) {
        vertices_.push_back({pos.x, pos.y, uv.x, uv.y, rgba});
        return static_cast<std::uint32_t>(vertices_.size() - 1);
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        if (batches_.empty()) SetTexture(0);
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
        batches_.back().indexCount += 3;
    }
    // An axis-aligned quad; uvMin is the top-left of the image region.
    void AddQuad(int texture, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, std::uint32_t rgba);

    // Solid shapes in the plain white batch, for drawn HUD pieces (a map disc, its blips).
    // Circles use `segments` edges; 0 picks enough for `radius` pixels to look round. A
    // `feather` of a pixel or so fades the round edges out over that width (the UI pass has no
    // multisampling), so a large circle does not show stair steps.
    void AddDisc(Vec2 centre, float radius, std::uint32_t rgba, int segments = 0,
                 float feather = 0);
    void AddRing(Vec2 centre, float inner, float outer, std::uint32_t rgba, int segments = 0,
                 float feather = 0);
    // A fan of triangles from `hub` through the `n` rim points in order, closed back to the
    // first: any shape every rim point of which the hub sees (a convex polygon, a star, an
    // arrow head). Open, it stops at the last point (a wedge of a disc).
    void AddFan(Vec2 hub, const Vec2* rim, int n, std::uint32_t rgba, bool closed = true);
    // The edges a circle of `radius` pixels needs so no edge is longer than about 4 pixels.
    static int CircleSegments(float radius);

    // Moves the vertices from index `first` on by an affine map of screen points.
    void TransformVertices(std::size_t first, const glm::mat3& m);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }

    static std::uint32_t PackColor(const Color& c);

private:
    void AddCircle(Vec2 centre, float radius, int n, std::uint32_t rgba);
    void Band(std::uint32_t inner, std::uint32_t outer, int n);

    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<UiBatch> batches_;
};

}  // namespace tf
