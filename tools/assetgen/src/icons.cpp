/*
 * Draws the application icon on a 512-unit grid: a gradient background, then a glow, a dress, a
 * tiara and sparkles. app_icon scales the grid to the requested pixels and, for a maskable icon,
 * shrinks the art but not the background. icon_art_in_safe_circle repeats the art without its
 * background and tests the pixels, so its scale of 0.78 must stay equal to the one in app_icon.
 */
#include "icons.hpp"

#include <algorithm>

namespace art {

namespace {

// Everything is laid out on a 512 grid and scaled to the size asked for.
constexpr double G = 512;
// Radius of the circle a maskable icon's art must stay inside (launchers crop the rest).
constexpr double SAFE_R = 0.40 * G;

void background(cairo_t* cr, bool maskable) {
    if (maskable)
        cairo_rectangle(cr, 0, 0, G, G);
    else
        rrect(cr, 18, 18, G - 36, G - 36, 104);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, G);
    cairo_pattern_add_color_stop_rgb(g, 0, 0xC8 / 255.0, 0x8E / 255.0, 0xF0 / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0x7A / 255.0, 0x45 / 255.0, 0xC8 / 255.0);
    cairo_set_source(cr, g);
    // The path is preserved for the border stroke. The maskable branch has no border and must drop
    // the path itself, or it would join the next shape drawn.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    if (!maskable) {
        src(cr, hex(0x5E2FA8));
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

void crown(cairo_t* cr, double cx, double cy, double k) {
    // a small gold tiara with a heart on the middle point
    poly(cr, {{cx - 70 * k, cy + 26 * k}, {cx - 78 * k, cy - 22 * k}, {cx - 38 * k, cy + 2 * k}, {cx, cy - 40 * k},
              {cx + 38 * k, cy + 2 * k}, {cx + 78 * k, cy - 22 * k}, {cx + 70 * k, cy + 26 * k}});
    fill_outline(cr, hex(0xFFC83D), 7 * k);
    heart(cr, cx, cy - 42 * k, 34 * k);
    fill_outline(cr, hex(0xFF3F7A), 5 * k);
    for (int s : {-1, 1}) {
        circle(cr, cx + s * 78 * k, cy - 26 * k, 10 * k);
        fill_outline(cr, hex(0xFFE9A0), 4 * k);
    }
}

// The art over the background: a glow, the game's first dress, a tiara, sparkles.
void art_layer(cairo_t* cr, const Img& dress, int size, double k) {
    // Scales about the centre of the grid. At 0.78 the dress frame's lower corners, 150 across and
    // 200 down, go from 250 units away to 195, inside SAFE_R's 204.8.
    double c = G / 2;
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -c, -c);
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c + 20, 0, c, c + 20, 200);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 0.55, 1, 0.92, 0.97, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    circle(cr, c, c + 20, 200);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Box b = content_box(dress);
    draw_fit(cr, dress, b, c - 150, 160, 300, 296);
    crown(cr, c, 124, 0.85);
    // Below 48 pixels the sparkles would be specks: the smallest has a radius of 16 units, 0.5
    // pixel at size 16.
    if (size >= 48) {
        for (auto s : {std::array<double, 3>{104, 170, 26}, {412, 250, 20}, {120, 380, 16}, {398, 410, 24}}) {
            star(cr, s[0], s[1], s[2], s[2] * 0.3, 4, 0);
            src(cr, hex(0xFFFFFF, 0.95));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

}  // namespace

Img app_icon(int size, bool maskable, const Img& dress) {
    Img img(size, size);
    Ctx cr(img);
    cairo_scale(cr, size / G, size / G);
    background(cr, maskable);
    art_layer(cr, dress, size, maskable ? 0.78 : 1.0);
    return img;
}

bool icon_art_in_safe_circle(int size, const Img& dress) {
    Img art(size, size);
    {
        Ctx cr(art);
        cairo_scale(cr, size / G, size / G);
        art_layer(cr, dress, size, 0.78);
    }
    // The inner block has ended the drawing context, and the flush completes pending drawing
    // before the pixels are read directly.
    cairo_surface_flush(art.surf());
    const unsigned char* d = cairo_image_surface_get_data(art.surf());
    int st = cairo_image_surface_get_stride(art.surf());
    double r = SAFE_R * size / G, c = size / 2.0;
    for (int y = 0; y < size; ++y) {
        // Rows are stride bytes apart, not size * 4. Alpha is the top byte; values up to 8 are
        // ignored, so a faint fringe does not fail the test. Distances are taken from pixel
        // centres, hence the 0.5.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(d + (size_t)y * st);
        for (int x = 0; x < size; ++x)
            if ((row[x] >> 24) > 8 && std::hypot(x + 0.5 - c, y + 0.5 - c) > r) return false;
    }
    return true;
}

}  // namespace art
