// Writes every picture of the game and the hearts particle file.
//   assetgen OUTDIR [--docs DOCDIR]
// DOCDIR receives contact sheets and outfit composites for review.
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "art.hpp"
#include "icons.hpp"
#include "particles.hpp"
#include "ui.hpp"

using namespace art;

namespace {

// Pads to three digits, 7 giving "007", which also makes the sorted map list pictures in numeric
// order.
std::string num(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "%03d", i);
    return b;
}

// Design point (y up) to canvas pixel (y down).
P canvas(double dx, double dy) { return {dx, H - dy}; }

// One picture to make: its file name in out and the code that draws it on the full canvas.
struct Item {
    std::string name;
    std::function<void(cairo_t*)> draw;  // empty = blank picture
};
// Pictures that can replace one another at the same spot. They share the design point (dx, dy) and
// end up with one common size, so swapping them never shifts or rescales anything.
struct Pair {
    std::string key;
    double dx, dy;
    std::vector<Item> items;
};

// An empty function is a valid input and leaves the canvas untouched, which is how the "hidden"
// pictures are made.
Img full(const std::function<void(cairo_t*)>& f) {
    Img img(W, H);
    if (f) {
        Ctx cr(img);
        f(cr);
    }
    return img;
}

std::map<std::string, Img> out;            // every file, by name (sorted: stable order)
std::map<std::string, Img> fullCanvas;     // garments on the whole canvas, for thumbnails
// Final size of each group by key, kept only for the report main prints.
std::map<std::string, std::pair<int, int>> pairSize;
// Filled by add_pair alone, so just the garments can be placed by name without giving a point.
std::map<std::string, P> designPoint;

// Finds the smallest size, centred on the design point, that holds every picture of the group,
// then crops them all to it. For a centre at x 333 and drawing from 233 to 413, the reaches are
// 100 and 80, so hx is 100, w is 2 * 103 = 206 and the crop starts at 230.
void add_pair(const Pair& p) {
    P c = canvas(p.dx, p.dy);
    double hx = 1, hy = 1;
    std::vector<Img> imgs;
    for (auto& it : p.items) {
        imgs.push_back(full(it.draw));
        Box b = content_box(imgs.back());
        // A blank picture has no box to measure, but it still gets the common size in the loop
        // below. A group of blanks alone would come out 8 by 8.
        if (b.empty()) continue;
        hx = std::max({hx, c.x - b.x0, b.x1 - c.x});
        hy = std::max({hy, c.y - b.y0, b.y1 - c.y});
    }
    // The 3 adds a margin for soft edges. Doubling a whole number keeps both sides even, so w / 2
    // is exact and the design point falls on the picture's centre.
    int w = 2 * (int)std::ceil(hx + 3), h = 2 * (int)std::ceil(hy + 3);
    pairSize[p.key] = {w, h};
    for (size_t i = 0; i < p.items.size(); ++i) {
        const std::string& n = p.items[i].name;
        out[n] = crop(imgs[i], (int)(c.x - w / 2), (int)(c.y - h / 2), w, h);
        designPoint[n] = {p.dx, p.dy};
        // The move must follow the crop, because it gives the full-size image away.
        fullCanvas[n] = std::move(imgs[i]);
    }
}

// Places a game picture by its centre at a design point, as the game does.
void place(cairo_t* cr, const std::string& name, double dx, double dy) {
    // at throws when the picture has not been made yet, so the build order in main matters to
    // every caller.
    const Img& img = out.at(name);
    P c = canvas(dx, dy);
    cairo_set_source_surface(cr, img.surf(), c.x - img.w() / 2.0, c.y - img.h() / 2.0);
    cairo_paint(cr);
}
void place(cairo_t* cr, const std::string& name) {
    P d = designPoint.at(name);
    place(cr, name, d.x, d.y);
}

// An empty name means that layer is left out. The tables and literals below fill the fields by
// position, so a changed field order silently puts names in the wrong layer.
struct Outfit {
    int model;
    std::string wing, shoe, dress, dressOv, skirt, top, belt, necklace, hair, hairOv, tiara, bag;
};

