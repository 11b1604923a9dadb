/*
 * Paints backgrounds, a logo, buttons, cards and small textures with cairo, returning each picture
 * as a new Img. Every public function opens a Ctx on its own canvas and paints back to front, so
 * the order of calls decides what covers what. File-local helpers paint the shared pieces, and the
 * button builders lay down a shadow, pass their outline to candy, then add an icon or label. Cairo
 * state links the steps: a plain fill or stroke uses up the path, while colour, dash and clip last
 * until replaced or restored. Scattered shapes come from constant seeds.
 */
#include "ui.hpp"

#include <algorithm>

namespace art {

namespace {

const Col WHITE = hex(0xFFFFFF);

// Paints a w by h rectangle from the origin with a vertical gradient. Stop offsets are fractions
// of h, so 0.55 on a 1024 high canvas falls at about y 563.
void vgrad(cairo_t* cr, double w, double h, std::vector<std::pair<double, Col>> stops) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    for (auto& s : stops) cairo_pattern_add_color_stop_rgba(g, s.first, s.second.r, s.second.g, s.second.b, s.second.a);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern, so this only gives up the local
    // one. Without it each call would leak a pattern.
    cairo_pattern_destroy(g);
}

// The point (x, y) is the centre of the left puff, not of the cloud, which reaches from x - 30k to
// x + 100k. The puffs and the bar share one fill, so the opacity is applied once and overlaps do
// not show as denser patches.
void cloud(cairo_t* cr, double x, double y, double k, double a = 0.95) {
    circle(cr, x, y, 30 * k);
    circle(cr, x + 34 * k, y - 14 * k, 36 * k);
    circle(cr, x + 72 * k, y, 28 * k);
    // The bar ends at y + 30k, level with the bottom of the first puff, which gives the cloud a
    // flat base.
    rrect(cr, x - 10 * k, y - 4 * k, 104 * k, 34 * k, 17 * k);
    src(cr, alpha(WHITE, a));
    cairo_fill(cr);
}

// Scatters n small four-armed stars over the given box. Position, size and opacity are drawn from
// one generator in a fixed order, so adding or moving a draw changes every star after it.
void sparkles(cairo_t* cr, uint32_t seed, int n, double x0, double y0, double x1, double y1, Col c) {
    Rng r(seed);
    for (int i = 0; i < n; ++i) {
        double x = r.range(x0, x1), y = r.range(y0, y1), s = r.range(4, 10);
        star(cr, x, y, s, s * 0.28, 4, 0);
        src(cr, alpha(c, r.range(0.5, 0.95)));
        cairo_fill(cr);
    }
}

// Paints a beam that is 16 wide at (x, y) and 2w wide at (tx, ty), fading from opacity a to nearly
// nothing. The two points must differ, because the direction is divided by their distance.
void spotlight(cairo_t* cr, double x, double y, double tx, double ty, double w, Col c, double a) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x, y, tx, ty);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, a);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0.02);
    cairo_set_source(cr, g);
    // This is the beam's direction turned a quarter, then scaled to length 1, so it steps sideways
    // across the beam. For a beam straight down from (384, -10) to (384, 840) it becomes (1, 0),
    // and the corners lie purely left and right.
    double dx = ty - y, dy = -(tx - x), n = std::hypot(dx, dy);
    dx /= n;
    dy /= n;
    cairo_move_to(cr, x - dx * 8, y - dy * 8);
    cairo_line_to(cr, x + dx * 8, y + dy * 8);
    cairo_line_to(cr, tx + dx * w, ty + dy * w);
    cairo_line_to(cr, tx - dx * w, ty - dy * w);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Fills the drape from y 0 down to y1, then shades it with soft vertical folds. The flag picks the
// side it gathers to: x0 when true, x1 when false.
void curtain(cairo_t* cr, double x0, double x1, double y1, Col c, bool left) {
    // a drape gathered towards the outer edge
    int folds = 5;
    // One fold's width also sets the hem, which is 0.6 of it. A drape from 0 to 110 has folds of
    // 22 and a hem about 13 wide.
    double w = (x1 - x0) / folds;
    cairo_move_to(cr, x0, 0);
    cairo_line_to(cr, x1, 0);
    if (left)
        cairo_curve_to(cr, x1, y1 * 0.4, x0 + w, y1 * 0.7, x0 + w * 0.6, y1);
    else
        cairo_curve_to(cr, x0, y1 * 0.4, x1 - w, y1 * 0.7, x1 - w * 0.6, y1);
    cairo_line_to(cr, left ? x0 : x1, y1);
    cairo_line_to(cr, left ? x0 : x1, 0);
    cairo_close_path(cr);
    cairo_save(cr);
    // Preserving the path lets the next fill reuse it, while the clip keeps the fold rectangles
    // below from spilling outside the drape. The clip lasts until the restore after the loop.
    cairo_clip_preserve(cr);
    src(cr, c);
    cairo_fill(cr);
    // Six bands for five folds: they are centred on the fold boundaries, so the first and last lie
    // half outside and are cut by the clip. Neighbouring bands meet where their shading is zero,
    // which leaves no seam.
    for (int k = 0; k <= folds; ++k) {
        double x = x0 + k * w;
        cairo_pattern_t* g = cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.0);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 0, 0, 0, 0.18);
        cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.0);
        cairo_set_source(cr, g);
        cairo_rectangle(cr, x - w / 2, 0, w, y1);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    cairo_restore(cr);
}

