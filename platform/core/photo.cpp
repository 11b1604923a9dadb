/*
 * Redraws the running screen's photo subject into an offscreen renderer and reads the result back
 * as an image. The subject's children are visited with a scale from screen to photo size, and
 * their quads pass through a wrapper that swaps in freshly decoded copies for textures without
 * pixels. Copies, the name picture and the renderer are kept between photos, so later ones skip
 * that work. A picture that cannot be decoded is left out and the photo still succeeds.
 */
#include "platform/core/photo.h"

#include <cstdio>

#include "engine/director.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

namespace shell {

namespace {

// The name in the corner: the title's logo, a fifth of the photo's width, clear of
// the edges.
constexpr const char* kNamePicture = "title.png";
// 1536 * 0.22 is about 338 pixels of width; the margin below comes to about 31.
constexpr float kNameWidth = PhotoCamera::kWidth * 0.22f;
constexpr float kNameMargin = PhotoCamera::kWidth * 0.02f;

// Gives the first Layer among the running scene's children, or null when there is no scene, during
// a transition or after the director has ended.
const engine::Layer* runningScreen()
{
    auto* director = engine::Director::instance();
    const engine::Scene* scene = director->runningScene();
    if (!scene || director->isInTransition() || director->hasEnded()) return nullptr;
    for (const engine::Node* child : scene->children())
        if (const auto* layer = dynamic_cast<const engine::Layer*>(child)) return layer;
    return nullptr;
}

}  // namespace

// The caller owns one reference to the returned texture and must release it. Null means no
// decoder, no such asset or a failed decode. A decoder set on the camera goes before the cache's.
engine::Texture* PhotoCamera::decodeAsset(const std::string& name)
{
    engine::TextureCache& cache = engine::TextureCache::instance();
    engine::ImageDecoder* decoder = decoder_ ? decoder_ : cache.decoder();
    const std::string path = engine::resolveAssetPath(cache.assetRoot(), name);
    engine::Image image;
    if (!decoder || path.empty() || !decoder->decode(path, image)) return nullptr;
    return new engine::Texture(name, std::move(image), false);
}

namespace {

// Draws through the photo's renderer, with a copy for every picture whose pixels are
// gone (a window keeps only the GPU's); pictures still downloading are left out.
class Substituting : public engine::Renderer {
public:
    Substituting(engine::Renderer& inner, std::function<engine::Texture*(engine::Texture*)> copy)
        : inner_(inner), copy_(std::move(copy))
    {
    }
    void beginFrame(const engine::Size& size) override
    {
        inner_.beginFrame(size);
        // The nodes are handed this wrapper and not the inner renderer, so it takes over the inner
        // viewport once beginFrame has set it.
        setViewport(inner_.viewport());
    }
    void drawQuad(engine::Texture* texture, const engine::Vertex (&quad)[4], engine::BlendMode blend) override
    {
        if (texture && !texture->hasPixels()) {
            if (texture->isPending()) return;
            // A null copy means the picture could not be decoded again, so its quad is dropped. A
            // null texture on entry is different: it skips this block and is drawn as an
            // untextured quad.
            texture = copy_(texture);
            if (!texture) return;
        }
        inner_.drawQuad(texture, quad, blend);
    }
    void endFrame() override { inner_.endFrame(); }

private:
    engine::Renderer& inner_;
    std::function<engine::Texture*(engine::Texture*)> copy_;
};

}  // namespace

PhotoCamera::PhotoCamera() = default;
PhotoCamera::~PhotoCamera() = default;

// Asks the same question as the start of take(); the list of nodes to leave out is filled but not
// used.
bool PhotoCamera::available()
{
    std::vector<const engine::Node*> leftOut;
    const engine::Layer* screen = runningScreen();
    return screen && screen->photoSubject(leftOut);
}

engine::Texture* PhotoCamera::copyOf(engine::Texture* texture)
{
    auto it = copies_.find(texture->name());
    // A failed decode is stored as null as well, so a missing picture is tried once and not again
    // for every quad or photo.
    if (it == copies_.end()) {
        engine::Texture* copy = decodeAsset(texture->name());
        engine::RefPtr<engine::Texture> held(copy);
        // The RefPtr holds its own reference, so the one that came with decodeAsset is given back;
        // without this the texture would never be freed.
        if (copy) copy->release();
        it = copies_.emplace(texture->name(), held).first;
    }
    return it->second.get();
}

bool PhotoCamera::take(engine::Image& out, std::string& problem)
{
    std::vector<const engine::Node*> leftOut;
    const engine::Layer* screen = runningScreen();
    const engine::Node* subject = screen ? screen->photoSubject(leftOut) : nullptr;
    if (!subject) {
        problem = "there is no outfit on show to photograph";
        return false;
    }
    if (!renderer_) renderer_ = engine::SdlRenderer::createOffscreen(kWidth, kHeight);
    if (!renderer_) {
        problem = "cannot make a " + std::to_string(kWidth) + "x" + std::to_string(kHeight) + " picture";
        return false;
    }
    if (!nameTried_) {
        // Set before the attempt, so a failure is not repeated; name_ then stays null and photos
        // are taken without the name.
        nameTried_ = true;
        name_ = decodeAsset(kNamePicture);
        if (name_) name_->release();
    }
    // Twice the design size whatever the screen's shape: a stretched layout is drawn
    // back to the design's proportions.
    const engine::Size visible = engine::Director::instance()->visibleSize();
    // Each axis has its own factor: a 768x1024 screen gives 2 and 2, a 768x1280 one gives 2 and
    // 1.6.
    engine::AffineTransform toPhoto;
    toPhoto.a = float(kWidth) / visible.width;
    toPhoto.d = float(kHeight) / visible.height;

    Substituting renderer(*renderer_, [this](engine::Texture* t) { return copyOf(t); });
    renderer.beginFrame({float(kWidth), float(kHeight)});
    // The subject itself is not visited, so its own transform plays no part. Only its direct
    // children are checked against leftOut; a listed node deeper down would still be drawn.
    for (const engine::Node* child : subject->children()) {
        bool skip = false;
        for (const engine::Node* n : leftOut) skip = skip || n == child;
        // visit() draws; it changes nothing in the node.
        if (!skip) const_cast<engine::Node*>(child)->visit(renderer, toPhoto);
    }
    if (name_) {
        const float w = kNameWidth;
        const float h = w * float(name_->pixelsHigh()) / float(name_->pixelsWide());
        const float x0 = kWidth - kNameMargin - w, y0 = kNameMargin;
        // The y axis points up here while image rows run downwards, so the bottom corners take v =
        // 1 and the top ones v = 0. The height follows from the picture's proportions.
        engine::Vertex q[4] = {{x0, y0, 0, 1}, {x0 + w, y0, 1, 1}, {x0 + w, y0 + h, 1, 0}, {x0, y0 + h, 0, 0}};
        renderer.drawQuad(name_.get(), q, engine::BlendMode::Alpha);
    }
    renderer.endFrame();
    // Read from the offscreen renderer itself, after endFrame, because the wrapper does not
    // forward capture().
    if (!renderer_->capture(out)) {
        problem = "cannot read the picture back";
        return false;
    }
    return true;
}

std::string photoFileName(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    // The finished name is 26 characters for a four-digit year, well within the buffer. Two photos
    // in the same second get the same name.
    char name[64];
    std::strftime(name, sizeof name, "outfit-%Y%m%d-%H%M%S.png", &local);
    return name;
}

}  // namespace shell
