#pragma once
#include <cstdint>

#include "engine/core/geometry.h"
#include "engine/render/image.h"

namespace engine {

class Texture;

enum class BlendMode { Alpha, Additive };

// One corner of a quad: world points (bottom-left origin), texture coordinates 0..1
// (v = 0 at the top row of the picture), colour multiplied with the texel.
struct Vertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame(const Size& visibleSize) = 0;
    // Corners in order bottom-left, bottom-right, top-right, top-left. A null texture
    // draws a solid colour.
    virtual void drawQuad(Texture* texture, const Vertex (&quad)[4], BlendMode blend) = 0;
    virtual void endFrame() = 0;
    // The last finished frame, top row first; false if this renderer cannot read back.
    virtual bool capture(Image& out) { (void)out; return false; }
    // The visible area in points, for culling.
    [[nodiscard]] const Rect& viewport() const { return viewport_; }
    void setViewport(const Rect& r) { viewport_ = r; }

protected:
    Rect viewport_;
};

// Draws nothing: the headless runner's per-frame renderer.
class NullRenderer : public Renderer {
public:
    void beginFrame(const Size& visibleSize) override { setViewport({0, 0, visibleSize.width, visibleSize.height}); }
    void drawQuad(Texture*, const Vertex (&)[4], BlendMode) override { ++quads_; }
    void endFrame() override {}
    [[nodiscard]] std::uint64_t quads() const { return quads_; }

private:
    std::uint64_t quads_ = 0;
};

}  // namespace engine