// Paints a strip hanging from the top edge with eight scallops along its lower side and a button
// on each. The scallops dip below y, so the strip covers more than its nominal height.
void valance(cairo_t* cr, double w, double y, Col c) {
    std::vector<P> pts = {{0, 0}, {w, 0}};
    int n = 8;
    for (int k = n; k >= 0; --k) {
        double x = w * k / n;
        pts.push_back({x, y});
        if (k > 0) pts.push_back({x - w / n / 2, y + 26});
    }
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w, y);
    // The scallops run right to left because the outline has just come down the right side. Both
    // control points sit 30 below the ends, and such a curve sinks three quarters of that, to y +
    // 22.5.
    for (int k = n; k > 0; --k) {
        double xa = w * k / n, xb = w * (k - 1) / n;
        cairo_curve_to(cr, xa, y + 30, xb, y + 30, xb, y);
    }
    cairo_close_path(cr);
    fill_outline(cr, c, 3);
    for (int k = 0; k < n; ++k) {
        // Half a step puts the button at the middle of its scallop, near the lowest point. With w
        // 768 the first is at x 48.
        circle(cr, w * (k + 0.5) / n, y + 22, 5);
        fill_outline(cr, hex(0xFFE27A), 1.5);
    }
}

// Paints a plank floor from y0 to the bottom of a 768 by 1024 canvas; those sizes are fixed here,
// so it does not suit other canvases.
void floor_boards(cairo_t* cr, double y0, Col c) {
    cairo_rectangle(cr, 0, y0, 768, 1024 - y0);
    fill_grad(cr, tint(c, 0.1), shade(c, 0.85), y0, 1024);
    // The seams are 20 apart at the back edge and 110 apart at the front, fanning out from x 384
    // to suggest depth.
    for (int k = -8; k <= 8; ++k) {
        cairo_move_to(cr, 384 + k * 20, y0);
        cairo_line_to(cr, 384 + k * 110, 1024);
        stroke(cr, alpha(shade(c, 0.7), 0.35), 2);
    }
    // The gap grows before it is added, so the cross lines spread towards the viewer. From y0 840
    // they fall at 870, 910.5 and about 965; the next would pass 1024 and ends the loop.
    for (double y = y0 + 30, d = 30; y < 1024; d *= 1.35, y += d) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 768, y);
        stroke(cr, alpha(shade(c, 0.7), 0.25), 1.5);
    }
}

// Draws a white glyph centred on (cx, cy). Coordinates are laid out for a radius of 40 and scaled
// by k = r / 40, and c should be the button's own colour, since details painted in it look cut out
// of the white.
void draw_icon(cairo_t* cr, Icon icon, double cx, double cy, double r, Col c) {
    Col w = WHITE, o = ink(c);
    auto wfill = [&](double lw) { fill_outline(cr, w, lw); };
    (void)o;
    switch (icon) {
    case Icon::Note:
    case Icon::NoteOff: {
        double k = r / 40;
        circle(cr, cx - 14 * k, cy + 16 * k, 9 * k);
        circle(cr, cx + 14 * k, cy + 10 * k, 9 * k);
        cairo_rectangle(cr, cx - 7 * k, cy - 22 * k, 5 * k, 40 * k);
        cairo_rectangle(cr, cx + 21 * k, cy - 28 * k, 5 * k, 40 * k);
        poly(cr, {{cx - 7 * k, cy - 22 * k}, {cx + 26 * k, cy - 30 * k}, {cx + 26 * k, cy - 20 * k}, {cx - 7 * k, cy - 12 * k}});
        src(cr, w);
        cairo_fill(cr);
        // The muted form is the same note with a slash over it. The white stroke goes down first
        // and is 5k wider than the red one, leaving a white rim of 2.5k on either side.
        if (icon == Icon::NoteOff) {
            cairo_move_to(cr, cx - 30 * k, cy - 30 * k);
            cairo_line_to(cr, cx + 30 * k, cy + 30 * k);
            stroke(cr, hex(0xFFFFFF), 11 * k);
            cairo_move_to(cr, cx - 30 * k, cy - 30 * k);
            cairo_line_to(cr, cx + 30 * k, cy + 30 * k);
            stroke(cr, hex(0xE8405A), 6 * k);
        }
        break;
    }
    case Icon::Menu: {
        double k = r / 40;
        // The bars are 8k high and 14k apart, so the gaps are 6k.
        for (int i = -1; i <= 1; ++i) rrect(cr, cx - 22 * k, cy + i * 14 * k - 4 * k, 44 * k, 8 * k, 4 * k);
        src(cr, w);
        cairo_fill(cr);
        break;
    }
    case Icon::Home: {
        double k = r / 40;
        poly(cr, {{cx, cy - 26 * k}, {cx + 28 * k, cy}, {cx + 19 * k, cy}, {cx + 19 * k, cy + 24 * k},
                  {cx - 19 * k, cy + 24 * k}, {cx - 19 * k, cy}, {cx - 28 * k, cy}});
        src(cr, w);
        cairo_fill(cr);
        // The door, and the heart above it, take the button colour and must follow the white
        // house, or it would cover them.
        rrect(cr, cx - 6 * k, cy + 6 * k, 12 * k, 18 * k, 3 * k);
        src(cr, c);
        cairo_fill(cr);
        heart(cr, cx, cy - 6 * k, 11 * k);
        src(cr, c);
        cairo_fill(cr);
        break;
    }
    case Icon::Bag:
    case Icon::Store: {
        double k = r / 40;
        cairo_arc(cr, cx, cy - 12 * k, 11 * k, PI, 2 * PI);
        stroke(cr, w, 5 * k);
        rrect(cr, cx - 22 * k, cy - 12 * k, 44 * k, 38 * k, 7 * k);
        src(cr, w);
        cairo_fill(cr);
        // The two icons share the handle and body; only the badge differs, a star for the store
        // and a heart for the bag.
        if (icon == Icon::Store)
            star(cr, cx, cy + 7 * k, 11 * k, 5 * k);
        else
            heart(cr, cx, cy + 7 * k, 18 * k);
        src(cr, c);
        cairo_fill(cr);
        break;
    }
    case Icon::Frame: {
        double k = r / 40;
        rrect(cr, cx - 20 * k, cy - 16 * k, 40 * k, 32 * k, 4 * k);
        stroke(cr, w, 5 * k);
        poly(cr, {{cx - 14 * k, cy + 10 * k}, {cx - 4 * k, cy - 2 * k}, {cx + 4 * k, cy + 6 * k}, {cx + 9 * k, cy},
                  {cx + 15 * k, cy + 10 * k}});
        src(cr, w);
        cairo_fill(cr);
        // The source is still white from the fill above, so this dot needs no colour of its own.
        circle(cr, cx + 8 * k, cy - 8 * k, 3.5 * k);
        cairo_fill(cr);
        // The sign mirrors one triangle to both sides, each pointing away from the frame.
        for (int s : {-1, 1}) {
            poly(cr, {{cx + s * 26 * k, cy - 8 * k}, {cx + s * 36 * k, cy}, {cx + s * 26 * k, cy + 8 * k}});
            src(cr, w);
            cairo_fill(cr);
        }
        break;
    }
    case Icon::Next:
    case Icon::Back:
    case Icon::NextSmall:
    case Icon::BackSmall: {
        double k = r / 40;
        // The arrow is written once pointing right, and a sign of -1 flips it. The small variants
        // have the same outline; their size comes only from the r passed in.
        int s = (icon == Icon::Next || icon == Icon::NextSmall) ? 1 : -1;
        poly(cr, {{cx - s * 22 * k, cy - 9 * k}, {cx + s * 2 * k, cy - 9 * k}, {cx + s * 2 * k, cy - 22 * k},
                  {cx + s * 26 * k, cy}, {cx + s * 2 * k, cy + 22 * k}, {cx + s * 2 * k, cy + 9 * k},
                  {cx - s * 22 * k, cy + 9 * k}});
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        src(cr, w);
        // Keeping the path lets the stroke follow the same outline. It adds 2.5k all round, and
        // the round joins soften the corners.
        cairo_fill_preserve(cr);
        stroke(cr, w, 5 * k);
        break;
    }
    case Icon::Up:
    case Icon::Down: {
        double k = r / 40;
        // With y growing downwards, 1 puts the tip below the base and -1 puts it above.
        int s = icon == Icon::Down ? 1 : -1;
        poly(cr, {{cx - 24 * k, cy - s * 10 * k}, {cx + 24 * k, cy - s * 10 * k}, {cx, cy + s * 14 * k}});
        src(cr, w);
        cairo_fill_preserve(cr);
        stroke(cr, w, 6 * k);
        break;
    }
    }
    (void)wfill;
}

