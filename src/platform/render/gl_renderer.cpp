#include "platform/render/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <map>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/debug_draw.h"
#include "platform/render/frustum.h"
#include "platform/render/gl_overlay.h"
#include "platform/render/gl_resources.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_scale.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_world.h"
#include "platform/render/screen.h"
#include "platform/render/screen_capture.h"
#include "platform/render/texture_factory.h"

namespace tf {

namespace {

using gl::GpuMesh;
GlRenderer* captureSource = nullptr;  // the renderer screen captures read (the newest)
constexpr int kInstanceFloats = 20;   // model matrix + colour

struct DrawItem {
    const GpuMesh* mesh;
    int shader;  // ShaderKind as int: opaque kinds sort before Transparent
    GLuint texture;
    Vec2 tiling;
    float smoothness;
    bool receiveShadows;
    const Mat4* model;
    Color color;
    float distance;           // to the camera, for ordering
    float batchDistance = 0;  // nearest instance of its batch
    std::uint32_t order = 0;  // collection order: ties keep it, as a stable sort would
    bool ground = false;      // a piece of a split mesh (the terrain): drawn after the rest
};

// One depth map of the sun and what it holds: the light's matrix, the casters' meshes and
// their instance data.
struct ShadowLayer {
    GLuint tex = 0, fbo = 0;
    bool valid = false;
    Mat4 vp{0};
    std::vector<std::uint64_t> key;
    std::vector<float> instances;

    // Whether it already holds `meshes` drawn with `packed` under `lightVp`; if not, records
    // them as what it is about to hold.
    bool Holds(const Mat4& lightVp, const std::vector<std::uint64_t>& meshes,
               const std::vector<float>& packed) {
        if (valid && lightVp == vp && meshes == key && packed == instances) return true;
        valid = true;
        vp = lightVp;
        key.assign(meshes.begin(), meshes.end());  // copies keep both buffers' capacity
        instances = packed;
        return false;
    }
};

// Shadow casters whose bounds stayed the same this many frames are drawn into the still
// layer, which is kept until one of them (or the light's box) changes.
constexpr int kStillCasterFrames = 30;

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// Calls `f(piece, worldBounds)` for the whole mesh, or for each piece of a split mesh that
// is in `frustum` (the caller has already tested the whole mesh).
template <class F>
void ForEachVisiblePiece(const GpuMesh& g, const Mat4& model, const Frustum& frustum, F f) {
    if (g.pieces.empty()) {
        f(g, BoundingBox{});
        return;
    }
    for (const GpuMesh& piece : g.pieces) {
        BoundingBox b = piece.bounds.Transformed(model);
        if (frustum.Intersects(b)) f(piece, b);
    }
}

// A framebuffer with a colour and a depth renderbuffer.
struct RenderTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int w = 0, h = 0;

    void Ensure(int width, int height) {
        if (fbo && width == w && height == h) return;
        if (!fbo) {
            glGenFramebuffers(1, &fbo);
            glGenRenderbuffers(1, &color);
            glGenRenderbuffers(1, &depth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        w = width;
        h = height;
    }
    void Release() {
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &color);
        glDeleteRenderbuffers(1, &depth);
        fbo = color = depth = 0;
    }
};

// Whether `cam` paints every pixel of a `w` x `h` frame (it clears its colour over all of it).
bool CoversFrame(const Camera& cam, int w, int h) {
    if (cam.clearFlags == CameraClear::DepthOnly) return false;
    Vec4 r = cam.pixelRect();
    return r.x <= 0.5f && r.y <= 0.5f && r.x + r.z >= w - 0.5f && r.y + r.w >= h - 0.5f;
}

}  // namespace

struct GlRenderer::Impl {
    GlRendererOptions options;
    GLuint shadowProgram = 0, sky = 0, particle = 0;
    // The lit shader's variants (gl::LitVariant bits) with their uniform locations; each gets
    // the camera's uniforms the first time it is used in a camera's pass.
    struct LitProgram {
        GLuint program = 0;
        GLint viewProj, shadowMatrix, sunDirection, sunLinear, shadowStrength, skyAmbient,
            groundAmbient, cameraPosition, fog, fogRange, fogColor, texture, shadowMap, tiling,
            smoothness;
        std::uint64_t pass = 0;  // the camera pass its camera uniforms are from
    };
    LitProgram litPrograms[gl::kLitVariants];
    struct CameraUniforms {
        Mat4 viewProj{1}, shadowMatrix{0};
        Vec3 sunDirection{0, -1, 0}, sunLinear{0}, skyAmbient{0}, groundAmbient{0}, eye{0};
        Vec3 fogColor{0};
        Vec4 fog{0};
        Vec2 fogRange{0};
        float shadowStrength = 0;
    } cameraUniforms;
    std::uint64_t pass = 0;  // counts camera passes
    int currentLit = -1;     // the variant in use, -1 after another program was bound
    // The frame at the screen's size (what the HUD draws over, Present shows and Capture
    // reads) and, below full render scale, the smaller one the 3D view is drawn into.
    RenderTarget frame, view;
    GLuint frameFbo = 0;  // frame.fbo
    int frameW = 0, frameH = 0;
    GLuint viewFbo = 0;   // where the cameras draw: view.fbo, or frame.fbo at full scale
    float viewScale = 1;  // of the frame being drawn
    RenderScaleController scaleController;
    std::chrono::steady_clock::time_point lastFrameStart{};
    bool hasFrame = false;
    // The procedural textures, generated on a worker while the first scene loads, so the
    // first frame does not wait for them (TextureFactory is thread-safe).
    std::future<void> texturesReady;
    // The sun's shadow: still casters in their own map, kept across frames; when something
    // moves, the map the lit shader samples is a copy of it with the moving casters added.
    ShadowLayer stillShadow, shadow;
    GLuint shadowSampled = 0;  // the map the lit shader reads this frame
    GLuint instanceVbo = 0, particleVao = 0, particleVbo = 0, emptyVao = 0;
    gl::Resources resources;
    std::unique_ptr<gl::Overlay> overlay;
    std::vector<float> instanceData;
    std::vector<float> particleData;
    // What the shadow map holds: the light's matrix, the casters' meshes and instance data.
    std::vector<std::uint64_t> shadowKeyNow;
    std::vector<DrawItem> items, stillCasters, movingCasters;  // reused from frame to frame
    FrameStats* stats = nullptr;