// The dressed model on a transparent full canvas, layers stacked like the game.
Img dressed(const Outfit& o, const Img* modelOverride = nullptr) {
    Img img(W, H);
    Ctx cr(img);
    auto put = [&](const std::string& n) {
        if (!n.empty()) place(cr, n);
    };
    put(o.wing);
    if (modelOverride) {
        P c = canvas(384, 530);
        cairo_set_source_surface(cr, modelOverride->surf(), c.x - modelOverride->w() / 2.0, c.y - modelOverride->h() / 2.0);
        cairo_paint(cr);
    } else {
        place(cr, "model_standing_" + num(o.model) + ".png", 384, 530);
    }
    for (auto* n : {&o.shoe, &o.dress, &o.dressOv, &o.skirt, &o.top, &o.belt, &o.necklace, &o.hair, &o.hairOv,
                    &o.tiara, &o.bag})
        put(*n);
    return img;
}

// The selection picture of model m: she is exactly as the dress-up screen first shows
// her (her own body, hair 1, dress 1, shoes 1), standing on a podium in the colour of
// her hearts, with a little lean of her own.
Img selection_picture(const Img& dressedImg, int m) {
    // Trimming to the visible pixels makes the bottom edge of fig the soles of her feet, which the
    // placement further down relies on.
    Box b = content_box(dressedImg);
    Img fig = crop(dressedImg, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
    const struct { Col c; double lean; } looks[3] = {{hex(0x3FC8D8), -2.5}, {hex(0xFFC23C), 0}, {hex(0xE256CF), 2.5}};
    // m has to be 1 to 3, as it indexes the three looks directly.
    const Col c = looks[m - 1].c;
    Img img(250, 500);
    Ctx cr(img);
    const double cx = 125, top = 466, rx = 100, ry = 17, depth = 16;
    // a soft glow of her colour behind her
    cairo_save(cr);
    cairo_translate(cr, cx, 250);
    // Stretching y by two turns the circle of radius 110 into a tall oval reaching 220 above and
    // below its centre.
    cairo_scale(cr, 1, 2);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 110);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.30);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 110, 0, 2 * PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    // the podium: a short drum with a light top
    cairo_save(cr);
    // The drum's side is one path: the lower front arc from right to left, a line up, the front
    // arc of the top from left to right, and the closing line down. Each restore undoes only the
    // squashing; points already added stay where they are.
    cairo_translate(cr, cx, top + depth);
    cairo_scale(cr, 1, ry / rx);
    cairo_arc(cr, 0, 0, rx, 0, PI);
    cairo_restore(cr);
    cairo_line_to(cr, cx - rx, top);
    cairo_save(cr);
    cairo_translate(cr, cx, top);
    cairo_scale(cr, 1, ry / rx);
    cairo_arc_negative(cr, 0, 0, rx, PI, 0);
    cairo_restore(cr);
    cairo_close_path(cr);
    fill_outline(cr, shade(c, 0.82), 2.5);
    // The lid is painted after the side, so it covers the side's upper edge.
    ellipse(cr, cx, top, rx, ry);
    fill_outline(cr, tint(c, 0.45), 2.5);
    ellipse(cr, cx, top, rx * 0.78, ry * 0.7);
    stroke(cr, alpha(hex(0xFFFFFF), 0.7), 2);
    // her, feet on the podium
    double k = std::min(200.0 / fig.w(), (top - 8) / fig.h());
    cairo_save(cr);
    // The origin moves to her feet before the rotation, and the image is set with its bottom
    // centre there. The lean therefore swings her head and leaves the feet on the podium.
    cairo_translate(cr, cx, top + 2);
    cairo_rotate(cr, looks[m - 1].lean * PI / 180);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, fig.surf(), -fig.w() / 2.0, -fig.h());
    // The filter belongs to the current source pattern, so it has to be set after the source;
    // setting a new source would lose it.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
    // sparkles round her
    Rng r(0x5E1u + (uint32_t)m);
    for (int i = 0; i < 5; ++i) {
        // Odd i goes to the left margin and even i to the right, which keeps the stars beside her:
        // two left, three right. The three draws happen in the order x, y, size, and reordering
        // them would change the picture.
        double x = i % 2 ? r.range(14, 40) : r.range(210, 236), y = r.range(40, 400), sz = r.range(5, 9);
        star(cr, x, y, sz, sz * 0.3, 4, 0);
        src(cr, alpha(i % 3 ? hex(0xFFFFFF) : tint(c, 0.3), 0.95));
        cairo_fill(cr);
    }
    return img;
}