// Glossy candy body used by every button.
void candy(cairo_t* cr, const PathFn& path, Col c, double x0, double y0, double x1, double y1) {
    // The outline is laid down again before each step, since filling and stroking use it up. The
    // path function must therefore give the same shape on every call, and the box from (x0, y0) to
    // (x1, y1) must match it, because the gradient and gloss are placed by that box.
    path(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, 3);
    cairo_restore(cr);
    fill_grad(cr, tint(c, 0.35), shade(c, 0.9), y0, y1);
    path(cr);
    stroke(cr, ink(c), 3);
    cairo_save(cr);
    path(cr);
    // The clip keeps the gloss inside the body, and the restore below lifts it so that the caller
    // can draw freely.
    cairo_clip(cr);
    // The highlight covers 4% to 40% of the height, centred at 22%, and four fifths of the width.
    ellipse(cr, (x0 + x1) / 2, y0 + (y1 - y0) * 0.22, (x1 - x0) * 0.4, (y1 - y0) * 0.18);
    src(cr, alpha(WHITE, 0.35));
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

// Layers sky, rays, clouds, hearts and sparkles, then two hills that cover whatever falls behind
// them, and flowers last.
Img bg_title() {
    Img img(768, 1024);
    Ctx cr(img);
    vgrad(cr, 768, 1024, {{0, hex(0xFFB6D9)}, {0.55, hex(0xFFDDEE)}, {1, hex(0xFFF3E6)}});
    // sun rays behind the logo
    cairo_save(cr);
    // Moving the origin first makes the rays turn about the sun's centre and not about the canvas
    // corner.
    cairo_translate(cr, 548, 164);
    for (int k = 0; k < 16; ++k) {
        // The turns add up, 22.5 degrees at a time, until 16 of them close the circle. A ray is
        // about 9 degrees wide, so the sky shows between rays.
        cairo_rotate(cr, 2 * PI / 16);
        poly(cr, {{0, 0}, {900, -70}, {900, 70}});
        src(cr, alpha(WHITE, 0.14));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cloud(cr, 40, 120, 1.1);
    cloud(cr, 560, 330, 0.9, 0.85);
    cloud(cr, 250, 60, 0.7, 0.8);
    cloud(cr, 620, 40, 0.8, 0.9);
    Rng r(77);
    for (int i = 0; i < 26; ++i) {
        double x = r.range(20, 748), y = r.range(20, 700), s = r.range(14, 34);
        heart(cr, x, y, s);
        // Every third heart, starting with the first, is white: 9 of the 26. The rest are pink.
        src(cr, alpha(hex(i % 3 ? 0xFF7FB5 : 0xFFFFFF), r.range(0.35, 0.7)));
        cairo_fill(cr);
    }
    sparkles(cr, 5, 40, 0, 0, 768, 760, WHITE);
    // rolling flower garden at the bottom
    cairo_move_to(cr, 0, 800);
    cairo_curve_to(cr, 200, 740, 420, 790, 768, 760);
    cairo_line_to(cr, 768, 1024);
    cairo_line_to(cr, 0, 1024);
    cairo_close_path(cr);
    fill_grad(cr, hex(0xB8EBA6), hex(0x7CCB7A), 740, 1024);
    // The nearer hill is painted second and overlaps the lower part of the first.
    cairo_move_to(cr, 0, 900);
    cairo_curve_to(cr, 260, 850, 520, 930, 768, 870);
    cairo_line_to(cr, 768, 1024);
    cairo_line_to(cr, 0, 1024);
    cairo_close_path(cr);
    fill_grad(cr, hex(0x9EDC8E), hex(0x5DB35E), 850, 1024);
    // The flowers have their own generator, so changing the number of hearts above does not move
    // them.
    Rng f(99);
    static const uint32_t pc[] = {0xFF8FB8, 0xFFFFFF, 0xFFE27A, 0xC7A6F2, 0xFF6FAE};
    for (int i = 0; i < 60; ++i) {
        double x = f.range(0, 768), y = f.range(800, 1010);
        // The petal colours are taken in turn, so 60 flowers give 12 of each of the five.
        flower(cr, hex(pc[i % 5]), hex(0xFFB347), x, y, f.range(8, 15));
    }
    return img;
}

// Sets a stage with three lit standing places, framed by curtains. The beams, the light pools and
// whatever is placed on top share the x positions 180, 420 and 650.
Img bg_select() {
    Img img(768, 1024);
    Ctx cr(img);
    vgrad(cr, 768, 1024, {{0, hex(0xC9A6F0)}, {0.6, hex(0xF3C6E8)}, {1, hex(0xFFE0EC)}});
    sparkles(cr, 11, 50, 0, 0, 768, 700, WHITE);
    // The lamps sit above the canvas, and the outer two are pushed outwards by a fifth of their
    // distance from 420. The beams for 180 and 650 thus start at 132 and 696 and lean inwards.
    for (auto x : {180.0, 420.0, 650.0}) spotlight(cr, x + (x - 420) * 0.2, -20, x, 820, 130, hex(0xFFFFE8), 0.45);
    // stage floor
    cairo_rectangle(cr, 0, 760, 768, 264);
    // The floor is painted after the beams and hides their ends, which reach y 820, below its back
    // edge at 760.
    fill_grad(cr, hex(0xF7B2D2), hex(0xD07AB0), 760, 1024);
    cairo_move_to(cr, 0, 760);
    cairo_line_to(cr, 768, 760);
    stroke(cr, hex(0xB0558E), 4);
    // The x values repeat those of the beams above, so move both together.
    double feet[][2] = {{180, 774}, {420, 844}, {650, 774}};
    for (auto& f : feet) {
        // a pool of light where each model's podium stands (the podium is in her picture)
        cairo_save(cr);
        cairo_translate(cr, f[0], f[1] - 6);
        // Squashing the height turns the round glow into a flat ellipse, 140 by about 34 in
        // radius. The scale has to be in force before the pattern becomes the source, because
        // cairo fixes a pattern to the coordinates current at that moment.
        cairo_scale(cr, 1, 0.24);
        cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 140);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.93, 0.85);
        cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 0.96, 0.98, 0.45);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, 0, 0, 140, 0, 2 * PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_restore(cr);
    }
    curtain(cr, 0, 110, 1024, hex(0xE0508A), true);
    curtain(cr, 658, 768, 1024, hex(0xE0508A), false);
    // The valance comes last so that it covers the tops of both curtains.
    valance(cr, 768, 70, hex(0xD0407A));
    return img;
}

