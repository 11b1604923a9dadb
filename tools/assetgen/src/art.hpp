// The game's pictures. Everything worn is drawn on the full 768x1024 canvas
// around one shared body, so every garment fits all three models.
#pragma once
#include "draw.hpp"

namespace art {

constexpr int W = 768, H = 1024;
constexpr double CX = 384;  // the body's axis

// Body landmarks in canvas pixels.
constexpr double HEAD_Y = 220, HEAD_RX = 60, HEAD_RY = 66;
constexpr double WAIST_Y = 470;
double body_hw(double y);  // half width of the torso at canvas y (330..590)
// Arm centre line of side s (-1 = her left on the viewer's left... just "left on screen").
std::vector<P> arm_line(int s);
P hand_at(int s);
// A tapered limb round a centre line; capped ends are round unless flat.
void limb(cairo_t* cr, const std::vector<P>& line, const std::vector<double>& hw, bool flatEnds = false);

void bow(cairo_t* cr, Col c, double x, double y, double k);  // a ribbon bow, k = scale

void draw_model(cairo_t* cr, int model, bool eyesClosed);
void draw_hair(cairo_t* cr, int style, bool overlay);

void draw_dress(cairo_t* cr, int i);          // 1..16
void draw_dress_overlay(cairo_t* cr, int i);  // 2 or 3
void draw_top(cairo_t* cr, int i);            // 1..11
void draw_skirt(cairo_t* cr, int i);          // 1..10
void draw_shoes(cairo_t* cr, int i);          // 1..12
void draw_tiara(cairo_t* cr, int i);          // 1..7
void draw_belt(cairo_t* cr, int i);           // 1..7
void draw_necklace(cairo_t* cr, int i);       // 1..6
void draw_wings(cairo_t* cr, int i);          // 1..7
void draw_bag(cairo_t* cr, int i);            // 1..11

}  // namespace art
