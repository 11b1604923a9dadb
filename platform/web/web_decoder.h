#pragma once
// Pictures decoded by the page's workers (pictures.js, decode_worker.js), so no frame
// of the game waits for a decode. A picture asked for before its decode is back is a
// pending texture of its real size (as one still downloading is: traced, laid out and
// hit-tested as usual) and is filled when its pixels come; the screens' prefetch lists
// start decodes early (decodeAhead). What the workers cannot take, and every failure,
// is decoded here by `fallback`, so broken files are reported exactly as on the desktop.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "platform/web/web_assets.h"

namespace shell {

class WebDecoder : public engine::ImageDecoder, public engine::PictureSource {
public:
    WebDecoder(engine::ImageDecoder& fallback, WebAssets& assets) : fallback_(fallback), assets_(assets) {}

    bool decode(const std::string& path, engine::Image& out) override;
    bool decode(const std::string& path, engine::Image& out, std::string& problem) override;
    void decodeAhead(const std::string& path) override;
    // Drops a picture decoded (or being decoded) only ahead; one a texture waits for stays.
    void forgetAhead(const std::string& path) override;
    // Told the name of each picture forgotten, so what was uploaded ahead goes too.
    std::function<void(const std::string& file)> onForget;
    bool pendingSize(const std::string& file, int& width, int& height) override;
    bool encodePng(const engine::Image& image, std::vector<std::uint8_t>& out) override
    {
        return fallback_.encodePng(image, out);
    }

    // The page's answers: a buffer for decode `id`'s pixels (null if refused), then its end.
    std::uint8_t* pixelBuffer(int id, int width, int height);
    void decoded(int id, bool ok);
    // A file's bytes are in the asset folder; false if it is not one of the page's pictures.
    bool fileArrived(const std::string& file);

    // Decodes that came back (or failed) since the last call, oldest first.
    std::vector<std::string> takeFinished();
    // A decoded picture nobody has asked for yet and not handed out here before (for
    // uploading ahead); null when there is none. Valid until the next decode call.
    const engine::Image* nextUnshown(std::string& file);
    // The decoded picture of `file` nobody has asked for yet, or null.
    [[nodiscard]] const engine::Image* ready(const std::string& file) const;
    [[nodiscard]] std::size_t decoding() const { return decoding_; }
    // Pictures of the page decoded on the main thread (a worker failed or was missing).
    [[nodiscard]] std::size_t mainThreadDecodes() const { return mainThreadDecodes_; }
    // Off: the prefetch lists are ignored and every picture is decoded when asked for (tests).
    void setDecodeAhead(bool on) { decodeAhead_ = on; }

    // Hands the page the pictures asked for ahead since the last call, in one call: a
    // screen's prefetch list was a hundred calls into JavaScript in the tap's frame.
    // The shell calls it at the start and the end of every frame and after a file arrives.
    void sendAhead();

    static constexpr int kMaxSide = 16384;

private:
    enum class State { Waiting, Decoding, Ready, Failed };
    struct Entry {
        State state = State::Waiting;
        int id = 0;
        bool urgent = false;  // asked for by a texture, not only decoded ahead
        engine::Image image;
    };
    // The file name of an asset path, empty if it is not one of the page's pictures.
    [[nodiscard]] std::string pictureOf(const std::string& path) const;
    void start(const std::string& file, Entry& entry, bool urgent);
    Entry& entryFor(const std::string& file, bool urgent);

    engine::ImageDecoder& fallback_;
    WebAssets& assets_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<int, std::string> ids_;
    std::vector<std::string> finished_;
    std::deque<std::string> unshown_;
    engine::Image incoming_;
    int incomingId_ = 0;
    int nextId_ = 1;
    std::size_t decoding_ = 0;
    std::size_t mainThreadDecodes_ = 0;
    std::string aheadBatch_;      // "<id> <path>\n" for each request not yet sent
    std::vector<int> aheadIds_;   // their ids, in order
    bool decodeAhead_ = true;
};

}  // namespace shell