// The crop is centred on the same design point (384, 530) at which dressed places the model, so
// she lands back exactly where she was drawn and the garments fit her.
Img model_picture(int m, bool closed) {
    Img f = full([&](cairo_t* cr) { draw_model(cr, m, closed); });
    P c = canvas(384, 530);
    return crop(f, (int)c.x - 150, (int)c.y - 350, 300, 700);
}

void build_garments() {
    // Each overlay is a group of its own at the same point as its base. The two may differ in size
    // and still line up, since both are placed by their centres.
    Pair dress{"dress", 333, 427, {}}, dressOv{"dress overlay", 333, 427, {}};
    // i is captured by value because the drawing runs later, in add_pair, when the loop variable
    // is gone.
    for (int i = 1; i <= 16; ++i) dress.items.push_back({"dress_" + num(i) + ".png", [i](cairo_t* c) { draw_dress(c, i); }});
    // Overlay names carry the plain number, dress_2_1 beside dress_002. The code that looks them
    // up builds them the same way.
    dressOv.items = {{"dress_hidden.png", {}},
                     {"dress_2_1.png", [](cairo_t* c) { draw_dress_overlay(c, 2); }},
                     {"dress_3_1.png", [](cairo_t* c) { draw_dress_overlay(c, 3); }}};
    Pair hair{"hair", 417, 710, {}}, hairOv{"hair overlay", 417, 710, {}};
    for (int i = 1; i <= 6; ++i) hair.items.push_back({"hair_" + num(i) + ".png", [i](cairo_t* c) { draw_hair(c, i, false); }});
    hairOv.items = {{"hair_1_1.png", [](cairo_t* c) { draw_hair(c, 1, true); }},
                    {"hair_5_1.png", [](cairo_t* c) { draw_hair(c, 5, true); }},
                    {"hair_6_1.png", [](cairo_t* c) { draw_hair(c, 6, true); }},
                    {"hair_hidden.png", {}}};
    Pair top{"top", 382, 633, {}}, skirt{"skirt", 393, 437, {}}, tiara{"tiara", 350, 825, {{"tiara_hidden.png", {}}}};
    for (int i = 1; i <= 11; ++i) top.items.push_back({"up_" + num(i) + ".png", [i](cairo_t* c) { draw_top(c, i); }});
    for (int i = 1; i <= 10; ++i) skirt.items.push_back({"skirt_" + num(i) + ".png", [i](cairo_t* c) { draw_skirt(c, i); }});
    for (int i = 1; i <= 7; ++i) tiara.items.push_back({"tiara_" + num(i) + ".png", [i](cairo_t* c) { draw_tiara(c, i); }});
    Pair belt{"belt", 402, 430, {{"belt_hidden_2.png", {}}}};
    for (int i = 1; i <= 7; ++i) belt.items.push_back({"belt_" + num(i) + ".png", [i](cairo_t* c) { draw_belt(c, i); }});
    Pair neck{"necklace", 410, 670, {{"necklace_hidden_2.png", {}}, {"necklace_hidden.png", {}}}};
    for (int i = 1; i <= 6; ++i) neck.items.push_back({"necklace_" + num(i) + ".png", [i](cairo_t* c) { draw_necklace(c, i); }});
    Pair wings{"wings", 350, 630, {{"wing_hidden_2.png", {}}}};
    for (int i = 1; i <= 7; ++i) wings.items.push_back({"wings_" + num(i) + ".png", [i](cairo_t* c) { draw_wings(c, i); }});
    Pair bag{"bag", 387, 485, {{"bag_hidden.png", {}}}};
    for (int i = 1; i <= 11; ++i) bag.items.push_back({"bag_" + num(i) + ".png", [i](cairo_t* c) { draw_bag(c, i); }});
    Pair shoe{"shoes", 347, 270, {}};
    for (int i = 1; i <= 12; ++i) shoe.items.push_back({"shoe_" + num(i) + ".png", [i](cairo_t* c) { draw_shoes(c, i); }});
    // Nothing is drawn before this loop; until here the groups are just lists of names and
    // functions.
    for (auto* p : {&dress, &dressOv, &hair, &hairOv, &top, &skirt, &tiara, &belt, &neck, &wings, &bag, &shoe}) add_pair(*p);
}

