/*
 * Builds shape paths on a cairo context, paints them, and measures and copies whole pictures. The
 * shape builders append a sub-path to the context's current path, and a painter then sets a colour
 * and consumes it. That path is the shared state to watch: cairo_save and cairo_restore do not
 * cover it, so several shapes can be gathered for one fill, but a leftover path joins the next
 * paint. The larger helpers combine both halves, and the picture helpers find the visible pixels
 * first and then scale them into a new canvas.
 */
#include "draw.hpp"

#include <algorithm>

namespace art {

// The radius is capped at half the shorter side, so opposite corners never overlap: a 100 by 40
// box with r 30 is drawn with r 20. Only the corners are given, because cairo_arc joins each arc
// to the previous one with a straight line.
void rrect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
    cairo_arc(cr, x + r, y + r, r, PI, 3 * PI / 2);
    cairo_close_path(cr);
}

// Draws a unit circle under a scaled matrix. The matrix is restored before returning while the
// path stays, so a later stroke keeps an even line width instead of a stretched one. Both radii
// must be non-zero, since cairo rejects a scale of zero.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double s) {
    // s is the full width; the point is at the bottom.
    double k = s / 2;
    // The widest points sit at cx - k and cx + k, where the curves meet with vertical tangents and
    // so leave no kink. With s = 100, k is 50, the tip lies 42.5 below cy and the notch 25 above
    // it.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + 0.85 * k);
    cairo_curve_to(cr, cx - 0.35 * k, cy + 0.55 * k, cx - 1.0 * k, cy + 0.15 * k, cx - 1.0 * k, cy - 0.3 * k);
    cairo_curve_to(cr, cx - 1.0 * k, cy - 0.75 * k, cx - 0.45 * k, cy - 0.95 * k, cx, cy - 0.5 * k);
    cairo_curve_to(cr, cx + 0.45 * k, cy - 0.95 * k, cx + 1.0 * k, cy - 0.75 * k, cx + 1.0 * k, cy - 0.3 * k);
    cairo_curve_to(cr, cx + 1.0 * k, cy + 0.15 * k, cx + 0.35 * k, cy + 0.55 * k, cx, cy + 0.85 * k);
    cairo_close_path(cr);
}

// Walks 2 * n corners, alternating r1 on even steps and r2 on odd ones. With n = 5 the corners are
// 36 degrees apart, and the default rot puts the first tip straight up because y grows downwards.
void star(cairo_t* cr, double cx, double cy, double r1, double r2, int n, double rot) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * n; ++i) {
        double a = rot + i * PI / n;
        double r = (i % 2) ? r2 : r1;
        if (i == 0)
            cairo_move_to(cr, cx + r * cos(a), cy + r * sin(a));
        else
            cairo_line_to(cr, cx + r * cos(a), cy + r * sin(a));
    }
    cairo_close_path(cr);
}

// Passes a curve through every point by turning each Catmull-Rom span into a cubic Bezier. The
// tension t scales the control arms: 1 is the standard curve and 0 gives straight lines. Fewer
// than two points add nothing to the path.
void smooth(cairo_t* cr, const std::vector<P>& p, bool closed, double t) {
    size_t n = p.size();
    if (n < 2) return;
    auto at = [&](long i) -> P {
        // The second modulo is needed because % keeps the sign in C++: with n = 5, index -1
        // becomes 4. An open line clamps instead, which repeats its end points as their own
        // neighbours.
        if (closed) return p[(size_t)((i % (long)n + (long)n) % (long)n)];
        return p[(size_t)std::clamp(i, 0L, (long)n - 1)];
    };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    long segs = closed ? (long)n : (long)n - 1;
    for (long i = 0; i < segs; ++i) {
        P p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // The arms follow the chord between the neighbours on either side, so adjoining spans
        // share a tangent direction at their common point.
        P c1{p1.x + (p2.x - p0.x) / 6 * t, p1.y + (p2.y - p0.y) / 6 * t};
        P c2{p2.x - (p3.x - p1.x) / 6 * t, p2.y - (p3.y - p1.y) / 6 * t};
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
    }
    if (closed) cairo_close_path(cr);
}

