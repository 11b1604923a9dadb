/*
 * Allocates and frees pixel blocks, choosing by size between mmap and the heap, and saves encoded
 * pictures to disk with errno kept for the caller.
 */
#include "engine/render/image.h"

#include <cerrno>
#include <cstdio>
#include <new>

#if defined(__unix__) && !defined(__EMSCRIPTEN__) && !defined(__SANITIZE_ADDRESS__)
#include <sys/mman.h>
#define DRESSUP_MAPPED_PIXELS 1
#endif

namespace engine {

namespace {
// Smaller blocks (thumbnails' rows, test pictures) come from the heap as usual.
constexpr std::size_t kMappedFrom = std::size_t(128) << 10;
}  // namespace

void* allocatePixels(std::size_t bytes)
{
#ifdef DRESSUP_MAPPED_PIXELS
    if (bytes >= kMappedFrom) {
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // mmap reports failure as MAP_FAILED, not null; throwing matches what operator new does.
        if (p == MAP_FAILED) throw std::bad_alloc();
        return p;
    }
#endif
    return ::operator new(bytes);
}

// `bytes` must be the size that was allocated: it alone tells a mapping from a heap block, and
// munmap needs it as the length.
void freePixels(void* p, [[maybe_unused]] std::size_t bytes) noexcept
{
#ifdef DRESSUP_MAPPED_PIXELS
    if (bytes >= kMappedFrom) {
        munmap(p, bytes);
        return;
    }
#endif
    ::operator delete(p);
}

bool ImageDecoder::writePng(const std::string& path, const Image& image)
{
    std::vector<std::uint8_t> png;
    if (!encodePng(image, png)) {
        errno = 0;
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size() && std::fflush(f) == 0;
    // Saved at once, because fclose() may overwrite errno. A close error is reported only if
    // nothing failed earlier, so the first cause wins.
    int error = errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        error = errno;
    }
    errno = error;
    return ok;
}

}  // namespace engine