    ~Impl() {
        if (texturesReady.valid()) texturesReady.wait();
        for (ShadowLayer* l : {&stillShadow, &shadow}) {
            glDeleteTextures(1, &l->tex);
            glDeleteFramebuffers(1, &l->fbo);
        }
        frame.Release();
        view.Release();
        glDeleteBuffers(1, &instanceVbo);
        glDeleteBuffers(1, &particleVbo);
        glDeleteVertexArrays(1, &particleVao);
        glDeleteVertexArrays(1, &emptyVao);
        for (GLuint p : {shadowProgram, sky, particle}) glDeleteProgram(p);
        for (const LitProgram& l : litPrograms) glDeleteProgram(l.program);
    }

    GLint U(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

    bool BuildLit(int variant, std::string* error) {
        LitProgram& l = litPrograms[variant];
        l.program =
            gl::BuildProgram(gl::kLitShader, options.gles, error, gl::LitVariantDefines(variant));
        if (!l.program) return false;
        const GLuint p = l.program;
        l.viewProj = U(p, "uViewProj");
        l.shadowMatrix = U(p, "uShadowMatrix");
        l.sunDirection = U(p, "uSunDirection");
        l.sunLinear = U(p, "uSunLinear");
        l.shadowStrength = U(p, "uShadowStrength");
        l.skyAmbient = U(p, "uSkyAmbient");
        l.groundAmbient = U(p, "uGroundAmbient");
        l.cameraPosition = U(p, "uCameraPosition");
        l.fog = U(p, "uFog");
        l.fogRange = U(p, "uFogRange");
        l.fogColor = U(p, "uFogColor");
        l.texture = U(p, "uTexture");
        l.shadowMap = U(p, "uShadowMap");
        l.tiling = U(p, "uTiling");
        l.smoothness = U(p, "uSmoothness");
        return true;
    }
    // Binds a lit variant, with this camera pass's uniforms.
    const LitProgram& UseLit(int variant) {
        LitProgram& l = litPrograms[variant];
        if (currentLit != variant) {
            glUseProgram(l.program);
            currentLit = variant;
        }
        if (l.pass != pass) {
            l.pass = pass;
            const CameraUniforms& c = cameraUniforms;
            glUniformMatrix4fv(l.viewProj, 1, GL_FALSE, glm::value_ptr(c.viewProj));
            glUniformMatrix4fv(l.shadowMatrix, 1, GL_FALSE, glm::value_ptr(c.shadowMatrix));
            glUniform3fv(l.sunDirection, 1, glm::value_ptr(c.sunDirection));
            glUniform3fv(l.sunLinear, 1, glm::value_ptr(c.sunLinear));
            glUniform1f(l.shadowStrength, c.shadowStrength);
            glUniform3fv(l.skyAmbient, 1, glm::value_ptr(c.skyAmbient));
            glUniform3fv(l.groundAmbient, 1, glm::value_ptr(c.groundAmbient));
            glUniform3fv(l.cameraPosition, 1, glm::value_ptr(c.eye));
            glUniform4fv(l.fog, 1, glm::value_ptr(c.fog));
            glUniform2fv(l.fogRange, 1, glm::value_ptr(c.fogRange));
            glUniform3fv(l.fogColor, 1, glm::value_ptr(c.fogColor));
            glUniform1i(l.texture, 0);
            glUniform1i(l.shadowMap, 1);
        }
        return l;
    }

    void EnsureFrame(int w, int h) {
        if (options.drawToDefault) {
            // The window's own buffer is the frame: no offscreen copy to fill and present.
            frameFbo = 0;
            frameW = w;
            frameH = h;
            return;
        }
        if (frame.fbo && w == frameW && h == frameH) return;
        frame.Ensure(w, h);
        frameFbo = frame.fbo;
        frameW = w;
        frameH = h;
        hasFrame = false;
    }
    // Picks the 3D view's target for this frame's render scale.
    void EnsureView(float scale) {
        int w = std::max(1, static_cast<int>(std::lround(frameW * scale)));
        int h = std::max(1, static_cast<int>(std::lround(frameH * scale)));
        if (w >= frameW || h >= frameH) {
            if (options.drawToDefault) {
                // The window's buffer has no depth: the 3D view still needs its own target.
                view.Ensure(frameW, frameH);
                viewFbo = view.fbo;
                viewScale = 1;
                return;
            }
            viewFbo = frameFbo;
            viewScale = 1;
            return;
        }
        view.Ensure(w, h);
        viewFbo = view.fbo;
        viewScale = static_cast<float>(w) / frameW;
    }

    void MakeShadowMaps() {
        options.shadowMapSize = std::clamp(options.shadowMapSize, 256, 8192);
        MakeShadowMap(stillShadow);
        MakeShadowMap(shadow);
    }
    void MakeShadowMap(ShadowLayer& layer) {
        int n = options.shadowMapSize;
        glGenTextures(1, &layer.tex);
        glBindTexture(GL_TEXTURE_2D, layer.tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, n, n, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &layer.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, layer.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, layer.tex, 0);
        // No colour attachment: ES needs the draw buffer set to none for completeness.
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }

    // Points the instance attributes of the bound VAO at instance `first` of the buffer.
    void PointInstances(std::size_t first) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        std::size_t base = first * kInstanceFloats * sizeof(float);
        for (int c = 0; c < 4; ++c)
            glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, kInstanceFloats * sizeof(float),
                                  reinterpret_cast<void*>(base + c * 16));
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, kInstanceFloats * sizeof(float),
                              reinterpret_cast<void*>(base + 64));
    }

    void UploadInstances(const std::vector<DrawItem>& items) {
        PackInstances(items);
        UploadPacked();
    }
    void UploadPacked() {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, instanceData.size() * sizeof(float), instanceData.data(),
                     GL_STREAM_DRAW);
    }
    void PackInstances(const std::vector<DrawItem>& items) {
        instanceData.resize(items.size() * kInstanceFloats);
        float* out = instanceData.data();
        for (const DrawItem& it : items) {
            std::copy_n(glm::value_ptr(*it.model), 16, out);
            out[16] = it.color.r;
            out[17] = it.color.g;
            out[18] = it.color.b;
            out[19] = it.color.a;
            out += kInstanceFloats;
        }
    }

    // Draws runs of items that share mesh and material state as one instanced call each.
    template <class SameBatch, class SetState>
    void DrawBatches(const std::vector<DrawItem>& items, SameBatch same, SetState setState) {
        DrawBatches(items, 0, items.size(), same, setState);
    }
    template <class SameBatch, class SetState>
    void DrawBatches(const std::vector<DrawItem>& items, std::size_t begin, std::size_t end,
                     SameBatch same, SetState setState) {
        std::size_t i = begin;
        while (i < end) {
            std::size_t j = i + 1;
            while (j < end && same(items[i], items[j])) ++j;
            setState(items[i]);
            glBindVertexArray(items[i].mesh->vao);
            PointInstances(i);
            const GpuMesh& m = *items[i].mesh;
            glDrawElementsInstanced(
                GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT,
                reinterpret_cast<void*>(static_cast<std::size_t>(m.firstIndex) * 4),
                static_cast<GLsizei>(j - i));
            stats->drawCalls++;
            stats->triangles += items[i].mesh->triangles * static_cast<int>(j - i);
            i = j;
        }
    }

    Mat4 ShadowPass(Scene& scene, const Camera& cam, const Light& sun);
    void DrawShadowCasters(const ShadowLayer& layer, const std::vector<DrawItem>& casters,
                           const Mat4& vp, bool clear);
    void DrawCamera(Scene& scene, Camera& cam, bool last);
    void DrawSky(const Camera& cam, const RenderSettings& rs, const Light* sun);
    void DrawParticles(Scene& scene, const Camera& cam);
};