void poly(cairo_t* cr, const std::vector<P>& pts) {
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i == 0)
            cairo_move_to(cr, pts[i].x, pts[i].y);
        else
            cairo_line_to(cr, pts[i].x, pts[i].y);
    }
    cairo_close_path(cr);
}

// Paints straight away rather than leaving a path, so it should start with an empty one. Petals
// reach 0.55 + 0.48 = 1.03 times r from the centre, and the middle comes second to cover where
// they meet.
void flower(cairo_t* cr, Col petal, Col centre, double cx, double cy, double r, int petals) {
    for (int i = 0; i < petals; ++i) {
        double a = -PI / 2 + i * 2 * PI / petals;
        circle(cr, cx + cos(a) * r * 0.55, cy + sin(a) * r * 0.55, r * 0.48);
    }
    fill_outline(cr, petal, std::max(1.0, r * 0.12));
    circle(cr, cx, cy, r * 0.32);
    fill_outline(cr, centre, std::max(1.0, r * 0.1));
}

// The fill has to preserve the path or the stroke would have nothing to draw. The line is centred
// on the edge, so half of lw covers the fill.
void fill_outline(cairo_t* cr, Col fill, double lw) {
    src(cr, fill);
    cairo_fill_preserve(cr);
    src(cr, ink(fill));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

void fill_grad(cairo_t* cr, Col top, Col bottom, double y0, double y1) {
    // Only y matters to the gradient, and it is fixed by y0 and y1 rather than by the shape, so
    // separate shapes filled with the same range match in colour at equal heights. Beyond the
    // range the end colours continue.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so ours can be dropped here.
    cairo_pattern_destroy(g);
}

void stroke(cairo_t* cr, Col c, double lw) {
    src(cr, c);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

// Calls path twice, because clipping consumes the first one, so it must produce the same outline
// both times. Whatever inside draws is cut to the shape, and its changes to colour, clip or matrix
// end with the restore.
void piece(cairo_t* cr, const PathFn& path, Col fill, const std::function<void(cairo_t*)>& inside, double lw) {
    cairo_new_path(cr);
    path(cr);
    double x0, y0, x1, y1;
    // The extents must be read before the clip takes the path. The rectangle is 2 larger on each
    // side, which leaves the edge to the clip alone.
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, x0 - 2, y0 - 2, x1 - x0 + 4, y1 - y0 + 4);
    fill_grad(cr, tint(fill, 0.18), shade(fill, 0.93), y0, y1);
    if (inside) inside(cr);
    // A soft shade down the right side gives the flat fill some volume.
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
    // For a shape from x 0 to 200, the white starts at 10 percent and is gone by 70, and the black
    // begins at 150 and reaches 10 percent at 200. It is painted after inside, so decorations are
    // shaded too.
    cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, 0.10);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 0.75, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 0, 0, 0, 0.10);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    // The outline waits until the clip is gone, otherwise its outer half would be cut off. The new
    // path drops anything inside left behind.
    cairo_new_path(cr);
    path(cr);
    stroke(cr, ink(fill), lw);
}

