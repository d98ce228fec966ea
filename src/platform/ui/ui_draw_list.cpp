#include "platform/ui/ui_draw_list.h"

#include <algorithm>
#include <cmath>

namespace tf {

void UiDrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

void UiDrawList::SetTexture(int texture) {
    if (!batches_.empty() && batches_.back().texture == texture) return;
    if (!batches_.empty() && batches_.back().indexCount == 0) {
        batches_.back().texture = texture;
        // Merging with the batch before the empty one keeps runs together.
        if (batches_.size() > 1 && batches_[batches_.size() - 2].texture == texture)
            batches_.pop_back();
        return;
    }
    batches_.push_back({texture, static_cast<std::uint32_t>(indices_.size()), 0});
}

std::uint32_t UiDrawList::AddVertex(Vec2 pos, Vec2 uv, std::uint32_t rgba) {
    vertices_.push_back({pos.x, pos.y, uv.x, uv.y, rgba});
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void UiDrawList::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    if (batches_.empty()) SetTexture(0);
    indices_.insert(indices_.end(), {a, b, c});
    batches_.back().indexCount += 3;
}

void UiDrawList::AddQuad(int texture, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                         std::uint32_t rgba) {
    SetTexture(texture);
    // uvMin is the image's top-left, which sits at the quad's top (max.y).
    std::uint32_t a = AddVertex({min.x, min.y}, {uvMin.x, uvMax.y}, rgba);
    std::uint32_t b = AddVertex({max.x, min.y}, {uvMax.x, uvMax.y}, rgba);
    std::uint32_t c = AddVertex({max.x, max.y}, {uvMax.x, uvMin.y}, rgba);
    std::uint32_t d = AddVertex({min.x, max.y}, {uvMin.x, uvMin.y}, rgba);
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void UiDrawList::TransformVertices(std::size_t first, const glm::mat3& m) {
    for (std::size_t i = first; i < vertices_.size(); ++i) {
        const glm::vec3 p = m * glm::vec3(vertices_[i].x, vertices_[i].y, 1);
        vertices_[i].x = p.x;
        vertices_[i].y = p.y;
    }
}

std::uint32_t UiDrawList::PackColor(const Color& c) {
    auto q = [](float f) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
    };
    return q(c.r) | q(c.g) << 8 | q(c.b) << 16 | q(c.a) << 24;
}

}  // namespace tf