// Builds the room from the wall forwards: paper, wainscot, floor, rug, mirror, then curtains. Much
// of it is centred on x 384, the middle of the canvas.
Img bg_room() {
    Img img(768, 1024);
    Ctx cr(img);
    // striped wallpaper
    vgrad(cr, 768, 1024, {{0, hex(0xFFE4EF)}, {1, hex(0xFFD0E2)}});
    for (double x = 0; x < 768; x += 48) {
        cairo_rectangle(cr, x, 0, 22, 840);
        src(cr, alpha(WHITE, 0.45));
        cairo_fill(cr);
    }
    pattern(cr, Pat::Hearts, alpha(hex(0xFFB3CF), 0.5), 0, 0, 768, 820, 1.4);
    // wainscot and floor
    cairo_rectangle(cr, 0, 700, 768, 140);
    fill_grad(cr, hex(0xFFFFFF), hex(0xF6E6EE), 700, 840);
    // Panels 72 wide repeat every 96, leaving 24 of plain wainscot between them.
    for (double x = 24; x < 768; x += 96) {
        rrect(cr, x, 716, 72, 108, 8);
        stroke(cr, hex(0xE8C8D8), 3);
    }
    floor_boards(cr, 840, hex(0xE8B98E));
    // rug under the model
    ellipse(cr, 384, 815, 230, 40);
    fill_outline(cr, hex(0xC7A6F2), 3);
    ellipse(cr, 384, 815, 200, 30);
    stroke(cr, alpha(WHITE, 0.7), 3);
    // big mirror behind her
    ellipse(cr, 384, 450, 200, 330);
    fill_outline(cr, hex(0xF7C948), 6);
    // The glass is 18 smaller than the gold ellipse in both radii, and the gold left showing is
    // the frame.
    ellipse(cr, 384, 450, 182, 312);
    cairo_pattern_t* g = cairo_pattern_create_linear(200, 140, 560, 760);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.86, 0.95, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.78, 0.86, 0.98);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    stroke(cr, hex(0xC99A2E), 3);
    // Three slanted glints, each 30 right and 10 down from the last, thin out from 8 to 6 to 4.
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, 260 + k * 30, 260 + k * 10);
        cairo_line_to(cr, 320 + k * 30, 180 + k * 10);
        stroke(cr, alpha(WHITE, 0.6), 8 - k * 2);
    }
    for (int s : {-1, 1}) {
        star(cr, 384 + s * 150, 130, 16, 7);
        fill_outline(cr, hex(0xFFE27A), 2);
    }
    // the frame's crest: a heart on each shoulder, clear of every tiara on her head
    for (int s : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, 384 + s * 140, 214);
        cairo_rotate(cr, s * 0.5);
        heart(cr, 0, 0, 38);
        // Restoring undoes the move and turn but not the path, which cairo keeps outside the saved
        // state. The heart stays where it was placed, and the outline is then drawn in plain
        // canvas units.
        cairo_restore(cr);
        fill_outline(cr, hex(0xFF6FAE), 3);
    }
    // curtains and valance
    curtain(cr, 0, 130, 900, hex(0xFF8FC0), true);
    curtain(cr, 638, 768, 900, hex(0xFF8FC0), false);
    // Here s is a choice of side, not a sign. The bands span x 70 to 128 and 640 to 698, mirror
    // images about 384, and lie over the curtains.
    for (int s : {0, 1}) {
        rrect(cr, s ? 640 : 70, 560, 58, 18, 9);
        fill_outline(cr, hex(0xF7C948), 2);
    }
    valance(cr, 768, 60, hex(0xFF6FAE));
    return img;
}