// Motifs run past the box on purpose so that no gap shows at the edges; the caller's clip has to
// trim them, as in piece. The scale sc must be above zero, because the loop steps are multiples of
// it.
void pattern(cairo_t* cr, Pat p, Col c, double x0, double y0, double x1, double y1, double sc) {
    cairo_save(cr);
    switch (p) {
    case Pat::None:
        break;
    case Pat::Dots: {
        double s = 22 * sc;
        int row = 0;
        // Odd rows shift by half a step and rows are 0.87 of a step apart, which is close to a
        // triangular grid: at scale 1, dots are 22 apart, rows about 19.1.
        for (double y = y0; y < y1 + s; y += s * 0.87, ++row)
            for (double x = x0 + (row % 2) * s / 2; x < x1 + s; x += s) circle(cr, x, y, 4.2 * sc);
        src(cr, c);
        cairo_fill(cr);
        break;
    }
    case Pat::Stripes: {
        double s = 16 * sc;
        for (double x = x0 - 2; x < x1 + s; x += s) cairo_rectangle(cr, x, y0 - 2, s * 0.45, y1 - y0 + 4);
        src(cr, c);
        cairo_fill(cr);
        break;
    }
    case Pat::Diagonal: {
        double s = 18 * sc, h = y1 - y0;
        // Each line moves right by h while climbing h, so the first has to start h left of the box
        // for the top left corner to be covered.
        for (double x = x0 - h; x < x1 + s; x += s) {
            cairo_move_to(cr, x, y1);
            cairo_line_to(cr, x + h, y0);
        }
        stroke(cr, c, 6 * sc);
        break;
    }
    case Pat::Waves: {
        double s = 18 * sc;
        for (double y = y0; y < y1 + s; y += s) {
            cairo_move_to(cr, x0 - 10, y);
            // The sine is sampled every 4 pixels. At scale 1 it swings 3.5 either way and repeats
            // about every 37.7.
            for (double x = x0 - 10; x < x1 + 10; x += 4) cairo_line_to(cr, x, y + 3.5 * sc * sin(x / (6 * sc)));
        }
        stroke(cr, c, 3.2 * sc);
        break;
    }
    case Pat::Stars: {
        double s = 30 * sc;
        int row = 0;
        for (double y = y0 + 6; y < y1 + s; y += s * 0.8, ++row)
            for (double x = x0 + (row % 2) * s / 2; x < x1 + s; x += s) star(cr, x, y, 7 * sc, 3 * sc);
        src(cr, c);
        cairo_fill(cr);
        break;
    }
    case Pat::Hearts: {
        double s = 28 * sc;
        int row = 0;
        for (double y = y0 + 6; y < y1 + s; y += s * 0.8, ++row)
            for (double x = x0 + (row % 2) * s / 2; x < x1 + s; x += s) heart(cr, x, y, 11 * sc);
        src(cr, c);
        cairo_fill(cr);
        break;
    }
    case Pat::Flowers: {
        double s = 34 * sc;
        int row = 0;
        for (double y = y0 + 8; y < y1 + s; y += s * 0.8, ++row)
            for (double x = x0 + (row % 2) * s / 2; x < x1 + s; x += s) {
                for (int i = 0; i < 5; ++i) {
                    double a = i * 2 * PI / 5;
                    circle(cr, x + cos(a) * 4.5 * sc, y + sin(a) * 4.5 * sc, 3.6 * sc);
                }
                // Each flower is filled inside the loop since it needs two colours, petals first.
                // The centre's colour is fixed and opaque, whatever c is.
                src(cr, c);
                cairo_fill(cr);
                circle(cr, x, y, 2.4 * sc);
                src(cr, hex(0xFFE27A));
                cairo_fill(cr);
            }
        break;
    }
    case Pat::Gingham: {
        double s = 14 * sc;
        for (double x = x0; x < x1 + s; x += 2 * s) cairo_rectangle(cr, x, y0 - 2, s, y1 - y0 + 4);
        // Columns and rows need separate fills so that crossings come out darker. With c.a = 0.8
        // each band has alpha 0.4, and a crossing has 1 - 0.6 * 0.6 = 0.64.
        src(cr, alpha(c, c.a * 0.5));
        cairo_fill(cr);
        for (double y = y0; y < y1 + s; y += 2 * s) cairo_rectangle(cr, x0 - 2, y, x1 - x0 + 4, s);
        src(cr, alpha(c, c.a * 0.5));
        cairo_fill(cr);
        break;
    }
    case Pat::Sparkle: {
        // Through int64_t: a negative position wraps (as it always did on x86-64) instead of
        // being an out-of-range float-to-unsigned cast.
        Rng rng(1234567u + (uint32_t)(int64_t)(x0 * 7 + y0 * 13));
        // The count follows the area, so density stays even: 200 by 130 at scale 1 gives 100
        // stars. The seed comes from the top left corner, so moving the box changes the scatter.
        int n = (int)((x1 - x0) * (y1 - y0) / (260 * sc * sc));
        for (int i = 0; i < n; ++i) {
            double x = rng.range(x0, x1), y = rng.range(y0, y1), r = rng.range(2.5, 5.5) * sc;
            star(cr, x, y, r, r * 0.3, 4, 0);
        }
        src(cr, c);
        cairo_fill(cr);
        break;
    }
    }
    cairo_restore(cr);
}