Mat4 GlRenderer::Impl::ShadowPass(Scene& scene, const Camera& cam, const Light& sun) {
    // Fit an orthographic box around the part of the view that receives shadows: a sphere
    // around that frustum slice, so the box does not change size as the camera turns.
    float farD = std::min(options.shadowDistance, cam.farClipPlane);
    float nearD = std::max(cam.nearClipPlane, 0.01f);
    Vec3 corners[8];
    int k = 0;
    for (float d : {nearD, farD})
        for (float x : {0.0f, 1.0f})
            for (float y : {0.0f, 1.0f}) corners[k++] = cam.ViewportToWorldPoint({x, y, d});
    Vec3 centre{0};
    for (const Vec3& c : corners) centre += c / 8.0f;
    float radius = 0;
    for (const Vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    // The centre moves on a coarse world grid (an eighth of the radius) and the sphere grows
    // to still hold the slice: the light's matrix then stays the same while the camera moves
    // within a cell, so the map can be reused. Costs ~10 % of the map's resolution.
    float step = std::max(std::ceil(radius) * 0.125f, 0.25f);
    centre = glm::round(centre / step) * step;
    radius = std::ceil(radius + step * 0.87f);  // + half the diagonal of a cell
    Vec3 l = glm::normalize(sun.transform().forward());
    Vec3 up = std::fabs(l.y) > 0.99f ? axis::kRight : axis::kUp;
    float depthRange = radius * 6;
    Mat4 view = glm::lookAt(centre - l * radius * 3.0f, centre, up);
    Mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.1f, depthRange);
    // Snap the box to whole shadow-map texels so edges do not crawl as the camera moves.
    Mat4 vp = proj * view;
    float half = options.shadowMapSize * 0.5f;
    Vec4 o = vp * Vec4(0, 0, 0, 1);
    Vec2 snapped = glm::round(Vec2(o) * half) / half;
    proj = glm::translate(Mat4(1), Vec3(snapped - Vec2(o), 0)) * proj;
    vp = proj * view;

    Frustum lightFrustum(vp);
    stillCasters.clear();
    movingCasters.clear();
    // Soft shadows hide the facets: casters are drawn in low detail, and in far detail when
    // they span only a few texels of the map; one smaller than a texel is left out.
    const float texelsPerUnit = options.shadowMapSize / (2 * radius);
    constexpr float kFarDetailTexels = 16, kTooSmallTexels = 0.5f;
    for (MeshRenderer* r : scene.Extension<RenderWorld>().renderers) {
        if (!r->castShadows || r->material.shader == ShaderKind::Transparent ||
            r->material.shader == ShaderKind::Sky)
            continue;
        const BoundingBox& bounds = r->worldBounds();
        const float texels = glm::length(bounds.extents) * texelsPerUnit;
        if (texels < kTooSmallTexels) continue;
        const MeshPtr& m = texels < kFarDetailTexels ? r->FarDetailMesh() : r->LowDetailMesh();
        if (!m || !lightFrustum.Intersects(bounds)) continue;
        const GpuMesh* g = resources.Mesh(m);
        if (!g) continue;
        const Mat4* model = &r->transform().localToWorld();
        std::vector<DrawItem>& out =
            r->stillFrames() >= kStillCasterFrames ? stillCasters : movingCasters;
        ForEachVisiblePiece(*g, *model, lightFrustum,
                            [&](const GpuMesh& piece, const BoundingBox&) {
                                out.push_back({&piece, 0, 0, {}, 0, false, model, {}, 0});
                            });
    }
    auto byMesh = [](const DrawItem& a, const DrawItem& b) { return a.mesh < b.mesh; };
    std::sort(stillCasters.begin(), stillCasters.end(), byMesh);
    std::sort(movingCasters.begin(), movingCasters.end(), byMesh);
    Mat4 bias = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));

    // Each map only changes when the light's box or one of its casters does: compare with
    // what it holds and skip drawing it when nothing changed (a still camera, a resting scene).
    auto holds = [&](ShadowLayer& layer, const std::vector<DrawItem>& casters) {
        PackInstances(casters);
        shadowKeyNow.clear();
        for (const DrawItem& it : casters) shadowKeyNow.push_back(it.mesh->serial);
        return layer.Holds(vp, shadowKeyNow, instanceData);
    };
    const bool stillKept = holds(stillShadow, stillCasters);
    if (!stillKept) DrawShadowCasters(stillShadow, stillCasters, vp, /*clear=*/true);
    if (movingCasters.empty()) {
        shadowSampled = stillShadow.tex;
        shadow.valid = false;
        stats->shadowMapReused = stillKept;
        return bias * vp;
    }
    // The moving casters' map is the still map plus them; its key includes the still map's
    // state by being invalidated whenever the still map is redrawn.
    if (!stillKept) shadow.valid = false;
    const bool movingKept = holds(shadow, movingCasters);
    if (!movingKept) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, stillShadow.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadow.fbo);
        glDisable(GL_SCISSOR_TEST);
        int n = options.shadowMapSize;
        glBlitFramebuffer(0, 0, n, n, 0, 0, n, n, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        DrawShadowCasters(shadow, movingCasters, vp, /*clear=*/false);
    }
    shadowSampled = shadow.tex;
    stats->shadowMapReused = stillKept && movingKept;
    return bias * vp;
}

