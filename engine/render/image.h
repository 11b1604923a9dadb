#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Leaves new elements uninitialised: a decoder writes every byte of a picture, so
// zero-filling it first would only cost a pass over memory.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <class U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept
    {
    }
    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

using PixelBuffer = std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>>;

// Decoded picture: RGBA8, rows top to bottom, straight (not premultiplied) alpha.
struct Image {
    int width = 0;
    int height = 0;
    PixelBuffer rgba;
};

// Decodes picture files (a backend, e.g. SDL_image). Decoders may be called from
// several threads at once, and must not log: the caller reports failures.
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    virtual bool decode(const std::string& path, Image& out) = 0;
    // The same, saying in `problem` why a picture was refused ("" when no reason is known).
    virtual bool decode(const std::string& path, Image& out, std::string& problem)
    {
        problem.clear();
        return decode(path, out);
    }
    // The renderer's largest texture side (0: no limit of its own); larger pictures are
    // refused before they are decoded.
    void setMaxTextureSide(int side) { maxTextureSide_ = side; }
    [[nodiscard]] int maxTextureSide() const { return maxTextureSide_; }
    // PNG writer for screenshots; false if unsupported.
    virtual bool writePng(const std::string& path, const Image& image) { (void)path; (void)image; return false; }

private:
    int maxTextureSide_ = 0;
};

}  // namespace engine
