#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Picture-sized blocks straight from the system (and back to it when freed), whichever
// thread frees them: decode threads' malloc arenas would otherwise keep every freed
// picture resident, and a window frees each one once it is uploaded.
void* allocatePixels(std::size_t bytes);
void freePixels(void* p, std::size_t bytes) noexcept;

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
    T* allocate(std::size_t n) { return static_cast<T*>(allocatePixels(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { freePixels(p, n * sizeof(T)); }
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
    // Asked to start on `path` now, for a later decode(): a decoder that works outside
    // the program's threads (the browser's workers) does; by default nothing happens.
    virtual void decodeAhead(const std::string& path) { (void)path; }
    // What decodeAhead started for `path` is no longer wanted (nobody asked for it).
    virtual void forgetAhead(const std::string& path) { (void)path; }
    // The renderer's largest texture side (0: no limit of its own); larger pictures are
    // refused before they are decoded. Atomic: decoding workers read it.
    void setMaxTextureSide(int side) { maxTextureSide_.store(side, std::memory_order_relaxed); }
    [[nodiscard]] int maxTextureSide() const { return maxTextureSide_.load(std::memory_order_relaxed); }
    // The picture as a PNG file's bytes (screenshots); false if unsupported. Kept apart
    // from the writing so that the caller can check every byte reaching the disk.
    virtual bool encodePng(const Image& image, std::vector<std::uint8_t>& out)
    {
        (void)image;
        out.clear();
        return false;
    }
    // encodePng() written to `path`, every write checked: false with errno saying why
    // (0 when the picture could not be encoded).
    bool writePng(const std::string& path, const Image& image);

private:
    std::atomic<int> maxTextureSide_{0};
};

}  // namespace engine