// The first layer is the lowest. Every layer has to be a full canvas, since all are painted at the
// origin; the cropped pictures in out would not line up.
Img stack(std::initializer_list<const Img*> layers) {
    Img img(W, H);
    Ctx cr(img);
    for (auto* l : layers) {
        cairo_set_source_surface(cr, l->surf(), 0, 0);
        cairo_paint(cr);
    }
    return img;
}

Img hair_preview(int i) {
    Img head = full([](cairo_t* c) { draw_model(c, 1, false); });
    // These are the styles for which draw_hair has a front layer. A style that gains one must be
    // added here too, or its thumbnail will lack it.
    std::string ov = i == 1 ? "hair_1_1.png" : i == 5 ? "hair_5_1.png" : i == 6 ? "hair_6_1.png" : "";
    Img h = ov.empty() ? stack({&head, &fullCanvas.at("hair_" + num(i) + ".png")})
                       : stack({&head, &fullCanvas.at("hair_" + num(i) + ".png"), &fullCanvas.at(ov)});
    // Cuts out the head and the upper part of the hair; locks below y 416 are left off.
    return crop(h, (int)CX - 130, 96, 260, 320);
}

void build_thumbs() {
    const Col card = hex(0xFF9FCB);
    auto thumbOf = [&](const std::string& thumb, const Img& item) { out[thumb] = thumb_card(item, card); };
    for (int i = 1; i <= 16; ++i) {
        std::string d = "dress_" + num(i) + ".png";
        // Dresses 2 and 3 consist of two layers, so their card needs both stacked; a card of the
        // base alone would show half a dress.
        if (i == 2 || i == 3) {
            Img s = stack({&fullCanvas.at(d), &fullCanvas.at("dress_" + std::to_string(i) + "_1.png")});
            thumbOf("dress_thumb_" + num(i) + ".png", s);
        } else {
            thumbOf("dress_thumb_" + num(i) + ".png", fullCanvas.at(d));
        }
    }
    for (int i = 1; i <= 6; ++i) thumbOf("hair_thumb_" + num(i) + ".png", hair_preview(i));
    // The counts must not exceed those in build_garments, because a missing picture makes at
    // throw. A smaller count would leave garments without a thumbnail.
    struct { const char* thumb; const char* pic; int n; } cats[] = {
        {"up_thumb_", "up_", 11},         {"skirt_thumb_", "skirt_", 10}, {"tiara_thumb_", "tiara_", 7},
        {"belt_thumb_", "belt_", 7},      {"necklace_thumb_", "necklace_", 6}, {"wings_thumb_", "wings_", 7},
        {"bag_thumb_", "bag_", 11},       {"shoe_thumb_", "shoe_", 12}};
    for (auto& c : cats)
        for (int i = 1; i <= c.n; ++i)
            thumbOf(std::string(c.thumb) + num(i) + ".png", fullCanvas.at(std::string(c.pic) + num(i) + ".png"));
    out["none.png"] = none_card();
}

