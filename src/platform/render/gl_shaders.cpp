/*
 * Holds the GLSL text for the GL backend's passes and turns a vertex and fragment pair into a
 * linked program. A caller takes one of the ShaderSource constants, plus a define string from
 * LitVariantDefines for the lit shader, and hands both to BuildProgram. That runs Compile once per
 * stage, which puts a version header and the defines ahead of the body, so one body serves desktop
 * GL, GLES and the lit variants. Programs are not cached here: a successful call returns a new one
 * that the caller owns, and a failure returns 0. BuildProgram needs a current GL context.
 */
#include "platform/render/gl_shaders.h"

#include <vector>

namespace tf::gl {

namespace {

// Attribute locations shared with gl_renderer.cpp. The lit shader is built in variants (see
// LitVariant in gl_shaders.h): LIT, SPECULAR and SHADOWS switch its parts on, so a pixel of a
// matte surface, or of one that receives no shadow, runs no code for them.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec2 uTiling;
uniform vec3 uCameraPosition;
uniform vec4 uFog;           // enabled, mode, density, unused
uniform vec2 uFogRange;      // start, end
out vec2 vUv;
out vec4 vColor;
out float vFog;
#ifdef LIT
out vec3 vNormal;
#endif
#ifdef SPECULAR
out vec3 vWorld;
#endif
#ifdef SHADOWS
out vec4 vShadow;
#endif

float fogAmount(float d) {
    if (uFog.x < 0.5) return 0.0;
    if (uFog.y < 0.5) return clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    if (uFog.y < 1.5) return 1.0 - exp(-uFog.z * d);
    float k = uFog.z * d;
    return 1.0 - exp(-k * k);
}

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPos, 1.0);
    vUv = aUv * uTiling;
    vColor = iColor;
    // Fog per vertex: it changes slowly over a surface, and a pixel then only blends.
    vFog = fogAmount(distance(world.xyz, uCameraPosition));
#ifdef LIT
    // For rotation x scale the inverse transpose is the matrix divided by the squared scale
    // of each axis: exact without shear, and far cheaper than inverse() per vertex.
    mat3 m3 = mat3(model);
    vec3 scale2 = vec3(dot(m3[0], m3[0]), dot(m3[1], m3[1]), dot(m3[2], m3[2]));
    vNormal = normalize(m3 * (aNormal / max(scale2, vec3(1e-8))));
#endif
#ifdef SPECULAR
    vWorld = world.xyz;
#endif
#ifdef SHADOWS
    // Offsetting along the normal keeps lit faces from shadowing themselves.
    vShadow = uShadowMatrix * vec4(world.xyz + vNormal * 0.04, 1.0);
#endif
    gl_Position = uViewProj * world;
}
)";

// Squares texel times instance colour to get linear albedo, adds ambient, sun and highlight, then
// tone maps. Fog is blended last, in display space, so uFogColor is not tone mapped. shadowAt uses
// p directly as texture coordinate and depth, so uShadowMatrix must map into 0..1; points outside
// the map or past its far end count as lit. With a strength of 0.85, full shadow leaves 0.15 of
// the sun. A smoothness of 0.15 gives an exponent of 8 + 88 * 0.15 = 21.2. Back faces flip the
// normal, so a surface seen from behind is lit on that side.
constexpr const char* kLitFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vFog;
#ifdef LIT
in vec3 vNormal;
#endif
#ifdef SPECULAR
in vec3 vWorld;
#endif
#ifdef SHADOWS
in vec4 vShadow;
#endif
uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadowMap;
uniform vec3 uSunDirection;  // the way the light travels
uniform vec3 uSunLinear;     // the sun's colour in linear light
uniform float uShadowStrength;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform float uSmoothness;
uniform vec3 uFogColor;
out vec4 fragColor;

