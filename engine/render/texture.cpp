#include "engine/render/texture.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace engine {

namespace {
// Magenta and white squares: impossible to mistake for a real picture.
Image checkerImage()
{
    const int n = TextureCache::kPlaceholderSize;
    Image img;
    img.width = n;
    img.height = n;
    img.rgba.resize(static_cast<std::size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * n + x) * 4];
            p[0] = 255;
            p[1] = magenta ? 0 : 255;
            p[2] = 255;
            p[3] = 255;
        }
    }
    return img;
}

void logMissing(const std::string& file, const std::string& problem)
{
    if (problem.empty())
        logWarning("missing picture: %s", file.c_str());
    else
        logWarning("missing picture: %s (%s)", file.c_str(), problem.c_str());
}

bool usable(const Image& img)
{
    return img.width > 0 && img.height > 0 &&
           img.rgba.size() >= static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4;
}

// Decodes the file at `path` (empty: a refused name) into a picture fit to draw.
bool decodeUsable(ImageDecoder* decoder, const std::string& path, Image& img, std::string& problem)
{
    return decoder && !path.empty() && PictureLoader::decodeNow(*decoder, path, img, problem) && usable(img);
}

}  // namespace

Texture::Texture(std::string name, Image image, bool placeholder)
    : name_(std::move(name)), image_(std::move(image)), placeholder_(placeholder)
{
}

Texture* Texture::pending(std::string name, int width, int height)
{
    Image sized;
    sized.width = width;
    sized.height = height;
    auto* texture = new Texture(std::move(name), std::move(sized), false);
    texture->pending_ = true;
    return texture;
}

void Texture::fill(Image image, bool placeholder)
{
    gpu_.clear();  // the next draw uploads the new pixels
    const int width = image_.width;
    const int height = image_.height;
    image_ = std::move(image);
    placeholder_ = placeholder;
    pending_ = false;
    requestRedraw();  // a late picture shows now
    if (!placeholder && (image_.width != width || image_.height != height))
        logWarning("picture %s is %dx%d, expected %dx%d", name_.c_str(), image_.width, image_.height, width, height);
}

Texture::~Texture() = default;

GpuCopy* Texture::gpuCopy(const Renderer* renderer) const
{
    for (const auto& copy : gpu_)
        if (renderer && copy->renderer() == renderer) return copy.get();
    return nullptr;
}

GpuCopy* Texture::adoptGpuCopy(std::unique_ptr<GpuCopy> copy)
{
    // A copy whose renderer is gone holds nothing: drop it rather than keep it.
    std::erase_if(gpu_, [](const std::unique_ptr<GpuCopy>& c) { return c->renderer() == nullptr; });
    gpu_.push_back(std::move(copy));
    return gpu_.back().get();
}

TextureCache& TextureCache::instance() { return *Engine::current().run.textures; }

void TextureCache::setDecoder(ImageDecoder* decoder)
{
    if (decoder == Engine::current().services.decoder) return;
    stopLoader();  // its workers use the old decoder
    Engine::current().services.decoder = decoder;
}

ImageDecoder* TextureCache::decoder() const { return Engine::current().services.decoder; }

void TextureCache::setDecodeWorkers(int workers)
{
    if (workers == Engine::current().services.decodeWorkers) return;
    stopLoader();
    Engine::current().services.decodeWorkers = workers;
}

int TextureCache::decodeWorkers() const
{
    if (loader_) return loader_->workers();
    const int workers = Engine::current().services.decodeWorkers;
    return workers < 0 ? PictureLoader::defaultWorkers() : workers;
}

void TextureCache::stopLoader()
{
    ahead_.clear();
    loader_.reset();
}

void TextureCache::prefetch(const std::vector<std::string>& files, const void* owner)
{
    ImageDecoder* const dec = decoder();
    if (!dec) return;
    if (loader_ && loader_->decoder() != dec) stopLoader();
    if (!loader_) loader_ = std::make_unique<PictureLoader>(dec, Engine::current().services.decodeWorkers);
    const bool ownThreads = loader_->workers() > 0;
    for (const std::string& file : files) {
        if (textures_.count(file)) continue;
        if (const auto it = ahead_.find(file); it != ahead_.end()) {
            std::vector<const void*>& owners = it->second.owners;
            if (std::find(owners.begin(), owners.end(), owner) == owners.end()) owners.push_back(owner);
            continue;
        }
        const std::string path = resolveAssetPath(assetRoot(), file);
        if (path.empty()) continue;  // refused when asked for, with its log line
        if (ownThreads) {
            ahead_.emplace(file, Ahead{loader_->request(path), {owner}});
        } else {
            // No threads of our own: the decoder may still work ahead elsewhere.
            dec->decodeAhead(path);
            ahead_.emplace(file, Ahead{nullptr, {owner}});
        }
    }
}

