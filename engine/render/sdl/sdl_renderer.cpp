#include "engine/render/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

// What Texture::rendererData points at: the SDL copy and the renderer that made it
// (SDL textures cannot be shared between SDL renderers).
struct TextureEntry {
    SdlRenderer* owner;
    SDL_Texture* texture;
};

std::vector<SdlRenderer*>& liveRenderers()
{
    static std::vector<SdlRenderer*> renderers;
    return renderers;
}

SDL_BlendMode sdlBlend(BlendMode blend)
{
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window)
{
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        log("SdlRenderer: no accelerated renderer (%s), using software", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        log("SdlRenderer: cannot create a renderer: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height)
{
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("SdlRenderer: cannot create a %dx%d surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        log("SdlRenderer: cannot create a software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface)
{
    liveRenderers().push_back(this);
    TextureCache::instance().setReleaseHook(&SdlRenderer::releaseHook);
}

SdlRenderer::~SdlRenderer()
{
    for (Texture* texture : owned_) {
        auto* entry = static_cast<TextureEntry*>(texture->rendererData);
        SDL_DestroyTexture(entry->texture);
        delete entry;
        texture->rendererData = nullptr;
    }
    owned_.clear();
    for (auto& [texture, sdlTexture] : foreign_) SDL_DestroyTexture(sdlTexture);
    foreign_.clear();

    auto& live = liveRenderers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (live.empty()) TextureCache::instance().setReleaseHook(nullptr);

    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderer::releaseHook(Texture* texture)
{
    // Copy: releaseTexture never changes the list, but stay safe against re-entry.
    const std::vector<SdlRenderer*> live = liveRenderers();
    for (SdlRenderer* renderer : live) renderer->releaseTexture(texture);
}

void SdlRenderer::releaseTexture(Texture* texture)
{
    if (!texture) return;
    auto* entry = static_cast<TextureEntry*>(texture->rendererData);
    if (entry && entry->owner == this) {
        SDL_DestroyTexture(entry->texture);
        delete entry;
        texture->rendererData = nullptr;
        owned_.erase(texture);
    }
    auto it = foreign_.find(texture);
    if (it != foreign_.end()) {
        SDL_DestroyTexture(it->second);
        foreign_.erase(it);
    }
}

std::size_t SdlRenderer::textureCount() const
{
    return owned_.size() + foreign_.size();
}

SDL_Texture* SdlRenderer::textureFor(Texture* texture)
{
    auto* entry = static_cast<TextureEntry*>(texture->rendererData);
    if (entry && entry->owner == this) return entry->texture;
    if (entry) {
        auto it = foreign_.find(texture);
        if (it != foreign_.end()) return it->second;
    }

    const Image& image = texture->image();
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < std::size_t(image.width) * std::size_t(image.height) * 4)
        return nullptr;
    SDL_Texture* sdlTexture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!sdlTexture) {
        log("SdlRenderer: cannot upload %s: %s", texture->name().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(sdlTexture, nullptr, image.rgba.data(), image.width * 4);

    if (entry) {
        foreign_[texture] = sdlTexture;
    } else {
        texture->rendererData = new TextureEntry{this, sdlTexture};
        owned_.insert(texture);
    }
    return sdlTexture;
}

void SdlRenderer::beginFrame(const Size& visibleSize)
{
    visible_ = visibleSize;
    setViewport({0, 0, visibleSize.width, visibleSize.height});
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    scaleX_ = visibleSize.width > 0 ? float(w) / visibleSize.width : 1.0f;
    scaleY_ = visibleSize.height > 0 ? float(h) / visibleSize.height : 1.0f;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::drawQuad(Texture* texture, const Vertex (&quad)[4], BlendMode blend)
{
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = textureFor(texture);
        if (!sdlTexture) return;
        SDL_SetTextureBlendMode(sdlTexture, sdlBlend(blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
    }

    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vertex& v = quad[i];
        vertices[i].position.x = v.x * scaleX_;
        vertices[i].position.y = (visible_.height - v.y) * scaleY_;
        vertices[i].color = SDL_Color{v.r, v.g, v.b, v.a};
        vertices[i].tex_coord.x = v.u;
        vertices[i].tex_coord.y = v.v;
    }
    // Corners come bottom-left, bottom-right, top-right, top-left.
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, sdlTexture, vertices, 4, indices, 6);
}

void SdlRenderer::endFrame()
{
    if (!surface_) SDL_RenderPresent(renderer_);
    else SDL_RenderFlush(renderer_);
}

bool SdlRenderer::capture(Image& out)
{
    if (surface_) {
        SDL_RenderFlush(renderer_);
        out.width = surface_->w;
        out.height = surface_->h;
        out.rgba.resize(std::size_t(out.width) * std::size_t(out.height) * 4);
        SDL_LockSurface(surface_);
        for (int y = 0; y < out.height; ++y)
            std::memcpy(&out.rgba[std::size_t(y) * std::size_t(out.width) * 4],
                        static_cast<const std::uint8_t*>(surface_->pixels) + std::size_t(y) * std::size_t(surface_->pitch),
                        std::size_t(out.width) * 4);
        SDL_UnlockSurface(surface_);
        return true;
    }
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    out.width = w;
    out.height = h;
    out.rgba.resize(std::size_t(w) * std::size_t(h) * 4);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) == 0;
}

}  // namespace engine