// Puts a lit arch behind a runway that widens towards the viewer, with beams over both and a sign
// on top.
Img bg_runway() {
    Img img(768, 1024);
    Ctx cr(img);
    vgrad(cr, 768, 1024, {{0, hex(0x2B1B4A)}, {0.6, hex(0x5A2E78)}, {1, hex(0x8A3E8E)}});
    sparkles(cr, 21, 70, 0, 0, 768, 600, hex(0xFFF3B0));
    // backdrop arch
    cairo_arc(cr, 384, 330, 250, PI, 2 * PI);
    cairo_line_to(cr, 634, 700);
    cairo_line_to(cr, 134, 700);
    cairo_close_path(cr);
    fill_grad(cr, hex(0x9A4FB8), hex(0x6A3590), 80, 700);
    // Only the dome is traced again, so the gold trim and its bulbs leave the straight sides bare.
    cairo_arc(cr, 384, 330, 250, PI, 2 * PI);
    stroke(cr, hex(0xFFD36E), 8);
    // Counting to 12 inclusive gives 13 bulbs, 15 degrees apart, with one at each end of the dome
    // and one at its top.
    for (int k = 0; k <= 12; ++k) {
        double a = PI + k * PI / 12;
        circle(cr, 384 + 250 * cos(a), 330 + 250 * sin(a), 7);
        fill_outline(cr, hex(0xFFF3B0), 2);
    }
    // runway in perspective
    poly(cr, {{300, 640}, {468, 640}, {700, 1024}, {68, 1024}});
    fill_grad(cr, hex(0xFFC2E0), hex(0xFF6FAE), 640, 1024);
    poly(cr, {{300, 640}, {468, 640}, {700, 1024}, {68, 1024}});
    stroke(cr, hex(0xFFFFFF), 4);
    for (double t = 0.1; t < 1; t += 0.15) {
        // Position and half width both follow t squared, so the lamps keep to the straight runway
        // edge while their gaps grow. At t 0.4, y is about 701 and hw about 121; the edge runs
        // from 84 at y 640 to 316 at 1024. The added 10 sets the lamps just outside it.
        double y = 640 + 384 * t * t;
        double hw = 84 + 232 * t * t;
        for (int s : {-1, 1}) {
            circle(cr, 384 + s * (hw + 10), y, 5 + 6 * t);
            fill_outline(cr, hex(0xFFF3B0), 2);
        }
    }
    // The beams follow the runway so that their light falls across it. The two side lamps mirror
    // each other, at 60 and 708.
    spotlight(cr, 60, -10, 384, 840, 150, hex(0xFFFFE0), 0.35);
    spotlight(cr, 708, -10, 384, 840, 150, hex(0xFFFFE0), 0.35);
    spotlight(cr, 384, -10, 384, 840, 110, hex(0xFFE0F0), 0.25);
    // The title on a marquee sign across the top, above the tallest hair and tiara
    // (from y 90) and clear of the arrows and the menu buttons below y 105.
    rrect(cr, 168, 12, 432, 72, 22);
    fill_grad(cr, hex(0x7A3BA8), hex(0x4E2378), 12, 84);
    rrect(cr, 168, 12, 432, 72, 22);
    stroke(cr, hex(0xFFD36E), 6);
    for (int k = 0; k < 14; ++k) {
        // Fourteen bulbs need 13 gaps of about 29.8, running from x 190 to 578. The two y values
        // are the sign's top and bottom edges.
        double x = 190 + k * 388.0 / 13;
        for (double y : {12.0, 84.0}) {
            circle(cr, x, y, 4.5);
            fill_outline(cr, hex(0xFFF3B0), 1.5);
        }
    }
    text(cr, "FASHION SHOW", 384, 49, 42, hex(0xFFE27A), hex(0x3A1660), 7);
    return img;
}