// Shared by text_width and text, so a measured string matches the one drawn at the same size.
static void select_font(cairo_t* cr, double size) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

// Returns the advance, which counts leading and trailing spaces, not the inked width that text
// centres on. The font selection stays set on the context afterwards.
double text_width(cairo_t* cr, const std::string& s, double size) {
    select_font(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    return e.x_advance;
}

void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Col fill, Col outline,
          double ow) {
    cairo_save(cr);
    select_font(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    // Horizontally the ink itself is centred. The baseline uses the font's metrics instead, so
    // labels with and without descenders line up: ascent 20 and descent 5 put it 6.75 below cy.
    double x = cx - (e.x_bearing + e.width / 2);
    double y = cy + (fe.ascent - fe.descent) / 2 - fe.descent * 0.15;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, s.c_str());
    // The outline goes under the fill, so only its outer half shows with an opaque fill: ow 4
    // leaves a rim of 2. Zero or less skips it.
    if (ow > 0) {
        src(cr, outline);
        cairo_set_line_width(cr, ow);
        cairo_stroke_preserve(cr);
    }
    src(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The gradient and circle are built at unit size and stretched together, so the glow fades to
// nothing exactly at the rim. Start with an empty path, as cairo_arc would join onto it, and with
// non-zero radii.
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double a) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, a);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

Box content_box(const Img& img, int minAlpha) {
    // Pending drawing must be flushed before the pixels are read directly. Rows are stepped by the
    // stride in bytes, which need not equal the width times four.
    cairo_surface_flush(img.surf());
    const unsigned char* d = cairo_image_surface_get_data(img.surf());
    int st = cairo_image_surface_get_stride(img.surf());
    // Starts inside out, so a picture with no matching pixel stays empty. The + 1 below makes the
    // far edges exclusive: a single pixel at (3, 5) gives {3, 5, 4, 6}.
    Box b{img.w(), img.h(), 0, 0};
    for (int y = 0; y < img.h(); ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(d + (size_t)y * st);
        for (int x = 0; x < img.w(); ++x)
            if ((int)(row[x] >> 24) >= minAlpha) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x + 1);
                b.y1 = std::max(b.y1, y + 1);
            }
    }
    return b;
}

Img crop(const Img& img, int x0, int y0, int w, int h) {
    Img out(w, h);
    Ctx cr(out);
    // Shifting the source moves (x0, y0) to the origin. Any part of the crop outside the picture
    // stays transparent.
    cairo_set_source_surface(cr, img.surf(), -x0, -y0);
    cairo_paint(cr);
    return out;
}

void draw_fit(cairo_t* cr, const Img& s, Box f, double x, double y, double w, double h) {
    // An empty box would mean dividing by zero below, so nothing is drawn.
    if (f.empty()) return;
    double bw = f.x1 - f.x0, bh = f.y1 - f.y0;
    // The smaller ratio keeps the whole box visible, and it enlarges as well as shrinks. A 100 by
    // 50 box in a 200 by 200 area gets k = 2 and is drawn 200 by 100, starting 50 down.
    double k = std::min(w / bw, h / bh);
    cairo_save(cr);
    cairo_translate(cr, x + (w - bw * k) / 2, y + (h - bh * k) / 2);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, s.surf(), -f.x0, -f.y0);
    // The filter belongs to the source pattern, so it can only be set after the source. The
    // rectangle keeps pixels outside f from showing.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_rectangle(cr, 0, 0, bw, bh);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Trims transparent borders before scaling, so the visible part fills the canvas up to the margin.
// The margin must be under half of either side; a fully transparent source gives a blank picture.
Img scaled_fit(const Img& s, int w, int h, double margin) {
    Img out(w, h);
    Ctx cr(out);
    draw_fit(cr, s, content_box(s), margin, margin, w - 2 * margin, h - 2 * margin);
    return out;
}

bool fully_transparent(const Img& img) {
    return content_box(img).empty();
}

}  // namespace art
