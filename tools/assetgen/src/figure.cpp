// The model: one body outline, three looks; and the six hair styles.
#include <algorithm>

#include "art.hpp"

namespace art {

double body_hw(double y) {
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

std::vector<P> arm_line(int s) { return {{CX + s * 52, 336}, {CX + s * 78, 440}, {CX + s * 94, 525}}; }
P hand_at(int s) { return {CX + s * 97, 541}; }

void limb(cairo_t* cr, const std::vector<P>& c, const std::vector<double>& hw, bool flat) {
    std::vector<P> l, r;
    for (size_t i = 0; i < c.size(); ++i) {
        P a = c[i == 0 ? 0 : i - 1], b = c[i + 1 < c.size() ? i + 1 : i];
        double dx = b.x - a.x, dy = b.y - a.y, n = std::hypot(dx, dy);
        double nx = -dy / n, ny = dx / n;
        l.push_back({c[i].x + nx * hw[i], c[i].y + ny * hw[i]});
        r.push_back({c[i].x - nx * hw[i], c[i].y - ny * hw[i]});
    }
    std::vector<P> pts = l;
    auto cap = [&](P centre, P from, double w) {
        double dx = centre.x - from.x, dy = centre.y - from.y, n = std::hypot(dx, dy);
        pts.push_back({centre.x + dx / n * w * 0.9, centre.y + dy / n * w * 0.9});
    };
    if (!flat) cap(c.back(), c[c.size() - 2], hw.back());
    for (size_t i = r.size(); i-- > 0;) pts.push_back(r[i]);
    if (!flat) cap(c.front(), c[1], hw.front());
    if (flat)
        poly(cr, pts);
    else
        smooth(cr, pts, true, 0.8);
}

namespace {

struct Look {
    Col skin, iris, lips, brow, cloth;
    bool lashes;
};
Look look(int m) {
    switch (m) {
    case 2: return {hex(0xE9B98E), hex(0x3FA66B), hex(0xEE7F74), hex(0x6B4226), hex(0xF2E7DD), false};
    case 3: return {hex(0x9C6A48), hex(0x6B3E1E), hex(0xC8506E), hex(0x2E1B12), hex(0xF4E9E0), true};
    default: return {hex(0xFDE3D2), hex(0x4A8FE0), hex(0xF28AA5), hex(0x9A6A45), hex(0xF3E8DE), true};
    }
}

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
    std::vector<P> L = {{56, 545}, {46, 620}, {37, 672}, {40, 712}, {32, 760}, {30, 776},
                        {16, 778}, {14, 760}, {10, 712}, {11, 672}, {6, 620}, {1, 588}, {20, 560}};
    std::vector<P> pts;
    for (auto p : L) pts.push_back({CX + s * p.x, p.y});
    smooth(cr, pts, true, 0.9);
}

void foot_path(cairo_t* cr, int s) { ellipse(cr, CX + s * 24, 786, 13, 10); }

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
    ellipse(cr, x, y, 12.5, 15);
    src(cr, hex(0xFFFFFF));
    cairo_fill(cr);
    ellipse(cr, x, y + 2, 9.5, 12);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y - 10, 0, y + 14);
    cairo_pattern_add_color_stop_rgb(g, 0, k.iris.r * 0.55, k.iris.g * 0.55, k.iris.b * 0.55);
    cairo_pattern_add_color_stop_rgb(g, 1, tint(k.iris, 0.35).r, tint(k.iris, 0.35).g, tint(k.iris, 0.35).b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    ellipse(cr, x, y + 2, 4.8, 6.2);
    src(cr, hex(0x1E1420));
    cairo_fill(cr);
    circle(cr, x - s * 3.5, y - 4, 3.6);
    circle(cr, x + s * 3.5, y + 7, 1.7);
    src(cr, hex(0xFFFFFF));
    cairo_fill(cr);
    // upper lid with a little flick outward
    cairo_move_to(cr, x - 14, y - 3);
    cairo_curve_to(cr, x - 9, y - 17, x + 9, y - 17, x + 14, y - 3);
    stroke(cr, lash, 3.6);
    cairo_move_to(cr, x + s * 12.5, y - 8);
    cairo_line_to(cr, x + s * (k.lashes ? 19 : 16), y - (k.lashes ? 14 : 11));
    stroke(cr, lash, 2.6);
    if (k.lashes) {
        cairo_move_to(cr, x + s * 9, y - 12);
        cairo_line_to(cr, x + s * 13, y - 18);
        stroke(cr, lash, 2.2);
    }
    ellipse(cr, x, y + 1, 12.5, 15);
    stroke(cr, alpha(lash, 0.25), 1.0);
}

}  // namespace

