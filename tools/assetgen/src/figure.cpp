// The model: one body outline, three looks; and the six hair styles.
#include <algorithm>

#include "art.hpp"

namespace art {

// Half width of the body at height y, eased between table rows with smoothstep, whose slope is
// zero at each row, so the outline has no kinks there. At y = 400, between 390 and 430, t goes
// from 0.25 to about 0.156 and the result is about 46.2. Above and below the table the end widths
// hold.
double body_hw(double y) {
    // Rows are {y, half width} and must rise strictly in y, since the lookup takes the first row
    // that is not above y and divides by the gap. The underwear is cut from this table while
    // torso_path has its own points, so a change of figure has to be made in both.
    static const double T[][2] = {{318, 40}, {330, 60}, {345, 52}, {360, 48}, {390, 47}, {430, 42},
                                  {470, 38}, {505, 49}, {540, 57}, {575, 53}, {600, 50}};
    const int n = sizeof T / sizeof T[0];
    if (y <= T[0][0]) return T[0][1];
    for (int i = 1; i < n; ++i)
        if (y <= T[i][0]) {
            double t = (y - T[i - 1][0]) / (T[i][0] - T[i - 1][0]);
            t = t * t * (3 - 2 * t);
            return T[i - 1][1] + (T[i][1] - T[i - 1][1]) * t;
        }
    return T[n - 1][1];
}

// Centre line of an arm from the shoulder down, with s = -1 for the left of the picture and 1 for
// the right.
std::vector<P> arm_line(int s) { return {{CX + s * 52, 336}, {CX + s * 78, 440}, {CX + s * 94, 525}}; }
// Placed to overlap the arm: the rounded arm end reaches about y 532, while the hand ellipse in
// draw_model starts at 528.
P hand_at(int s) { return {CX + s * 97, 541}; }

// Turns a centre line into an outline by stepping hw[i] to both sides of each point. It needs at
// least two points, a width for each, and neighbours that do not coincide, because directions are
// divided by their length. With flat set, the ends are square and the edges straight.
void limb(cairo_t* cr, const std::vector<P>& c, const std::vector<double>& hw, bool flat) {
    std::vector<P> l, r;
    for (size_t i = 0; i < c.size(); ++i) {
        // The direction at a point runs from its previous to its next neighbour; an end point
        // stands in for the one it lacks.
        P a = c[i == 0 ? 0 : i - 1], b = c[i + 1 < c.size() ? i + 1 : i];
        double dx = b.x - a.x, dy = b.y - a.y, n = std::hypot(dx, dy);
        double nx = -dy / n, ny = dx / n;
        l.push_back({c[i].x + nx * hw[i], c[i].y + ny * hw[i]});
        r.push_back({c[i].x - nx * hw[i], c[i].y - ny * hw[i]});
    }
    std::vector<P> pts = l;
    auto cap = [&](P centre, P from, double w) {
        double dx = centre.x - from.x, dy = centre.y - from.y, n = std::hypot(dx, dy);
        // One extra point, 0.9 of the half width beyond the end, lets the closed curve round it
        // off.
        pts.push_back({centre.x + dx / n * w * 0.9, centre.y + dy / n * w * 0.9});
    };
    // The order goes round the shape: down one side, the far cap, back up the other side, then the
    // near cap. Any other order would make the outline cross itself.
    if (!flat) cap(c.back(), c[c.size() - 2], hw.back());
    for (size_t i = r.size(); i-- > 0;) pts.push_back(r[i]);
    if (!flat) cap(c.front(), c[1], hw.front());
    if (flat)
        poly(cr, pts);
    else
        smooth(cr, pts, true, 0.8);
}

namespace {

// Each girl has a face of her own (shape, eyes, brows, nose, mouth and a mark of her
// own), all inside the head oval that the hair is cut to, so every hair style fits.
enum class EyeShape { Round, Almond, Wide };
enum class Mouth { OpenSmile, Smirk, FullGrin };
// look fills this by position, so a new or moved field means changing all of its brace lists.
struct Look {
    Col skin, iris, lips, brow, cloth;
    bool lashes;
    double chinY, jawHw, cheekHw;  // chin tip, half width just above it, at the cheeks (y 250)
    EyeShape eyes;
    double browW, browLift;  // brow thickness and how high its middle arches
    Mouth mouth;
};
// Only 2 and 3 are picked out; any other number gets the first look.
Look look(int m) {
    switch (m) {
    case 2:
        return {hex(0xE9B98E), hex(0x3FA66B), hex(0xD9686A), hex(0x4A2A16), hex(0xF2E7DD), false,
                291, 15, 52, EyeShape::Almond, 5.4, 1.0, Mouth::Smirk};
    case 3:
        return {hex(0x9C6A48), hex(0x6B3E1E), hex(0xB8405E), hex(0x2E1B12), hex(0xF4E9E0), true,
                283, 26, 58, EyeShape::Wide, 5.6, 7.0, Mouth::FullGrin};
    default:
        return {hex(0xFDE3D2), hex(0x4A8FE0), hex(0xF28AA5), hex(0xB07A4E), hex(0xF3E8DE), true,
                286, 20, 57, EyeShape::Round, 2.4, 7.0, Mouth::OpenSmile};
    }
}

// Only the left half is listed, as offsets from the centre line. The mirrored half is added bottom
// to top, after the middle point, so that the points keep going round.
void torso_path(cairo_t* cr) {
    std::vector<P> L = {{-20, 312}, {-50, 321}, {-61, 334}, {-50, 356}, {-47, 390}, {-40, 440}, {-38, 470},
                        {-50, 505}, {-57, 540}, {-52, 572}, {-30, 590}};
    std::vector<P> pts;
    for (auto p : L) pts.push_back({CX + p.x, p.y});
    pts.push_back({CX, 586});
    for (size_t i = L.size(); i-- > 0;) pts.push_back({CX - L[i].x, L[i].y});
    smooth(cr, pts, true, 0.9);
}

void leg_path(cairo_t* cr, int s) {
    // Offsets from the centre line, down the outer side, across the ankle and up the inner side; s
    // mirrors them. The top starts at 545, well inside the torso, which ends near 590, so the hip
    // has no gap.
    std::vector<P> L = {{56, 545}, {46, 620}, {37, 672}, {40, 712}, {32, 760}, {30, 776},
                        {16, 778}, {14, 760}, {10, 712}, {11, 672}, {6, 620}, {1, 588}, {20, 560}};
    std::vector<P> pts;
    for (auto p : L) pts.push_back({CX + s * p.x, p.y});
    smooth(cr, pts, true, 0.9);
}

void foot_path(cairo_t* cr, int s) { ellipse(cr, CX + s * 24, 786, 13, 10); }

// Upper half the head oval; below the eyes her own cheeks and chin.
void head_path(cairo_t* cr, const Look& k) {
    std::vector<P> L;
    // Seven points from the crown to the side, every 15 degrees.
    for (int a = 0; a <= 90; a += 15) {
        double t = a * PI / 180;
        L.push_back({CX - HEAD_RX * std::sin(t), HEAD_Y - HEAD_RY * std::cos(t)});
    }
    // Capped just inside the head oval, so that wide cheeks cannot push out past it.
    L.push_back({CX - std::min(HEAD_RX - 1, k.cheekHw + 2), 236});
    L.push_back({CX - k.cheekHw, 252});
    // A point between cheek and jaw, moved out by 3 to keep the cheek full. Cheek 52 and jaw 15
    // give 36.5.
    L.push_back({CX - (k.cheekHw + k.jawHw) / 2 - 3, 268});
    L.push_back({CX - k.jawHw, k.chinY - 6});
    std::vector<P> pts = L;
    pts.push_back({CX, k.chinY});
    // Stops before index 0, because the crown lies on the centre line and mirroring it would
    // double the point.
    for (size_t i = L.size(); i-- > 1;) pts.push_back({2 * CX - L[i].x, L[i].y});
    smooth(cr, pts, true, 0.9);
}

// Works around the eye's own centre, with s pointing to the outer corner, so one set of numbers
// serves both sides. A closed eye is just a lid curve and a flick, the same for all looks.
void eye(cairo_t* cr, const Look& k, double x, double y, int s, bool closed) {
    Col lash = hex(0x3A2530);
    if (closed) {
        cairo_move_to(cr, x - 13, y + 1);
        cairo_curve_to(cr, x - 6, y + 9, x + 6, y + 9, x + 13, y + 1);
        stroke(cr, lash, 3.2);
        cairo_move_to(cr, x + s * 12, y + 2);
        cairo_line_to(cr, x + s * 17, y - 2);
        stroke(cr, lash, 2.5);
        return;
    }
    // white, iris and lid radii per shape; the almond eye tilts up at its outer corner
    double wx = 12.5, wy = 15, ix = 9.5, iy = 12, tilt = 0;
    // Cairo turns clockwise for positive angles, so -s raises the outer corner on both sides, here
    // by about 2.2 at a radius of 14.
    if (k.eyes == EyeShape::Almond) wx = 14, wy = 9.5, ix = 8.5, iy = 9.5, tilt = -s * 0.16;
    if (k.eyes == EyeShape::Wide) wx = 14, wy = 16, ix = 11, iy = 13;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, tilt);
    if (k.eyes == EyeShape::Wide) {
        // a touch of lilac shadow over the lid
        ellipse(cr, 0, -8, wx + 3, wy * 0.75);
        src(cr, alpha(hex(0xB07ADB), 0.45));
        cairo_fill(cr);
    }
    ellipse(cr, 0, 0, wx, wy);
    src(cr, hex(0xFFFFFF));
    cairo_fill(cr);
    // The clip keeps the iris inside the white. It matters for the almond eye, where the iris
    // reaches 2 + 9.5 = 11.5 down but the white only 9.5. The inner restore lifts it before the
    // lid and lashes, which go beyond the white.
    cairo_save(cr);
    ellipse(cr, 0, 0, wx, wy);
    cairo_clip(cr);
    ellipse(cr, 0, 2, ix, iy);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -iy, 0, iy + 2);
    cairo_pattern_add_color_stop_rgb(g, 0, k.iris.r * 0.55, k.iris.g * 0.55, k.iris.b * 0.55);
    cairo_pattern_add_color_stop_rgb(g, 1, tint(k.iris, 0.35).r, tint(k.iris, 0.35).g, tint(k.iris, 0.35).b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    ellipse(cr, 0, 2, ix * 0.5, iy * 0.52);
    src(cr, hex(0x1E1420));
    cairo_fill(cr);
    // Mirrored through s, so the large highlight is on the nose side of both eyes and the small
    // one on the outer side.
    circle(cr, -s * ix * 0.37, -iy * 0.33, ix * 0.38);
    circle(cr, s * ix * 0.37, iy * 0.58, ix * 0.18);
    src(cr, hex(0xFFFFFF));
    cairo_fill(cr);
    cairo_restore(cr);
    // upper lid with a little flick outward
    double lid = k.eyes == EyeShape::Almond ? 4.4 : 3.6;
    cairo_move_to(cr, -wx - 1.5, -wy * 0.2);
    // The curve peaks at about 0.9 of wy, and half the line width takes it past the top of the
    // white: for wy 15, 13.5 + 1.8 = 15.3. A thinner lid would let a white sliver show above it.
    cairo_curve_to(cr, -wx * 0.7, -wy * 1.13, wx * 0.7, -wy * 1.13, wx + 1.5, -wy * 0.2);
    stroke(cr, lash, lid);
    cairo_move_to(cr, s * wx, -wy * 0.53);
    cairo_line_to(cr, s * (wx + (k.lashes ? 6.5 : 4.5)), -wy * 0.53 - (k.lashes ? 6 : 4));
    stroke(cr, lash, 2.6);
    if (k.lashes) {
        cairo_move_to(cr, s * wx * 0.72, -wy * 0.8);
        cairo_line_to(cr, s * (wx * 0.72 + 4), -wy * 0.8 - 6);
        stroke(cr, lash, 2.2);
    }
    if (k.eyes == EyeShape::Wide) {
        cairo_move_to(cr, s * wx * 0.35, -wy * 0.98);
        cairo_line_to(cr, s * (wx * 0.35 + 2.5), -wy * 0.98 - 6);
        stroke(cr, lash, 2.0);
    }
    ellipse(cr, 0, 1, wx, wy);
    stroke(cr, alpha(lash, 0.25), 1.0);
    cairo_restore(cr);
}

void brows(cairo_t* cr, const Look& k) {
    for (int s : {-1, 1}) {
        double lift = k.browLift;
        cairo_move_to(cr, CX + s * 12, 209 - (k.eyes == EyeShape::Almond ? 2 : 0));
        // The lift moves the control points, and the curve follows three quarters of the way. A
        // lift of 7 raises the middle about 6 above the ends, and a lift of 1 leaves the brow
        // nearly flat.
        cairo_curve_to(cr, CX + s * 18, 208 - lift, CX + s * 30, 207 - lift, CX + s * 38, 208);
        stroke(cr, k.brow, k.browW);
    }
}

void nose(cairo_t* cr, const Look& k, Col line) {
    // The almond look adds its side line and then goes on to the common tip at the end, while the
    // wide look draws a complete nose and returns early.
    if (k.eyes == EyeShape::Almond) {
        // a longer nose: one side line and a small tip
        cairo_move_to(cr, CX + 2, 238);
        cairo_curve_to(cr, CX + 4, 246, CX + 5, 252, CX + 1, 256);
        stroke(cr, alpha(line, 0.7), 2.0);
    } else if (k.eyes == EyeShape::Wide) {
        // a broader nose: a soft tip between two nostrils
        cairo_move_to(cr, CX - 7, 253);
        cairo_curve_to(cr, CX - 3, 258, CX + 3, 258, CX + 7, 253);
        stroke(cr, alpha(line, 0.8), 2.2);
        for (int s : {-1, 1}) {
            ellipse(cr, CX + s * 4.5, 254, 1.8, 1.3);
            src(cr, alpha(line, 0.7));
            cairo_fill(cr);
        }
        return;
    }
    cairo_move_to(cr, CX - 2, 253);
    cairo_curve_to(cr, CX, 256, CX + 2, 256, CX + 3, 253);
    stroke(cr, alpha(line, 0.8), 2.0);
}

void mouth(cairo_t* cr, const Look& k) {
    Col lipLine = shade(k.lips, 0.6);
    switch (k.mouth) {
    case Mouth::OpenSmile:
        // a laughing D-shaped mouth with the tongue showing
        cairo_move_to(cr, CX - 12, 267);
        cairo_curve_to(cr, CX - 4, 268.5, CX + 4, 268.5, CX + 12, 267);
        cairo_curve_to(cr, CX + 9, 283, CX - 9, 283, CX - 12, 267);
        cairo_close_path(cr);
        src(cr, hex(0x9E2F4A));
        cairo_fill_preserve(cr);
        stroke(cr, lipLine, 1.8);
        // Tongue and teeth have to follow the dark fill, which would otherwise cover them.
        ellipse(cr, CX, 277, 6, 3.2);
        src(cr, k.lips);
        cairo_fill(cr);
        cairo_move_to(cr, CX - 10, 268);
        cairo_curve_to(cr, CX - 4, 270.5, CX + 4, 270.5, CX + 10, 268);
        stroke(cr, hex(0xFFFFFF), 2.2);
        break;
    case Mouth::Smirk:
        // a closed, lopsided smile, higher on her left
        cairo_move_to(cr, CX - 11, 270);
        cairo_curve_to(cr, CX - 4, 276, CX + 7, 275, CX + 14, 265);
        cairo_curve_to(cr, CX + 8, 280, CX - 5, 281, CX - 11, 270);
        cairo_close_path(cr);
        fill_outline(cr, k.lips, 1.6);
        // Repeats the upper edge of the shape above with a heavier line, so the two sets of
        // coordinates must change together.
        cairo_move_to(cr, CX - 11, 270);
        cairo_curve_to(cr, CX - 4, 276, CX + 7, 275, CX + 14, 265);
        stroke(cr, lipLine, 2.4);
        break;
    case Mouth::FullGrin:
        // full two-tone lips in a wide smile
        cairo_move_to(cr, CX - 15, 266);
        // Two curves that meet in a dip on the centre line form the bow of the upper lip. The line
        // drawn later from corner to corner parts the lips.
        cairo_curve_to(cr, CX - 8, 262, CX - 3, 263, CX, 265);
        cairo_curve_to(cr, CX + 3, 263, CX + 8, 262, CX + 15, 266);
        cairo_curve_to(cr, CX + 8, 282, CX - 8, 282, CX - 15, 266);
        cairo_close_path(cr);
        fill_outline(cr, k.lips, 1.6);
        cairo_move_to(cr, CX - 15, 266);
        cairo_curve_to(cr, CX - 6, 271, CX + 6, 271, CX + 15, 266);
        stroke(cr, shade(k.lips, 0.55), 1.8);
        ellipse(cr, CX - 3, 275, 5, 1.8);
        src(cr, alpha(hex(0xFFFFFF), 0.45));
        cairo_fill(cr);
        break;
    }
}

// Her own mark: freckles, a beauty mark, or dimples.
void mark(cairo_t* cr, const Look& k, int m) {
    if (m == 1) {
        // Offsets from the centre line horizontally, but plain heights. The second row mirrors the
        // first, giving five to a cheek.
        const double f[][2] = {{-30, 248}, {-23, 252}, {-33, 255}, {-16, 249}, {-26, 258},
                               {30, 248},  {23, 252},  {33, 255},  {16, 249},  {26, 258}};
        for (auto& p : f) {
            circle(cr, CX + p[0], p[1], 1.7);
            src(cr, alpha(hex(0xC2703C), 0.75));
            cairo_fill(cr);
        }
    } else if (m == 2) {
        circle(cr, CX + 17, 272, 2.4);
        src(cr, hex(0x3A2218));
        cairo_fill(cr);
    } else {
        // Every number other than 1 and 2 ends up here, not just 3.
        for (int s : {-1, 1}) {
            cairo_move_to(cr, CX + s * 21, 264);
            cairo_curve_to(cr, CX + s * 23, 267, CX + s * 23, 270, CX + s * 21, 272);
            stroke(cr, alpha(ink(k.skin), 0.75), 1.8);
        }
    }
}

}  // namespace

