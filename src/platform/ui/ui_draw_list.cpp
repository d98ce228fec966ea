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

int UiDrawList::CircleSegments(float radius) {
    return std::clamp(static_cast<int>(std::ceil(radius * 1.5f)), 12, 96);
}

namespace {

// The colour with its alpha cleared: the far side of a feathered edge.
std::uint32_t Transparent(std::uint32_t rgba) { return rgba & 0x00ffffffu; }

}  // namespace

// A circle of n vertices at `radius`, from index `first` on.
// The direction turns by one step per vertex (a complex product): one sine and cosine per
// circle, not per vertex, which is most of what a circle cost.
void UiDrawList::AddCircle(Vec2 centre, float radius, int n, std::uint32_t rgba) {
    const Vec2 uv(0.5f);
    const float step = 2 * float(M_PI) / float(n);
    const float c = std::cos(step), s = std::sin(step);
    Vec2 d(1, 0);
    for (int i = 0; i < n; ++i) {
        AddVertex(centre + radius * d, uv, rgba);
        d = Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
}

// Quads between two circles of n vertices each.
void UiDrawList::Band(std::uint32_t in, std::uint32_t out, int n) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t j = std::uint32_t((i + 1) % n);
        AddTriangle(in + std::uint32_t(i), out + std::uint32_t(i), out + j);
        AddTriangle(in + std::uint32_t(i), out + j, in + j);
    }
}

void UiDrawList::AddDisc(Vec2 centre, float radius, std::uint32_t rgba, int segments,
                         float feather) {
    if (radius <= 0) return;
    const int n = segments > 2 ? segments : CircleSegments(radius);
    SetTexture(0);
    const std::uint32_t hub = AddVertex(centre, Vec2(0.5f), rgba);
    const std::uint32_t rim = hub + 1;
    AddCircle(centre, radius, n, rgba);
    for (int i = 0; i < n; ++i)
        AddTriangle(hub, rim + std::uint32_t(i), rim + std::uint32_t((i + 1) % n));
    if (feather > 0) {
        const std::uint32_t fade = rim + std::uint32_t(n);
        AddCircle(centre, radius + feather, n, Transparent(rgba));
        Band(rim, fade, n);
    }
}

void UiDrawList::AddRing(Vec2 centre, float inner, float outer, std::uint32_t rgba, int segments,
                         float feather) {
    inner = std::max(inner, 0.0f);
    if (outer <= inner) return;
    const int n = segments > 2 ? segments : CircleSegments(outer);
    SetTexture(0);
    const std::uint32_t in = static_cast<std::uint32_t>(vertices_.size());
    const std::uint32_t out = in + std::uint32_t(n);
    AddCircle(centre, inner, n, rgba);
    AddCircle(centre, outer, n, rgba);
    Band(in, out, n);
    if (feather > 0) {
        const std::uint32_t fadeOut = out + std::uint32_t(n);
        AddCircle(centre, outer + feather, n, Transparent(rgba));
        Band(out, fadeOut, n);
        if (inner > 0) {
            const std::uint32_t fadeIn = fadeOut + std::uint32_t(n);
            AddCircle(centre, std::max(0.0f, inner - feather), n, Transparent(rgba));
            Band(fadeIn, in, n);
        }
    }
}

void UiDrawList::AddFan(Vec2 hub, const Vec2* rim, int n, std::uint32_t rgba, bool closed) {
    if (n < 2) return;
    SetTexture(0);
    const Vec2 uv(0.5f);
    const std::uint32_t h = AddVertex(hub, uv, rgba);
    for (int i = 0; i < n; ++i) AddVertex(rim[i], uv, rgba);
    // Two rim points make one triangle; a closed shape needs the last edge back to the first.
    const int edges = closed && n > 2 ? n : n - 1;
    for (int i = 0; i < edges; ++i)
        AddTriangle(h, h + 1 + std::uint32_t(i), h + 1 + std::uint32_t((i + 1) % n));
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
