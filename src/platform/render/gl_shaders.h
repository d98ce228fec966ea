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

// Compiles and links; 0 and a message on failure.
GLuint BuildProgram(const ShaderSource& src, bool gles, std::string* error);

}  // namespace tf::gl
