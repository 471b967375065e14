#pragma once
// The forward renderer of the window build (OpenGL 3.3 core). Internal to platform/window: the
// app reaches it through Window.
#include <memory>
#include <utility>

#include <glm/vec2.hpp>

#include "platform/render/Font.h"
#include "platform/render/Image.h"
#include "platform/render/RenderFrame.h"

namespace lk {

class GLRenderer {
public:
    // Needs a current GL 3.3 context; null (and a logged error) when a shader fails to build.
    static std::unique_ptr<GLRenderer> Create();
    ~GLRenderer();
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    void Render(const RenderFrame& frame, glm::ivec2 drawableSize);
    Image ReadBackBuffer(glm::ivec2 drawableSize) const;

private:
    GLRenderer() = default;
    struct Gl;
    std::unique_ptr<Gl> gl_;
    GlyphAtlas atlas_{1024};
    uint64_t uploadedAtlasRevision_ = 0;

    bool Init();
    void ResizeTargets(glm::ivec2 size);
    void UploadAtlas();
    // Into `target` (0: the window) of `size` pixels.
    void DrawScene(const RenderFrame& frame, unsigned target, glm::ivec2 size);
    void DrawGeometry(unsigned program, const DrawItem& item, std::pair<int, int> textRange);
    void DrawParticles(const RenderFrame& frame);
    void DrawOutlineMask(const RenderFrame& frame);
    void DrawPost(const RenderFrame& frame, glm::ivec2 size);
    void DrawOverlay(glm::ivec2 size);
};

}  // namespace lk
