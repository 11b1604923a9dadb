/*
 * Tracks each requested picture as an entry under its file name, and each worker decode under a
 * numeric id, so a late answer can be matched or dropped. Requests create an entry and start it at
 * once, or leave it Waiting until its file arrives. The page then asks for a buffer, writes the
 * pixels and reports the end, which makes the entry Ready or Failed. A later decode() call takes
 * the pixels or falls back, and removes the entry. The id map and the running count must change
 * together.
 */
#include "platform/web/web_decoder.h"

#include <emscripten.h>

#include "engine/render/picture_header.h"

namespace shell {

// Strips the root and its slash, then requires a listed picture size: with root "/assets",
// "/assets/a.png" gives "a.png", while "/assets2/a.png" fails the slash test.
std::string WebDecoder::pictureOf(const std::string& path) const
{
    const std::string& root = assets_.root();
    if (path.size() <= root.size() + 1 || path.compare(0, root.size(), root) != 0 || path[root.size()] != '/') return {};
    std::string file = path.substr(root.size() + 1);
    int width = 0;
    int height = 0;
    return assets_.pictureSize(file, width, height) ? file : std::string();
}

WebDecoder::Entry& WebDecoder::entryFor(const std::string& file, bool urgent)
{
    auto [it, created] = entries_.try_emplace(file);
    Entry& entry = it->second;
    // A file still downloading keeps its new entry in Waiting; fileArrived() starts it later.
    if (created && !assets_.isPending(file)) {
        start(file, entry, urgent);
    } else if (urgent && entry.state == State::Decoding) {
        sendAhead();  // it may still be in the batch
        EM_ASM({ if (Module.webPictures) Module.webPictures.hurry($0); }, entry.id);
    }
    // Urgency is only ever raised, so a later prefetch of the same file cannot make forgetAhead()
    // drop a picture a texture waits for.
    entry.urgent = entry.urgent || urgent;
    return entry;
}

void WebDecoder::start(const std::string& file, Entry& entry, bool urgent)
{
    // A size the desktop would refuse goes to the fallback, which says why. (The
    // manifest's size: reading every header here would cost a prefetch list's worth
    // of file opens in one frame.)
    const std::string path = engine::resolveAssetPath(assets_.root(), file);
    int width = 0;
    int height = 0;
    if (path.empty() || !assets_.pictureSize(file, width, height) ||
        !engine::pictureSizeProblem({std::uint32_t(width), std::uint32_t(height)}, maxTextureSide()).empty()) {
        // Failed entries stay in the map until decode() sees them, removes them and uses the
        // fallback.
        entry.state = State::Failed;
        return;
    }
    // Ids start at 1, which leaves 0 free to mean "no decode" in incomingId_.
    const int id = nextId_++;
    // The batch has one request per line, so a path containing a newline takes the single call
    // below instead.
    if (!urgent && path.find('\n') == std::string::npos) {
        // Sent with the others (sendAhead); refused there as a whole if no worker is left.
        aheadBatch_ += std::to_string(id) + ' ' + path + '\n';
        aheadIds_.push_back(id);
        // Decoding from here on, though the page hears of it only at the next sendAhead();
        // decoding() counts it already.
        entry.state = State::Decoding;
        entry.id = id;
        ids_[id] = file;
        ++decoding_;
        return;
    }
    // clang-format off
    const bool taken = EM_ASM_INT({
        return Module.webPictures && Module.webPictures.decode($0, UTF8ToString($1), $2) ? 1 : 0;
    }, id, path.c_str(), urgent ? 1 : 0);
    // clang-format on
    if (!taken) {
        entry.state = State::Failed;
        return;
    }
    entry.state = State::Decoding;
    entry.id = id;
    ids_[id] = file;
    ++decoding_;
}

void WebDecoder::sendAhead()
{
    if (aheadIds_.empty()) return;
    std::string batch;
    // Swapping empties both members before the page is called, so a refused batch is not sent
    // again.
    batch.swap(aheadBatch_);
    std::vector<int> sent;
    sent.swap(aheadIds_);
    // clang-format off
    const bool taken = EM_ASM_INT({
        return Module.webPictures && Module.webPictures.decodeAll(UTF8ToString($0)) ? 1 : 0;
    }, batch.c_str());
    // clang-format on
    if (taken) return;
    for (const int id : sent) {
        const auto named = ids_.find(id);
        if (named == ids_.end()) continue;
        const auto it = entries_.find(named->second);
        ids_.erase(named);
        --decoding_;
        // As when the page refuses one at the start: decoded here when asked for.
        if (it != entries_.end() && it->second.id == id && it->second.state == State::Decoding)
            it->second.state = State::Failed;
    }
}

bool WebDecoder::decode(const std::string& path, engine::Image& out)
{
    std::string problem;
    return decode(path, out, problem);
}

bool WebDecoder::decode(const std::string& path, engine::Image& out, std::string& problem)
{
    const std::string file = pictureOf(path);
    // Paths outside the page's list go straight to the fallback and are not counted in
    // mainThreadDecodes_.
    if (file.empty()) return fallback_.decode(path, out, problem);
    Entry& entry = entryFor(file, true);
    switch (entry.state) {
    case State::Ready:
        out = std::move(entry.image);
        // The pixels were moved out, so the entry must go: asking for this picture again starts a
        // new decode.
        entries_.erase(file);
        return true;
    case State::Failed:
        entries_.erase(file);
        ++mainThreadDecodes_;
        return fallback_.decode(path, out, problem);
    case State::Waiting:
    case State::Decoding:
        break;
    }
    // Not yet: the cache makes a pending texture (pendingSize) and is told when it is in.
    problem.clear();
    // False with an empty problem means "not yet"; the caller asks again once takeFinished() names
    // the file.
    return false;
}

void WebDecoder::decodeAhead(const std::string& path)
{
    if (!decodeAhead_) return;
    const std::string file = pictureOf(path);
    if (!file.empty()) entryFor(file, false);
}

void WebDecoder::forgetAhead(const std::string& path)
{
    const std::string file = pictureOf(path);
    const auto it = entries_.find(file);
    if (it == entries_.end() || it->second.urgent) return;
    // A decode still running comes back to no entry and is dropped (decoded()).
    entries_.erase(it);
    if (onForget) onForget(file);
}

bool WebDecoder::pendingSize(const std::string& file, int& width, int& height)
{
    if (assets_.pendingSize(file, width, height)) return true;
    const auto it = entries_.find(file);
    if (it == entries_.end() || (it->second.state != State::Waiting && it->second.state != State::Decoding)) return false;
    return assets_.pictureSize(file, width, height);
}

// There is one incoming buffer, so each call discards the previous one, and the page must finish a
// picture with decoded() before asking for the next. At kMaxSide the size is 16384 * 16384 * 4 = 1
// GiB, which still fits a 32-bit size_t.
std::uint8_t* WebDecoder::pixelBuffer(int id, int width, int height)
{
    incomingId_ = 0;
    incoming_ = engine::Image{};
    if (!ids_.count(id) || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    incoming_.width = width;
    incoming_.height = height;
    incoming_.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    incomingId_ = id;
    return incoming_.rgba.data();
}

void WebDecoder::decoded(int id, bool ok)
{
    const auto named = ids_.find(id);
    if (named == ids_.end()) return;
    const std::string file = named->second;
    // Removed first, so a second answer for the same id is ignored.
    ids_.erase(named);
    --decoding_;
    const auto it = entries_.find(file);
    // The id matters when a file was forgotten and asked for again: if decode 5 was dropped and 6
    // is running, the answer to 5 must not settle the entry of 6.
    if (it == entries_.end() || it->second.id != id || it->second.state != State::Decoding) {
        // Forgotten meanwhile: its pixels are not kept.
        if (incomingId_ == id) {
            incomingId_ = 0;
            incoming_ = engine::Image{};
        }
        return;
    }
    Entry& entry = it->second;
    // Checks the size the worker really delivered; start() could only check the listed one.
    const bool fits = engine::pictureSizeProblem({std::uint32_t(incoming_.width), std::uint32_t(incoming_.height)},
                                                 maxTextureSide())
                          .empty();
    if (ok && incomingId_ == id && fits) {
        entry.state = State::Ready;
        entry.image = std::move(incoming_);
        unshown_.push_back(file);
    } else {
        entry.state = State::Failed;
    }
    incomingId_ = 0;
    incoming_ = engine::Image{};
    // Failures are reported too, so that a waiting texture asks again and reaches the fallback.
    finished_.push_back(file);
}

bool WebDecoder::fileArrived(const std::string& file)
{
    int width = 0;
    int height = 0;
    if (!assets_.pictureSize(file, width, height)) return false;
    const auto it = entries_.find(file);
    if (it != entries_.end() && it->second.state == State::Waiting) {
        // A prefetch only joins the batch here, so sendAhead() has to follow.
        start(file, it->second, it->second.urgent);
        // Nothing will come back for it: whoever waits decodes it here.
        if (it->second.state == State::Failed) finished_.push_back(file);
    }
    return true;
}

std::vector<std::string> WebDecoder::takeFinished()
{
    std::vector<std::string> out;
    out.swap(finished_);
    return out;
}

const engine::Image* WebDecoder::ready(const std::string& file) const
{
    const auto it = entries_.find(file);
    return it != entries_.end() && it->second.state == State::Ready ? &it->second.image : nullptr;
}

// Names whose picture was taken or forgotten since are skipped. The entry keeps its pixels for
// decode(); `file` is overwritten by every name tried, so it counts only with a non-null result.
const engine::Image* WebDecoder::nextUnshown(std::string& file)
{
    while (!unshown_.empty()) {
        file = unshown_.front();
        unshown_.pop_front();
        const auto it = entries_.find(file);
        if (it != entries_.end() && it->second.state == State::Ready) return &it->second.image;
    }
    return nullptr;
}

}  // namespace shell
