/*
 * Passes each frame through to the wrapped renderer and adds its own quads just before that frame
 * is closed. The ring goes down first and the flash second, so the white covers the ring too.
 */
#include "platform/core/overlay.h"

#include "engine/core/engine.h"
#include "platform/core/focus.h"

namespace shell {

void OverlayRenderer::beginFrame(const engine::Size& visibleSize)
{
    visible_ = visibleSize;
    inner_.beginFrame(visibleSize);
    setViewport(inner_.viewport());
}

void OverlayRenderer::drawQuad(engine::Texture* texture, const engine::Vertex (&quad)[4], engine::BlendMode blend)
{
    inner_.drawQuad(texture, quad, blend);
}

void OverlayRenderer::endFrame()
{
    if (ring_) ring_->draw(inner_);
    if (flashLeft_ > 0) {
        // The count drops after drawing, so the first frame is fully white: flash(4) gives alpha
        // 255, 191, 127, 63.
        const auto alpha = std::uint8_t(255 * flashLeft_ / flashFrames_);
        engine::Vertex q[4];
        const float xs[4] = {0, visible_.width, visible_.width, 0}, ys[4] = {0, 0, visible_.height, visible_.height};
        for (int i = 0; i < 4; ++i) q[i] = {xs[i], ys[i], 0, 0, 255, 255, 255, alpha};
        inner_.drawQuad(nullptr, q, engine::BlendMode::Alpha);
        --flashLeft_;
        if (flashLeft_ > 0) engine::requestRedraw();  // the fade goes on over a still screen
    }
    inner_.endFrame();
}

void OverlayRenderer::flash(int frames)
{
    // Zero or negative counts as one frame, which keeps the divisor in endFrame above zero.
    flashFrames_ = frames > 0 ? frames : 1;
    flashLeft_ = flashFrames_;
    engine::requestRedraw();
}

}  // namespace shell
