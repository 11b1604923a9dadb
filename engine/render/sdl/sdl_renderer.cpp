/*
 * Draws textured and solid quads through SDL, into a window or into an off-screen surface; a
 * non-null surface_ marks the second case throughout. beginFrame fixes the scale, offset and clip
 * that drawQuad uses to place its corners, and endFrame shows or flushes the result. Pixels reach
 * SDL once per texture: textureFor takes over a texture that preloadRows filled earlier, or
 * uploads the picture at its first draw, and leaves the result with the Texture as a Copy. copies_
 * lists those, preloaded_ owns the ones not yet drawn, and both are emptied before the SDL
 * renderer goes.
 */
#include "engine/render/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/pixel_blend.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

SDL_BlendMode sdlBlend(BlendMode blend)
{
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// True if any of the pixels' alpha bytes is not 0 (stops at the first).
bool anyVisible(const std::uint8_t* rgba, std::size_t pixels)
{
    // Alpha is the fourth byte of each RGBA pixel, hence the offset of 3.
    for (std::size_t i = 0; i < pixels; ++i)
        if (rgba[i * 4 + 3] != 0) return true;
    return false;
}

}  // namespace

// A texture's SDL copy (SDL textures cannot be shared between SDL renderers). The
// texture owns it; the renderer only lists it, to empty it if the renderer goes first.
class SdlRenderer::Copy final : public GpuCopy {
public:
    Copy(SdlRenderer* owner, SDL_Texture* texture, bool invisible)
        : owner_(owner), texture_(texture), invisible_(invisible)
    {
        // The owner has to know each live copy so that its destructor can reach them; the copy's
        // own destructor takes the entry out again.
        owner_->copies_.insert(this);
    }
    ~Copy() override
    {
        // No owner means orphan() has already freed the SDL texture, and there is no list left to
        // leave.
        if (!owner_) return;
        owner_->copies_.erase(this);
        SDL_DestroyTexture(texture_);
    }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;
    [[nodiscard]] const Renderer* renderer() const override { return owner_; }
    [[nodiscard]] SDL_Texture* texture() const { return texture_; }
    // Every pixel has alpha 0: drawing it changes nothing.
    [[nodiscard]] bool invisible() const { return invisible_; }
    // The renderer is going: free the SDL texture while it still can.
    void orphan()
    {
        // Leaves copies_ alone, because the renderer's destructor is walking that set when it
        // calls this. Clearing owner_ is what keeps the later destructor from freeing the texture
        // twice.
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
        owner_ = nullptr;
    }

private:
    SdlRenderer* owner_;
    SDL_Texture* texture_;
    bool invisible_;
};

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window)
{
    // SDL reads this hint when a texture is created, so it has to be set before the first upload.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        logWarning("SdlRenderer: no accelerated renderer (%s), using software", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        logWarning("SdlRenderer: cannot create a renderer: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height)
{
    if (width <= 0 || height <= 0) return nullptr;
    // RGBA32 has the byte order of Image, so capture() can copy rows as they are and blendCopy can
    // write straight into the surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logWarning("SdlRenderer: cannot create a %dx%d surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        logWarning("SdlRenderer: cannot create a software renderer: %s", SDL_GetError());
        // Until an SdlRenderer takes the surface over, freeing it is this function's task.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface));
}

int SdlRenderer::maxTextureSide() const
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return 0;
    const int w = info.max_texture_width, h = info.max_texture_height;
    // SDL reports 0 for a limit it does not know: the other side's limit is used then, and 0 is
    // returned when both are unknown. With both known the smaller one counts, so 8192x4096 gives
    // 4096.
    if (w <= 0 || h <= 0) return w > 0 ? w : h > 0 ? h : 0;
    return w < h ? w : h;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface) {}

