// Dresses, tops, skirts and shoes, all cut along the shared body outline.
#include <algorithm>

#include "art.hpp"

namespace art {

namespace {

// The spec tables keep neck, sleeve and hem choices as plain ints, which these unscoped enums
// convert to without a cast. The names therefore share one scope and must stay distinct across all
// three.
enum Neck { Round, Vee, Square, Sweet };
enum Sleeve { Straps, Puff, Short, Long, Frill };
// Scallop, Ruffle, Lace and Tiers give the same wave in hem_points. What sets them apart is the
// extra layer that dress_body or draw_skirt adds.
enum Hem { Curve, Scallop, Ruffle, Zigzag, Lace, Tiers };

// Side of a skirt that flares out from the waist; kind 1 is a full ball gown.
double flare_hw(double y, double y0, double hw0, double y1, double hw1, int kind) {
    // Clamping holds the width at hw0 above y0 and at hw1 below y1. The two heights must differ,
    // because their distance is the divisor.
    double t = std::clamp((y - y0) / (y1 - y0), 0.0, 1.0);
    // Halfway down, with hw0 = 50 and hw1 = 150, kind 1 gives about 121 (swells early, then
    // hangs), kind 2 gives 75 (stays narrow, flares late), and any other kind about 105 (nearly
    // straight).
    double f = kind == 1 ? std::sin(t * PI / 2) : kind == 2 ? t * t : std::pow(t, 0.85);
    return hw0 + (hw1 - hw0) * f;
}

// Hem points from left to right.
std::vector<P> hem_points(double y, double hw, int style, bool dropCentre = true) {
    std::vector<P> pts;
    // The wave count is fixed, so a wider hem gets wider scallops or teeth rather than more of
    // them.
    int n = style == Zigzag ? 12 : 9;
    // hw must be above zero because it is a divisor below. The 0.01 slack keeps the right end
    // point despite rounding; with a fractional hw the last point falls up to 2 px short.
    for (double x = -hw; x <= hw + 0.01; x += 2) {
        double u = x / hw;
        // The middle of the hem hangs 8 px lower than its sides, fading out as a parabola, so the
        // skirt looks round.
        double yy = y + (dropCentre ? 8 * (1 - u * u) : 0);
        // ph runs from 0 to n across the hem, and its fraction is the position inside one wave.
        // With hw = 90 and 9 waves, x = -80 gives ph = 0.5, the lowest point of the first scallop,
        // 7 px down.
        double ph = (x + hw) / (2 * hw) * n;
        double fr = ph - std::floor(ph);
        if (style == Scallop || style == Lace || style == Ruffle || style == Tiers) yy += 7 * std::sin(fr * PI);
        if (style == Zigzag) yy += 9 * (fr < 0.5 ? fr * 2 : 2 - fr * 2);
        pts.push_back({CX + x, yy});
    }
    return pts;
}

// Every shape returns to y = 316 at both ends, where the shoulder points of outline sit, so a new
// neck type must do the same or the shoulder gets a step. At the centre the depths are 336 for
// Round, 348 for Vee, 338 for Square and 344 for Sweet.
void neckline(std::vector<P>& pts, int neck, double w) {
    // from her right (screen right) to left
    for (double x = w; x >= -w - 0.01; x -= 2) {
        double u = x / w, y = 316;
        switch (neck) {
        // The max stops rounding from making the base slightly negative, which would turn the
        // fractional power into NaN.
        case Round: y += 20 * std::pow(std::max(0.0, 1 - u * u), 0.6); break;
        case Vee: y += 32 * (1 - std::fabs(u)); break;
        // The floor is flat at 22 px and only the outer 12% on each side slopes. At |u| = 0.94 the
        // depth is 22 * 0.06 / 0.12 = 11.
        case Square: y += std::fabs(u) > 0.88 ? 22 * (1 - std::fabs(u)) / 0.12 : 22; break;
        // The sine term lifts the line most halfway out on each side, giving two humps with a dip
        // between them. The sixth power does almost nothing until close to the ends, where it
        // cancels the base depth of 18.
        case Sweet: y += 18 + 6 * std::fabs(std::sin(u * PI)) * -1 + 10 * (1 - std::fabs(u)) - 18 * std::pow(std::fabs(u), 6); break;
        }
        pts.push_back({CX + x, y});
    }
}

// Bodice from the shoulders down to y1, then (optionally) a skirt to the hem.
struct Cut {
    // These defaults describe a dress bodice. A top leaves hemY at 0, moves bodiceEnd down to its
    // own hem and uses endHw for the peplum.
    int neck = Round;
    bool sleeveless = false;
    double bodiceEnd = WAIST_Y;  // where the side stops following the body
    double endHw = 0;            // extra width at the bottom of a top
    double hemY = 0, hemHw = 0;  // 0 = no skirt part
    int flare = 0, hem = Curve;
    // Gap in pixels between body and cloth on each side. Code that lays a layer along the same
    // side, such as the ruffle in dress_body, has to add the same amount.
    double ease = 3;
};

// Builds one closed polygon: down the left side, along the hem to the right, up the right side,
// then back along the neckline. Each part must continue where the last one stopped, or the outline
// crosses itself.
std::vector<P> outline(const Cut& c) {
    std::vector<P> L;
    // Half width of the neck opening, passed on to neckline so that its ends meet the shoulder
    // points.
    double nw = c.sleeveless ? 24 : 22;
    L.push_back({CX - nw, 316});
    // Without sleeves the shoulder is cut about 12 px narrower, which leaves the top of the arm
    // bare.
    if (c.sleeveless) {
        L.push_back({CX - 42, 318});
        L.push_back({CX - 50, 334});
    } else {
        L.push_back({CX - 54, 321});
        L.push_back({CX - 62, 335});
    }
    for (double y = 346; y <= c.bodiceEnd; y += 6) {
        // The cubic keeps a peplum close to the body until near the bottom. With endHw = 16 and
        // bodiceEnd = 486, the extra width is only 2 px at y = 416 but over 15 px at y = 484.
        // bodiceEnd must be greater than 346.
        double extra = c.endHw * std::pow((y - 346) / (c.bodiceEnd - 346), 3);
        L.push_back({CX - body_hw(y) - c.ease - extra, y});
    }
    std::vector<P> pts = L;
    if (c.hemY > 0) {
        // The flare starts from the bodice's own width at bodiceEnd, so the side has no step at
        // the waist. Both side loops stop short of hemY because the hem points supply that row.
        for (double y = c.bodiceEnd + 6; y < c.hemY; y += 6)
            pts.push_back({CX - flare_hw(y, c.bodiceEnd, body_hw(c.bodiceEnd) + c.ease, c.hemY, c.hemHw, c.flare), y});
        for (auto p : hem_points(c.hemY, c.hemHw, c.hem)) pts.push_back(p);
        for (double y = c.hemY - 6; y > c.bodiceEnd; y -= 6)
            pts.push_back({CX + flare_hw(y, c.bodiceEnd, body_hw(c.bodiceEnd) + c.ease, c.hemY, c.hemHw, c.flare), y});
    } else {
        double hw = body_hw(c.bodiceEnd) + c.ease + c.endHw;
        // A top ends 4 px below bodiceEnd without the centre drop, as wide as the side plus the
        // full peplum.
        for (auto p : hem_points(c.bodiceEnd + 4, hw, c.hem, false)) pts.push_back(p);
    }
    // Only the left side of the bodice is computed. The right side is its mirror image about CX,
    // walked from the bottom up to keep the direction of the polygon.
    for (size_t i = L.size(); i-- > 0;) pts.push_back({2 * CX - L[i].x, L[i].y});
    pts.pop_back();  // the neck point is added by the neckline
    neckline(pts, c.neck, nw);
    return pts;
}

// Callers draw the sleeves before the bodice, so the bodice covers their inner ends. Straps falls
// through to the default and draws nothing. Frill ignores the pattern.
void sleeves(cairo_t* cr, int kind, Col c, Pat pat, Col pc) {
    for (int s : {-1, 1}) {
        auto a = arm_line(s);
        switch (kind) {
        case Puff: {
            piece(cr, [&](cairo_t* q) { ellipse(q, CX + s * 63, 343, 21, 19); }, c,
                  [&](cairo_t* q) { pattern(q, pat, pc, CX + s * 63 - 25, 320, CX + s * 63 + 25, 365); });
            // Three gather lines fan out slightly, from 8 px apart at the top to 10 px at the
            // bottom.
            for (int k = -1; k <= 1; ++k) {
                cairo_move_to(cr, CX + s * (63 + k * 8), 328);
                cairo_line_to(cr, CX + s * (63 + k * 10), 358);
                stroke(cr, alpha(ink(c), 0.45), 1.5);
            }
            break;
        }
        case Short: {
            // The sleeve ends 45% of the way along the first arm segment.
            P e{a[0].x + (a[1].x - a[0].x) * 0.45, a[0].y + (a[1].y - a[0].y) * 0.45};
            piece(cr, [&](cairo_t* q) { limb(q, {{a[0].x, a[0].y - 6}, e}, {17, 15}, true); }, c,
                  [&](cairo_t* q) { pattern(q, pat, pc, CX + s * 80 - 40, 320, CX + s * 80 + 40, 400); });
            break;
        }
        case Long: {
            // Follows the arm through three points, so arm_line must return at least that many.
            // The sleeve starts 6 px above the first point to reach the shoulder and narrows from
            // a half width of 17 to 11.
            piece(cr, [&](cairo_t* q) { limb(q, {{a[0].x, a[0].y - 6}, a[1], {a[2].x, a[2].y - 4}}, {17, 13.5, 11}, true); },
                  c, [&](cairo_t* q) { pattern(q, pat, pc, CX + s * 80 - 50, 320, CX + s * 80 + 50, 540); });
            // The cuff sits on the sleeve's flat end and is slightly wider (13 against 11), so it
            // hides the cut.
            ellipse(cr, a[2].x, a[2].y - 4, 13, 6);
            fill_outline(cr, tint(c, 0.5), 2);
            break;
        }
        case Frill: {
            // Each circle moves 6 px outwards and 6 px down. With a radius of 11 they overlap into
            // one ruffle along the shoulder.
            for (int k = 0; k < 4; ++k) circle(cr, CX + s * (50 + k * 6), 330 + k * 6, 11);
            fill_outline(cr, tint(c, 0.55), 2);
            break;
        }
        default: break;
        }
    }
}

// c1 is the main cloth and c2 the accent for frill sleeves, ruffles, the collar and the dusk
// gradient. In a Tiers row, sash also colours the lower tier, so it must not be 0 there.
struct DressSpec {
    uint32_t c1, c2;
    int neck, sleeve;
    double hemY, hemHw;
    int flare, hem;
    Pat pat;
    uint32_t pc;
    uint32_t sash;  // 0 = none
    bool bowAtWaist;
};

// Row order is the dress number minus one, and draw_dress_overlay relies on it for dresses 2 and
// 3.
const DressSpec kDress[16] = {
    {0xFF9FCB, 0xFFD3E8, Sweet, Puff, 735, 150, 1, Ruffle, Pat::Sparkle, 0xFFFFFF, 0xFF6FAE, true},
    {0xC7A6F2, 0xE8DAFF, Vee, Short, 665, 112, 0, Curve, Pat::Dots, 0xF3EAFF, 0, false},
    {0x9EE2C4, 0xFFFFFF, Square, Puff, 650, 118, 0, Scallop, Pat::Gingham, 0xFFFFFF, 0, false},
    {0x8CC8F5, 0xD6ECFF, Round, Long, 742, 125, 0, Scallop, Pat::Stars, 0xFFFFFF, 0x5A9BDB, false},
    {0xFFE36E, 0xFFF6C4, Square, Straps, 640, 108, 0, Curve, Pat::Flowers, 0xFFFFFF, 0, false},
    {0xFFFFFF, 0xE8405A, Round, Frill, 655, 115, 0, Zigzag, Pat::Stripes, 0xF2657A, 0x2E5FA8, true},
    {0xFFBE98, 0xFFE1CC, Round, Puff, 700, 130, 0, Tiers, Pat::None, 0, 0xF08A5D, false},
    {0x34407E, 0x5663B0, Vee, Straps, 775, 118, 2, Curve, Pat::Stars, 0xFFE27A, 0, false},
    {0xFF8C8C, 0xFFD0D0, Sweet, Puff, 660, 120, 0, Scallop, Pat::Hearts, 0xFFE3E3, 0xE0506A, true},
    {0xFFFDF7, 0xF3E4FF, Sweet, Straps, 770, 160, 1, Lace, Pat::Sparkle, 0xE9D3FF, 0xF3C7DD, true},
    {0x4FC3C0, 0xBFF0EC, Vee, Short, 690, 112, 0, Curve, Pat::Waves, 0xA9E9E3, 0, false},
    {0xB07FE0, 0xFFB3E0, Round, Straps, 760, 140, 1, Ruffle, Pat::Sparkle, 0xFFF0FF, 0xFFB3E0, false},
    {0xF78FA7, 0xFFFFFF, Round, Short, 655, 116, 0, Lace, Pat::Gingham, 0xFFFFFF, 0, false},
    {0xFFAA5C, 0xFFD9A8, Square, Straps, 645, 106, 0, Zigzag, Pat::Diagonal, 0xFFD08A, 0, false},
    {0xA8D8FF, 0xFFFFFF, Round, Puff, 680, 135, 1, Ruffle, Pat::Dots, 0xFFFFFF, 0x7FB2E5, true},
    {0xF5C84C, 0xFFF0B0, Sweet, Frill, 770, 150, 1, Scallop, Pat::Sparkle, 0xFFFFFF, 0xD9A520, false},
};

// Paints from back to front: lace, sleeves, body with its print and folds, ruffle or tier, bow,
// collar. Each layer hides the raw edge of the one before, so the order matters.
void dress_body(cairo_t* cr, const DressSpec& d) {
    Col c1 = hex(d.c1), c2 = hex(d.c2), pc = hex(d.pc);
    Cut cut;
    cut.neck = d.neck;
    cut.sleeveless = d.sleeve == Straps;
    cut.hemY = d.hemY;
    cut.hemHw = d.hemHw;
    cut.flare = d.flare;
    // A ruffle or tier covers the bottom edge with its own scallops, so the cloth beneath gets a
    // plain curve.
    cut.hem = d.hem == Ruffle || d.hem == Tiers ? Curve : d.hem;
    if (d.hem == Lace) {
        auto lace = hem_points(d.hemY + 10, d.hemHw + 6, Scallop);
        // The lace is a strip whose top lies 20 px above the hem and well inside the skirt. The
        // body painted later leaves just the lower rim in view.
        std::vector<P> pts = {{CX - d.hemHw + 24, d.hemY - 20}};
        for (auto p : lace) pts.push_back(p);
        pts.push_back({CX + d.hemHw - 24, d.hemY - 20});
        poly(cr, pts);
        fill_outline(cr, hex(0xFFFFFF), 2);
        for (auto p : lace)
            if (((int)(p.x - CX + 1000)) % 14 == 0) {
                circle(cr, p.x, p.y - 7, 2);
                src(cr, hex(0xE4D6E8));
                cairo_fill(cr);
            }
    }
    sleeves(cr, d.sleeve, d.sleeve == Frill ? c2 : c1, d.pat, pc);
    auto path = [&](cairo_t* q) { poly(q, outline(cut)); };
    piece(cr, path, c1, [&](cairo_t* q) {
        pattern(q, d.pat, alpha(pc, 0.85), CX - 170, 300, CX + 170, 800);
        // The gradient is tied to the colour value and not to the row, so changing c1 in the table
        // also removes it.
        if (d.c1 == 0xB07FE0) {  // dusk gradient gown
            cairo_rectangle(q, 0, 470, W, 320);
            fill_grad(q, alpha(c2, 0), alpha(c2, 0.9), 480, 780);
        }
        if (d.sash) {
            // The band spans the whole canvas width and relies on piece to keep it inside the
            // dress outline.
            cairo_rectangle(q, 0, 458, W, 20);
            fill_outline(q, hex(d.sash), 2);
        }
        // waist seam
        cairo_move_to(q, CX - 50, WAIST_Y);
        cairo_line_to(q, CX + 50, WAIST_Y);
        stroke(q, alpha(ink(c1), 0.4), 1.5);
        // a few soft folds in the skirt
        for (int k = -2; k <= 2; ++k) {
            if (k == 0) continue;
            cairo_move_to(q, CX + k * 16, 490);
            // The outer folds end at 2 * 0.42 = 84% of the hem's half width, so they spread with
            // the skirt but stay off its edge.
            cairo_curve_to(q, CX + k * 22, 560, CX + k * 30, d.hemY - 60, CX + k * d.hemHw * 0.42, d.hemY);
            stroke(q, alpha(ink(c1), 0.22), 2);
        }
    });
    if (d.hem == Ruffle || d.hem == Tiers) {
        // A tier starts halfway between waist and hem, at y = 585 for a hem at 700. A ruffle takes
        // only the last 26 px.
        double top = d.hem == Tiers ? WAIST_Y + (d.hemY - WAIST_Y) * 0.5 : d.hemY - 26;
        // Repeats the side curve used by outline, with 3 for the default ease and 2 more so that
        // the skirt's edge does not show beside the ruffle.
        double hwTop = flare_hw(top, WAIST_Y, body_hw(WAIST_Y) + 3, d.hemY, d.hemHw, d.flare) + 2;
        std::vector<P> pts;
        auto up = hem_points(top + 4, hwTop, Scallop, false);
        // Flattens the 7 px scallop wave to a fifth, leaving a ripple of at most 1.4 px along the
        // upper edge.
        for (size_t i = up.size(); i-- > 0;) pts.push_back({up[i].x, top - 6 + (up[i].y - top - 4) * 0.2});
        std::reverse(pts.begin(), pts.end());
        auto down = hem_points(d.hemY + 6, d.hemHw + 8, Scallop);
        std::vector<P> all;
        for (auto p : pts) all.push_back(p);
        // The lower edge is added from right to left after an upper edge that runs left to right,
        // so the polygon closes without crossing.
        for (size_t i = down.size(); i-- > 0;) all.push_back(down[i]);
        Col rc = d.hem == Tiers ? hex(d.sash) : c2;
        piece(cr, [&](cairo_t* q) { poly(q, all); }, rc, [&](cairo_t* q) {
            for (double x = CX - d.hemHw; x < CX + d.hemHw; x += 18) {
                cairo_move_to(q, x, top);
                cairo_line_to(q, x + (x - CX) * 0.15, d.hemY + 12);
                stroke(q, alpha(ink(rc), 0.25), 1.5);
            }
        });
    }
    if (d.bowAtWaist) bow(cr, d.sash ? tint(hex(d.sash), 0.2) : c2, CX, 467, 0.9);
    // The collar is shaped for the Round neckline: it starts at y = 336, the lowest point of that
    // curve, and ends at 316 near the shoulder. Other necks would leave it floating.
    if (d.neck == Round && d.sleeve != Straps) {
        // little collar
        for (int s : {-1, 1}) {
            cairo_move_to(cr, CX, 336);
            cairo_curve_to(cr, CX + s * 6, 348, CX + s * 20, 350, CX + s * 24, 336);
            cairo_curve_to(cr, CX + s * 22, 326, CX + s * 18, 320, CX + s * 20, 316);
            cairo_curve_to(cr, CX + s * 12, 328, CX + s * 6, 336, CX, 336);
            cairo_close_path(cr);
            fill_outline(cr, tint(c2, 0.6), 2);
        }
    }
}

}  // namespace

// Numbers start at 1, and 17 wraps round to the first dress. i must not be below 1, since the
// remainder of a negative number is negative and would index before the table. The other numbered
// draw functions here work the same way.
void draw_dress(cairo_t* cr, int i) { dress_body(cr, kDress[(i - 1) % 16]); }

// Any number other than 2 or 3 draws nothing. The waist bands reach 4 px beyond the body, one more
// than the dress's ease, so they cover its sides.
void draw_dress_overlay(cairo_t* cr, int i) {
    if (i == 2) {
        // a satin sash with a big bow at the side
        Col c = hex(0x8E5BD6);
        cairo_rectangle(cr, CX - body_hw(466) - 4, 458, 2 * (body_hw(466) + 4), 18);
        fill_outline(cr, c, 2.2);
        bow(cr, tint(c, 0.15), CX + 28, 467, 1.15);
        for (double x = CX - 30; x <= CX + 30; x += 20) {
            flower(cr, hex(0xFFFFFF), hex(0xFFD36E), x - 12, 330 + std::fabs(x - CX) * 0.1 + 6, 5, 5);
        }
    } else if (i == 3) {
        // white lace apron with a Peter Pan collar
        Col w = hex(0xFFFFFF);
        std::vector<P> pts = {{CX - 30, 480}};
        for (auto p : hem_points(600, 52, Scallop)) pts.push_back(p);
        pts.push_back({CX + 30, 480});
        piece(cr, [&](cairo_t* q) { smooth(q, pts, true, 0.3); }, w, [&](cairo_t* q) {
            pattern(q, Pat::Flowers, alpha(hex(0xBFE8D6), 0.9), CX - 60, 490, CX + 60, 620, 0.8);
        });
        cairo_rectangle(cr, CX - body_hw(466) - 4, 460, 2 * (body_hw(466) + 4), 14);
        fill_outline(cr, w, 2);
        for (int s : {-1, 1}) {
            cairo_move_to(cr, CX, 338);
            cairo_curve_to(cr, CX + s * 6, 356, CX + s * 28, 358, CX + s * 30, 336);
            cairo_curve_to(cr, CX + s * 28, 326, CX + s * 22, 318, CX + s * 22, 314);
            cairo_curve_to(cr, CX + s * 14, 330, CX + s * 6, 338, CX, 338);
            cairo_close_path(cr);
            fill_outline(cr, w, 2.2);
        }
        bow(cr, hex(0x4DBF8E), CX, 342, 0.55);
    }
}

// Draws a loop and a tail on each side, then the knot on top to hide where they meet. k scales the
// shape but not the line width, so small bows keep a 2 px outline.
void bow(cairo_t* cr, Col c, double x, double y, double k) {
    for (int s : {-1, 1}) {
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + s * 14 * k, y - 16 * k, x + s * 26 * k, y - 10 * k, x + s * 24 * k, y);
        cairo_curve_to(cr, x + s * 26 * k, y + 10 * k, x + s * 14 * k, y + 16 * k, x, y);
        cairo_close_path(cr);
        fill_outline(cr, c, 2);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + s * 12 * k, y + 26 * k);
        cairo_line_to(cr, x + s * 4 * k, y + 28 * k);
        cairo_close_path(cr);
        fill_outline(cr, shade(c, 0.9), 2);
    }
    circle(cr, x, y, 5 * k);
    fill_outline(cr, tint(c, 0.15), 2);
}