// Lighting is done in linear light; a gamma of 2 (square and square root) stands in for
// sRGB, which costs a software rasteriser far less than pow().
vec3 toDisplay(vec3 c) {
    c = c * 1.1;
    c = (c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14);
    return sqrt(clamp(c, 0.0, 1.0));
}

#ifdef SHADOWS
float shadowAt() {
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // One bilinear comparison tap: the 2 x 2 texel filter softens the edge. More taps look
    // smoother but each costs as much as the rest of the shader on a software rasteriser.
    return texture(uShadowMap, vec3(p.xy, p.z - 0.0008));
}
#endif

void main() {
    vec4 base = texture(uTexture, vUv) * vColor;
#ifdef LIT
    vec3 albedo = base.rgb * base.rgb;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -uSunDirection;
    float diffuse = max(dot(n, l), 0.0);
#ifdef SHADOWS
    float shadow = mix(1.0, shadowAt(), uShadowStrength);
#else
    float shadow = 1.0;
#endif
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 color = albedo * (ambient * ambient * 0.75 + uSunLinear * (diffuse * shadow));
#ifdef SPECULAR
    vec3 v = normalize(uCameraPosition - vWorld);
    vec3 h = normalize(l + v);
    float gloss = mix(8.0, 96.0, uSmoothness);
    float spec = pow(max(dot(n, h), 0.0), gloss) * uSmoothness * 0.6 * step(0.0, dot(n, l));
    color += uSunLinear * (spec * shadow);
#endif
    vec3 display = toDisplay(color);
#else
    vec3 display = base.rgb;
#endif
    fragColor = vec4(mix(display, uFogColor, vFog), base.a);
}
)";

// The locations of aPos and the four model columns match kLitVertex, so the same vertex array and
// instance buffer can feed both programs. Move a location in one and the other must follow.
constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uViewProj;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uViewProj * model * vec4(aPos, 1.0);
}
)";

// Depth is written by the rasteriser, not by this code; the constant colour matters only if a
// colour buffer is attached.
constexpr const char* kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Needs no vertex buffer, only a draw of three vertices: IDs 0, 1 and 2 become (-1, -1), (3, -1)
// and (-1, 3), which encloses the whole -1..1 square. Each corner is unprojected at the near and
// far planes, and the difference is the view direction. Since z equals w, the depth is 1, so a
// strict "less" test against a buffer cleared to 1 would reject the sky.
constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProj;
out vec3 vDirection;
void main() {
    // One triangle that covers the screen, at the far plane. The view direction is linear
    // across it, so it is worked out per vertex and interpolated rather than per pixel.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 a = uInverseViewProj * vec4(p, -1.0, 1.0);
    vec4 b = uInverseViewProj * vec4(p, 1.0, 1.0);
    vDirection = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The square root makes the gradient change fastest near the horizon: y = 0.25 is already halfway
// to uTop, and below the horizon the double root gets halfway to uGround at y = -0.0625. The sun's
// disc is full within about 1.4 degrees of its centre and gone at 2.0, with a wide glow from the
// twelfth power of s. Fog is strongest at the horizon and reaches zero at |y| = 0.35, about 20
// degrees up or down.
constexpr const char* kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uHasSun;
uniform vec4 uFog;       // enabled, amount at the horizon
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vDirection);
    float y = dir.y;
    // sqrt and products instead of pow(): the same look for a fraction of the cost.
    vec3 c = y >= 0.0 ? mix(uHorizon, uTop, sqrt(y)) : mix(uHorizon, uGround, sqrt(sqrt(-y)));
    if (uHasSun == 1) {
        float s = max(dot(dir, -uSunDirection), 0.0);
        float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4;
        float disc = smoothstep(0.9994, 0.9997, s);
        c += uSunColor * (disc * 2.0 + s8 * s4 * 0.18);
    }
    if (uFog.x > 0.5) c = mix(c, uFogColor, uFog.y * (1.0 - smoothstep(0.0, 0.35, abs(y))));
    fragColor = vec4(c, 1.0);
}
)";