SdlRenderer::~SdlRenderer()
{
    // SDL_DestroyRenderer also frees the renderer's textures, which would leave the pointers in
    // the copies and in preloaded_ dangling, so both go first. The surface goes last because the
    // software renderer draws into it.
    for (Copy* copy : copies_) copy->orphan();
    copies_.clear();
    for (auto& [name, ahead] : preloaded_) SDL_DestroyTexture(ahead.texture);
    preloaded_.clear();
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// Textures still waiting in preloaded_ are not counted; they join when textureFor wraps them in a
// Copy.
std::size_t SdlRenderer::textureCount() const { return copies_.size(); }

bool SdlRenderer::preload(const std::string& name, const Image& image)
{
    // Asking for the full height also finishes an entry that earlier preloadRows calls left half
    // done.
    return preloadRows(name, image, image.height) == image.height;
}

// Uploads the next band of at most `rows` rows and returns how many rows are up in total, or -1
// when the image is unusable or SDL has no texture to give. A 1000-row picture sent 400 at a time
// returns 400, 800 and 1000, and further calls return 1000 without uploading. Successive calls
// have to pass the same pixels, as an entry is matched by name and size.
int SdlRenderer::preloadRows(const std::string& name, const Image& image, int rows)
{
    if (image.width <= 0 || image.height <= 0 || rows <= 0 ||
        image.rgba.size() < std::size_t(image.width) * std::size_t(image.height) * 4)
        return -1;
    auto it = preloaded_.find(name);
    if (it != preloaded_.end()) {
        int w = 0, h = 0;
        SDL_QueryTexture(it->second.texture, nullptr, nullptr, &w, &h);
        // Another size means another picture under the same name, so its rows cannot be continued
        // and the upload starts over.
        if (w != image.width || h != image.height) {
            SDL_DestroyTexture(it->second.texture);
            preloaded_.erase(it);
            it = preloaded_.end();
        }
    }
    if (it == preloaded_.end()) {
        SDL_Texture* sdlTexture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        if (!sdlTexture) return -1;
        it = preloaded_.emplace(name, Preloaded{sdlTexture, 0, false}).first;
    }
    Preloaded& ahead = it->second;
    // The last band may be shorter than asked, and is 0 once the whole picture is up.
    const int band = std::min(rows, image.height - ahead.rows);
    if (band > 0) {
        const SDL_Rect rect{0, ahead.rows, image.width, band};
        const std::size_t row = std::size_t(image.width) * 4;
        const std::uint8_t* first = image.rgba.data() + row * std::size_t(ahead.rows);
        SDL_UpdateTexture(ahead.texture, &rect, first, int(row));
        // One visible pixel settles the question for the whole picture, so later bands are not
        // scanned after it. Off-screen the answer is not used, since everything is drawn there.
        if (!surface_ && !ahead.visible) ahead.visible = anyVisible(first, std::size_t(image.width) * std::size_t(band));
        ahead.rows += band;
    }
    return ahead.rows;
}

// Frees an upload that is no longer wanted. A texture already drawn is not affected, as its entry
// left preloaded_ when the Copy took it over.
void SdlRenderer::dropPreloaded(const std::string& name)
{
    const auto it = preloaded_.find(name);
    if (it == preloaded_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    preloaded_.erase(it);
}

// Returns this renderer's SDL texture for the picture, creating it on first use; null makes the
// caller skip the quad. It looks for an existing Copy, then for a finished preload, and uploads
// the pixels itself as the last resort.
SDL_Texture* SdlRenderer::textureFor(Texture* texture)
{
    if (auto* copy = static_cast<Copy*>(texture->gpuCopy(this))) return copy->texture();

    const Image& image = texture->image();
    // The pixels must still be in memory here, even for a preloaded picture, whose size is
    // compared with the image.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < std::size_t(image.width) * std::size_t(image.height) * 4)
        return nullptr;
    SDL_Texture* sdlTexture = nullptr;
    bool visible = true;
    if (const auto ahead = preloaded_.find(texture->name()); ahead != preloaded_.end()) {
        int w = 0, h = 0;
        SDL_QueryTexture(ahead->second.texture, nullptr, nullptr, &w, &h);
        // A texture with rows missing would show undefined pixels, so it is taken over when all
        // rows are up and the size fits, and replaced by a full upload otherwise.
        if (w == image.width && h == image.height && ahead->second.rows == h) {
            sdlTexture = ahead->second.texture;
            visible = surface_ || ahead->second.visible;
        } else {
            SDL_DestroyTexture(ahead->second.texture);  // half up, or another picture
        }
        // The entry goes in both cases: its texture now belongs to the Copy made below or has been
        // destroyed, and a second owner would free it again.
        preloaded_.erase(ahead);
    }
    if (!sdlTexture) {
        sdlTexture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        if (!sdlTexture) {
            logWarning("SdlRenderer: cannot upload %s: %s", texture->name().c_str(), SDL_GetError());
            return nullptr;
        }
        SDL_UpdateTexture(sdlTexture, nullptr, image.rgba.data(), image.width * 4);
        // Counts the uploads that happened inside a draw; pictures that were preloaded in time do
        // not show up in these totals.
        ++uploadsWhenDrawn_;
        uploadBytesWhenDrawn_ += std::size_t(image.width) * std::size_t(image.height) * 4;
        visible = surface_ || anyVisible(image.rgba.data(), std::size_t(image.width) * std::size_t(image.height));
    }
    // Has to follow the upload and the alpha scan, which both read these pixels. Off-screen, a
    // picture without them is later drawn by SDL instead of blendCopy.
    if (dropPixels_) texture->dropPixels();

    // From here on gpuCopy(this) finds the copy, so later draws return at the top of this
    // function.
    texture->adoptGpuCopy(std::make_unique<Copy>(this, sdlTexture, !visible));
    return sdlTexture;
}

void SdlRenderer::beginFrame(const Size& visibleSize)
{
    visible_ = visibleSize;
    pendingQuads_ = 0;
    setViewport({0, 0, visibleSize.width, visibleSize.height});
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // A window of another shape shows the whole view, uniformly scaled, with bars.
    const Rect fit = fitInside(visibleSize, {float(w), float(h)});
    // Pixels per point: a view 400 points wide shown 800 pixels wide gives 2. The same factor
    // serves both axes, and a view of no width gets 1 instead of a division by zero.
    scale_ = visibleSize.width > 0 ? fit.size.width / visibleSize.width : 1.0f;
    offsetX_ = fit.origin.x;
    offsetY_ = fit.origin.y;
    // The clip of the frame before has to be lifted here, because a new one is set below only when
    // there are bars.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Nothing off the view (a layer waiting to slide in) may draw into the bars.
    const SDL_Rect clip{int(std::lround(fit.origin.x)), int(std::lround(fit.origin.y)), int(std::lround(fit.size.width)),
                        int(std::lround(fit.size.height))};
    if (clip.w != w || clip.h != h) SDL_RenderSetClipRect(renderer_, &clip);
    // Kept for blendCopy, which writes to the surface directly and so is not held back by SDL's
    // clip.
    clip_ = {clip.x, clip.y, clip.w, clip.h};
}

namespace {

// SDL's software triangle filler loses precision on big triangles (a full-screen
// background came out with a skewed half), so rotated quads are cut into pieces no
// larger than this many pixels a side there. An affine quad is a parallelogram, so
// interpolating corners and texture coordinates bilinearly is exact.
constexpr float kSoftwarePiece = 96.0f;

bool sameColour(const SDL_Vertex (&v)[4])
{
    // Compares all four bytes, alpha included. drawQuad relies on this before it uses one corner's
    // colour for a whole quad.
    for (int i = 1; i < 4; ++i)
        if (std::memcmp(&v[i].color, &v[0].color, sizeof(SDL_Color)) != 0) return false;
    return true;
}

SDL_Vertex lerpVertex(const SDL_Vertex (&v)[4], float s, float t)
{
    // v: bottom-left, bottom-right, top-right, top-left; s along bottom edge, t up.
    auto mix = [&](float a0, float a1, float a2, float a3) {
        const float bottom = a0 + (a1 - a0) * s;
        const float top = a3 + (a2 - a3) * s;
        return bottom + (top - bottom) * t;
    };
    SDL_Vertex out;
    out.position.x = mix(v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x);
    out.position.y = mix(v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y);
    out.tex_coord.x = mix(v[0].tex_coord.x, v[1].tex_coord.x, v[2].tex_coord.x, v[3].tex_coord.x);
    out.tex_coord.y = mix(v[0].tex_coord.y, v[1].tex_coord.y, v[2].tex_coord.y, v[3].tex_coord.y);
    out.color = v[0].color;
    return out;
}

}  // namespace

// Turns the corners into pixels and picks one of three ways to draw. Upright quads of one colour
// become a fill or a picture copy; other quads go to SDL as two triangles; off-screen, those of
// one colour are cut into a grid first. Must run between beginFrame and endFrame, as it uses that
// frame's scale, offset and clip.
void SdlRenderer::drawQuad(Texture* texture, const Vertex (&quad)[4], BlendMode blend)
{
    SDL_Texture* sdlTexture = nullptr;
    if (texture && texture->isPending()) {
        // A pending texture is left out of the frame and counted; beginFrame resets the count.
        ++pendingQuads_;
        return;
    }
    // On the GPU, a quad that changes no pixel (fully transparent, or a picture with
    // nothing but alpha 0: the empty slots of the dress-up screen) is not drawn: a
    // phone-sized canvas pays for every pixel a quad covers. Blending either way leaves
    // the target as it was, so the picture is the same; the offscreen target keeps
    // its own exact blending and draws everything.
    const bool gpu = !surface_;
    if (gpu && quad[0].a == 0 && quad[1].a == 0 && quad[2].a == 0 && quad[3].a == 0) return;
    if (texture) {
        sdlTexture = textureFor(texture);
        if (!sdlTexture) return;
        // textureFor has just made sure that a copy exists, so the result of gpuCopy can be used
        // without a null check.
        if (gpu && static_cast<Copy*>(texture->gpuCopy(this))->invisible()) return;
        SDL_SetTextureBlendMode(sdlTexture, sdlBlend(blend));
    } else {
        // Without a texture, SDL takes the blend mode from the renderer, for fills and for
        // triangles alike.
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
    }

    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vertex& v = quad[i];
        vertices[i].position.x = offsetX_ + v.x * scale_;
        // World y grows upwards and SDL's downwards. With a view 300 points high, scale 2 and no
        // offset, y = 0 lands on pixel row 600 and y = 300 on row 0.
        vertices[i].position.y = offsetY_ + (visible_.height - v.y) * scale_;
        vertices[i].color = SDL_Color{v.r, v.g, v.b, v.a};
        vertices[i].tex_coord.x = v.u;
        vertices[i].tex_coord.y = v.v;
    }

    // Corners come bottom-left, bottom-right, top-right, top-left. An unrotated quad
    // (the common case: backgrounds, buttons, thumbnails) is a plain copy, exact on
    // every backend.
    const SDL_Vertex& bl = vertices[0];
    const SDL_Vertex& br = vertices[1];
    const SDL_Vertex& tr = vertices[2];
    const SDL_Vertex& tl = vertices[3];
    // Exact comparison is enough: corners with equal coordinates go through the same arithmetic
    // and stay equal. The slightest rotation fails it and takes the triangle path.
    const bool axisAligned = bl.position.y == br.position.y && tl.position.y == tr.position.y &&
                             bl.position.x == tl.position.x && br.position.x == tr.position.x &&
                             bl.tex_coord.y == br.tex_coord.y && tl.tex_coord.y == tr.tex_coord.y &&
                             bl.tex_coord.x == tl.tex_coord.x && br.tex_coord.x == tr.tex_coord.x;
    if (axisAligned && sameColour(vertices)) {
        float x0 = tl.position.x, x1 = br.position.x, y0 = tl.position.y, y1 = br.position.y;
        int flip = SDL_FLIP_NONE;
        // A mirrored quad has its right edge left of its left one. SDL wants a positive size, so
        // the edges are swapped and the mirroring is kept as a flip flag.
        if (x1 < x0) { std::swap(x0, x1); flip |= SDL_FLIP_HORIZONTAL; }
        if (y1 < y0) { std::swap(y0, y1); flip |= SDL_FLIP_VERTICAL; }
        if (x1 - x0 <= 0.0f || y1 - y0 <= 0.0f) return;
        const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        const SDL_Color c = bl.color;
        if (!sdlTexture) {
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(sdlTexture, nullptr, nullptr, &tw, &th);
        float u0 = tl.tex_coord.x, u1 = br.tex_coord.x, v0 = tl.tex_coord.y, v1 = br.tex_coord.y;
        // Toggled, not set: when position and texture are both mirrored, the two cancel out and
        // the picture is drawn unflipped.
        if (u1 < u0) { std::swap(u0, u1); flip ^= SDL_FLIP_HORIZONTAL; }
        if (v1 < v0) { std::swap(v0, v1); flip ^= SDL_FLIP_VERTICAL; }
        // Rounds to whole texels: u from 0.25 to 0.75 of a 256-texel picture gives x = 64 and
        // width 128. A slice thinner than half a texel still gets one.
        const SDL_Rect src{int(u0 * tw + 0.5f), int(v0 * th + 0.5f), std::max(1, int((u1 - u0) * tw + 0.5f)),
                           std::max(1, int((v1 - v0) * th + 0.5f))};
        constexpr float kFar = 1e8f;  // beyond any target; also keeps the int casts defined
        // Phrased as a negated "in range" so that a NaN, which fails every comparison, returns
        // here as well.
        if (!(std::fabs(x0) < kFar && std::fabs(y0) < kFar && x1 - x0 < kFar && y1 - y0 < kFar)) return;
        if (surface_ && !texture->image().rgba.empty()) {
            // Blended here rather than by SDL, whose blitters round differently per CPU.
            // Rectangles as SDL's software renderer makes them: truncated to pixels.
            SDL_RenderFlush(renderer_);
            // The flush above puts SDL's batched draws on the surface first; otherwise they could
            // land later, on top of this picture.
            SDL_LockSurface(surface_);
            PixelTarget target{static_cast<std::uint8_t*>(surface_->pixels), surface_->w, surface_->h, surface_->pitch};
            blendCopy(texture->image(), {src.x, src.y, src.w, src.h}, target,
                      {int(dst.x), int(dst.y), int(dst.w), int(dst.h)}, {clip_.x, clip_.y, clip_.w, clip_.h},
                      (flip & SDL_FLIP_HORIZONTAL) != 0, (flip & SDL_FLIP_VERTICAL) != 0, {c.r, c.g, c.b, c.a}, blend);
            SDL_UnlockSurface(surface_);
            return;
        }
        SDL_SetTextureColorMod(sdlTexture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(sdlTexture, c.a);
        SDL_RenderCopyExF(renderer_, sdlTexture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        // The tint is stored on the SDL texture, which later draws share, so it goes back to
        // neutral. The triangle paths carry their colour in the vertices instead.
        SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
        SDL_SetTextureAlphaMod(sdlTexture, 255);
        return;
    }

    // Two triangles that share the diagonal from bottom-left to top-right.
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    // Quads with differing corner colours stay whole even off-screen, because lerpVertex would
    // give the grid one flat colour.
    if (!surface_ || !sameColour(vertices)) {
        SDL_RenderGeometry(renderer_, sdlTexture, vertices, 4, indices, 6);
        return;
    }
    auto edge = [](const SDL_Vertex& a, const SDL_Vertex& b) {
        // Not std::hypot: the C library's may round differently per architecture.
        const double dx = double(b.position.x) - a.position.x, dy = double(b.position.y) - a.position.y;
        return std::sqrt(dx * dx + dy * dy);
    };
    // The longer of two opposite edges decides: 300 pixels / 96 = 3.125 gives 4 pieces of 75. At
    // least one piece is kept, so a quad shrunk to nothing does not lead to a division by zero
    // below.
    const int across = std::max(1, int(std::ceil(std::max(edge(bl, br), edge(tl, tr)) / kSoftwarePiece)));
    const int up = std::max(1, int(std::ceil(std::max(edge(bl, tl), edge(br, tr)) / kSoftwarePiece)));
    std::vector<SDL_Vertex> grid;
    // Neighbouring pieces share corners: 4 across and 2 up need 5 * 3 = 15 vertices and 8 * 6 = 48
    // indices.
    grid.reserve(std::size_t(across + 1) * std::size_t(up + 1));
    for (int j = 0; j <= up; ++j)
        for (int i = 0; i <= across; ++i) grid.push_back(lerpVertex(vertices, float(i) / across, float(j) / up));
    std::vector<int> tris;
    tris.reserve(std::size_t(across) * std::size_t(up) * 6);
    for (int j = 0; j < up; ++j)
        for (int i = 0; i < across; ++i) {
            // Rows of the grid hold across + 1 vertices, bottom row first. With 4 across, the
            // piece at i = 2, j = 1 has a = 7, b = 8 and, one row up, d = 12 and c = 13.
            const int a = j * (across + 1) + i, b = a + 1, c = a + across + 2, d = a + across + 1;
            tris.insert(tris.end(), {a, b, c, a, c, d});
        }
    SDL_RenderGeometry(renderer_, sdlTexture, grid.data(), int(grid.size()), tris.data(), int(tris.size()));
}

void SdlRenderer::endFrame()
{
    // Read before presenting, since SDL leaves the back buffer's contents undefined afterwards.
    // The pointer is cleared so that one request fills one image, and a failed capture leaves that
    // image empty.
    if (grab_) {
        if (!capture(*grab_)) *grab_ = Image{};
        grab_ = nullptr;
    }
    // Off-screen there is nothing to present, but batched draws still have to reach the surface.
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
        // Copied row by row because the surface's pitch may exceed width * 4, while an Image has
        // no padding.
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
    // Asking for RGBA32 has SDL convert from whatever format the window uses, with rows packed at
    // w * 4 bytes.
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), w * 4) == 0;
}

}  // namespace engine
