// Small drawing kit over cairo shared by every picture of the game.
// Coordinates are canvas pixels (y grows downwards) unless a name says "design".
#pragma once
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace art {

constexpr double PI = 3.14159265358979323846;

struct Col {
    double r, g, b, a;
};
inline Col hex(uint32_t v, double a = 1.0) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0, a};
}
inline Col shade(Col c, double f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
inline Col tint(Col c, double f) {
    return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}
inline Col alpha(Col c, double a) { return {c.r, c.g, c.b, a}; }
inline Col mix(Col a, Col b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Outline colour of a fill: a darker, slightly saturated shade.
inline Col ink(Col c) { return shade(c, 0.58); }
inline void src(cairo_t* cr, Col c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// An ARGB picture that owns its cairo surface.
class Img {
public:
    Img() = default;
    Img(int w, int h) : s_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)) {}
    explicit Img(cairo_surface_t* s) : s_(s) {}
    Img(const Img&) = delete;
    Img& operator=(const Img&) = delete;
    Img(Img&& o) noexcept : s_(std::exchange(o.s_, nullptr)) {}
    Img& operator=(Img&& o) noexcept {
        if (this != &o) {
            reset();
            s_ = std::exchange(o.s_, nullptr);
        }
        return *this;
    }
    ~Img() { reset(); }
    void reset() {
        if (s_) cairo_surface_destroy(s_);
        s_ = nullptr;
    }
    cairo_surface_t* surf() const { return s_; }
    int w() const { return s_ ? cairo_image_surface_get_width(s_) : 0; }
    int h() const { return s_ ? cairo_image_surface_get_height(s_) : 0; }
    bool ok() const { return s_ && cairo_surface_status(s_) == CAIRO_STATUS_SUCCESS; }

private:
    cairo_surface_t* s_ = nullptr;
};

// Scoped cairo context on a picture.
class Ctx {
public:
    explicit Ctx(const Img& img) : cr_(cairo_create(img.surf())) {
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    }
    ~Ctx() { cairo_destroy(cr_); }
    Ctx(const Ctx&) = delete;
    Ctx& operator=(const Ctx&) = delete;
    operator cairo_t*() const { return cr_; }

private:
    cairo_t* cr_;
};

struct P {
    double x, y;
};
using PathFn = std::function<void(cairo_t*)>;

// Fixed-seed generator so that scattered decorations come out the same on every run.
class Rng {
public:
    explicit Rng(uint32_t seed) : s_(seed ? seed : 0x9e3779b9u) {}
    uint32_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    double uni() { return (next() >> 8) / 16777216.0; }
    double range(double a, double b) { return a + (b - a) * uni(); }

private:
    uint32_t s_;
};

// Shapes (they only build paths).
void rrect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void circle(cairo_t* cr, double cx, double cy, double r);
void heart(cairo_t* cr, double cx, double cy, double size);
void star(cairo_t* cr, double cx, double cy, double r1, double r2, int n = 5, double rot = -PI / 2);
void smooth(cairo_t* cr, const std::vector<P>& pts, bool closed, double tension = 1.0);
void poly(cairo_t* cr, const std::vector<P>& pts);
void flower(cairo_t* cr, Col petal, Col centre, double cx, double cy, double r, int petals = 5);

// Painting.
void fill_outline(cairo_t* cr, Col fill, double lw = 2.5);             // consumes the path
void fill_grad(cairo_t* cr, Col top, Col bottom, double y0, double y1); // consumes the path
void stroke(cairo_t* cr, Col c, double lw);                             // consumes the path
// Cartoon piece: soft vertical gradient, optional decoration inside, darker outline.
void piece(cairo_t* cr, const PathFn& path, Col fill, const std::function<void(cairo_t*)>& inside = {},
           double lw = 2.5);

enum class Pat { None, Dots, Stripes, Stars, Flowers, Hearts, Gingham, Sparkle, Diagonal, Waves };
void pattern(cairo_t* cr, Pat p, Col c, double x0, double y0, double x1, double y1, double scale = 1.0);

// Text with the bold rounded face used across the game, centred on (cx, cy).
void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Col fill, Col outline,
          double outlineW = 4.0);
double text_width(cairo_t* cr, const std::string& s, double size);

// Soft highlight blob (a glossy shine on buttons and gems).
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double a = 0.55);

// Pictures.
struct Box {
    int x0, y0, x1, y1;  // half-open; empty when x1 <= x0
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};
Box content_box(const Img& img, int minAlpha = 1);
Img crop(const Img& img, int x0, int y0, int w, int h);
// Draws src scaled to fit (keeping aspect) and centred inside the box.
void draw_fit(cairo_t* cr, const Img& srcImg, Box from, double x, double y, double w, double h);
Img scaled_fit(const Img& srcImg, int w, int h, double margin);
bool fully_transparent(const Img& img);

}  // namespace art