// ---------------------------------------------------------------- tops

namespace {

// flare becomes Cut::endHw, the extra half width at the bottom. c2 colours frill sleeves and most
// of the extras.
struct TopSpec {
    uint32_t c1, c2;
    int neck, sleeve;
    int hem;       // Curve, Scallop, Zigzag
    double flare;  // peplum width
    Pat pat;
    uint32_t pc;
    int extra;  // 0 none, 1 sailor collar, 2 buttons, 3 heart print, 4 bow, 5 hood strings
};

const TopSpec kTop[11] = {
    {0xFFFFFF, 0xFF9FCB, Round, Puff, Curve, 4, Pat::None, 0, 4},
    {0xFFB3D1, 0xFFFFFF, Vee, Short, Curve, 2, Pat::Stripes, 0xFFE0EC, 0},
    {0x9DD6FF, 0x2E5FA8, Round, Short, Curve, 2, Pat::None, 0, 1},
    {0xFFE787, 0xFFFFFF, Square, Straps, Scallop, 3, Pat::Dots, 0xFFFFFF, 0},
    {0xC7A6F2, 0xFFFFFF, Round, Long, Curve, 6, Pat::Stars, 0xFFF3A0, 0},
    {0xA6EBC9, 0xFFFFFF, Sweet, Puff, Scallop, 10, Pat::Flowers, 0xFFFFFF, 0},
    {0xFF8F8F, 0xFFFFFF, Round, Short, Curve, 3, Pat::None, 0, 3},
    {0xF4F0E8, 0x8C6A50, Vee, Long, Curve, 4, Pat::Gingham, 0xE4A0B8, 2},
    {0x5C6BC0, 0xFFFFFF, Round, Frill, Zigzag, 4, Pat::Sparkle, 0xFFFFFF, 0},
    {0xFFC4A3, 0xFFFFFF, Round, Long, Curve, 6, Pat::Waves, 0xFFE2D1, 5},
    {0xF7A8E0, 0xFFFFFF, Sweet, Straps, Scallop, 16, Pat::Hearts, 0xFFFFFF, 4},
};

}  // namespace

