#pragma once
// What a shell draws over the game: the focus ring and the photo's white flash. It
// wraps the renderer the director draws with and adds its quads at the end of each
// frame, so the game's nodes never change.
#include "engine/render/renderer.h"

namespace shell {

class FocusRing;

class OverlayRenderer : public engine::Renderer {
public:
    OverlayRenderer(engine::Renderer& inner, const FocusRing* ring) : inner_(inner), ring_(ring) {}

    void beginFrame(const engine::Size& visibleSize) override;
    void drawQuad(engine::Texture* texture, const engine::Vertex (&quad)[4], engine::BlendMode blend) override;
    void endFrame() override;
    bool capture(engine::Image& out) override { return inner_.capture(out); }

    // A camera's flash: white over everything, fading out over `frames` frames.
    void flash(int frames);
    [[nodiscard]] bool flashing() const { return flashLeft_ > 0; }

private:
    engine::Renderer& inner_;
    const FocusRing* ring_;
    engine::Size visible_;
    int flashFrames_ = 0;
    int flashLeft_ = 0;
};

}  // namespace shell