// Paints the hall from the windows forwards. The bottoms of the column bases and the back edge of
// the floor meet at y 690, so they have to move together.
Img bg_ballroom() {
    Img img(768, 1024);
    Ctx cr(img);
    vgrad(cr, 768, 1024, {{0, hex(0xFDEBD0)}, {1, hex(0xF4CFA8)}});
    // arched windows with a night sky
    for (int k = 0; k < 3; ++k) {
        double x = 134 + k * 250;
        cairo_move_to(cr, x - 70, 640);
        cairo_line_to(cr, x - 70, 260);
        cairo_arc(cr, x, 260, 70, PI, 2 * PI);
        cairo_line_to(cr, x + 70, 640);
        cairo_close_path(cr);
        fill_grad(cr, hex(0x3A4A8E), hex(0x8E7FD0), 190, 640);
        cairo_save(cr);
        // The same outline is traced three times, for the glass, the clip and the frame, because
        // each use consumes it.
        cairo_move_to(cr, x - 70, 640);
        cairo_line_to(cr, x - 70, 260);
        cairo_arc(cr, x, 260, 70, PI, 2 * PI);
        cairo_line_to(cr, x + 70, 640);
        cairo_close_path(cr);
        cairo_clip(cr);
        // Adding k to the seed gives each of the three windows its own stars.
        sparkles(cr, 31 + k, 12, x - 70, 190, x + 70, 600, hex(0xFFF3B0));
        cairo_move_to(cr, x, 190);
        cairo_line_to(cr, x, 640);
        // A second starting point in the same path lets one stroke draw both bars of the cross.
        cairo_move_to(cr, x - 70, 420);
        cairo_line_to(cr, x + 70, 420);
        stroke(cr, hex(0xF7E3C0), 6);
        // The clip is lifted before the gold frame is stroked; otherwise the outer half of its 8
        // wide line would be cut away.
        cairo_restore(cr);
        cairo_move_to(cr, x - 70, 640);
        cairo_line_to(cr, x - 70, 260);
        cairo_arc(cr, x, 260, 70, PI, 2 * PI);
        cairo_line_to(cr, x + 70, 640);
        stroke(cr, hex(0xD9A520), 8);
    }
    // columns
    for (double x : {8.0, 259.0, 509.0, 760.0}) {
        cairo_rectangle(cr, x - 22, 120, 44, 560);
        fill_grad(cr, hex(0xFFFFFF), hex(0xEADBD0), 120, 680);
        rrect(cr, x - 30, 110, 60, 20, 4);
        fill_outline(cr, hex(0xF3E4D6), 2);
        rrect(cr, x - 30, 670, 60, 20, 4);
        fill_outline(cr, hex(0xF3E4D6), 2);
    }
    // marble checker floor in perspective
    cairo_rectangle(cr, 0, 690, 768, 334);
    src(cr, hex(0xFFF6EC));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 690, 768, 334);
    // Tiles near the front reach past the canvas sides, and the clip confines them to the floor.
    cairo_clip(cr);
    for (int row = 0; row < 8; ++row) {
        // The power makes rows deepen towards the viewer, from about 12 at the back to about 64 at
        // the front.
        double ya = 690 + 334 * std::pow(row / 8.0, 1.6), yb = 690 + 334 * std::pow((row + 1) / 8.0, 1.6);
        for (int col = -10; col <= 10; ++col) {
            // Testing for zero works for negative columns too, where an odd sum leaves -1 and not
            // 1.
            if ((row + col) % 2 == 0) continue;
            // Turns a column number into x at a given depth. A column is 30 wide at y 690 and 126
            // wide at 1024, and column 0 starts at x 384, so the joints fan out from there.
            auto X = [&](double c, double y) { return 384 + c * 60 * (0.5 + (y - 690) / 334 * 1.6); };
            poly(cr, {{X(col, ya), ya}, {X(col + 1, ya), ya}, {X(col + 1, yb), yb}, {X(col, yb), yb}});
            src(cr, hex(0xE6C8E6));
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    // chandelier
    cairo_move_to(cr, 384, 0);
    cairo_line_to(cr, 384, 60);
    stroke(cr, hex(0xC99A2E), 4);
    ellipse(cr, 384, 100, 110, 30);
    stroke(cr, hex(0xF7C948), 6);
    for (int k = -4; k <= 4; ++k) {
        double x = 384 + k * 26;
        // The strand starts on the front of the ring, whose curve this follows: 28 below centre in
        // the middle and about 10 at the ends. Dividing by 4.3, more than the largest k, keeps the
        // value under the root positive.
        cairo_move_to(cr, x, 100 + 28 * std::sqrt(1 - std::pow(k / 4.3, 2)));
        cairo_line_to(cr, x, 140);
        stroke(cr, alpha(hex(0xFFFFFF), 0.8), 2);
        cairo_move_to(cr, x, 140);
        cairo_line_to(cr, x + 5, 150);
        cairo_line_to(cr, x, 160);
        cairo_line_to(cr, x - 5, 150);
        cairo_close_path(cr);
        fill_outline(cr, hex(0xE0F4FF), 1.5);
        shine(cr, x, 86, 10, 14, 0.9);
        // The candle goes on after the shine so that it stands in front of it.
        rrect(cr, x - 3, 70, 6, 18, 2);
        src(cr, hex(0xFFFFFF));
        cairo_fill(cr);
    }
    // drapes
    valance(cr, 768, 40, hex(0xB8284E));
    return img;
}

// Draws the banner first, then the lettering and ornaments over it, on a canvas of 420 by 220.
Img logo() {
    Img img(420, 220);
    Ctx cr(img);
    // ribbon banner for the subtitle
    cairo_move_to(cr, 40, 150);
    cairo_curve_to(cr, 140, 130, 280, 130, 380, 150);
    cairo_line_to(cr, 370, 196);
    cairo_curve_to(cr, 280, 178, 140, 178, 50, 196);
    cairo_close_path(cr);
    fill_outline(cr, hex(0xB07FE0), 3);
    for (int s : {-1, 1}) {
        double x = s < 0 ? 40 : 380;
        poly(cr, {{x, 150}, {x - s * 36, 158}, {x - s * 22, 176}, {x - s * 34, 198}, {x + s * -10 + s * 0, 196}});
        fill_outline(cr, hex(0x8E5BD6), 3);
    }
    text(cr, "Princess Wardrobe", 210, 168, 26, hex(0xFFFFFF), hex(0x6A3590), 4);
    // The title is built up in three passes at one position and size: a wide dark rim, pink
    // letters with a thin white rim, then a lighter pink. Those values must stay equal in all
    // three, or the layers come apart.
    text(cr, "Dress Up", 210, 78, 78, hex(0xFFFFFF), hex(0xD63F87), 14);
    text(cr, "Dress Up", 210, 78, 78, hex(0xFF7FB5), hex(0xFFFFFF), 5);
    cairo_save(cr);
    // The clip limits the lightest pass to y 40 to 76, so only the upper part of the letters
    // brightens.
    cairo_rectangle(cr, 0, 40, 420, 36);
    cairo_clip(cr);
    text(cr, "Dress Up", 210, 78, 78, hex(0xFFB3D6), hex(0xFFB3D6), 0);
    cairo_restore(cr);
    heart(cr, 388, 34, 34);
    fill_outline(cr, hex(0xFF4F7B), 3);
    star(cr, 30, 40, 18, 7);
    fill_outline(cr, hex(0xFFE27A), 2.5);
    star(cr, 398, 112, 10, 4);
    fill_outline(cr, hex(0xFFE27A), 2);
    return img;
}

// Draws a button with fully rounded ends, with a centred label or a play disc on the left and the
// label beside it.
Img pill_button(int w, int h, const std::string& label, Col c, bool playIcon) {
    Img img(w, h);
    Ctx cr(img);
    double m = 5;
    // The shadow ends 6 below the body, which leaves a darker lip showing. With h 100 the body
    // stops at 91 and the shadow at 97.
    rrect(cr, m, m + 5, w - 2 * m, h - 2 * m - 3, (h - 2 * m) / 2);
    src(cr, alpha(ink(c), 0.6));
    cairo_fill(cr);
    auto path = [&](cairo_t* q) { rrect(q, m, m, w - 2 * m, h - 2 * m - 4, (h - 2 * m) / 2); };
    // The box passed here repeats the bounds of the path above: its bottom, m + (h - 2m - 4),
    // equals h - m - 4.
    candy(cr, path, c, m, m, w - m, h - m - 4);
    double size = h * 0.36;
    if (playIcon) {
        double cx = w * 0.2, cy = h / 2.0 - 2;
        circle(cr, cx, cy, h * 0.24);
        fill_outline(cr, WHITE, 3);
        // The triangle has fixed pixel sizes while the disc grows with h, so very low buttons
        // would not hold it.
        poly(cr, {{cx - 8, cy - 13}, {cx + 14, cy}, {cx - 8, cy + 13}});
        src(cr, c);
        cairo_fill(cr);
        // The label starts a quarter larger than on a plain button, then shrinks by 1 until it
        // fits 56% of the width. Centred at 63%, it stays between 35% and 91%, to the right of the
        // disc.
        double ts = size * 1.25;
        while (text_width(cr, label, ts) > w * 0.56) ts -= 1;
        text(cr, label, w * 0.63, h / 2.0 - 2, ts, WHITE, ink(c), 6);
    } else {
        while (text_width(cr, label, size) > w - 36) size -= 1;
        // The loop above has trimmed the label to leave at least 18 on either side.
        text(cr, label, w / 2.0, h / 2.0 - 2, size, WHITE, ink(c), 5);
    }
    return img;
}

// The canvas is size square and the button d across. The shadow sits 3 lower, so size needs to be
// at least d + 2 to avoid cutting it off.
Img round_button(int size, double d, Col c, Icon icon) {
    Img img(size, size);
    Ctx cr(img);
    double cx = size / 2.0, cy = size / 2.0, r = d / 2 - 2;
    circle(cr, cx, cy + 3, r);
    src(cr, alpha(ink(c), 0.6));
    cairo_fill(cr);
    auto path = [&](cairo_t* q) { circle(q, cx, cy, r); };
    candy(cr, path, c, cx - r, cy - r, cx + r, cy + r);
    circle(cr, cx, cy, r - 6);
    stroke(cr, alpha(WHITE, 0.5), 2.5);
    // The icon follows the body and ring so that it lies on top; its radius is 0.85 of the
    // button's, which keeps it off the rim.
    draw_icon(cr, icon, cx, cy + 1, r * 0.85, c);
    return img;
}

// Like the pill, but with an icon in place of a label. The body ends at h - 6 and the shadow at h
// - 2, giving a lip of 4.
Img arrow_button(int w, int h, Col c, Icon icon) {
    Img img(w, h);
    Ctx cr(img);
    auto path = [&](cairo_t* q) { rrect(q, 4, 4, w - 8, h - 10, (h - 10) / 2.0); };
    rrect(cr, 4, 8, w - 8, h - 10, (h - 10) / 2.0);
    src(cr, alpha(ink(c), 0.6));
    cairo_fill(cr);
    candy(cr, path, c, 4, 4, w - 4, h - 6);
    draw_icon(cr, icon, w / 2.0, h / 2.0 - 2, h * 0.55, c);
    return img;
}

// Draws a panel with two lines of text. Hearts and text keep fixed offsets from the top and centre
// whatever the size, so w must leave room for hearts 150 either side of the middle.
Img dialog(int w, int h, const std::string& l1, const std::string& l2) {
    Img img(w, h);
    Ctx cr(img);
    rrect(cr, 8, 14, w - 16, h - 20, 34);
    src(cr, alpha(hex(0x8E3B6E), 0.35));
    cairo_fill(cr);
    rrect(cr, 6, 6, w - 12, h - 20, 34);
    fill_grad(cr, hex(0xFFF4FA), hex(0xFFD6EA), 6, h - 14);
    rrect(cr, 6, 6, w - 12, h - 20, 34);
    stroke(cr, hex(0xE0508A), 6);
    // The inner line runs 12 inside the panel edge on all four sides.
    rrect(cr, 18, 18, w - 36, h - 44, 24);
    stroke(cr, alpha(hex(0xFF9FCB), 0.8), 2.5);
    pattern(cr, Pat::None, WHITE, 0, 0, 0, 0);
    for (int s : {-1, 1}) {
        heart(cr, w / 2.0 + s * 150, 46, 22);
        fill_outline(cr, hex(0xFF7FB5), 2);
    }
    // Unlike the button labels, these lines are not shrunk to fit, so the caller has to choose w
    // to suit the text.
    text(cr, l1, w / 2.0, 84, 34, hex(0xD63F87), WHITE, 0);
    text(cr, l2, w / 2.0, 126, 22, hex(0xA45B8A), WHITE, 0);
    return img;
}

Img bench() {
    Img img(768, 150);
    Ctx cr(img);
    // legs
    for (double x : {60.0, 708.0}) {
        // The legs start at y 80, above the seat's lower edge at 102, and the seat painted next
        // hides their tops.
        rrect(cr, x - 18, 80, 36, 66, 8);
        fill_outline(cr, hex(0xE8B98E), 3);
    }
    rrect(cr, 6, 16, 756, 86, 26);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 16, 0, 102);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.92, 0.96);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.98, 0.72, 0.85);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    stroke(cr, hex(0xD0589A), 4);
    // cushion stitching and a scalloped skirt
    rrect(cr, 22, 28, 724, 60, 18);
    cairo_set_dash(cr, (const double[]){8, 6}, 2, 0);
    stroke(cr, alpha(WHITE, 0.9), 2.5);
    // A dash pattern stays on the context, so it is switched off here; otherwise the scallop
    // outlines would be dashed as well.
    cairo_set_dash(cr, nullptr, 0, 0);
    // Fifteen half circles of radius 24, set 48 apart, touch end to end from x 30 to 750.
    for (double x = 30; x < 750; x += 48) {
        cairo_arc(cr, x + 24, 102, 24, 0, PI);
        fill_outline(cr, hex(0xFFC2DC), 2.5);
    }
    // Starting at 54, the middle of the first scallop, and stepping 96 puts a button above every
    // second one.
    for (double x = 54; x < 740; x += 96) {
        circle(cr, x, 58, 4);
        src(cr, hex(0xE06FA8));
        cairo_fill(cr);
    }
    return img;
}