void build_ui() {
    out["bg.png"] = bg_title();
    out["bg_select.png"] = bg_select();
    out["background.png"] = bg_room();
    out["bg001.png"] = bg_runway();
    out["dressbg.png"] = bg_ballroom();
    out["title.png"] = logo();
    const Col pink = hex(0xFF6FAE), violet = hex(0xA77BE0), mint = hex(0x4FC3A0), sky = hex(0x5AAEE8),
              coral = hex(0xFF7F7F), gold = hex(0xF5B83C);
    out["play.png"] = pill_button(260, 120, "PLAY", pink, true);
    out["store.png"] = round_button(110, 96, gold, Icon::Store);
    out["music_def_on.png"] = round_button(110, 96, violet, Icon::Note);
    out["music_def_off.png"] = round_button(110, 96, violet, Icon::NoteOff);
    out["box2.png"] = dialog(460, 300, "Leave the game?", "See you soon, princess!");
    out["bg4.png"] = dialog(460, 300, "Go back home?", "Your outfit will be lost.");
    out["exit_button.png"] = pill_button(160, 70, "Exit", coral);
    out["not_now_button.png"] = pill_button(160, 70, "Not now", mint);
    out["yes_button.png"] = pill_button(160, 70, "Yes", coral);
    out["no_button.png"] = pill_button(160, 70, "No", mint);
    out["bench.png"] = bench();
    out["side_bar.png"] = side_bar();
    out["up_btn.png"] = arrow_button(90, 60, violet, Icon::Up);
    out["down_btn.png"] = arrow_button(90, 60, violet, Icon::Down);
    out["next.png"] = round_button(90, 88, pink, Icon::Next);
    out["back.png"] = round_button(90, 88, sky, Icon::Back);
    out["next2.png"] = round_button(80, 76, violet, Icon::NextSmall);
    out["back2.png"] = round_button(80, 76, violet, Icon::BackSmall);
    out["menu.png"] = round_button(90, 84, pink, Icon::Menu);
    out["music_on.png"] = round_button(90, 84, violet, Icon::Note);
    out["music_off.png"] = round_button(90, 84, violet, Icon::NoteOff);
    out["home.png"] = round_button(90, 84, sky, Icon::Home);
    out["store_popup.png"] = round_button(90, 84, gold, Icon::Bag);
    out["button.png"] = round_button(100, 94, mint, Icon::Frame);
    out["sun.png"] = sun_texture();
    out["heart.png"] = heart_texture();
    // The pointers refer to images held in fullCanvas, so garments must be built first. A map does
    // not move its entries when others are added, and they stay valid through the loop. Hair has
    // no pointer because its icon needs a head, drawn below.
    struct { const char* label; const Img* icon; Col c; } cat[10] = {
        {"Dress", &fullCanvas.at("dress_001.png"), pink},     {"Hair", nullptr, violet},
        {"Top", &fullCanvas.at("up_003.png"), sky},           {"Skirt", &fullCanvas.at("skirt_003.png"), coral},
        {"Tiara", &fullCanvas.at("tiara_001.png"), gold},     {"Belt", &fullCanvas.at("belt_003.png"), mint},
        {"Necklace", &fullCanvas.at("necklace_002.png"), pink}, {"Wings", &fullCanvas.at("wings_001.png"), violet},
        {"Bag", &fullCanvas.at("bag_001.png"), sky},          {"Shoes", &fullCanvas.at("shoe_002.png"), coral}};
    Img hairIcon = hair_preview(3);
    // Files count from 1 while the table counts from 0: entry 0, Dress, becomes button_001.png.
    for (int i = 0; i < 10; ++i)
        out["button_" + num(i + 1) + ".png"] = category_button(cat[i].label, cat[i].icon ? *cat[i].icon : hairIcon, cat[i].c);
}

// Sample outfits for the composites in DOCDIR, one per model. Each is either a dress or a skirt
// with a top and belt.
const Outfit kShow[3] = {
    {1, "wings_001.png", "shoe_001.png", "dress_001.png", "dress_hidden.png", "", "", "", "necklace_001.png", "hair_001.png", "hair_1_1.png", "tiara_001.png", "bag_hidden.png"},
    {2, "", "shoe_003.png", "", "", "skirt_002.png", "up_003.png", "belt_003.png", "necklace_004.png", "hair_003.png", "hair_hidden.png", "tiara_005.png", "bag_001.png"},
    {3, "wings_003.png", "shoe_007.png", "dress_010.png", "dress_hidden.png", "", "", "", "necklace_002.png", "hair_004.png", "hair_hidden.png", "tiara_002.png", "bag_009.png"},
};

