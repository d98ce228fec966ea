#pragma once
// Draws the debug-draw queue (lines in world space, text at projected points) over the
// frame (internal to the GL backend).
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

namespace tf {
class Camera;
}

namespace tf::gl {

class Overlay {
public:
    static std::unique_ptr<Overlay> Create(bool gles, std::string* error);
    ~Overlay();
    // Draws into the bound framebuffer of frameW x frameH; returns the draw calls made.
    int Draw(const Camera& cam, int frameW, int frameH);

private:
    Overlay() = default;
    GLuint lineProgram_ = 0, textProgram_ = 0;
    GLuint lineVao_ = 0, lineVbo_ = 0, textVao_ = 0, textVbo_ = 0;
    std::vector<float> lines_, text_;
};

}  // namespace tf::gl
