#pragma once
// The outfit photo: the showcase's model in her outfit on the chosen background, without
// its buttons, drawn at twice the design size by an offscreen renderer (the one the
// runner's screenshots use), with the game's name in a corner. The same picture in every
// shell; only where it goes differs (a file, the share sheet).
#include <ctime>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/ref.h"
#include "engine/render/image.h"

namespace engine {
class SdlRenderer;
class Texture;
}  // namespace engine

namespace shell {

class PhotoCamera {
public:
    static constexpr int kWidth = 1536;
    static constexpr int kHeight = 2048;

    PhotoCamera();
    ~PhotoCamera();
    PhotoCamera(const PhotoCamera&) = delete;
    PhotoCamera& operator=(const PhotoCamera&) = delete;

    // The running screen has something to photograph (the showcase, no transition).
    [[nodiscard]] static bool available();
    // False, with the reason in `problem`, when there is nothing to photograph or it
    // cannot be drawn.
    bool take(engine::Image& out, std::string& problem);
    // Where pictures are decoded again when a window let their pixels go: one that
    // answers at once (the browser's own decoder answers later). Default: the cache's.
    void setDecoder(engine::ImageDecoder* decoder) { decoder_ = decoder; }

private:
    engine::Texture* copyOf(engine::Texture* texture);
    engine::Texture* decodeAsset(const std::string& name);

    // Pictures whose pixels a window let go after upload, decoded again for the photo.
    std::unordered_map<std::string, engine::RefPtr<engine::Texture>> copies_;
    engine::RefPtr<engine::Texture> name_;
    bool nameTried_ = false;
    engine::ImageDecoder* decoder_ = nullptr;
    // Last: it goes first, while the pictures it holds copies of still exist.
    std::unique_ptr<engine::SdlRenderer> renderer_;
};

// "outfit-YYYYMMDD-HHMMSS.png" in local time.
std::string photoFileName(std::time_t when);

}  // namespace shell