void GlRenderer::Impl::DrawShadowCasters(const ShadowLayer& layer,
                                         const std::vector<DrawItem>& casters, const Mat4& vp,
                                         bool clear) {
    glBindFramebuffer(GL_FRAMEBUFFER, layer.fbo);
    glViewport(0, 0, options.shadowMapSize, options.shadowMapSize);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
    if (casters.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(shadowProgram);
    glUniformMatrix4fv(U(shadowProgram, "uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
    UploadInstances(casters);
    DrawBatches(
        casters, [](const DrawItem& a, const DrawItem& b) { return a.mesh == b.mesh; },
        [](const DrawItem&) {});
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::Impl::DrawSky(const Camera& cam, const RenderSettings& rs, const Light* sun) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);  // at the far plane: only where nothing was drawn
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(sky);
    Mat4 inv = glm::inverse(cam.viewProjection());
    glUniformMatrix4fv(U(sky, "uInverseViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3fv(U(sky, "uTop"), 1, glm::value_ptr(Rgb(rs.skybox.color)));
    glUniform3fv(U(sky, "uHorizon"), 1, glm::value_ptr(Rgb(rs.skybox.horizonColor)));
    glUniform3fv(U(sky, "uGround"), 1, glm::value_ptr(Rgb(rs.skybox.groundColor)));
    glUniform1i(U(sky, "uHasSun"), sun ? 1 : 0);
    if (sun) {
        Vec3 dir = glm::normalize(sun->transform().forward());
        glUniform3fv(U(sky, "uSunDirection"), 1, glm::value_ptr(dir));
        glUniform3fv(U(sky, "uSunColor"), 1, glm::value_ptr(Rgb(sun->color) * sun->intensity));
    }
    glUniform4f(U(sky, "uFog"), rs.fog.enabled ? 1.f : 0.f,
                std::max(rs.fog.Amount(cam.farClipPlane), 0.6f), 0, 0);
    glUniform3fv(U(sky, "uFogColor"), 1, glm::value_ptr(Rgb(rs.fog.color)));
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    stats->drawCalls++;
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

void GlRenderer::Impl::DrawParticles(Scene& scene, const Camera& cam) {
    Vec3 right = cam.transform().right(), up = cam.transform().up();
    std::vector<float>& v = particleData;
    int drawn = 0;
    for (int pass = 0; pass < 2; ++pass) {
        v.clear();
        for (ParticleSystem* ps : scene.Extension<RenderWorld>().particles) {
            if (ps->additive != (pass == 1) || !cam.cullingMask.Contains(ps->object().layer()))
                continue;
            for (const Particle& p : ps->particles()) {
                float s = ps->SizeOf(p) * 0.5f;
                Color c = ps->ColorOf(p);
                Vec3 a = p.position + (-right - up) * s, b = p.position + (right - up) * s;
                Vec3 cc = p.position + (right + up) * s, d = p.position + (-right + up) * s;
                auto put = [&](const Vec3& q, float u, float w) {
                    v.insert(v.end(), {q.x, q.y, q.z, u, w, c.r, c.g, c.b, c.a});
                };
                put(a, 0, 0), put(b, 1, 0), put(cc, 1, 1), put(a, 0, 0), put(cc, 1, 1),
                    put(d, 0, 1);
                ++drawn;
            }
        }
        if (v.empty()) continue;
        glBlendFunc(GL_SRC_ALPHA, pass == 1 ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
        glBufferData(GL_ARRAY_BUFFER, v.size() * sizeof(float), v.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size() / 9));
        stats->drawCalls++;
        stats->triangles += static_cast<int>(v.size() / 27);
    }
    stats->particlesDrawn += drawn;
}

void GlRenderer::Impl::DrawCamera(Scene& scene, Camera& cam, bool last) {
    RenderSettings& rs = RenderSettings::Of(scene);
    Light* sun = Light::Sun(scene);
    bool shadows = sun && sun->shadows && sun->shadowStrength > 0;
    Mat4 shadowMatrix(0);
    if (shadows) shadowMatrix = ShadowPass(scene, cam, *sun);

    glBindFramebuffer(GL_FRAMEBUFFER, viewFbo);
    Vec4 r = cam.pixelRect() * viewScale;
    GLint x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
    GLsizei w = static_cast<GLsizei>(std::lround(r.z)), h = static_cast<GLsizei>(std::lround(r.w));
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    bool skyShader = rs.skybox.shader == ShaderKind::Sky;
    if (cam.clearFlags == CameraClear::SolidColor ||
        (cam.clearFlags == CameraClear::Sky && !skyShader)) {
        Color c = cam.clearFlags == CameraClear::SolidColor ? cam.backgroundColor : rs.skybox.color;
        glClearColor(c.r, c.g, c.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    // Collect what this camera sees, then sort so equal material state is adjacent.
    Frustum frustum(cam.viewProjection());
    Vec3 eye = cam.transform().position();
    // Projected radius (screen pixels at full scale) below which detail drops, drops again,
    // and below which a renderer is not drawn at all (it would cover a pixel or none).
    constexpr float kLowDetailPixels = 40, kFarDetailPixels = 12, kTooSmallPixels = 1;
    float pixelsPerUnitAtOne =
        cam.pixelRect().w * 0.5f /
        std::tan(std::clamp(cam.fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
    items.clear();
    for (MeshRenderer* mr : scene.Extension<RenderWorld>().renderers) {
        if (!cam.cullingMask.Contains(mr->object().layer()) ||
            mr->material.shader == ShaderKind::Sky)
            continue;
        const MeshPtr* m = &mr->ResolvedMesh();
        if (!*m) continue;
        const BoundingBox& b = mr->worldBounds();
        if (!frustum.Intersects(b)) continue;
        // Round shapes that cover only a few pixels switch to their low-detail versions.
        float dist = std::max(glm::length(b.center - eye), 1e-3f);
        const float pixels = glm::length(b.extents) * pixelsPerUnitAtOne / dist;
        if (pixels < kTooSmallPixels) continue;
        if (pixels < kFarDetailPixels)
            m = &mr->FarDetailMesh();
        else if (pixels < kLowDetailPixels)
            m = &mr->LowDetailMesh();
        const GpuMesh* g = resources.Mesh(*m);
        if (!g) continue;
        const Material& mat = mr->material;
        const Mat4* model = &mr->transform().localToWorld();
        GLuint texture = resources.Texture(mat.mainTexture);
        ForEachVisiblePiece(*g, *model, frustum, [&](const GpuMesh& piece, const BoundingBox& pb) {
            float d = g->pieces.empty() ? dist : std::max(glm::length(pb.center - eye), 1e-3f);
            items.push_back({&piece, static_cast<int>(mat.shader), texture, mat.tiling,
                             mat.smoothness, mr->receiveShadows, model, mat.color, d, 0,
                             static_cast<std::uint32_t>(items.size()), !g->pieces.empty()});
        });
    }
    stats->renderersDrawn += static_cast<int>(items.size());
    auto key = [](const DrawItem& a) {
        return std::make_tuple(a.shader == static_cast<int>(ShaderKind::Transparent), a.shader,
                               a.mesh, a.texture, a.tiling.x, a.tiling.y, a.smoothness,
                               a.receiveShadows);
    };
    auto isTransparent = [](const DrawItem& a) {
        return a.shader == static_cast<int>(ShaderKind::Transparent);
    };
    std::sort(items.begin(), items.end(), [&](const DrawItem& a, const DrawItem& b) {
        bool ta = isTransparent(a), tb = isTransparent(b);
        if (ta != tb) return tb;
        if (ta) return a.distance > b.distance;  // blended: far to near
        if (key(a) != key(b)) return key(a) < key(b);
        return a.distance < b.distance;
    });
    // Opaque batches go nearest first, so the depth test rejects hidden pixels before they
    // are shaded (what matters most on a software rasteriser).
    std::size_t opaqueEnd = 0;
    while (opaqueEnd < items.size() && !isTransparent(items[opaqueEnd])) ++opaqueEnd;
    for (std::size_t i = 0; i < opaqueEnd;) {
        std::size_t j = i + 1;
        while (j < opaqueEnd && key(items[j]) == key(items[i])) ++j;
        for (std::size_t k = i; k < j; ++k) items[k].batchDistance = items[i].distance;
        i = j;
    }
    for (std::size_t k = 0; k < opaqueEnd; ++k) items[k].order = static_cast<std::uint32_t>(k);
    // Batches keep their members together and in order (a stable sort, without its buffer).
    // The ground goes last: most of what is drawn stands on it or lies over it (a mission's
    // meadow, sand or asphalt 3 cm up covers the terrain's flat centre), so its hidden
    // pixels are rejected instead of shaded and then painted over. 3 cm are still several
    // depth steps apart at the far edge of a mission's ground, so the order changes no pixel.
    std::sort(items.begin(), items.begin() + opaqueEnd, [](const DrawItem& a, const DrawItem& b) {
        if (a.ground != b.ground) return b.ground;
        if (a.batchDistance != b.batchDistance) return a.batchDistance < b.batchDistance;
        return a.order < b.order;
    });
    UploadInstances(items);

    Mat4 vp = cam.viewProjection();
    CameraUniforms& cu = cameraUniforms;
    cu.viewProj = vp;
    cu.shadowMatrix = shadowMatrix;
    cu.sunDirection = sun ? glm::normalize(sun->transform().forward()) : Vec3(0, -1, 0);
    Vec3 sunColor = sun ? Rgb(sun->color) * sun->intensity : Vec3(0);
    cu.sunLinear = sunColor * sunColor;  // the shaders light in linear light (gamma 2)
    cu.shadowStrength = shadows ? sun->shadowStrength : 0.0f;
    Vec3 amb = Rgb(rs.ambientColor) * rs.ambientIntensity;
    cu.skyAmbient = glm::mix(amb, Rgb(rs.skybox.color) * rs.ambientIntensity, 0.35f);
    cu.groundAmbient =
        glm::mix(amb * 0.6f, Rgb(rs.skybox.groundColor) * rs.ambientIntensity * 0.6f, 0.35f);
    cu.eye = eye;
    const FogSettings& fog = rs.fog;
    cu.fog = {fog.enabled ? 1.f : 0.f, static_cast<float>(fog.mode), fog.density, 0};
    cu.fogRange = {fog.start, fog.end};
    cu.fogColor = Rgb(fog.color);
    ++pass;
    currentLit = -1;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowSampled);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The Z mirror of the view matrix turns outward-facing triangles clockwise on screen.
    glFrontFace(GL_CW);

    int batches = 0;
    auto same = [&](const DrawItem& a, const DrawItem& b) {
        return !isTransparent(a) && key(a) == key(b);
    };
    auto setState = [&](const DrawItem& it) {
        const float smoothness = std::clamp(it.smoothness, 0.0f, 1.0f);
        int variant = 0;
        if (it.shader != static_cast<int>(ShaderKind::Unlit))
            variant = gl::kLitLit | (smoothness > 0 ? gl::kLitSpecular : 0) |
                      (it.receiveShadows && shadows ? gl::kLitShadows : 0);
        const LitProgram& l = UseLit(variant);
        glUniform2f(l.tiling, it.tiling.x, it.tiling.y);
        glUniform1f(l.smoothness, smoothness);
        glBindTexture(GL_TEXTURE_2D, it.texture);
        ++batches;
    };
    DrawBatches(items, 0, opaqueEnd, same, setState);
    // The sky goes in after the opaque surfaces, at the far plane, so only the pixels they
    // left uncovered run its shader.
    if (cam.clearFlags == CameraClear::Sky && skyShader) {
        DrawSky(cam, rs, sun);
        currentLit = -1;
        glEnable(GL_CULL_FACE);
    }
    if (opaqueEnd < items.size()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawBatches(items, opaqueEnd, items.size(), same, setState);
    }
    stats->batches += batches;

    // Particles: blended, depth tested but not written, no face culling.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glUseProgram(particle);
    glUniformMatrix4fv(U(particle, "uViewProj"), 1, GL_FALSE, glm::value_ptr(vp));
    glUniform1i(U(particle, "uTexture"), 0);
    glBindTexture(GL_TEXTURE_2D, resources.Texture("particle"));
    DrawParticles(scene, cam);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // Below full scale the debug shapes go over the scaled-up frame instead (DrawFrame), so
    // lines and text stay sharp.
    // Into the window's buffer (no depth to test against) they go with the 3D view, at its
    // resolution.
    if (last && (viewFbo == frameFbo || options.drawToDefault))
        stats->drawCalls += overlay->Draw(cam, frameW, frameH);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    impl_->stats = &stats_;
    const GLubyte* name = glGetString(GL_RENDERER);
    rendererName_ = name ? reinterpret_cast<const char*>(name) : "unknown";
    GlRenderer* self = this;
    captureSource = this;
    ScreenCapture::SetSource([self](Image& out) { return self->Capture(out); });
}

GlRenderer::~GlRenderer() {
    if (captureSource == this) {
        captureSource = nullptr;
        ScreenCapture::SetSource({});
    }
}

std::unique_ptr<GlRenderer> GlRenderer::Create(const GlRendererOptions& options,
                                               std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    impl->scaleController = RenderScaleController(options.renderScale);
    impl->texturesReady = std::async(std::launch::async, [] {
        for (const std::string& name : TextureFactory::Names()) TextureFactory::Get(name);
    });
    struct Prog {
        GLuint* out;
        const gl::ShaderSource* src;
    };
    for (Prog p :
         {Prog{&impl->shadowProgram, &gl::kShadowShader}, Prog{&impl->sky, &gl::kSkyShader},
          Prog{&impl->particle, &gl::kParticleShader}}) {
        *p.out = gl::BuildProgram(*p.src, options.gles, error);
        if (!*p.out) return nullptr;
    }
    // The variants drawing uses: unlit, and lit with or without highlight and shadow.
    for (int v : {0, int{gl::kLitLit}, gl::kLitLit | gl::kLitSpecular,
                  gl::kLitLit | gl::kLitShadows, gl::kLitLit | gl::kLitSpecular | gl::kLitShadows})
        if (!impl->BuildLit(v, error)) return nullptr;
    impl->overlay = gl::Overlay::Create(options.gles, error);
    if (!impl->overlay) return nullptr;
    impl->MakeShadowMaps();
    impl->shadowSampled = impl->stillShadow.tex;
    glGenBuffers(1, &impl->instanceVbo);
    glGenVertexArrays(1, &impl->emptyVao);
    glGenVertexArrays(1, &impl->particleVao);
    glBindVertexArray(impl->particleVao);
    glGenBuffers(1, &impl->particleVbo);
    glBindBuffer(GL_ARRAY_BUFFER, impl->particleVbo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<void*>(12));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 36, reinterpret_cast<void*>(20));
    glBindVertexArray(0);
    impl->resources.Init();
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        if (error) *error = "OpenGL error " + std::to_string(e) + " while setting up the renderer";
        return nullptr;
    }
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

void GlRenderer::DrawFrame(Scene& scene, const std::vector<Camera*>& cameras) {
    stats_ = {};
    Impl& d = *impl_;
    // The dynamic scale follows the time from one frame's start to the next (the whole frame
    // as the player sees it, game code and presenting included).
    auto now = std::chrono::steady_clock::now();
    if (d.lastFrameStart != std::chrono::steady_clock::time_point{})
        d.scaleController.Update(
            std::chrono::duration<float, std::milli>(now - d.lastFrameStart).count());
    d.lastFrameStart = now;
    d.EnsureFrame(Screen::width(), Screen::height());
    d.EnsureView(d.scaleController.scale());
    stats_.renderScale = d.viewScale;
    glBindFramebuffer(GL_FRAMEBUFFER, d.viewFbo);
    glViewport(0, 0, d.frameW, d.frameH);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A camera that clears colour over the whole screen (a briefing's shot over the player's
    // view) leaves nothing of the cameras drawn before it: those are not drawn. Besides their
    // pixels they would each fit the sun's shadow box to themselves, so the shadow maps would
    // be redrawn twice every frame.
    std::size_t first = 0;
    for (std::size_t i = cameras.size(); i-- > 1;) {
        if (CoversFrame(*cameras[i], d.frameW, d.frameH)) {
            first = i;
            break;
        }
    }
    for (std::size_t i = first; i < cameras.size(); ++i)
        d.DrawCamera(scene, *cameras[i], i + 1 == cameras.size());
    if (d.viewFbo != d.frameFbo) {
        // Scale the 3D view up into the full-size frame; the HUD then draws at full size.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, d.viewFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, d.frameFbo);
        glDisable(GL_SCISSOR_TEST);
        bool oneToOne = d.view.w == d.frameW && d.view.h == d.frameH;
        glBlitFramebuffer(0, 0, d.view.w, d.view.h, 0, 0, d.frameW, d.frameH, GL_COLOR_BUFFER_BIT,
                          oneToOne ? GL_NEAREST : GL_LINEAR);
        stats_.drawCalls++;
        if (!d.options.drawToDefault && !cameras.empty() &&
            (!DebugDraw::lines().empty() || !DebugDraw::texts().empty())) {
            // Debug lines are hidden by what stands in front of them: bring the depth along.
            glBlitFramebuffer(0, 0, d.view.w, d.view.h, 0, 0, d.frameW, d.frameH,
                              GL_DEPTH_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, d.frameFbo);
            const Camera& cam = *cameras.back();
            Vec4 r = cam.pixelRect();
            glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.z),
                       static_cast<GLsizei>(r.w));
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glDepthMask(GL_FALSE);
            stats_.drawCalls += d.overlay->Draw(cam, d.frameW, d.frameH);
        }
    }
    // Leave the offscreen frame bound over its whole size, so passes that run after this one
    // (the UI) draw into the same picture that Present shows and Capture reads.
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, d.frameFbo);
    glViewport(0, 0, d.frameW, d.frameH);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glUseProgram(0);
    d.hasFrame = true;
}

void GlRenderer::PresentToDefault(int width, int height) {
    Impl& d = *impl_;
    if (d.options.drawToDefault) {
        d.hasFrame = false;  // the swap that follows leaves the back buffer undefined
        return;
    }
    if (!d.frameFbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.frameFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, d.frameW, d.frameH, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      width == d.frameW && height == d.frameH ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlRenderer::Capture(Image& rgb) const {
    const Impl& d = *impl_;
    if (!d.hasFrame) return false;
    // RGBA is the one read-back format every GL and GLES version must accept.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(d.frameW) * d.frameH * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.frameFbo);
    if (d.options.drawToDefault) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, d.frameW, d.frameH, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    rgb = Image(d.frameW, d.frameH, 3);
    std::uint8_t* out = rgb.pixels().data();
    for (std::size_t i = 0, n = static_cast<std::size_t>(d.frameW) * d.frameH; i < n; ++i) {
        out[i * 3] = rgba[i * 4];
        out[i * 3 + 1] = rgba[i * 4 + 1];
        out[i * 3 + 2] = rgba[i * 4 + 2];
    }
    rgb.FlipVertically();
    return true;
}

}  // namespace tf
