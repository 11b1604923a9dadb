// The six hair styles and their front layers (bangs, a flower, a ribbon).
#include "art.hpp"

namespace art {
// ---------------------------------------------------------------- hair

namespace {

// Style numbers count from 1, so st - 1 is the index: style 3 reads entry 2. The remainder wraps
// larger numbers, 7 taking the colour of 1, but st must be at least 1, because 0 would index -1.
Col hair_colour(int st) {
    static const uint32_t c[] = {0xF3C462, 0x8A5530, 0xF59AC4, 0x3D3247, 0xC85A3C, 0xB79BE8};
    return hex(c[(st - 1) % 6]);
}

// Hair points keep x relative to the centre line and y in canvas pixels, so only x moves here.
// Mirroring must come before this shift, since mirror flips round x = 0.
std::vector<P> off(std::vector<P> pts) {
    for (auto& p : pts) p.x += CX;
    return pts;
}
std::vector<P> mirror(std::vector<P> pts) {
    for (auto& p : pts) p.x = -p.x;
    return pts;
}

// Lets one point list, written for s = 1, serve both sides: loops over {-1, 1} get the flipped
// copy for -1.
std::vector<P> mirror_if(int s, std::vector<P> pts) { return s < 0 ? mirror(pts) : pts; }

void lock(cairo_t* cr, Col c, const std::vector<P>& rel) {
    smooth(cr, off(rel), true, 0.9);
    fill_outline(cr, c, 2.6);
}

// Dark strand lines inside a lock.
void strands(cairo_t* cr, Col c, const std::vector<std::vector<P>>& lines) {
    for (auto& l : lines) {
        smooth(cr, off(l), false);
        stroke(cr, alpha(ink(c), 0.55), 1.8);
    }
}

// top moves only the middle crown point. The lower edge runs at y 270 to 285, across the face, so
// callers follow this with open_face.
void cap(cairo_t* cr, Col c, double top = 142) {
    smooth(cr, off({{-68, 285}, {-72, 220}, {-62, 172}, {-34, 148}, {0, top}, {34, 148}, {62, 172}, {72, 220},
                    {68, 285}, {40, 280}, {0, 270}, {-40, 280}}),
           true, 0.9);
    fill_outline(cr, c, 2.8);
}

// Opens the face: clears the head below the hairline and inks the new edge.
void open_face(cairo_t* cr, const std::vector<P>& hairline, Col c) {
    // The hairline must run left to right: the right corner is appended first, and a reversed list
    // would make the polygon cross itself.
    auto window = [&](cairo_t* w) {
        std::vector<P> pts = off(hairline);
        pts.push_back({CX + 80, 330});
        pts.push_back({CX - 80, 330});
        poly(w, pts);
    };
    auto headE = [](cairo_t* w) { ellipse(w, CX, HEAD_Y, HEAD_RX - 0.5, HEAD_RY - 0.5); };
    // CLEAR erases whatever the target holds, not just hair, so this must run inside the group
    // draw_hair pushes. The clip limits it to where window and head overlap, and hair outside the
    // head survives.
    cairo_save(cr);
    headE(cr);
    cairo_clip(cr);
    window(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
    // ATOP paints only where hair is left, so the half of the 5.2 stroke over the cleared face
    // vanishes and about 2.6 stays visible, the width lock passes for its outline.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    headE(cr);
    cairo_clip(cr);
    window(cr);
    stroke(cr, ink(c), 5.2);
    cairo_restore(cr);
    // Clip and stroke swap roles here: the head's edge is inked inside the window, which borders
    // the hair hanging beside the face.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    window(cr);
    cairo_clip(cr);
    headE(cr);
    stroke(cr, ink(c), 5.2);
    cairo_restore(cr);
}

void halo(cairo_t* cr) {
    // the glossy ring highlight of cartoon hair
    cairo_save(cr);
    // ATOP confines the gloss to hair already in the group, so halo has to come after the locks it
    // should shine on.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    // With y pointing down, 1.5 PI is straight up. The arcs stop at 1.42 PI and resume at 1.52 PI,
    // which leaves a small gap near the top.
    cairo_arc(cr, CX, 214, 56, PI * 1.12, PI * 1.42);
    stroke(cr, alpha(hex(0xFFFFFF), 0.45), 7);
    cairo_arc(cr, CX, 214, 56, PI * 1.52, PI * 1.7);
    stroke(cr, alpha(hex(0xFFFFFF), 0.45), 7);
    cairo_restore(cr);
}

const std::vector<P> kHairlineHigh = {{-80, 250}, {-62, 215}, {-50, 190}, {-28, 176}, {0, 172},
                                      {28, 176},  {50, 190},  {62, 215},  {80, 250}};

// The first seven points follow the crown, the rest run back along the hem, alternating between
// about y 195 and 210. That hangs below the hairline's 172 at the centre and hides its inked edge.
void bangs_zigzag(cairo_t* cr, Col c) {
    lock(cr, c,
         {{-62, 222}, {-62, 180}, {-40, 152}, {0, 146}, {40, 152}, {62, 180}, {62, 222}, {52, 204}, {44, 212},
          {34, 196}, {20, 208}, {8, 194}, {-6, 208}, {-20, 195}, {-34, 210}, {-44, 198}, {-54, 214}});
    strands(cr, c, {{{-30, 160}, {-36, 190}}, {{2, 156}, {0, 188}}, {{32, 160}, {38, 186}}});
}

void bangs_straight(cairo_t* cr, Col c) {
    lock(cr, c,
         {{-63, 225}, {-62, 178}, {-38, 150}, {0, 144}, {38, 150}, {62, 178}, {63, 225}, {52, 205}, {40, 201},
          {20, 203}, {0, 202}, {-20, 203}, {-40, 201}, {-52, 205}});
    strands(cr, c, {{{-20, 160}, {-22, 195}}, {{14, 158}, {16, 195}}});
}

void bangs_swept(cairo_t* cr, Col c, int s) {
    // side-swept fringe, heavier on side s
    lock(cr, c,
         mirror_if(s, {{-63, 230}, {-62, 178}, {-36, 150}, {4, 144}, {40, 152}, {62, 180}, {64, 222}, {54, 200},
                       {36, 186}, {10, 184}, {-16, 192}, {-36, 206}, {-52, 224}}));
}

}  // namespace

// (x, y) is the knot and k scales every offset from it, though not the outline widths. Tails,
// loops and knot are drawn in that order, so the knot covers the point where all the ends meet.
void ribbon(cairo_t* cr, Col c, double x, double y, double k) {
    for (int s : {-1, 1}) {
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + s * 10 * k, y + 26 * k, x + s * 4 * k, y + 34 * k, x + s * 12 * k, y + 40 * k);
        cairo_line_to(cr, x + s * 20 * k, y + 32 * k);
        cairo_curve_to(cr, x + s * 12 * k, y + 26 * k, x + s * 8 * k, y + 12 * k, x, y);
        cairo_close_path(cr);
        fill_outline(cr, shade(c, 0.92), 2.2);
    }
    for (int s : {-1, 1}) {
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + s * 16 * k, y - 22 * k, x + s * 32 * k, y - 12 * k, x + s * 28 * k, y + 2 * k);
        cairo_curve_to(cr, x + s * 26 * k, y + 14 * k, x + s * 12 * k, y + 10 * k, x, y);
        cairo_close_path(cr);
        fill_outline(cr, c, 2.2);
        cairo_move_to(cr, x + s * 7 * k, y - 2 * k);
        cairo_curve_to(cr, x + s * 14 * k, y - 9 * k, x + s * 20 * k, y - 8 * k, x + s * 22 * k, y - 2 * k);
        stroke(cr, alpha(ink(c), 0.6), 1.6);
    }
    ellipse(cr, x, y, 7 * k, 8 * k);
    fill_outline(cr, tint(c, 0.1), 2.2);
    shine(cr, x - 12 * k, y - 6 * k, 7 * k, 4 * k, 0.6);
}

