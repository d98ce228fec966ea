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
    std::uint32_t AddVertex(Vec2 pos, Vec2 uv, std::uint32_t rgba);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // An axis-aligned quad; uvMin is the top-left of the image region.
    void AddQuad(int texture, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, std::uint32_t rgba);

    // Moves the vertices from index `first` on by an affine map of screen points.
    void TransformVertices(std::size_t first, const glm::mat3& m);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }

    static std::uint32_t PackColor(const Color& c);

private:
    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<UiBatch> batches_;
};

}  // namespace tf
