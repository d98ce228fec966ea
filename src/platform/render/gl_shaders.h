#pragma once
// Shader sources of the GL backend (internal). Each is written once without a #version line
// and built as GLSL 330 core or GLSL ES 3.00.
#include <epoxy/gl.h>

#include <string>

namespace tf::gl {

struct ShaderSource {
    const char* name;
    const char* vertex;
    const char* fragment;
};

extern const ShaderSource kLitShader;       // lit, unlit and transparent surfaces (instanced)
extern const ShaderSource kShadowShader;    // depth only, instanced
extern const ShaderSource kSkyShader;       // full-screen gradient
extern const ShaderSource kParticleShader;  // pre-expanded billboards
extern const ShaderSource kLineShader;      // debug lines, world space
extern const ShaderSource kOverlayShader;   // debug text, pixel space

// Variants of the lit shader, as bits: LIT (else unlit: texture times colour, fogged),
// SPECULAR (the sun's highlight; lit surfaces with a smoothness), SHADOWS (receives the sun's
// shadow). The #define lines that select one.
enum LitVariant { kLitLit = 1, kLitSpecular = 2, kLitShadows = 4, kLitVariants = 8 };
const char* LitVariantDefines(int variant);

// Compiles and links, with `defines` (#define lines) ahead of both stages' code; 0 and a
// message on failure.
GLuint BuildProgram(const ShaderSource& src, bool gles, std::string* error,
                    const char* defines = "");

}  // namespace tf::gl