// Draws either the base hair or, with overlay set, the separate front layer. Only styles 1, 5 and
// 6 have a front layer; for the others an overlay call draws nothing.
void draw_hair(cairo_t* cr, int st, bool overlay) {
    Col c = hair_colour(st);
    if (overlay) {
        if (st == 1) {
            // The group keeps halo's ATOP on the bangs alone; painted directly, the ring would
            // also mark whatever the canvas already held. It repeats the base ring at the same
            // place, because the bangs cover that one.
            cairo_push_group(cr);
            bangs_zigzag(cr, c);
            halo(cr);
            cairo_pop_group_to_source(cr);
            cairo_paint(cr);
        } else if (st == 5) {
            // Leaves go first so that the flowers lie over them.
            for (int s : {-1, 1}) {
                ellipse(cr, CX + 50 + s * 22, 184 + 6, 11, 6);
                fill_outline(cr, hex(0x7CCB7A), 2);
            }
            flower(cr, hex(0xFF8FB8), hex(0xFFE070), CX + 50, 176, 24, 5);
            flower(cr, hex(0xFFFFFF), hex(0xFFB347), CX + 72, 196, 12, 5);
        } else if (st == 6) {
            ribbon(cr, hex(0xE8506E), CX + 66, 184, 1.0);
        }
        return;
    }
    // All base styles are built in a group, so the clearing in open_face and the ATOP strokes act
    // on the hair and never on the caller's canvas.
    cairo_push_group(cr);
    switch (st) {
    case 1: {
        for (int s : {-1, 1}) {
            lock(cr, c, mirror_if(s, {{52, 200}, {74, 250}, {84, 340}, {88, 430}, {74, 452}, {58, 436}, {54, 340},
                                      {50, 270}}));
            strands(cr, c, {mirror_if(s, {{62, 260}, {70, 350}, {74, 430}})});
        }
        cap(cr, c);
        open_face(cr, kHairlineHigh, c);
        // These face-framing locks reach into the opened area, so they must follow open_face or it
        // would cut them away.
        for (int s : {-1, 1}) lock(cr, c, mirror_if(s, {{62, 200}, {66, 262}, {58, 302}, {52, 262}, {54, 215}}));
        halo(cr);
        break;
    }
    case 2: {
        // One closed shape does the work of both side locks and cap here, which is why this style
        // makes no cap call.
        lock(cr, c,
             {{-76, 300}, {-84, 240}, {-72, 172}, {-36, 144}, {0, 138}, {36, 144}, {72, 172}, {84, 240}, {76, 300},
              {64, 308}, {54, 296}, {50, 250}, {0, 240}, {-50, 250}, {-54, 296}, {-64, 308}});
        strands(cr, c, {{{-70, 220}, {-72, 290}}, {{70, 220}, {72, 290}}, {{-58, 180}, {-64, 240}}});
        open_face(cr, kHairlineHigh, c);
        bangs_straight(cr, c);
        halo(cr);
        break;
    }
    case 3: {
        for (int s : {-1, 1}) {
            lock(cr, c, mirror_if(s, {{60, 182}, {92, 198}, {112, 258}, {118, 330}, {106, 392}, {92, 408}, {96, 362},
                                      {90, 292}, {70, 236}}));
            strands(cr, c, {mirror_if(s, {{82, 210}, {104, 280}, {104, 370}})});
        }
        cap(cr, c);
        open_face(cr, kHairlineHigh, c);
        bangs_swept(cr, c, 1);
        halo(cr);
        for (int s : {-1, 1}) {
            // The ties come last to cover the joints of tails and cap. The shine's -3 is not
            // multiplied by s, so the light falls from the same side on both.
            circle(cr, CX + s * 70, 190, 9);
            fill_outline(cr, hex(0x7FD1E8), 2.2);
            shine(cr, CX + s * 70 - 3, 186, 4, 3, 0.7);
        }
        break;
    }
    case 4: {
        // The bun spans y 96 to 160. The cap is drawn over its lower part, with its top at 146
        // instead of 142 so that a little more of the bun shows.
        circle(cr, CX, 128, 32);
        fill_outline(cr, c, 2.8);
        strands(cr, c, {{{-18, 112}, {-6, 102}, {14, 108}}, {{-22, 134}, {0, 120}, {22, 132}}});
        cap(cr, c, 146);
        open_face(cr, kHairlineHigh, c);
        for (int s : {-1, 1})
            lock(cr, c, mirror_if(s, {{63, 236}, {62, 180}, {40, 152}, {4, 148}, {8, 170}, {26, 196}, {48, 218}}));
        halo(cr);
        ellipse(cr, CX, 158, 18, 5);
        fill_outline(cr, hex(0xFF9EC7), 2);
        break;
    }
    case 5: {
        for (int s : {-1, 1}) {
            lock(cr, c, mirror_if(s, {{54, 196}, {78, 240}, {90, 290}, {82, 330}, {96, 372}, {86, 414}, {98, 452},
                                      {78, 478}, {66, 458}, {72, 420}, {60, 380}, {68, 340}, {56, 300}, {52, 250}}));
            strands(cr, c, {mirror_if(s, {{66, 250}, {76, 300}, {70, 340}, {82, 380}, {76, 420}})});
        }
        cap(cr, c);
        open_face(cr, kHairlineHigh, c);
        bangs_swept(cr, c, -1);
        halo(cr);
        break;
    }
    // Style 6, and any number without a case. It is lopsided: one tail at positive x, where the
    // overlay's ribbon sits at its root, and a single thin lock on the other side.
    default: {
        lock(cr, c, {{56, 172}, {94, 188}, {114, 250}, {120, 330}, {112, 402}, {96, 432}, {96, 380}, {88, 310},
                     {72, 240}});
        strands(cr, c, {{{84, 200}, {104, 270}, {104, 380}}, {{96, 220}, {112, 300}}});
        cap(cr, c);
        open_face(cr, kHairlineHigh, c);
        bangs_straight(cr, c);
        lock(cr, c, {{-62, 200}, {-68, 262}, {-60, 300}, {-52, 262}, {-54, 215}});
        halo(cr);
        break;
    }
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

}  // namespace art
