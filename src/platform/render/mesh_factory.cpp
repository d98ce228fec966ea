/*
 * Builds simple shapes as indexed triangle meshes and keeps shared copies of the built-in ones by
 * name. Generators append vertices and triangles through Add, AddQuad, Revolve and Cap, then call
 * Finish, which settles the winding and bounds. Normals must therefore be in place before Finish
 * runs. Builtin and the two reduced-detail lookups hand out shared, immutable meshes from static
 * caches guarded by mutexes, while the plain generators return a new mesh on each call.
 */
#include "platform/render/mesh_factory.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace tf {

namespace {

constexpr float kPi = 3.14159265358979f;

// Makes every triangle's winding agree with its vertex normals, so shapes built as quads
// of any orientation come out with outward front faces.
void Orient(Mesh& m) {
    // Swapping two corners reverses a triangle. One with no area has a zero cross product, so the
    // test fails and it is left as it is.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        std::uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        Vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        if (glm::dot(n, m.normals[a] + m.normals[b] + m.normals[c]) < 0)
            std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
}

// Orient reads positions and normals, so call this once all vertices are final; moving them
// afterwards leaves the bounds stale.
void Finish(Mesh& m, std::string name) {
    m.name = std::move(name);
    Orient(m);
    m.RecalculateBounds();
}

// Appends to all three arrays together, which keeps them the same length, and returns the new
// vertex's index.
std::uint32_t Add(Mesh& m, const Vec3& p, const Vec3& n, const Vec2& uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// The corners must go round the edge in order, in either direction, since the split runs along
// a-c; Orient settles the facing.
void AddQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// Rings of a surface of revolution about Y: rings[r] = (radius, y, normal y-part, v).
void Revolve(Mesh& m, const std::vector<Vec4>& rings, const std::vector<Vec2>& radialNormals,
             int segments) {
    // Indices start from here, so a surface can be added to a mesh that already has vertices.
    std::uint32_t base = static_cast<std::uint32_t>(m.positions.size());
    for (std::size_t r = 0; r < rings.size(); ++r) {
        // Each ring has segments + 1 vertices: the last repeats the position of the first but
        // carries u = 1 instead of 0, so the texture does not run backwards across the closing
        // strip.
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * s / segments;
            Vec3 dir{std::sin(a), 0, std::cos(a)};
            Vec3 p{dir.x * rings[r].x, rings[r].y, dir.z * rings[r].x};
            // The two parts of radialNormals[r] are the outward and upward shares of the normal:
            // {1, 0} is a vertical wall, {0, 1} points straight up.
            Vec3 n = glm::normalize(
                Vec3(dir.x * radialNormals[r].x, radialNormals[r].y, dir.z * radialNormals[r].x));
            Add(m, p, n, {static_cast<float>(s) / segments, rings[r].w});
        }
    }
    std::uint32_t row = segments + 1;
    // Joins each ring to the next. Writing r + 1 < size, rather than r < size - 1, avoids unsigned
    // wrap-around when there are no rings.
    for (std::uint32_t r = 0; r + 1 < rings.size(); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s)
            AddQuad(m, base + r * row + s, base + r * row + s + 1, base + (r + 1) * row + s + 1,
                    base + (r + 1) * row + s);
}

// A fan round a centre vertex. The rim gets its own vertices with a flat normal, so the edge to
// the side wall is shaded sharp, and its UVs trace a circle inside the texture.
void Cap(Mesh& m, float radius, float y, float ny, int segments) {
    std::uint32_t centre = Add(m, {0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
    std::uint32_t first = static_cast<std::uint32_t>(m.positions.size());
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * s / segments;
        Add(m, {std::sin(a) * radius, y, std::cos(a) * radius}, {0, ny, 0},
            {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    for (int s = 0; s < segments; ++s)
        m.indices.insert(m.indices.end(), {centre, first + s, first + s + 1});
}

}  // namespace

// Each face has four vertices of its own, 24 in all, because corners shared between faces could
// not hold separate normals.
Mesh MeshFactory::Box(const Vec3& size) {
    Mesh m;
    Vec3 h = size * 0.5f;
    for (int axisIndex = 0; axisIndex < 3; ++axisIndex) {
        for (float sign : {1.0f, -1.0f}) {
            Vec3 n{0};
            n[axisIndex] = sign;
            Vec3 u{0}, v{0};
            u[(axisIndex + 1) % 3] = 1;
            v[(axisIndex + 2) % 3] = 1;
            std::uint32_t i0 = static_cast<std::uint32_t>(m.positions.size());
            for (int k = 0; k < 4; ++k) {
                // k walks the corners (-,-), (+,-), (+,+), (-,+), the round-the-edge order AddQuad
                // needs.
                float su = (k == 1 || k == 2) ? 1.0f : -1.0f;
                float sv = (k >= 2) ? 1.0f : -1.0f;
                // Multiplies per component, scaling a unit cube corner: for size (2, 4, 6) the
                // first corner of the +X face is (1, -1, -1) * (1, 2, 3) = (1, -2, -3).
                Vec3 p = (n + u * su + v * sv) * h;
                Add(m, p, n, {su * 0.5f + 0.5f, sv * 0.5f + 0.5f});
            }
            AddQuad(m, i0, i0 + 1, i0 + 2, i0 + 3);
        }
    }
    Finish(m, "Box");
    return m;
}

// Sweeps rings from pole to pole, giving (rings + 1) * (segments + 1) vertices: 8 segments and 6
// rings make 63. The pole rings shrink to a point, so half the triangles touching them have
// practically no area.
Mesh MeshFactory::Sphere(float radius, int segments, int rings) {
    Mesh m;
    std::vector<Vec4> ring;
    std::vector<Vec2> normal;
    for (int r = 0; r <= rings; ++r) {
        float phi = kPi * r / rings;  // from the top
        ring.push_back(
            {radius * std::sin(phi), radius * std::cos(phi), 0, 1 - static_cast<float>(r) / rings});
        normal.push_back({std::sin(phi), std::cos(phi)});
    }
    Revolve(m, ring, normal, segments);
    Finish(m, "Sphere");
    return m;
}

Mesh MeshFactory::Capsule(float radius, float height, int segments, int capRings) {
    Mesh m;
    // Half the length of the straight part, as `height` includes both caps. For radius 0.5 and
    // height 2 it is 0.5; a height below twice the radius gives 0, and the shape becomes a sphere.
    float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<Vec4> ring;
    std::vector<Vec2> normal;
    float total = 2 * half + 2 * radius;
    auto push = [&](float phi, float offset) {
        float y = radius * std::cos(phi) + offset;
        // v rises evenly with height, from 0 at the bottom to 1 at the top. In the example above,
        // the upper cap's rim at y = 0.5 gets (0.5 + 0.5 + 0.5) / 2 = 0.75.
        ring.push_back({radius * std::sin(phi), y, 0, (y + half + radius) / total});
        normal.push_back({std::sin(phi), std::cos(phi)});
    };
    // The two loops each push a ring at the equator, one at +half and one at -half; Revolve joins
    // that pair into the straight wall.
    for (int r = 0; r <= capRings; ++r) push(0.5f * kPi * r / capRings, half);
    for (int r = 0; r <= capRings; ++r) push(0.5f * kPi + 0.5f * kPi * r / capRings, -half);
    Revolve(m, ring, normal, segments);
    Finish(m, "Capsule");
    return m;
}

// The wall needs only two rings, both with horizontal normals; the caps add their own vertices, so
// the rims stay hard.
Mesh MeshFactory::Cylinder(float radius, float height, int segments) {
    Mesh m;
    float h = height * 0.5f;
    Revolve(m, {{radius, h, 0, 1}, {radius, -h, 0, 0}}, {{1, 0}, {1, 0}}, segments);
    Cap(m, radius, h, 1, segments);
    Cap(m, radius, -h, -1, segments);
    Finish(m, "Cylinder");
    return m;
}

Mesh MeshFactory::Cone(float radius, float height, int segments) {
    Mesh m;
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    // Each side is one flat triangle: the tip and two base corners share its face normal.
    for (int s = 0; s < segments; ++s) {
        float a0 = 2 * kPi * s / segments, a1 = 2 * kPi * (s + 1) / segments;
        Vec3 p0{std::sin(a0) * radius, -h, std::cos(a0) * radius};
        Vec3 p1{std::sin(a1) * radius, -h, std::cos(a1) * radius};
        Vec3 tip{0, h, 0};
        // This order of the cross product points outward, so the corners a, b, c already agree
        // with the normal.
        Vec3 n = glm::normalize(glm::cross(p1 - p0, tip - p0));
        float u0 = static_cast<float>(s) / segments, u1 = static_cast<float>(s + 1) / segments;
        std::uint32_t a = Add(m, p0, n, {u0, 0}), b = Add(m, p1, n, {u1, 0});
        std::uint32_t c = Add(m, tip, n, {(u0 + u1) * 0.5f, 1});
        m.indices.insert(m.indices.end(), {a, b, c});
    }
    Cap(m, radius, -h, -1, segments);
    Finish(m, "Cone");
    return m;
}

// A flat height map: one division needs a 2 x 2 grid of heights, so the grid is always one larger
// than the division count.
Mesh MeshFactory::Plane(float size, int divisions) {
    divisions = std::max(divisions, 1);
    std::vector<float> flat((divisions + 1) * (divisions + 1), 0.0f);
    Mesh m = HeightMap(flat, divisions + 1, divisions + 1, size, size);
    // HeightMap spans 0..size, so this centres the mesh on the origin. It also outdates the bounds
    // HeightMap computed, which is why Finish runs a second time.
    for (Vec3& p : m.positions) p -= Vec3(size * 0.5f, 0, size * 0.5f);
    Finish(m, "Plane");
    return m;
}

// Faces -Z. The corners are listed the opposite way round, and Orient turns both triangles to
// match the normal.
Mesh MeshFactory::Quad(float size) {
    Mesh m;
    float h = size * 0.5f;
    Vec3 n{0, 0, -1};
    std::uint32_t a = Add(m, {-h, -h, 0}, n, {0, 0});
    std::uint32_t b = Add(m, {h, -h, 0}, n, {1, 0});
    std::uint32_t c = Add(m, {h, h, 0}, n, {1, 1});
    std::uint32_t d = Add(m, {-h, h, 0}, n, {0, 1});
    AddQuad(m, a, b, c, d);
    Finish(m, "Quad");
    return m;
}

Mesh MeshFactory::HeightMap(const std::vector<float>& heights, int columns, int rows, float sizeX,
                            float sizeZ) {
    Mesh m;
    // A grid needs two points each way to form a cell and to keep the divisions below from hitting
    // zero. Bad input gives a named mesh without vertices; surplus heights are ignored.
    if (columns < 2 || rows < 2 || heights.size() < static_cast<std::size_t>(columns) * rows) {
        m.name = "HeightMap";
        return m;
    }
    // There is one step fewer than points: 5 columns over a size of 8 are 2 apart.
    float dx = sizeX / (columns - 1), dz = sizeZ / (rows - 1);
    for (int z = 0; z < rows; ++z)
        for (int x = 0; x < columns; ++x)
            Add(m, {x * dx, heights[z * columns + x], z * dz}, axis::kUp,
                {static_cast<float>(x) / (columns - 1), static_cast<float>(z) / (rows - 1)});
    for (int z = 0; z + 1 < rows; ++z) {
        for (int x = 0; x + 1 < columns; ++x) {
            // Heights and vertices are both stored row by row, so with 4 columns the point x = 1,
            // z = 2 is index 9, and the one below it in the next row is 13.
            std::uint32_t a = z * columns + x, b = a + 1, c = a + columns + 1, d = a + columns;
            // Outward (up) for a surface seen from above: a -> d -> c, a -> c -> b.
            m.indices.insert(m.indices.end(), {a, d, c, a, c, b});
        }
    }
    // Replaces the placeholder up normals with ones taken from the triangles, so it must follow
    // the index loop and come before Finish.
    m.RecalculateNormals();
    Finish(m, "HeightMap");
    return m;
}

namespace {

// A cache of one reduced version per built-in name; shapes that are not round answer their
// one version.
MeshPtr Reduced(std::map<std::string, MeshPtr>& cache, std::mutex& mutex, const std::string& name,
                int segments, int sphereRings, int capRings) {
    {
        // Holds the lock only for the lookup. Two threads may build the same shape at once; each
        // gets a usable mesh and the later one stays in the cache.
        std::lock_guard lock(mutex);
        if (auto it = cache.find(name); it != cache.end()) return it->second;
    }
    MeshPtr ptr;
    if (name == "Sphere")
        ptr = std::make_shared<const Mesh>(MeshFactory::Sphere(0.5f, segments, sphereRings));
    else if (name == "Capsule")
        ptr = std::make_shared<const Mesh>(MeshFactory::Capsule(0.5f, 2, segments, capRings));
    else if (name == "Cylinder")
        ptr = std::make_shared<const Mesh>(MeshFactory::Cylinder(0.5f, 2, segments));
    else
        ptr = MeshFactory::Builtin(name);
    std::lock_guard lock(mutex);
    // A null from Builtin for an unknown name is stored as well, so asking again returns null
    // straight away.
    cache[name] = ptr;
    return ptr;
}

}  // namespace

// A sphere here has 6 * 8 * 2 = 96 triangles. The cache is separate from the far one, since both
// use the same names as keys.
MeshPtr MeshFactory::BuiltinLowDetail(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, MeshPtr> cache;
    return Reduced(cache, mutex, name, 8, 6, 2);
}

// Coarser still: a sphere has 4 * 6 * 2 = 48 triangles, and one ring step per cap turns a
// capsule's ends into plain cones.
MeshPtr MeshFactory::BuiltinFarDetail(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, MeshPtr> cache;
    return Reduced(cache, mutex, name, 6, 4, 1);
}

// Must list the same names as the chain in Builtin, which returns nullptr for others.
bool MeshFactory::IsBuiltinName(const std::string& name) {
    return name == "Box" || name == "Sphere" || name == "Capsule" || name == "Cylinder" ||
           name == "Cone" || name == "Plane" || name == "Quad";
}

// The lock is held while building, so a shape is made once and later calls return the same
// pointer. The cache's own reference keeps it alive after callers let go. An unknown name returns
// before anything is stored.
MeshPtr MeshFactory::Builtin(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, MeshPtr> cache;
    std::lock_guard lock(mutex);
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    Mesh m;
    if (name == "Box")
        m = Box();
    else if (name == "Sphere")
        m = Sphere();
    else if (name == "Capsule")
        m = Capsule();
    else if (name == "Cylinder")
        m = Cylinder();
    else if (name == "Cone")
        m = Cone();
    else if (name == "Plane")
        m = Plane();
    else if (name == "Quad")
        m = Quad();
    else
        return nullptr;
    auto ptr = std::make_shared<const Mesh>(std::move(m));
    cache[name] = ptr;
    return ptr;
}

}  // namespace tf
