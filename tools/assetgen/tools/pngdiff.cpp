// pngdiff A.png B.png [TOLERANCE]: exit 0 when both decode to the same size and every
// channel of every pixel differs by at most TOLERANCE (default 2).
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Returns a surface the caller must destroy, or null when the file cannot be read or decoded.
// cairo reports failure through an error surface rather than a null pointer, hence the status
// test.
cairo_surface_t* load_argb(const char* path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    if (cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32) return s;
    // RGB24 and other formats: repaint into ARGB so both sides compare alike
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    cairo_surface_t* a = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(a);
    // Painting an opaque picture over the new, fully transparent surface sets alpha to 255, so an
    // RGB24 file can equal an ARGB32 one that has no transparency.
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return a;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s A.png B.png [TOLERANCE]\n", argv[0]);
        return 2;
    }
    // atoi turns text that is not a number into 0, which demands an exact match.
    int tol = argc > 3 ? std::atoi(argv[3]) : 2;
    cairo_surface_t* a = load_argb(argv[1]);
    cairo_surface_t* b = load_argb(argv[2]);
    if (!a || !b) {
        std::fprintf(stderr, "cannot decode %s\n", !a ? argv[1] : argv[2]);
        return 1;
    }
    int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    if (w != cairo_image_surface_get_width(b) || h != cairo_image_surface_get_height(b)) {
        std::fprintf(stderr, "%s: size %dx%d differs from %dx%d\n", argv[2], cairo_image_surface_get_width(b),
                     cairo_image_surface_get_height(b), w, h);
        return 1;
    }
    // cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const unsigned char* da = cairo_image_surface_get_data(a);
    const unsigned char* db = cairo_image_surface_get_data(b);
    // Rows are stepped by stride, which may exceed 4 * width, and the two surfaces need not share
    // one.
    int sa = cairo_image_surface_get_stride(a), sb = cairo_image_surface_get_stride(b);
    long bad = 0;
    int worst = 0, wx = 0, wy = 0;
    for (int y = 0; y < h; ++y) {
        const uint32_t* ra = reinterpret_cast<const uint32_t*>(da + (size_t)y * sa);
        const uint32_t* rb = reinterpret_cast<const uint32_t*>(db + (size_t)y * sb);
        // The shifts 0, 8, 16 and 24 pick blue, green, red and alpha out of each word. Colours are
        // compared as cairo stores them, premultiplied by alpha.
        for (int x = 0; x < w; ++x)
            for (int sh = 0; sh < 32; sh += 8) {
                // The casts come before the subtraction so that 10 against 12 gives -2 and then 2,
                // not a wrapped unsigned value.
                int d = std::abs((int)((ra[x] >> sh) & 255) - (int)((rb[x] >> sh) & 255));
                if (d > tol) ++bad;
                // The strict comparison keeps the first pixel, in row order, that shows the
                // largest difference.
                if (d > worst) worst = d, wx = x, wy = y;
            }
    }
    cairo_surface_destroy(a);
    cairo_surface_destroy(b);
    // bad counts channels, so one pixel can add up to four.
    if (bad) {
        std::fprintf(stderr, "%s: %ld channel values differ by more than %d (worst %d at %d,%d)\n", argv[2], bad, tol,
                     worst, wx, wy);
        return 1;
    }
    return 0;
}