Img side_bar() {
    Img img(130, 680);
    Ctx cr(img);
    rrect(cr, 6, 6, 118, 668, 30);
    // The panel is partly see-through, so the background shows behind whatever sits on the bar.
    src(cr, alpha(hex(0xFFFFFF), 0.55));
    cairo_fill_preserve(cr);
    stroke(cr, alpha(hex(0xE0508A), 0.9), 4);
    rrect(cr, 14, 14, 102, 652, 24);
    // The dash needs no reset, as the stroke below is the last on this context.
    cairo_set_dash(cr, (const double[]){7, 6}, 2, 0);
    stroke(cr, alpha(hex(0xFF9FCB), 0.9), 2.5);
    return img;
}

// Sets the picture in a white disc on the left and the label on the right of a fixed 200 by 110
// button.
Img category_button(const std::string& label, const Img& icon, Col c) {
    Img img(200, 110);
    Ctx cr(img);
    rrect(cr, 6, 12, 188, 92, 26);
    src(cr, alpha(ink(c), 0.55));
    cairo_fill(cr);
    auto path = [&](cairo_t* q) { rrect(q, 6, 6, 188, 92, 26); };
    candy(cr, path, c, 6, 6, 194, 98);
    circle(cr, 52, 52, 38);
    fill_outline(cr, hex(0xFFFFFF), 3);
    // The picture is fitted by its content box and not its full canvas, so empty margins do not
    // make it small. The 64 square shares its centre, (52, 52), with the disc.
    draw_fit(cr, icon, content_box(icon), 20, 20, 64, 64);
    double size = 26;
    while (text_width(cr, label, size) > 96) size -= 1;
    // Held to 96 wide and centred on 142, the label stays between 94 and 190, clear of the disc
    // and the right edge.
    text(cr, label, 142, 52, size, WHITE, ink(c), 5);
    return img;
}

