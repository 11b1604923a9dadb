#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/render/image.h"

namespace engine {

class Texture : public Ref {
public:
    Texture(std::string name, Image image, bool placeholder);
    ~Texture() override;  // runs the cache's release hook (renderer GPU copy)
    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int pixelsWide() const { return image_.width; }
    [[nodiscard]] int pixelsHigh() const { return image_.height; }
    // One point per pixel.
    [[nodiscard]] Size contentSize() const { return {float(image_.width), float(image_.height)}; }
    [[nodiscard]] const Image& image() const { return image_; }
    [[nodiscard]] bool isPlaceholder() const { return placeholder_; }
    // Renderer-owned GPU copy, created on first draw.
    void* rendererData = nullptr;

private:
    std::string name_;
    Image image_;
    bool placeholder_;
};

// A picture file is decoded once and then shared (for one run: the decoder and the
// asset folder are the shell's, kept in the context). A missing or broken picture becomes
// a visible placeholder of a fixed size (one log line naming the file; trace
// "texture missing <file>"). First decodes are traced as "texture load <file>".
class TextureCache {
public:
    static TextureCache& instance();
    void setDecoder(ImageDecoder* decoder);  // not owned
    [[nodiscard]] ImageDecoder* decoder() const;
    // Folder the picture names are relative to. Names that would leave it ("..",
    // absolute paths) are refused like missing files.
    void setAssetRoot(const std::string& folder);
    [[nodiscard]] const std::string& assetRoot() const;
    Texture* addImage(const std::string& file);
    [[nodiscard]] Texture* find(const std::string& file) const;
    void removeAll();
    // Called when a texture dies so the renderer can free its GPU copy.
    void setReleaseHook(void (*hook)(Texture*));

    static constexpr int kPlaceholderSize = 64;

private:
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
};

// Resolves an asset name inside the asset root; empty if the name is not acceptable.
std::string resolveAssetPath(const std::string& root, const std::string& name);

}  // namespace engine
