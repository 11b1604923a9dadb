// Tiaras, belts, necklaces, wings and bags.
#include <algorithm>

#include "art.hpp"

namespace art {

namespace {

// Draws one accessory per call, with the number i picking a design through a switch; numbers
// without a case of their own fall to the default design. Tiaras and necklaces sit at fixed canvas
// coordinates around CX, belts take their width from body_hw, wings spread from a root at (CX,
// 385) and bags hang from hand_at(1). Later shapes cover earlier ones, so the order of calls
// inside a case is its layering. Thin lines such as bands, chains and handles are traced twice,
// first wide in the ink shade and then narrower in colour, which leaves an even outline.
void gem(cairo_t* cr, Col c, double x, double y, double r) {
    circle(cr, x, y, r);
    // The outline scales with the radius but never drops below 1.2: r = 7 gives 1.75, while r = 4
    // would give 1.0 and is raised to 1.2.
    fill_outline(cr, c, std::max(1.2, r * 0.25));
    shine(cr, x - r * 0.35, y - r * 0.35, r * 0.45, r * 0.35, 0.9);
}

const Col GOLD = hex(0xF7C948), SILVER = hex(0xDDE3F0);

// The band of a headpiece: an arc over the top of the hair.
std::vector<P> band_points(double r, double a0, double a1) {
    std::vector<P> pts;
    // The 1e-9 slack keeps the last point when the summed steps land a hair above a1. Without it
    // index 24 could be missing.
    for (double a = a0; a <= a1 + 1e-9; a += (a1 - a0) / 24) pts.push_back({CX + r * cos(a), 226 + r * sin(a) * 1.05});
    return pts;
}

}  // namespace

// Designs 1 to 6 have their own case; other numbers get the kitty ears. The shared arc spans a
// quarter circle centred on the top of the head, and the band lambda strokes it for the designs
// that need a plain hoop.
void draw_tiara(cairo_t* cr, int i) {
    double a0 = PI * 1.25, a1 = PI * 1.75;
    auto arc = band_points(84, a0, a1);
    auto band = [&](Col c, double th) {
        smooth(cr, arc, false);
        // Five units wider than the coloured stroke, so 2.5 units of ink show on either side.
        stroke(cr, ink(c), th + 5);
        smooth(cr, arc, false);
        stroke(cr, c, th);
    };
    switch (i) {
    case 1: {  // golden crown
        std::vector<P> pts;
        // Nine points run left to right, 11 apart, alternating peaks (even k) and valleys (odd k).
        // The base line yb curves from 150 in the centre to 162 at the ends. The centre peak is at
        // 150 - 44 = 106, and the outer peaks at 162 - 44 + 15.4 = 133.4, so the crown is tallest
        // in the middle.
        for (int k = 0; k <= 8; ++k) {
            double x = CX - 44 + k * 11;
            double yb = 150 + std::pow(std::fabs(x - CX) / 44, 2) * 12;
            pts.push_back({x, k % 2 ? yb - 18 : yb - 44 + std::fabs(x - CX) * 0.35});
        }
        // These three points close the outline right to left along the curved lower edge. They
        // come after the nine zigzag points so that indices 0 to 8 still match k below.
        pts.push_back({CX + 46, 168});
        pts.push_back({CX, 158});
        pts.push_back({CX - 46, 168});
        piece(cr, [&](cairo_t* q) { poly(q, pts); }, GOLD);
        // Even indices are the peaks, so a gem lands on each tip; k == 4 is the centre one and
        // gets the pink colour.
        for (int k = 0; k <= 8; k += 2) gem(cr, hex(k == 4 ? 0xFF4F7B : 0x6FC3FF), pts[k].x, pts[k].y, 4.5);
        gem(cr, hex(0xFF4F7B), CX, 146, 7);
        break;
    }
    case 2: {  // silver tiara with swirls and a pink gem
        band(SILVER, 5);
        // s mirrors the x offsets, so one set of numbers draws both sides. The swirl path is
        // repeated exactly for its ink and silver strokes, so a change to one copy must be made in
        // the other.
        for (int s : {-1, 1}) {
            cairo_move_to(cr, CX + s * 4, 146);
            cairo_curve_to(cr, CX + s * 20, 116, CX + s * 44, 130, CX + s * 30, 142);
            cairo_curve_to(cr, CX + s * 22, 148, CX + s * 18, 136, CX + s * 26, 134);
            stroke(cr, ink(SILVER), 6);
            cairo_move_to(cr, CX + s * 4, 146);
            cairo_curve_to(cr, CX + s * 20, 116, CX + s * 44, 130, CX + s * 30, 142);
            cairo_curve_to(cr, CX + s * 22, 148, CX + s * 18, 136, CX + s * 26, 134);
            stroke(cr, SILVER, 3);
            gem(cr, hex(0xB8E0FF), CX + s * 46, 150, 4);
        }
        cairo_move_to(cr, CX, 108);
        cairo_line_to(cr, CX + 11, 128);
        cairo_line_to(cr, CX, 146);
        cairo_line_to(cr, CX - 11, 128);
        cairo_close_path(cr);
        fill_outline(cr, hex(0xFF7FB0), 2.2);
        shine(cr, CX - 3, 122, 4, 6, 0.9);
        break;
    }
    case 3: {  // flower crown
        auto a2 = band_points(80, PI * 1.2, PI * 1.8);
        smooth(cr, a2, false);
        stroke(cr, hex(0x4E9A4A), 5);
        static const uint32_t pc[] = {0xFF8FB8, 0xFFFFFF, 0xFFD36E, 0xC7A6F2, 0xFF8FB8, 0xFFFFFF, 0xFFD36E};
        for (int k = 0; k < 7; ++k) {
            // Seven flowers at every fourth point use indices 0, 4, up to 24, which covers the arc
            // from end to end. k == 3 is index 12, the top, where the larger flower goes.
            P p = a2[k * 4];
            // The leaf is drawn first and shifted right and down, so it peeks out from behind its
            // flower.
            ellipse(cr, p.x + 8, p.y + 4, 7, 4);
            fill_outline(cr, hex(0x7CCB7A), 1.5);
            flower(cr, hex(pc[k]), hex(k % 2 ? 0xFF9F43 : 0xFFE27A), p.x, p.y, k == 3 ? 16 : 12);
        }
        break;
    }
    case 4: {  // heart tiara
        band(GOLD, 5);
        for (int s : {-1, 1}) {
            heart(cr, CX + s * 30, 140, 16);
            fill_outline(cr, hex(0xFF8FB8), 2);
        }
        heart(cr, CX, 128, 34);
        fill_outline(cr, hex(0xFF4F7B), 2.5);
        shine(cr, CX - 7, 122, 5, 4, 0.9);
        break;
    }
    case 5: {  // star tiara
        band(SILVER, 5);
        for (int k = -2; k <= 2; ++k) {
            double r = k == 0 ? 20 : 11;
            // The heights follow the curve of the band: the big centre star is at 142 - 14 = 128,
            // its neighbours at 142 - 4 + 4 = 142 and the outer pair at 146.
            star(cr, CX + k * 22, 142 - (k == 0 ? 14 : 4) + std::abs(k) * 4, r, r * 0.45);
            fill_outline(cr, k == 0 ? hex(0xFFE27A) : hex(0xFFF3B0), 2.2);
        }
        break;
    }
    case 6: {  // pearl band with a little crown
        for (int k = 0; k <= 24; k += 2) gem(cr, hex(0xFFF8F0), arc[k].x, arc[k].y, 5);
        std::vector<P> pts = {{CX - 20, 150}, {CX - 24, 122}, {CX - 10, 134}, {CX, 114},
                              {CX + 10, 134}, {CX + 24, 122}, {CX + 20, 150}};
        piece(cr, [&](cairo_t* q) { poly(q, pts); }, hex(0xFFD1E3));
        // Indices 1, 3 and 5 are the three upper tips of the outline above, so reordering pts
        // would move the pearls.
        for (int k : {1, 3, 5}) gem(cr, hex(0xFFF8F0), pts[k].x, pts[k].y, 4);
        gem(cr, hex(0x9AD0FF), CX, 140, 5);
        break;
    }
    default: {  // kitty ears headband
        Col c = hex(0xFFB3D1);
        // The band goes first so that the feet of the ears cover it.
        band(hex(0xFF8FC0), 6);
        for (int s : {-1, 1}) {
            poly(cr, {{CX + s * 20, 150}, {CX + s * 44, 100}, {CX + s * 56, 160}});
            fill_outline(cr, c, 2.5);
            poly(cr, {{CX + s * 28, 150}, {CX + s * 43, 116}, {CX + s * 50, 156}});
            src(cr, hex(0xFF7FAE));
            cairo_fill(cr);
        }
        bow(cr, hex(0xFF5C9A), CX + 4, 148, 0.5);
        break;
    }
    }
}

// Designs 1 to 6 have their own case; other numbers get the starry belt. hw is half the belt's
// length, the body's figure at the belt height plus 6 units of overhang. The height 468 appears
// twice here, and both must change together.
void draw_belt(cairo_t* cr, int i) {
    double y = 468, hw = body_hw(468) + 6;
    auto strap = [&](Col c, double h) {
        rrect(cr, CX - hw, y - h / 2, 2 * hw, h, h / 3);
        fill_outline(cr, c, 2.2);
    };
    switch (i) {
    case 1: strap(hex(0xFF8FC0), 14); bow(cr, hex(0xFF6FAE), CX, y, 1.0); break;
    case 2:
        for (double x = CX - hw; x <= CX + hw; x += 9) {
            // The parabola makes the chain sag: the offset is 2 at the sides, where (x - CX) / hw
            // is 1 or -1, and 6 in the centre. The same expression is repeated for the gold stroke
            // and must stay equal.
            ellipse(cr, x, y + 2 + 4 * (1 - std::pow((x - CX) / hw, 2)), 5, 3.5);
            stroke(cr, ink(GOLD), 3.5);
            ellipse(cr, x, y + 2 + 4 * (1 - std::pow((x - CX) / hw, 2)), 5, 3.5);
            stroke(cr, GOLD, 1.8);
        }
        circle(cr, CX, y + 16, 9);
        fill_outline(cr, GOLD, 2);
        star(cr, CX, y + 16, 5, 2.2);
        src(cr, hex(0xFFFFFF));
        cairo_fill(cr);
        break;
    case 3:
        strap(hex(0x9B6A4A), 16);
        // The buckle frame is stroked and not filled, so the strap stays visible through it.
        rrect(cr, CX - 12, y - 11, 24, 22, 4);
        stroke(cr, ink(GOLD), 6);
        rrect(cr, CX - 12, y - 11, 24, 22, 4);
        stroke(cr, GOLD, 3.5);
        // Holes run along the left half and stop 16 units before the centre, clear of the buckle,
        // whose left edge is at CX - 12.
        for (double x = CX - hw + 8; x < CX - 16; x += 10) {
            circle(cr, x, y, 1.8);
            src(cr, shade(hex(0x9B6A4A), 0.6));
            cairo_fill(cr);
        }
        break;
    case 4:
        strap(hex(0xFFFFFF), 13);
        heart(cr, CX, y, 26);
        fill_outline(cr, hex(0xFF4F7B), 2.2);
        shine(cr, CX - 5, y - 4, 4, 3, 0.9);
        break;
    case 5: {
        strap(hex(0x7CCB7A), 9);
        static const uint32_t pc[] = {0xFFFFFF, 0xFF8FB8, 0xFFD36E, 0xC7A6F2};
        int k = 0;
        // How many flowers fit depends on hw, so the colour index wraps with k % 4 to stay inside
        // the four-entry palette.
        for (double x = CX - hw + 6; x <= CX + hw - 5; x += 16, ++k) flower(cr, hex(pc[k % 4]), hex(0xFFB347), x, y, 9);
        break;
    }
    case 6:
        for (double x = CX - hw; x <= CX + hw; x += 8) gem(cr, hex(0xFFF8F0), x, y + 3 * (1 - std::pow((x - CX) / hw, 2)), 4.2);
        // Two short strands hang from the centre, three pearls each, at 8, 16 and 24 units below
        // the belt line.
        for (int s : {-1, 1})
            for (int k = 1; k <= 3; ++k) gem(cr, hex(0xFFF8F0), CX + s * 8, y + k * 8, 3.6);
        break;
    default:
        strap(hex(0x34407E), 15);
        for (double x = CX - hw + 8; x <= CX + hw - 6; x += 14) {
            star(cr, x, y, 5.5, 2.4);
            src(cr, hex(0xFFE27A));
            cairo_fill(cr);
        }
        // Drawn after the row of small stars so that it covers those near the centre.
        star(cr, CX, y, 12, 5.5);
        fill_outline(cr, hex(0xFFE27A), 2);
        break;
    }
}

// Designs 1 to 5 have their own case; other numbers get the flower garland. Pendants use fixed
// heights chosen against the chain's drop: with drop 28 the chain bottoms out at 306 + 28 = 334
// and the heart sits at 344. Changing a drop means moving its pendant too.
void draw_necklace(cairo_t* cr, int i) {
    // chain along the base of the neck
    auto chainPts = [](double drop) {
        std::vector<P> pts;
        // Gives 41 points on a parabola from CX - 24 to CX + 24, with the ends at y = 306 and the
        // middle at 306 + drop. The limit 1.0001 keeps the last point despite rounding in the
        // repeated 0.05 steps.
        for (double t = -1; t <= 1.0001; t += 0.05) pts.push_back({CX + t * 24, 306 + drop * (1 - t * t)});
        return pts;
    };
    switch (i) {
    case 1:
        for (auto p : chainPts(30)) gem(cr, hex(0xFFF8F0), p.x, p.y, 3.6);
        gem(cr, hex(0xFFF8F0), CX, 342, 6);
        break;
    case 2:
        smooth(cr, chainPts(28), false);
        stroke(cr, ink(GOLD), 3.5);
        smooth(cr, chainPts(28), false);
        stroke(cr, GOLD, 1.8);
        heart(cr, CX, 344, 24);
        fill_outline(cr, hex(0xFF4F7B), 2.2);
        shine(cr, CX - 5, 340, 4, 3, 0.9);
        break;
    case 3: {
        Col c = hex(0x2F2F4F);
        smooth(cr, chainPts(8), false);
        stroke(cr, ink(c), 9);
        smooth(cr, chainPts(8), false);
        stroke(cr, c, 6);
        bow(cr, hex(0xFF6FAE), CX, 316, 0.5);
        break;
    }
    case 4:
        smooth(cr, chainPts(30), false);
        stroke(cr, ink(SILVER), 3.5);
        smooth(cr, chainPts(30), false);
        stroke(cr, SILVER, 1.8);
        star(cr, CX, 348, 13, 6);
        fill_outline(cr, hex(0xFFE27A), 2.2);
        break;
    case 5:
        smooth(cr, chainPts(26), false);
        stroke(cr, ink(GOLD), 3.5);
        smooth(cr, chainPts(26), false);
        stroke(cr, GOLD, 1.8);
        cairo_move_to(cr, CX, 330);
        cairo_curve_to(cr, CX + 12, 344, CX + 10, 358, CX, 360);
        cairo_curve_to(cr, CX - 10, 358, CX - 12, 344, CX, 330);
        cairo_close_path(cr);
        fill_outline(cr, hex(0x4FA3F7), 2.2);
        shine(cr, CX - 3, 346, 3, 5, 0.9);
        break;
    default: {
        static const uint32_t pc[] = {0xFF8FB8, 0xFFFFFF, 0xFFD36E, 0xC7A6F2, 0x9EE2C4};
        auto pts = chainPts(30);
        // Every third of the 41 points gets a flower, indices 0 to 39, so there are 14; k / 3
        // counts the flowers and steps through the five colours.
        for (size_t k = 0; k < pts.size(); k += 3) flower(cr, hex(pc[(k / 3) % 5]), hex(0xFF9F43), pts[k].x, pts[k].y, 7);
        break;
    }
    }
}

// Designs 1 to 6 have their own case; other numbers get the heart wings. Except for those hearts,
// the shapes go through the wing lambda, which draws a single right-hand wing and mirrors it for s
// = -1.
void draw_wings(cairo_t* cr, int i) {
    double rx = CX, ry = 385;
    auto wing = [&](int s, double len, double ang, double wdt, Col c, double a, const std::function<void(cairo_t*)>& in) {
        cairo_save(cr);
        // Cairo applies these to the points in reverse: mirror, then rotate, then move to the
        // root, 14 units off the centre line. Flipping the sign of the angle along with the x
        // scale makes the left wing an exact mirror of the right. A negative ang raises the tip, a
        // positive one lowers it.
        cairo_translate(cr, rx + s * 14, ry);
        cairo_rotate(cr, s * ang);
        cairo_scale(cr, s, 1);
        auto path = [&](cairo_t* q) {
            cairo_move_to(q, 0, 0);
            cairo_curve_to(q, len * 0.3, -wdt, len * 0.9, -wdt * 1.1, len, -wdt * 0.3);
            cairo_curve_to(q, len * 1.05, wdt * 0.3, len * 0.5, wdt * 0.6, 0, 0);
            cairo_close_path(q);
        };
        // The wing is painted into a group and then composited once at alpha a. Applying the alpha
        // to fill, veins and outline separately would let the overlaps show through one another.
        cairo_push_group(cr);
        piece(cr, path, c, in, 2.8);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, a);
        cairo_restore(cr);
    };
    auto veins = [](Col c) {
        // c is captured by value because the returned lambda outlives this call. Its coordinates
        // are local to the wing, with the root at the origin, and run to x = 200 whatever length
        // the wing has.
        return [c](cairo_t* q) {
            for (int k = 0; k < 4; ++k) {
                cairo_move_to(q, 0, 0);
                cairo_curve_to(q, 60, -10 - k * 12, 120, -20 - k * 14, 200, -30 - k * 10 + k * k * 6);
                stroke(q, alpha(ink(c), 0.35), 2);
            }
        };
    };
    switch (i) {
    case 1: case 4: case 5: case 6: {  // butterflies
        Col up = hex(i == 1 ? 0xFF9FCB : i == 4 ? 0xFFA24C : i == 5 ? 0x8FD3FF : 0xB07FE0);
        Col lo = hex(i == 1 ? 0xFFC9E0 : i == 4 ? 0xFFD36E : i == 5 ? 0xFFB3E0 : 0xE1C4FF);
        for (int s : {-1, 1}) {
            // The lower wing is drawn first so that the upper one overlaps it near the root.
            wing(s, 150, PI * 0.18, 42, lo, 0.95, veins(lo));
            wing(s, 200, -PI * 0.22, 70, up, 0.95, [&](cairo_t* q) {
                veins(up)(q);
                if (i == 4) pattern(q, Pat::Dots, hex(0xFFFFFF), 0, -100, 220, 40, 0.8);
                if (i == 5) {
                    static const uint32_t rb[] = {0xFF8FB8, 0xFFD36E, 0x9EE2C4, 0x8FD3FF, 0xC7A6F2};
                    for (int k = 0; k < 5; ++k) {
                        // Rainbow rings around the root with radii 200, 170, 140, 110 and 80. They
                        // are 14 wide and 30 apart, so the wing colour shows between them.
                        cairo_arc(q, 0, 0, 200 - k * 30, -PI, PI);
                        stroke(q, alpha(hex(rb[k]), 0.7), 14);
                    }
                }
                if (i == 6) pattern(q, Pat::Sparkle, hex(0xFFFFFF), 0, -100, 220, 40);
                circle(q, 150, -40, 14);
                fill_outline(q, tint(up, 0.6), 2);
            });
        }
        break;
    }
    case 2: {  // fairy wings, see-through
        Col c = hex(0xA8E6FF);
        for (int s : {-1, 1}) {
            wing(s, 140, PI * 0.3, 30, c, 0.6, veins(c));
            wing(s, 190, -PI * 0.28, 45, c, 0.6, [&](cairo_t* q) {
                veins(c)(q);
                pattern(q, Pat::Sparkle, hex(0xFFFFFF), 0, -80, 200, 30);
            });
        }
        break;
    }
    case 3: {  // angel wings: layered feathers
        Col c = hex(0xFFFFFF);
        for (int s : {-1, 1}) {
            // Drawn from the longest and lowest feather to the shortest and highest, so the short
            // ones lie on top. k = 5 has length 200 and angle 0.21 PI, pointing down; k = 0 has
            // length 90 and angle -0.14 PI, pointing up.
            for (int k = 5; k >= 0; --k) {
                double len = 90 + k * 22;
                wing(s, len, -PI * 0.14 + k * PI * 0.07, 22, k % 2 ? hex(0xF4F1FF) : c, 1.0, {});
            }
        }
        break;
    }
    default: {  // heart wings
        for (int s : {-1, 1}) {
            cairo_save(cr);
            cairo_translate(cr, rx + s * 95, ry - 30);
            cairo_rotate(cr, s * 0.5);
            heart(cr, 0, 0, 170);
            // Cairo's current path is not part of the saved state, so the rotated heart survives
            // the restore and is filled with the normal transform back in place.
            cairo_restore(cr);
            fill_outline(cr, hex(0xFF7FA8), 3);
            cairo_save(cr);
            cairo_translate(cr, rx + s * 95, ry - 30);
            cairo_rotate(cr, s * 0.5);
            heart(cr, 0, 0, 110);
            cairo_restore(cr);
            fill_outline(cr, hex(0xFFC2D6), 2.5);
            shine(cr, rx + s * 80, ry - 70, 22, 14, 0.7);
        }
        break;
    }
    }
}