void build_figures() {
    // All standing models go in first, because dressed looks them up in out.
    for (int m = 1; m <= 3; ++m) out["model_standing_" + num(m) + ".png"] = model_picture(m, false);
    for (int m = 1; m <= 3; ++m) {
        // the dress-up screen's first outfit
        Outfit start{m, "", "shoe_001.png", "dress_001.png", "dress_hidden.png", "", "", "", "", "hair_001.png",
                     "hair_1_1.png", "", ""};
        out["sel_0" + std::to_string(m) + ".png"] = selection_picture(dressed(start), m);
    }
    Outfit f{1, "", "shoe_001.png", "dress_001.png", "", "", "", "", "necklace_002.png", "hair_001.png", "hair_1_1.png", "tiara_004.png", ""};
    Img open = dressed(f);
    Box b = content_box(open);  // both frames share one crop so the blink does not shift her
    // Crops with the box of the open-eyed picture and fits it into 292 by 552, leaving 4 pixels on
    // each side of the 300 by 560 frame.
    auto frame = [&](const Img& d) {
        Img c = crop(d, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
        Img o(300, 560);
        Ctx cr(o);
        draw_fit(cr, c, Box{0, 0, c.w(), c.h()}, 4, 4, 292, 552);
        return o;
    };
    out["f_001.png"] = frame(open);
    // The model with closed eyes is used only for this frame, so it is handed over directly and
    // never becomes a file.
    Img closedModel = model_picture(1, true);
    out["f_002.png"] = frame(dressed(f, &closedModel));
}

// App icons for the desktop and web packages, in their own folder.
std::map<std::string, Img> icons;

// Stops at the first maskable size whose art leaves the circle. Icons made up to then stay in the
// map and are still written, but the false result makes the program exit with 1.
bool build_icons() {
    const Img& dress = fullCanvas.at("dress_001.png");
    for (int s : {16, 32, 48, 64, 128, 256, 512}) icons["dressup-" + std::to_string(s) + ".png"] = app_icon(s, false, dress);
    for (int s : {192, 512}) {
        if (!icon_art_in_safe_circle(s, dress)) {
            std::fprintf(stderr, "maskable icon %d: the art leaves the safe circle\n", s);
            return false;
        }
        icons["dressup-maskable-" + std::to_string(s) + ".png"] = app_icon(s, true, dress);
    }
    return true;
}

bool write_png(const Img& img, const std::string& path) {
    return cairo_surface_write_to_png(img.surf(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void checker(cairo_t* cr, double x, double y, double w, double h) {
    for (int j = 0; j * 10 < h; ++j)
        for (int i = 0; i * 10 < w; ++i) {
            // The last row and column are cut to fit: a height of 136 gives thirteen full cells
            // and one of 6.
            cairo_rectangle(cr, x + i * 10, y + j * 10, std::min(10.0, w - i * 10), std::min(10.0, h - j * 10));
            double v = (i + j) % 2 ? 0.86 : 0.95;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_fill(cr);
        }
}

// A failed write is remembered in ok and the remaining pages are still attempted. The pages read
// out, icons and fullCanvas's cropped copies, so this runs after all the builds.
bool write_docs(const std::string& dir) {
    bool ok = true;
    for (int i = 0; i < 3; ++i) {
        Img page(W, H);
        Ctx cr(page);
        place(cr, "background.png", 384, 512);
        Img d = dressed(kShow[i]);
        cairo_set_source_surface(cr, d.surf(), 0, 0);
        cairo_paint(cr);
        ok &= write_png(page, dir + "/composite_" + std::to_string(i + 1) + ".png");
    }
    {
        // the three girls side by side: their faces up close, their selection pictures
        // at full size and at a quarter, the size of a thumbnail
        const int cw = 300;
        Img page(3 * cw, 300 + 500 + 140);
        Ctx cr(page);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (int m = 1; m <= 3; ++m) {
            const double x = (m - 1) * cw;
            const Img& fig = out.at("model_standing_" + num(m) + ".png");
            // The box takes the head region, 180 by 160 pixels, out of the 300 by 700 model
            // picture.
            draw_fit(cr, fig, Box{60, 40, 240, 200}, x + 15, 10, cw - 30, 280);
            const Img& sel = out.at("sel_0" + std::to_string(m) + ".png");
            draw_fit(cr, sel, Box{0, 0, sel.w(), sel.h()}, x + 25, 300, 250, 500);
            // The small copy is 62 wide and starts at 119, so its middle is at 150, the centre of
            // the 300-wide column.
            draw_fit(cr, sel, Box{0, 0, sel.w(), sel.h()}, x + 119, 805, 62, 125);
        }
        ok &= write_png(page, dir + "/models.png");
    }
    {
        // every icon at its own size, on a light and a dark strip
        Img page(1340, 1064);
        Ctx cr(page);
        for (int band = 0; band < 2; ++band) {
            cairo_rectangle(cr, 0, band * 532, 1340, 532);
            double v = band ? 0.16 : 0.97;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_fill(cr);
            double x = 10;
            for (const char* n : {"512", "256", "128", "64", "48", "32", "16", "maskable-192"}) {
                const Img& ic = icons.at(std::string("dressup-") + n + ".png");
                cairo_set_source_surface(cr, ic.surf(), x, band * 532 + 10);
                cairo_paint(cr);
                x += ic.w() + 10;
            }
        }
        ok &= write_png(page, dir + "/icons.png");
    }
    const int cols = 8, rows = 9, cw = 150, ch = 172;
    // Pointers avoid copying every image and give access by index, which a map lacks. They hold as
    // long as out keeps its entries, and nothing here changes it.
    std::vector<const std::pair<const std::string, Img>*> all;
    for (auto& kv : out) all.push_back(&kv);
    // Rounds up: 150 pictures at 72 a page give 221 / 72 = 3 pages. The last page simply ends when
    // the list does.
    int perPage = cols * rows, pages = ((int)all.size() + perPage - 1) / perPage;
    for (int p = 0; p < pages; ++p) {
        Img page(cols * cw, rows * ch);
        Ctx cr(page);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (int k = 0; k < perPage && p * perPage + k < (int)all.size(); ++k) {
            auto& kv = *all[(size_t)(p * perPage + k)];
            double x = (k % cols) * cw, y = (k / cols) * ch;
            checker(cr, x + 5, y + 5, cw - 10, ch - 36);
            draw_fit(cr, kv.second, Box{0, 0, kv.second.w(), kv.second.h()}, x + 5, y + 5, cw - 10, ch - 36);
            char size[32];
            std::snprintf(size, sizeof size, "%dx%d", kv.second.w(), kv.second.h());
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
            double fs = 11;
            cairo_set_font_size(cr, fs);
            cairo_text_extents_t e;
            cairo_text_extents(cr, kv.first.c_str(), &e);
            // Shrinks a long name to the cell: one 180 wide at size 11 is set at 11 * 144 / 180 =
            // 8.8. The size line below resets the font, so the shrinking does not carry over.
            if (e.width > cw - 6) cairo_set_font_size(cr, fs * (cw - 6) / e.width);
            cairo_set_source_rgb(cr, 0.2, 0.1, 0.2);
            cairo_move_to(cr, x + 4, y + ch - 18);
            cairo_show_text(cr, kv.first.c_str());
            cairo_set_font_size(cr, 10);
            cairo_set_source_rgb(cr, 0.45, 0.35, 0.45);
            cairo_move_to(cr, x + 4, y + ch - 5);
            cairo_show_text(cr, size);
        }
        ok &= write_png(page, dir + "/contact_sheet_" + std::to_string(p + 1) + ".png");
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR [--docs DOCDIR]\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1], docs;
    // The value must follow the option, so a final "--docs" without one is ignored. If the option
    // is repeated, the last one counts.
    for (int i = 2; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--docs") docs = argv[i + 1];
    // The order matters. Garments fill fullCanvas, which the thumbnails, category buttons and
    // icons read, and out, from which the figures are dressed.
    build_garments();
    build_thumbs();
    build_ui();
    build_figures();
    bool ok = build_icons();
    // OUTDIR must already exist, since writing a PNG does not create folders. A failed file is
    // reported and the rest are still written.
    for (auto& kv : out) {
        if (!write_png(kv.second, dir + "/" + kv.first)) {
            std::fprintf(stderr, "cannot write %s/%s\n", dir.c_str(), kv.first.c_str());
            ok = false;
        }
    }
    std::error_code ec;
    // With an error code the call does not throw. If the folder cannot be made, the writes below
    // fail and report it.
    std::filesystem::create_directories(dir + "/icons", ec);
    for (auto& kv : icons) {
        if (!write_png(kv.second, dir + "/icons/" + kv.first)) {
            std::fprintf(stderr, "cannot write %s/icons/%s\n", dir.c_str(), kv.first.c_str());
            ok = false;
        }
    }
    if (!write_text(dir + "/Pink_Hearts.plist", hearts_plist())) {
        std::fprintf(stderr, "cannot write the particle file\n");
        ok = false;
    }
    for (auto& kv : pairSize) std::printf("pair %-13s %dx%d\n", kv.first.c_str(), kv.second.first, kv.second.second);
    std::printf("%zu pictures written to %s\n", out.size(), dir.c_str());
    // DOCDIR is not created here either. Its sheets come last, so the game's own files are on disk
    // before any of them is drawn.
    if (!docs.empty()) ok &= write_docs(docs);
    return ok ? 0 : 1;
}