void TextureCache::releasePrefetch(const void* owner)
{
    for (auto it = ahead_.begin(); it != ahead_.end();) {
        std::vector<const void*>& owners = it->second.owners;
        owners.erase(std::remove(owners.begin(), owners.end(), owner), owners.end());
        if (!owners.empty()) {
            ++it;
            continue;
        }
        // A decode already running finishes on its worker and is freed there.
        if (it->second.job) {
            if (loader_) loader_->cancel(*it->second.job);
        } else if (ImageDecoder* dec = decoder()) {
            dec->forgetAhead(resolveAssetPath(assetRoot(), it->first));
        }
        it = ahead_.erase(it);
    }
}

void TextureCache::setAssetRoot(const std::string& folder)
{
    if (folder == Engine::current().services.assetRoot) return;
    if (loader_) loader_->clearQueue();
    ahead_.clear();  // decoded from the old folder
    Engine::current().services.assetRoot = folder;
}

const std::string& TextureCache::assetRoot() const { return Engine::current().services.assetRoot; }


void TextureCache::setPictureSource(PictureSource* source) { Engine::current().services.pictureSource = source; }

Texture* TextureCache::find(const std::string& file) const
{
    const auto it = textures_.find(file);
    return it == textures_.end() ? nullptr : it->second.get();
}

Texture* TextureCache::addImage(const std::string& file)
{
    if (Texture* cached = find(file)) return cached;
    const std::string path = resolveAssetPath(assetRoot(), file);
    Image img;
    std::string problem;
    bool ok = false;
    std::shared_ptr<PictureLoader::Job> job;
    if (const auto ahead = ahead_.find(file); ahead != ahead_.end()) {
        job = std::move(ahead->second.job);  // null: the decoder worked ahead on its own
        ahead_.erase(ahead);
    }
    if (job) {
        loader_->wait(*job);
        ok = job->ok && usable(job->image);
        img = std::move(job->image);
        problem = std::move(job->problem);
        // Decoded ahead before its download had finished: the file may be in now.
        if (!ok && Engine::current().services.pictureSource) ok = decodeUsable(decoder(), path, img, problem);
    } else {
        ok = decodeUsable(decoder(), path, img, problem);
    }
    Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    if (ok) {
        texture = new Texture(file, std::move(img), false);
        Trace::write("texture", "load " + file);
    } else if (PictureSource* source = Engine::current().services.pictureSource;
               !path.empty() && source && source->pendingSize(file, width, height) && width > 0 && height > 0) {
        // Traced as loaded now, as it would be with the bytes at hand: the trace must
        // not depend on when a download finishes.
        texture = Texture::pending(file, width, height);
        Trace::write("texture", "load " + file);
    } else {
        // Cached under the name, so the file is reported once.
        logMissing(file, problem);
        Trace::write("texture", "missing " + file);
        texture = new Texture(file, checkerImage(), true);
    }
    RefPtr<Texture> held(texture);
    texture->release();  // the cache's RefPtr is now the only owner
    textures_[file] = held;
    return texture;
}

void TextureCache::removeAll()
{
    // Decodes in flight finish on their own; their results are dropped with the jobs.
    if (loader_) loader_->clearQueue();
    ahead_.clear();
    textures_.clear();
}

void TextureCache::pictureArrived(const std::string& file)
{
    Texture* texture = find(file);
    if (!texture || !texture->isPending()) return;
    Image img;
    std::string problem;
    if (decodeUsable(decoder(), resolveAssetPath(assetRoot(), file), img, problem)) {
        texture->fill(std::move(img), false);
    } else {
        logMissing(file, problem);
        texture->fill(checkerImage(), true);
    }
}

std::size_t TextureCache::pendingCount() const
{
    std::size_t n = 0;
    for (const auto& [name, texture] : textures_) n += texture->isPending() ? 1 : 0;
    return n;
}

std::string resolveAssetPath(const std::string& root, const std::string& name)
{
    if (name.empty() || name.front() == '/') return {};
    if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return {};
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return {};
        start = end + 1;
    }
    if (root.empty()) return name;
    if (root.back() == '/') return root + name;
    return root + "/" + name;
}

}  // namespace engine