// Paints from back to front: body, underwear, ears, head, then the face, so each layer hides the
// edges of the one before. The closed flag affects the eyes alone.
void draw_model(cairo_t* cr, int m, bool closed) {
    Look k = look(m);
    Col sk = k.skin, line = ink(sk);
    // Limbs and torso: one outline pass under one fill pass, so joints merge.
    std::vector<PathFn> parts;
    for (int s : {-1, 1}) {
        // The side is captured by value, because these functions run after the loop has ended.
        parts.push_back([s](cairo_t* c) { leg_path(c, s); });
        parts.push_back([s](cairo_t* c) { foot_path(c, s); });
        // Three half widths, one for each point of arm_line; the two lists must stay the same
        // length.
        parts.push_back([s](cairo_t* c) { limb(c, arm_line(s), {11.5, 9.5, 7.5}); });
        parts.push_back([s](cairo_t* c) {
            P h = hand_at(s);
            ellipse(c, h.x, h.y, 11, 13);
        });
    }
    // The neck runs past both ends: its foot lies inside the torso, and its top is covered when
    // the head is painted.
    parts.push_back([](cairo_t* c) { cairo_rectangle(c, CX - 13, 270, 26, 50); });
    parts.push_back([](cairo_t* c) { torso_path(c); });
    for (auto& p : parts) {
        p(cr);
        // The later fills cover the inner half of each line, including lines that cross a
        // neighbouring part, so 2.5 of the 5 remains around the joined figure.
        stroke(cr, line, 5.0);
    }
    for (auto& p : parts) {
        p(cr);
        // One fixed range for all parts gives them the same colour at the same height, so the
        // overlaps do not show.
        fill_grad(cr, tint(sk, 0.08), shade(sk, 0.96), 300, 800);
    }
    // neck shadow and knees
    ellipse(cr, CX, 296, 13, 6);
    src(cr, alpha(shade(sk, 0.8), 0.45));
    cairo_fill(cr);
    for (int s : {-1, 1}) {
        cairo_move_to(cr, CX + s * 20, 672);
        cairo_curve_to(cr, CX + s * 24, 676, CX + s * 28, 676, CX + s * 32, 672);
        stroke(cr, alpha(line, 0.6), 1.6);
    }
    // underwear: a plain camisole and shorts
    Col cl = k.cloth;
    auto shorts = [](cairo_t* c) {
        std::vector<P> pts;
        // The extra 1.5 plus half of the 2.5 outline puts the cloth edge 2.75 outside the body
        // width, just enough to cover the skin's 2.5 rim.
        for (double y = 466; y <= 560; y += 6) pts.push_back({CX - body_hw(y) - 1.5, y});
        pts.push_back({CX - 56, 592});
        pts.push_back({CX - 8, 596});
        pts.push_back({CX, 586});
        pts.push_back({CX + 8, 596});
        pts.push_back({CX + 56, 592});
        for (double y = 560; y >= 466; y -= 6) pts.push_back({CX + body_hw(y) + 1.5, y});
        poly(c, pts);
    };
    // Painted before the camisole, whose hem at 482 to 485 hides the waist edge at 466 to 470.
    piece(cr, shorts, shade(cl, 0.95));
    auto cami = [](cairo_t* c) {
        std::vector<P> pts;
        pts.push_back({CX - 44, 352});
        for (double y = 360; y <= 478; y += 6) pts.push_back({CX - body_hw(y) - 1.5, y});
        pts.push_back({CX - body_hw(482) - 1.5, 482});
        pts.push_back({CX, 485});
        pts.push_back({CX + body_hw(482) + 1.5, 482});
        for (double y = 478; y >= 360; y -= 6) pts.push_back({CX + body_hw(y) + 1.5, y});
        pts.push_back({CX + 44, 352});
        pts.push_back({CX + 20, 358});
        pts.push_back({CX, 360});
        pts.push_back({CX - 20, 358});
        poly(c, pts);
    };
    // The straps come before the camisole so that its top covers their lower ends. The 3 wide line
    // over the 5.5 wide one leaves a border of 1.25 on each side.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, CX + s * 33, 354);
        cairo_line_to(cr, CX + s * 34, 320);
        stroke(cr, ink(cl), 5.5);
        cairo_move_to(cr, CX + s * 33, 354);
        cairo_line_to(cr, CX + s * 34, 320);
        stroke(cr, cl, 3);
    }
    piece(cr, cami, cl);
    // ears, head
    for (int s : {-1, 1}) {
        // The ears are centred near the side of the face, and the head painted next hides their
        // inner part.
        ellipse(cr, CX + s * 58, 236, 9, 13);
        fill_outline(cr, sk, 2.5);
    }
    head_path(cr, k);
    src(cr, sk);
    cairo_fill_preserve(cr);
    stroke(cr, line, 2.8);
    shine(cr, CX - 18, 180, 30, 22, 0.25);
    // face
    for (int s : {-1, 1}) eye(cr, k, CX + s * 24, 234, s, closed);
    brows(cr, k);
    for (int s : {-1, 1}) {
        // The blush goes on before the marks, because some freckles lie within it and would be
        // tinted over.
        ellipse(cr, CX + s * 38, 259, k.eyes == EyeShape::Almond ? 8 : 11, 6.5);
        src(cr, alpha(hex(0xFF7FA0), m == 3 ? 0.35 : 0.45));
        cairo_fill(cr);
    }
    mark(cr, k, m);
    nose(cr, k, line);
    mouth(cr, k);
}

}  // namespace art