// Designs 1 to 10 have their own case; other numbers get the striped tote. Measurements are
// relative to the hand, so the bag moves with it. The handle is drawn before the body, which hides
// its feet.
void draw_bag(cairo_t* cr, int i) {
    P h = hand_at(1);
    double x = h.x + 4, top = h.y + 14;  // bag body hangs under the hand
    auto handle = [&](Col c, double w, double hy) {
        cairo_move_to(cr, x - w, top + 4);
        // hy is the height of the curve's control points, not its peak, which lies three quarters
        // of the way up from the feet. For design 1 the feet are at h.y + 18 and hy is h.y - 26,
        // so the peak is at h.y - 15, looping over the hand.
        cairo_curve_to(cr, x - w, hy, x + w, hy, x + w, top + 4);
        stroke(cr, ink(c), 7);
        cairo_move_to(cr, x - w, top + 4);
        cairo_curve_to(cr, x - w, hy, x + w, hy, x + w, top + 4);
        stroke(cr, c, 3.5);
    };
    switch (i) {
    case 1: {
        Col c = hex(0xFF8FC0);
        handle(c, 18, h.y - 26);
        piece(cr, [&](cairo_t* q) { poly(q, {{x - 24, top}, {x + 24, top}, {x + 32, top + 52}, {x - 32, top + 52}}); }, c);
        poly(cr, {{x - 25, top}, {x + 25, top}, {x + 22, top + 22}, {x, top + 28}, {x - 22, top + 22}});
        fill_outline(cr, tint(c, 0.3), 2);
        gem(cr, GOLD, x, top + 24, 4);
        break;
    }
    case 2: {
        Col c = hex(0x9EE2C4);
        handle(GOLD, 14, h.y - 20);
        piece(cr, [&](cairo_t* q) { circle(q, x, top + 26, 28); }, c,
              [&](cairo_t* q) { pattern(q, Pat::Dots, hex(0xFFFFFF), x - 30, top, x + 30, top + 56, 0.7); });
        break;
    }
    case 3: {
        Col c = hex(0xFF4F7B);
        handle(c, 16, h.y - 24);
        piece(cr, [&](cairo_t* q) { heart(q, x, top + 24, 62); }, c);
        shine(cr, x - 14, top + 12, 8, 5, 0.8);
        break;
    }
    case 4: {
        Col c = hex(0xFFE27A);
        handle(c, 12, h.y - 14);
        piece(cr, [&](cairo_t* q) { star(q, x, top + 28, 34, 16); }, c);
        break;
    }
    case 5: {
        Col c = hex(0xC7A6F2);
        handle(c, 22, h.y - 30);
        piece(cr, [&](cairo_t* q) { smooth(q, {{x - 24, top}, {x + 24, top}, {x + 28, top + 40}, {x, top + 56}, {x - 28, top + 40}}, true, 0.8); }, c,
              [&](cairo_t* q) { pattern(q, Pat::Stripes, hex(0xE8DAFF), x - 30, top, x + 30, top + 60, 0.6); });
        cairo_move_to(cr, x - 24, top + 6);
        cairo_line_to(cr, x + 24, top + 6);
        stroke(cr, ink(c), 3);
        break;
    }
    case 6: {  // basket of flowers
        Col c = hex(0xD9A066);
        handle(c, 26, h.y - 34);
        // The flowers go in before the basket so that its rim, at top + 4, covers their lower
        // halves. Odd ones sit 6 units higher to break up the row.
        for (int k = 0; k < 5; ++k) flower(cr, hex(k % 2 ? 0xFFFFFF : 0xFF8FB8), hex(0xFFD36E), x - 22 + k * 11, top + 2 - (k % 2) * 6, 9);
        piece(cr, [&](cairo_t* q) { poly(q, {{x - 30, top + 4}, {x + 30, top + 4}, {x + 22, top + 46}, {x - 22, top + 46}}); }, c,
              [&](cairo_t* q) { pattern(q, Pat::Gingham, shade(c, 0.7), x - 34, top, x + 34, top + 50, 0.5); });
        break;
    }
    case 7: {  // sea shell
        Col c = hex(0xFFC4A3);
        handle(hex(0xFFF8F0), 14, h.y - 18);
        piece(cr, [&](cairo_t* q) {
            cairo_move_to(q, x - 30, top + 34);
            cairo_curve_to(q, x - 32, top - 6, x + 32, top - 6, x + 30, top + 34);
            cairo_line_to(q, x + 8, top + 48);
            cairo_line_to(q, x - 8, top + 48);
            cairo_close_path(q);
        }, c, [&](cairo_t* q) {
            // Seven ribs fan out from one point near the base to x - 30 through x + 30 at the top.
            for (int k = -3; k <= 3; ++k) {
                cairo_move_to(q, x, top + 46);
                cairo_line_to(q, x + k * 10, top);
                stroke(q, alpha(ink(c), 0.5), 2);
            }
        });
        break;
    }
    case 8: {  // quilted handbag
        Col c = hex(0x3F4A8A);
        handle(GOLD, 18, h.y - 24);
        piece(cr, [&](cairo_t* q) { rrect(q, x - 30, top, 60, 46, 8); }, c, [&](cairo_t* q) {
            pattern(q, Pat::Diagonal, alpha(tint(c, 0.3), 0.6), x - 30, top, x + 30, top + 46, 0.6);
        });
        gem(cr, GOLD, x, top + 10, 4.5);
        break;
    }
    case 9: {  // bow bag
        Col c = hex(0xFF9FCB);
        handle(c, 16, h.y - 22);
        piece(cr, [&](cairo_t* q) { rrect(q, x - 28, top, 56, 44, 14); }, c,
              [&](cairo_t* q) { pattern(q, Pat::Hearts, hex(0xFFE0EC), x - 28, top, x + 28, top + 44, 0.6); });
        bow(cr, hex(0xE8405A), x, top + 6, 0.75);
        break;
    }
    case 10: {  // kitty bag
        Col c = hex(0xFFFFFF);
        handle(hex(0xFF8FC0), 14, h.y - 20);
        // The ears come before the head so that the ellipse covers their bases, leaving the tips
        // at top - 12 standing above it.
        for (int s : {-1, 1}) {
            poly(cr, {{x + s * 26, top + 8}, {x + s * 24, top - 12}, {x + s * 8, top + 2}});
            fill_outline(cr, c, 2.2);
        }
        piece(cr, [&](cairo_t* q) { ellipse(q, x, top + 26, 30, 26); }, c);
        for (int s : {-1, 1}) {
            circle(cr, x + s * 11, top + 22, 3.5);
            src(cr, hex(0x3A2530));
            cairo_fill(cr);
            ellipse(cr, x + s * 18, top + 32, 5, 3);
            src(cr, alpha(hex(0xFF8FB8), 0.7));
            cairo_fill(cr);
        }
        heart(cr, x, top + 30, 7);
        src(cr, hex(0xFF6FAE));
        cairo_fill(cr);
        bow(cr, hex(0xFF6FAE), x + 18, top + 4, 0.4);
        break;
    }
    default: {  // striped tote
        Col c = hex(0xFFFFFF);
        handle(hex(0x4FC3C0), 16, h.y - 30);
        piece(cr, [&](cairo_t* q) { poly(q, {{x - 26, top}, {x + 26, top}, {x + 30, top + 56}, {x - 30, top + 56}}); }, c,
              [&](cairo_t* q) { pattern(q, Pat::Stripes, hex(0x4FC3C0), x - 32, top, x + 32, top + 56, 0.8); });
        heart(cr, x, top + 30, 18);
        fill_outline(cr, hex(0xFF6FAE), 2);
        break;
    }
    }
}

}  // namespace art