// Positions arrive in world space with the billboard corners already worked out, so there is no
// model matrix. Locations 1 and 2 mean UV and colour here, not normal and UV as in the mesh
// shaders, so particles need a vertex array of their own.
constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPos;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// No lighting, fog or tone curve is applied: the product goes out as it is, alpha included, and
// the blend state of the draw decides how it lands.
constexpr const char* kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Endpoints are in world space and carry their own colour, so a line can fade from one colour to
// another along its length.
constexpr const char* kLineVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Also the fragment stage of the overlay shader, so both vertex stages must write a vec4 named
// vColor or the link fails.
constexpr const char* kLineFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Maps 0..uScreen to -1..1 on each axis: on a screen 800 pixels wide, x = 200 gives 200 / 800 * 2
// - 1 = -0.5. uScreen must be set and non-zero before drawing.
constexpr const char* kOverlayVertex = R"(
layout(location = 0) in vec2 aPos;   // pixels from the bottom-left
layout(location = 1) in vec4 aColor;
uniform vec2 uScreen;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Returns a shader object the caller must delete, or 0 with nothing left behind. `name` is used
// only to label the error message, and `error` may be null.
GLuint Compile(GLenum kind, const char* body, bool gles, const char* defines, const char* name,
               std::string* error) {
    // GLSL ES has no default float precision in fragment shaders, so the GLES header must set one.
    const char* header = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                              : "#version 330 core\n";
    // The order matters: #version has to come before any other code, and the defines must precede
    // the #ifdef tests in the body.
    const char* parts[] = {header, defines, body};
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 3, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The reported length counts the terminator and can be 0, so at least one zero byte is
        // kept and data() is a valid empty string.
        std::vector<char> log(len > 1 ? len : 1, 0);
        glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
        if (error)
            *error = std::string(name) + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                     " shader: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

// The header's extern declarations give these constants external linkage; without that include, a
// const at namespace scope would be local to this file.
const ShaderSource kLitShader{"lit", kLitVertex, kLitFragment};
const ShaderSource kShadowShader{"shadow", kShadowVertex, kShadowFragment};
const ShaderSource kSkyShader{"sky", kSkyVertex, kSkyFragment};
const ShaderSource kParticleShader{"particle", kParticleVertex, kParticleFragment};
const ShaderSource kLineShader{"line", kLineVertex, kLineFragment};
const ShaderSource kOverlayShader{"overlay", kOverlayVertex, kLineFragment};

// The index is the sum of the LitVariant bits, so the table order must follow the enum: lit with
// shadows is 1 + 4 = 5, the LIT and SHADOWS entry. The vertex code for SHADOWS reads vNormal,
// which exists only under LIT, so the shadow bit has to come with the lit bit.
const char* LitVariantDefines(int variant) {
    // Every combination, spelt out once (the strings must outlive the compile).
    static const char* const kDefines[8] = {
        "",
        "#define LIT\n",
        "#define SPECULAR\n",
        "#define LIT\n#define SPECULAR\n",
        "#define SHADOWS\n",
        "#define LIT\n#define SHADOWS\n",
        "#define SPECULAR\n#define SHADOWS\n",
        "#define LIT\n#define SPECULAR\n#define SHADOWS\n",
    };
    // The mask keeps the index inside the table; higher bits are dropped, so 9 selects entry 1.
    return kDefines[variant & 7];
}

// Stops at the first stage that fails, so `error` describes one problem at a time; on success it
// is left untouched.
GLuint BuildProgram(const ShaderSource& src, bool gles, std::string* error, const char* defines) {
    GLuint vs = Compile(GL_VERTEX_SHADER, src.vertex, gles, defines, src.name, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, src.fragment, gles, defines, src.name, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // A shader still attached is only marked for deletion, so the program keeps working and the
    // shaders go when it is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        // A log longer than the buffer is cut short but still terminated.
        char log[2048] = {0};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        if (error) *error = std::string(src.name) + " program: " + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace tf::gl
