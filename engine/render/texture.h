#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/render/image.h"
#include "engine/render/picture_loader.h"

namespace engine {

class Renderer;

// A renderer's copy of a texture's pixels (the GPU texture), made by that renderer and
// owned by the texture: it is freed when the texture goes or gets new pixels. A
// renderer that goes first empties the copies it made (renderer() turns null).
class GpuCopy {
public:
    virtual ~GpuCopy() = default;
    [[nodiscard]] virtual const Renderer* renderer() const = 0;
};

class Texture : public Ref {
public:
    Texture(std::string name, Image image, bool placeholder);
    // A picture whose bytes have not arrived yet: it has its size (so layout and hit
    // tests are as they will be) but no pixels, and draws nothing until filled.
    static Texture* pending(std::string name, int width, int height);
    ~Texture() override;  // frees the GPU copies with it
    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int pixelsWide() const { return image_.width; }
    [[nodiscard]] int pixelsHigh() const { return image_.height; }
    // One point per pixel.
    [[nodiscard]] Size contentSize() const { return {float(image_.width), float(image_.height)}; }
    // The CPU copy; its pixels are empty once dropped (the size stays).
    [[nodiscard]] const Image& image() const { return image_; }
    [[nodiscard]] bool hasPixels() const { return !image_.rgba.empty(); }
    // Frees the CPU copy once a renderer holds the only copy it needs.
    void dropPixels() { PixelBuffer().swap(image_.rgba); }
    [[nodiscard]] bool isPlaceholder() const { return placeholder_; }
    [[nodiscard]] bool isPending() const { return pending_; }
    // Gives a pending texture its pixels (or the placeholder's, if they were broken);
    // its size stays the one it was made with.
    void fill(Image image, bool placeholder);
    // The copy `renderer` made of this texture, null if none (made on its first draw).
    [[nodiscard]] GpuCopy* gpuCopy(const Renderer* renderer) const;
    GpuCopy* adoptGpuCopy(std::unique_ptr<GpuCopy> copy);

private:
    std::string name_;
    Image image_;
    bool placeholder_;
    bool pending_ = false;
    std::vector<std::unique_ptr<GpuCopy>> gpu_;  // one per renderer that drew it
};

// Where picture files may still be on their way (the browser downloads them while the
// game runs). The cache asks it about a file it cannot read.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    // True, with the picture's size, when the file is known but its bytes have not
    // arrived yet.
    virtual bool pendingSize(const std::string& file, int& width, int& height) = 0;
};

// A picture file is decoded once and then shared (for one run: the decoder and the
// asset folder are the shell's, kept in the engine's services). A missing or broken picture becomes
// a visible placeholder of a fixed size (one log line naming the file; trace
// "texture missing <file>"). The first time the game asks for a picture is traced as
// "texture load <file>", whether it was decoded ahead (prefetch) or on the spot, so
// the trace does not depend on thread timing.
class TextureCache {
public:
    static TextureCache& instance();
    void setDecoder(ImageDecoder* decoder);  // not owned; waits for decodes in flight
    [[nodiscard]] ImageDecoder* decoder() const;
    // Folder the picture names are relative to. Names that would leave it ("..",
    // absolute paths) are refused like missing files.
    void setAssetRoot(const std::string& folder);
    [[nodiscard]] const std::string& assetRoot() const;
    Texture* addImage(const std::string& file);
    // Starts decoding these pictures on the loader's workers, for a later addImage
    // (with no workers, the decoder's decodeAhead is asked instead). Names already
    // cached are skipped, names on their way only gain the claim; nothing is traced or
    // logged. `owner` (a screen, a column block) claims them until it calls
    // releasePrefetch; a null owner claims them for the whole run.
    void prefetch(const std::vector<std::string>& files, const void* owner = nullptr);
    // The owner no longer needs what it asked for ahead (its screen is left, the choice
    // is made): decodes nobody else claims and nobody has asked for yet are dropped,
    // and those not started never run. Pictures already asked for stay.
    void releasePrefetch(const void* owner);
    // Whether `file` is decoded ahead (or on its way) and not yet asked for.
    [[nodiscard]] bool isAhead(const std::string& file) const { return ahead_.count(file) > 0; }
    // Pictures asked for (the textures addImage made), not those only prefetched.
    [[nodiscard]] Texture* find(const std::string& file) const;
    // Drops every texture and every decode not asked for yet.
    void removeAll();
    // Installed by the shell, kept in the engine's services like the decoder (not owned).
    void setPictureSource(PictureSource* source);
    // The bytes of `file` have arrived: a pending texture of that name is decoded now.
    void pictureArrived(const std::string& file);
    [[nodiscard]] std::size_t pendingCount() const;
    // Decode threads for prefetch: < 0 the default (PictureLoader::defaultWorkers),
    // 0 none (every picture decoded when asked). Kept in the engine's services, like the decoder.
    void setDecodeWorkers(int workers);
    [[nodiscard]] int decodeWorkers() const;
    // Prefetched decodes not yet asked for (finished or not).
    [[nodiscard]] std::size_t decodesAhead() const { return ahead_.size(); }
    // Called when a texture dies so the renderer can free its GPU copy.

    static constexpr int kPlaceholderSize = 64;

private:
    void stopLoader();

    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    struct Ahead {
        std::shared_ptr<PictureLoader::Job> job;  // null: the decoder works ahead on its own
        std::vector<const void*> owners;  // who still wants it; never empty
    };
    std::unordered_map<std::string, Ahead> ahead_;
    std::unique_ptr<PictureLoader> loader_;
};

// Resolves an asset name inside the asset root; empty if the name is not acceptable.
std::string resolveAssetPath(const std::string& root, const std::string& name);

}  // namespace engine
