#pragma once
// Renderer over SDL2's 2-D renderer: every quad is two triangles through
// SDL_RenderGeometry. Engine points are bottom-left based; SDL pixels top-left, so y is
// flipped with the visible height and scaled uniformly to fit the output (bars where
// the output has another shape).
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlRenderer : public Renderer {
public:
    // Draws into a window (accelerated, software if that fails). Null if neither works.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window);
    // Draws into a memory surface of `width` x `height` pixels: no video driver needed,
    // same pixels on every run (screenshots, benchmarks).
    static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(const Size& visibleSize) override;
    void drawQuad(Texture* texture, const Vertex (&quad)[4], BlendMode blend) override;
    void endFrame() override;
    bool capture(Image& out) override;

    // The next frame's pixels are read back into `out` just before they are shown (after
    // the swap a window's back buffer is undefined). For checks against the runner's
    // screenshots; null cancels.
    void grabNextFrame(Image* out) { grab_ = out; }

    // Frees a picture's CPU copy once it is uploaded (a window: nothing reads it back).
    // Off by default: a screenshot renderer made later needs the pixels to upload.
    void setDropPixelsAfterUpload(bool drop) { dropPixels_ = drop; }

    [[nodiscard]] SDL_Renderer* sdlRenderer() const { return renderer_; }
    [[nodiscard]] bool isOffscreen() const { return surface_ != nullptr; }
    // Uploads a picture before any texture shows it (the browser spreads a screen's
    // uploads over the frames before it): the first texture of that name and size
    // drawn takes this copy instead of uploading its own. False if it cannot upload.
    bool preload(const std::string& name, const Image& image);
    // The same a band at a time: uploads up to `rows` more rows of the picture and
    // returns how many are up (-1 if it cannot upload). Only a whole picture is taken.
    int preloadRows(const std::string& name, const Image& image, int rows);
    // Frees what preload uploaded for `name`, if no texture has taken it yet.
    void dropPreloaded(const std::string& name);
    [[nodiscard]] std::size_t preloadedCount() const { return preloaded_.size(); }
    // Pictures uploaded by the frame that first drew them (not preloaded), and their
    // bytes: the uploads a screen change still pays for in one frame.
    [[nodiscard]] std::size_t uploadsWhenDrawn() const { return uploadsWhenDrawn_; }
    [[nodiscard]] std::size_t uploadBytesWhenDrawn() const { return uploadBytesWhenDrawn_; }
    // The largest texture side this renderer takes (0: no limit of its own).
    [[nodiscard]] int maxTextureSide() const;
    // GPU copies currently held (tests check that dying textures free theirs).
    [[nodiscard]] std::size_t textureCount() const;
    // Quads of the frame skipped because their picture had not arrived yet.
    [[nodiscard]] std::size_t pendingQuads() const { return pendingQuads_; }

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
    SDL_Texture* textureFor(Texture* texture);

    class Copy;

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen target, owned
    Size visible_;
    std::size_t pendingQuads_ = 0;
    std::size_t uploadsWhenDrawn_ = 0;
    std::size_t uploadBytesWhenDrawn_ = 0;
    Image* grab_ = nullptr;
    bool dropPixels_ = false;
    float scale_ = 1.0f;                  // points to output pixels
    float offsetX_ = 0.0f, offsetY_ = 0.0f;  // bars on a window of another shape
    struct { int x, y, w, h; } clip_{0, 0, 0, 0};  // the view's pixels in the output
    std::unordered_set<Copy*> copies_;  // made by this renderer, owned by their textures
    struct Preloaded {
        SDL_Texture* texture;
        int rows;      // uploaded so far, from the top
        bool visible;  // a pixel uploaded so far has alpha above 0
    };
    std::unordered_map<std::string, Preloaded> preloaded_;  // not taken by a texture yet
};

}  // namespace engine