void draw_top(cairo_t* cr, int i) {
    const TopSpec& t = kTop[(i - 1) % 11];
    Col c1 = hex(t.c1), c2 = hex(t.c2), pc = hex(t.pc);
    sleeves(cr, t.sleeve, t.sleeve == Frill ? c2 : c1, t.pat, pc);
    Cut cut;
    cut.neck = t.neck;
    cut.sleeveless = t.sleeve == Straps;
    // The top reaches lower than the skirt's waistband, which spans y = 458 to 474, so the two
    // garments overlap and leave no gap at the waist.
    cut.bodiceEnd = 486;
    cut.endHw = t.flare;
    cut.hem = t.hem;
    cut.ease = 4;
    piece(cr, [&](cairo_t* q) { poly(q, outline(cut)); }, c1,
          [&](cairo_t* q) { pattern(q, t.pat, alpha(pc, 0.85), CX - 90, 300, CX + 90, 510); });
    switch (t.extra) {
    case 1:
        for (int s : {-1, 1}) {
            // The two mirrored flaps meet at y = 372 on the axis, and the bow is drawn there
            // afterwards to cover the join.
            poly(cr, {{CX + s * 22, 316}, {CX + s * 56, 322}, {CX + s * 50, 352}, {CX, 372}});
            fill_outline(cr, c2, 2.2);
            cairo_move_to(cr, CX + s * 48, 346);
            cairo_line_to(cr, CX + s * 6, 364);
            stroke(cr, hex(0xFFFFFF), 2);
        }
        bow(cr, hex(0xE8405A), CX, 372, 0.7);
        break;
    case 2:
        // Gives five buttons, from y = 366 to 462.
        for (double y = 366; y < 480; y += 24) {
            circle(cr, CX, y, 4);
            fill_outline(cr, c2, 1.5);
        }
        break;
    case 3:
        heart(cr, CX, 410, 46);
        fill_outline(cr, hex(0xFFFFFF), 2.2);
        heart(cr, CX, 410, 26);
        fill_outline(cr, hex(0xFF5C7A), 2);
        break;
    // White in c2 is treated as having no accent colour, so the bow turns pink. Top 11 takes this
    // path, while top 1 uses its own c2.
    case 4: bow(cr, t.c2 == 0xFFFFFF ? hex(0xFF6FAE) : c2, CX, 346, 0.85); break;
    case 5:
        for (int s : {-1, 1}) {
            cairo_move_to(cr, CX + s * 10, 334);
            cairo_line_to(cr, CX + s * 12, 390);
            // Each string is stroked twice, dark and wide and then narrower in c2, which leaves a
            // border of 0.9 px on both sides.
            stroke(cr, ink(c1), 4);
            cairo_move_to(cr, CX + s * 10, 334);
            cairo_line_to(cr, CX + s * 12, 390);
            stroke(cr, c2, 2.2);
        }
        rrect(cr, CX - 34, 430, 68, 40, 8);
        fill_outline(cr, shade(c1, 0.95), 2);
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- skirts

namespace {

// hemY and hemHw describe the main cloth only. Lace, tulle and the ruffle band extend past them by
// fixed amounts.
struct SkirtSpec {
    uint32_t c1, c2;
    double hemY, hemHw;
    int flare, hem;
    Pat pat;
    uint32_t pc;
    int extra;  // 0 none, 1 pleats, 2 tulle layer, 3 buttons, 4 ruffle band
};

const SkirtSpec kSkirt[10] = {
    {0xFF9FCB, 0xFFD3E8, 655, 118, 0, Scallop, Pat::None, 0, 4},
    {0x7FA7E8, 0xD6E4FF, 640, 112, 0, Curve, Pat::None, 0, 1},
    {0xFFE36E, 0xFFFFFF, 650, 120, 1, Curve, Pat::Dots, 0xFFFFFF, 0},
    {0xE05A78, 0xF7A8BA, 640, 110, 0, Zigzag, Pat::Gingham, 0x8E1E3A, 1},
    {0xC7A6F2, 0xF6E8FF, 700, 140, 1, Scallop, Pat::Sparkle, 0xFFFFFF, 2},
    {0x9EE2C4, 0xFFFFFF, 660, 114, 0, Curve, Pat::Flowers, 0xFFFFFF, 0},
    {0x3F4A8A, 0xFFE27A, 650, 104, 2, Curve, Pat::Stars, 0xFFE27A, 0},
    {0xFFB38A, 0xFFE1CC, 645, 110, 0, Lace, Pat::Stripes, 0xFFD2B8, 3},
    {0xF3F3F8, 0xB8E6FF, 690, 132, 1, Scallop, Pat::Hearts, 0xFFB0C8, 2},
    {0xB37B5A, 0xE8C7A8, 660, 100, 2, Curve, Pat::Diagonal, 0xC9926F, 3},
};

}  // namespace

void draw_skirt(cairo_t* cr, int i) {
    const SkirtSpec& k = kSkirt[(i - 1) % 10];
    Col c1 = hex(k.c1), c2 = hex(k.c2), pc = hex(k.pc);
    double y0 = 462, hw0 = body_hw(y0) + 4;
    // Builds a closed skirt shape for any hem while keeping the same waist and flare. The lace and
    // tulle layers reuse it with a larger hem, so they follow the cloth's sides.
    auto body = [&](double hemY, double hemHw, int hem) {
        std::vector<P> pts;
        for (double y = y0; y < hemY; y += 6) pts.push_back({CX - flare_hw(y, y0, hw0, hemY, hemHw, k.flare), y});
        for (auto p : hem_points(hemY, hemHw, hem)) pts.push_back(p);
        for (double y = hemY - 6; y >= y0; y -= 6) pts.push_back({CX + flare_hw(y, y0, hw0, hemY, hemHw, k.flare), y});
        return pts;
    };
    // The lace is 10 px longer and 6 px wider than the skirt and is painted first, so only its rim
    // shows. The cloth above it then gets a plain curved hem.
    if (k.hem == Lace) {
        poly(cr, body(k.hemY + 10, k.hemHw + 6, Scallop));
        fill_outline(cr, hex(0xFFFFFF), 2);
    }
    if (k.extra == 2) {  // tulle peeking under the hem
        // Longer and wider than the skirt by 14 and 12 px. The fill keeps the path so that the
        // same shape can be outlined.
        auto pts = body(k.hemY + 14, k.hemHw + 12, Zigzag);
        poly(cr, pts);
        src(cr, alpha(c2, 0.85));
        cairo_fill_preserve(cr);
        stroke(cr, ink(c2), 2);
    }
    piece(cr, [&](cairo_t* q) { poly(q, body(k.hemY, k.hemHw, k.hem == Lace ? Curve : k.hem)); }, c1, [&](cairo_t* q) {
        pattern(q, k.pat, alpha(pc, 0.85), CX - 160, 450, CX + 160, 720);
        // Pleats give 13 lines including the centre one, other skirts 6 faint folds without it.
        // Dividing by n + 0.5 keeps the last line off the edge: with hemHw = 112 and n = 6 it
        // lands at about 103.
        int n = k.extra == 1 ? 6 : 3;
        for (int j = -n; j <= n; ++j) {
            if (j == 0 && k.extra != 1) continue;
            double xt = CX + j * (hw0 / (n + 0.5)), xb = CX + j * (k.hemHw / (n + 0.5));
            cairo_move_to(q, xt, y0 + 14);
            // Lines run 12 px past the hem so that they reach the bottom of every wave. piece has
            // to trim the rest.
            cairo_line_to(q, xb, k.hemY + 12);
            stroke(q, alpha(ink(c1), k.extra == 1 ? 0.45 : 0.2), k.extra == 1 ? 2.2 : 2);
        }
    });
    if (k.extra == 4) {
        double top = k.hemY - 26;
        std::vector<P> pts;
        // Uses the same curve as the skirt's side, plus 2 px, so the band's upper corners cover
        // the edge of the cloth.
        double hwT = flare_hw(top, y0, hw0, k.hemY, k.hemHw, k.flare) + 2;
        pts.push_back({CX - hwT, top});
        for (auto p : hem_points(k.hemY + 8, k.hemHw + 8, Scallop)) pts.push_back(p);
        pts.push_back({CX + hwT, top});
        piece(cr, [&](cairo_t* q) { poly(q, pts); }, c2);
    }
    // waistband
    rrect(cr, CX - hw0 - 1, y0 - 4, 2 * hw0 + 2, 16, 5);
    fill_outline(cr, k.extra == 3 ? shade(c1, 0.85) : c2, 2.2);
    if (k.extra == 3)
        for (double y = 490; y < k.hemY - 10; y += 28) {
            circle(cr, CX, y, 4.2);
            fill_outline(cr, c2, 1.5);
        }
}

// ---------------------------------------------------------------- shoes

namespace {

// Glitter has no case in shoe_deco; the branches of draw_shoes that support it add the sparkle
// themselves. Glass slippers ignore deco and always sparkle.
struct ShoeSpec {
    uint32_t c1, c2;
    int kind;  // 0 flat, 1 mary jane, 2 heels, 3 tall boots, 4 sneakers, 5 sandals, 6 ankle boots, 7 glass
    int deco;  // 0 none, 1 bow, 2 heart, 3 star, 4 glitter, 5 flower
};
const ShoeSpec kShoe[12] = {
    {0xFF8FC0, 0xFFD3E8, 1, 1}, {0xE8405A, 0xFFFFFF, 2, 2}, {0xFFFFFF, 0x7FA7E8, 4, 3},
    {0xB07FE0, 0xE8DAFF, 3, 0}, {0xFFE36E, 0xFFFFFF, 5, 5}, {0x9B6A4A, 0xE8C7A8, 6, 0},
    {0xBDEBFF, 0xFFFFFF, 7, 4}, {0x4FC3C0, 0xBFF0EC, 0, 1}, {0xF5C84C, 0xFFF0B0, 2, 4},
    {0xFFB3A0, 0xFFFFFF, 0, 5}, {0x2F2F4F, 0xFF9FCB, 1, 3}, {0xFFFFFF, 0xFF9FCB, 3, 2},
};

void shoe_deco(cairo_t* cr, int deco, Col c, double x, double y) {
    switch (deco) {
    case 1: bow(cr, c, x, y, 0.42); break;
    case 2: heart(cr, x, y, 11); fill_outline(cr, c, 1.5); break;
    case 3: star(cr, x, y, 7, 3); fill_outline(cr, c, 1.5); break;
    case 5: flower(cr, c, hex(0xFFD36E), x, y, 7); break;
    default: break;
    }
}

}  // namespace

// Each foot is drawn completely before the next, centred 24 px from the axis. s mirrors details
// that belong on the outer side.
void draw_shoes(cairo_t* cr, int i) {
    const ShoeSpec& k = kShoe[(i - 1) % 12];
    Col c1 = hex(k.c1), c2 = hex(k.c2);
    for (int s : {-1, 1}) {
        double fx = CX + s * 24;
        // Shared closed outline of a low shoe. The sole stays at y = 801, while top sets how much
        // of the foot is covered and hw the width of the opening.
        auto toe = [&](cairo_t* q, double top, double hw) {
            smooth(q, {{fx - hw, top}, {fx - hw - 3, 788}, {fx - 8, 801}, {fx + 8, 801}, {fx + hw + 3, 788},
                       {fx + hw, top}, {fx, top - 2}},
                   true, 0.8);
        };
        switch (k.kind) {
        case 3: case 6: {  // boots: a shaft up the leg
            double top = k.kind == 3 ? 690 : 742;
            piece(cr, [&](cairo_t* q) {
                smooth(q, {{fx - 19, top}, {fx - 17, 730}, {fx - 15, 770}, {fx - 17, 792}, {fx - 8, 803}, {fx + 8, 803},
                           {fx + 17, 792}, {fx + 15, 770}, {fx + 17, 730}, {fx + 19, top}},
                       true, 0.7);
            }, c1, [&](cairo_t* q) { pattern(q, k.kind == 3 ? Pat::Hearts : Pat::None, alpha(c2, 0.8), fx - 30, top, fx + 30, 800, 0.6); });
            // The cuff is wider than the shaft and is drawn over its upper edge. The decoration
            // comes later still, 24 px below the top.
            rrect(cr, fx - 21, top - 4, 42, 12, 5);
            fill_outline(cr, c2, 2);
            if (k.deco) shoe_deco(cr, k.deco, hex(0xFF6FAE), fx, top + 24);
            break;
        }
        case 4: {  // sneakers
            piece(cr, [&](cairo_t* q) { toe(q, 766, 15); }, c1);
            // The sole strip goes over the lower edge of the shoe, so it must follow the upper
            // part.
            rrect(cr, fx - 19, 792, 38, 10, 4);
            fill_outline(cr, c2, 2);
            for (int j = 0; j < 3; ++j) {
                cairo_move_to(cr, fx - 6, 772 + j * 6);
                cairo_line_to(cr, fx + 6, 772 + j * 6);
                stroke(cr, c2, 2);
            }
            shoe_deco(cr, k.deco, c2, fx + s * 10, 785);
            break;
        }
        case 5: {  // sandals: straps over the bare foot
            rrect(cr, fx - 17, 796, 34, 8, 3);
            fill_outline(cr, c2, 2);
            // Two separate straps leave gaps through which the foot drawn underneath stays
            // visible.
            for (double y : {776.0, 788.0}) {
                rrect(cr, fx - 15, y - 3, 30, 7, 3);
                fill_outline(cr, c1, 2);
            }
            shoe_deco(cr, k.deco, hex(0xFF8FB8), fx, 782);
            break;
        }
        case 7: {  // glass slippers
            // Painted directly rather than through piece, because the fill is translucent and the
            // foot should show through. The path is kept for the outline, and the highlights go on
            // last.
            toe(cr, 776, 14);
            src(cr, alpha(c1, 0.55));
            cairo_fill_preserve(cr);
            stroke(cr, shade(c1, 0.7), 2.2);
            shine(cr, fx - 5, 787, 5, 7, 0.9);
            pattern(cr, Pat::Sparkle, hex(0xFFFFFF), fx - 16, 776, fx + 16, 800, 0.5);
            break;
        }
        default: {
            // Heels open 4 px lower than flats and mary janes, showing more of the foot.
            double top = k.kind == 2 ? 782 : 778;
            piece(cr, [&](cairo_t* q) { toe(q, top, 14); }, c1);
            if (k.kind == 1) {  // mary jane strap
                // The strap crosses just above the shoe's opening. A dark stroke under a narrower
                // one gives it an outline of 1.25 px.
                cairo_move_to(cr, fx - 14, 776);
                cairo_line_to(cr, fx + 14, 776);
                stroke(cr, ink(c1), 5.5);
                cairo_move_to(cr, fx - 14, 776);
                cairo_line_to(cr, fx + 14, 776);
                stroke(cr, c1, 3);
            }
            if (k.kind == 2) {  // heels: a pointed toe and a thin heel peeking out
                // The heel ends at y = 808, 7 px below the sole, so it stays visible under the
                // outer side of the shoe.
                poly(cr, {{fx + s * 12, 796}, {fx + s * 16, 796}, {fx + s * 15, 808}, {fx + s * 13, 808}});
                fill_outline(cr, shade(c1, 0.8), 1.5);
            }
            shine(cr, fx - 5, 790, 5, 3.5, 0.7);
            shoe_deco(cr, k.deco, k.deco == 4 ? c2 : c2, fx, top + 6);
            if (k.deco == 4) pattern(cr, Pat::Sparkle, hex(0xFFFFFF), fx - 16, top, fx + 16, 800, 0.5);
            break;
        }
        }
    }
}

}  // namespace art