// Frames an item on a 100 by 100 card, keeping a margin of 8 between the card's edge and the
// fitted picture.
Img thumb_card(const Img& item, Col c) {
    Img img(100, 100);
    Ctx cr(img);
    rrect(cr, 4, 6, 92, 92, 18);
    src(cr, alpha(ink(c), 0.35));
    cairo_fill(cr);
    rrect(cr, 3, 3, 92, 92, 18);
    fill_grad(cr, hex(0xFFFFFF), tint(c, 0.6), 3, 95);
    rrect(cr, 3, 3, 92, 92, 18);
    stroke(cr, c, 3.5);
    draw_fit(cr, item, content_box(item), 11, 11, 76, 76);
    return img;
}

// Repeats the frame of thumb_card in a fixed pink, so a change to the card's shape has to be made
// in both to keep them matching.
Img none_card() {
    Img img(100, 100);
    Ctx cr(img);
    Col c = hex(0xFF9FCB);
    rrect(cr, 4, 6, 92, 92, 18);
    src(cr, alpha(ink(c), 0.35));
    cairo_fill(cr);
    rrect(cr, 3, 3, 92, 92, 18);
    fill_grad(cr, hex(0xFFFFFF), tint(c, 0.6), 3, 95);
    rrect(cr, 3, 3, 92, 92, 18);
    stroke(cr, c, 3.5);
    // hanger
    Col hg = hex(0x9A7FB0);
    // The hook sweeps 252 degrees, from the left over the top and round to the lower right,
    // leaving a gap on the lower left.
    cairo_arc(cr, 49, 34, 7, PI, 2.4 * PI);
    cairo_move_to(cr, 49, 41);
    cairo_line_to(cr, 49, 46);
    cairo_line_to(cr, 20, 66);
    cairo_line_to(cr, 78, 66);
    cairo_line_to(cr, 49, 46);
    stroke(cr, hg, 5);
    // red no-sign
    circle(cr, 49, 50, 32);
    stroke(cr, hex(0xE8405A), 7);
    // The slash ends about 31 from the centre, under the ring's stroke at radius 32, so the two
    // join.
    cairo_move_to(cr, 27, 28);
    cairo_line_to(cr, 71, 72);
    stroke(cr, hex(0xE8405A), 7);
    return img;
}

// A soft white dot whose opacity drops to 0.7 about 5.6 from the centre and to zero at 16. The
// corners lie beyond that radius and take the last stop, so they stay clear.
Img sun_texture() {
    Img img(32, 32);
    Ctx cr(img);
    cairo_pattern_t* g = cairo_pattern_create_radial(16, 16, 0, 16, 16, 16);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 1, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    return img;
}

Img heart_texture() {
    Img img(32, 32);
    Ctx cr(img);
    // White with a dark rim: the emitter's colour tints it, so each heart is that
    // colour with a darker edge of the same hue, visible on light dresses too.
    heart(cr, 16, 17, 27);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 4, 0, 30);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.82, 0.82, 0.82);
    cairo_set_source(cr, g);
    // The path is kept so that the rim can be stroked round the same heart after the grey shading
    // is filled.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    stroke(cr, hex(0x4A4A4A), 2.4);
    shine(cr, 11, 11, 4, 3, 0.9);
    return img;
}

}  // namespace art