void draw_model(cairo_t* cr, int m, bool closed) {
    Look k = look(m);
    Col sk = k.skin, line = ink(sk);
    // Limbs and torso: one outline pass under one fill pass, so joints merge.
    std::vector<PathFn> parts;
    for (int s : {-1, 1}) {
        parts.push_back([s](cairo_t* c) { leg_path(c, s); });
        parts.push_back([s](cairo_t* c) { foot_path(c, s); });
        parts.push_back([s](cairo_t* c) { limb(c, arm_line(s), {11.5, 9.5, 7.5}); });
        parts.push_back([s](cairo_t* c) {
            P h = hand_at(s);
            ellipse(c, h.x, h.y, 11, 13);
        });
    }
    parts.push_back([](cairo_t* c) { cairo_rectangle(c, CX - 13, 270, 26, 50); });
    parts.push_back([](cairo_t* c) { torso_path(c); });
    for (auto& p : parts) {
        p(cr);
        stroke(cr, line, 5.0);
    }
    for (auto& p : parts) {
        p(cr);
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
        for (double y = 466; y <= 560; y += 6) pts.push_back({CX - body_hw(y) - 1.5, y});
        pts.push_back({CX - 56, 592});
        pts.push_back({CX - 8, 596});
        pts.push_back({CX, 586});
        pts.push_back({CX + 8, 596});
        pts.push_back({CX + 56, 592});
        for (double y = 560; y >= 466; y -= 6) pts.push_back({CX + body_hw(y) + 1.5, y});
        poly(c, pts);
    };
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
        ellipse(cr, CX + s * 58, 236, 9, 13);
        fill_outline(cr, sk, 2.5);
    }
    ellipse(cr, CX, HEAD_Y, HEAD_RX, HEAD_RY);
    src(cr, sk);
    cairo_fill_preserve(cr);
    stroke(cr, line, 2.8);
    shine(cr, CX - 18, 180, 30, 22, 0.25);
    // face
    for (int s : {-1, 1}) eye(cr, k, CX + s * 24, 234, s, closed);
    for (int s : {-1, 1}) {
        cairo_move_to(cr, CX + s * 12, 208);
        cairo_curve_to(cr, CX + s * 18, 202, CX + s * 30, 201, CX + s * 37, 206);
        stroke(cr, k.brow, 3.0);
        ellipse(cr, CX + s * 38, 259, 11, 6.5);
        src(cr, alpha(hex(0xFF7FA0), m == 3 ? 0.35 : 0.45));
        cairo_fill(cr);
    }
    cairo_move_to(cr, CX - 2, 253);
    cairo_curve_to(cr, CX, 256, CX + 2, 256, CX + 3, 253);
    stroke(cr, alpha(line, 0.8), 2.0);
    // smiling mouth
    cairo_move_to(cr, CX - 10, 268);
    cairo_curve_to(cr, CX - 5, 277, CX + 5, 277, CX + 10, 268);
    cairo_curve_to(cr, CX + 4, 271, CX - 4, 271, CX - 10, 268);
    cairo_close_path(cr);
    fill_outline(cr, k.lips, 1.6);
}

}  // namespace art
