#include "engine/scene/sprite.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

Sprite* Sprite::create(const std::string& file)
{
    return createWithTexture(TextureCache::instance().addImage(file));
}

Sprite* Sprite::createWithTexture(Texture* texture)
{
    Sprite* sprite = new Sprite();
    if (!sprite->init() || !sprite->initWithTexture(texture)) {
        delete sprite;
        return nullptr;
    }
    return autoreleased(sprite);
}

bool Sprite::initWithTexture(Texture* texture)
{
    texture_ = texture;
    setContentSize(texture ? texture->contentSize() : Size());
    return true;
}

void Sprite::setTexture(Texture* texture)
{
    if (texture == texture_.get()) return;
    texture_ = texture;
    requestRedraw();
}

void Sprite::setTexture(const std::string& file) { setTexture(TextureCache::instance().addImage(file)); }

std::string Sprite::textureName() const { return texture_ ? texture_->name() : std::string(); }

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld)
{
    const Size& size = contentSize();
    // Fully transparent: nothing to send (a garment slot still empty, a hidden bar).
    if (!texture_ || size.width <= 0 || size.height <= 0 || opacity() == 0) return;
    const Vec2 corners[4] = {toWorld.apply({0, 0}), toWorld.apply({size.width, 0}),
                             toWorld.apply({size.width, size.height}), toWorld.apply({0, size.height})};
    const Rect& viewport = renderer.viewport();
    if (viewport.size.width > 0 && viewport.size.height > 0 && !viewport.intersects(boundsOf(corners)))
        return;  // off screen: free
    // The content rectangle is the top-left region of the picture (the whole picture
    // unless a swap brought a bigger one; a smaller one is stretched, not repeated).
    const float u = std::min(1.0f, size.width / static_cast<float>(texture_->pixelsWide()));
    const float v = std::min(1.0f, size.height / static_cast<float>(texture_->pixelsHigh()));
    Vertex quad[4];
    const float us[4] = {0, u, u, 0};
    const float vs[4] = {v, v, 0, 0};
    for (int i = 0; i < 4; ++i) {
        quad[i].x = corners[i].x;
        quad[i].y = corners[i].y;
        quad[i].u = us[i];
        quad[i].v = vs[i];
        quad[i].a = opacity();
    }
    renderer.drawQuad(texture_.get(), quad, BlendMode::Alpha);
}

}  // namespace engine
