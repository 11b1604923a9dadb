// sizecheck ASSETS_DIR NAMES_TXT: checks the size rules of the game's pictures.
//  - every picture the game loads (names.txt) plus the engine's textures exists and decodes;
//  - all pictures of one garment pair share the size of the pair's default picture;
//  - blank ("hidden") pictures are fully transparent, real garments are not;
//  - thumbnails fit the 110x110 column cell, backgrounds fill the 768x1024 design space;
//  - controls whose layout depends on their size have exactly that size;
//  - the app icons have their sizes, clear corners, and the maskable ones no transparent pixel;
//  - the hearts particle file carries every key the emitter reads;
//  - a dress's hearts stand out against the lightest dress.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What the rules need to know of one decoded picture. The defaults also describe a picture that
// failed to load: size 0x0, but blank true and minAlpha 255, so those two mean something only when
// ok is true.
struct Pic {
    bool ok = false;
    int w = 0, h = 0;
    bool blank = true;
    int cornerAlpha = 0, centreAlpha = 0, minAlpha = 255;
};

// Set once in main before the first call of pic or mean_opaque, which both prefix it to the names
// they are given.
std::string dir;
// Keyed by the name relative to dir. A std::map never moves its elements on insertion, so a
// reference returned by pic stays valid while later calls add more pictures; main relies on this
// when it holds a pair's default picture.
std::map<std::string, Pic> cache;
int passed = 0, failed = 0;

// Decodes a picture on first use and answers from the cache afterwards. Several rules ask about
// the same file, and a failed load is cached as well, so each name is tried once.
const Pic& pic(const std::string& name) {
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    Pic p;
    cairo_surface_t* s = cairo_image_surface_create_from_png((dir + "/" + name).c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        p.ok = true;
        p.w = cairo_image_surface_get_width(s);
        p.h = cairo_image_surface_get_height(s);
        cairo_surface_flush(s);
        const unsigned char* d = cairo_image_surface_get_data(s);
        int st = cairo_image_surface_get_stride(s);
        bool hasAlpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
        // A format without an alpha channel cannot be transparent, so such a picture starts as not
        // blank and the scan below is skipped.
        p.blank = hasAlpha;
        // Alpha is the top byte of cairo's 32-bit ARGB word. For the other formats the lambda
        // reads no memory and reports 255, fully opaque.
        auto alphaAt = [&](int x, int y) {
            return hasAlpha ? (int)(reinterpret_cast<const uint32_t*>(d + (size_t)y * st)[x] >> 24) : 255;
        };
        // An empty picture has no corner or centre pixel to read.
        if (p.w > 0 && p.h > 0) {
            // The top left pixel stands for all four corners.
            p.cornerAlpha = alphaAt(0, 0);
            p.centreAlpha = alphaAt(p.w / 2, p.h / 2);
            for (int y = 0; y < p.h; ++y)
                for (int x = 0; x < p.w; ++x) p.minAlpha = std::min(p.minAlpha, alphaAt(x, y));
        }
        // p.blank is part of the loop condition, so the first visible pixel ends the outer loop
        // too, after the break has left the inner one.
        for (int y = 0; hasAlpha && y < p.h && p.blank; ++y) {
            const uint32_t* row = reinterpret_cast<const uint32_t*>(d + (size_t)y * st);
            for (int x = 0; x < p.w; ++x)
                if (row[x] >> 24) {
                    p.blank = false;
                    break;
                }
        }
    }
    // Needed on the failure path as well, since cairo hands back an error surface there.
    cairo_surface_destroy(s);
    return cache.emplace(name, p).first->second;
}

// Counts every result but prints just the failures, and never stops the run, so one pass lists all
// broken rules. Messages are therefore worded as the rule that should hold.
void check(bool cond, const std::string& what) {
    if (cond) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAIL %s\n", what.c_str());
    }
}

// Pads to three digits as the picture names do: 7 becomes 007 and 12 becomes 012.
std::string num(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "%03d", i);
    return b;
}
// Numbering starts at 1 and includes n: series("hair_", 6) runs from hair_001.png to hair_006.png.
std::vector<std::string> series(const std::string& prefix, int n) {
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i) v.push_back(prefix + num(i) + ".png");
    return v;
}

// A picture that did not load reads 0x0 in the messages.
std::string size_of(const Pic& p) { return std::to_string(p.w) + "x" + std::to_string(p.h); }

// Mean colour (0..1, not premultiplied) of a picture's opaque pixels.
struct Rgb {
    double r = 0, g = 0, b = 0;
};
// Decodes the file afresh because the cache keeps measurements, not pixels. The sums are built up
// in out itself, so the caller must pass a zeroed Rgb. Returns false when the file does not decode
// or holds no fully opaque pixel.
bool mean_opaque(const std::string& name, Rgb& out) {
    cairo_surface_t* s = cairo_image_surface_create_from_png((dir + "/" + name).c_str());
    bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
    double n = 0;
    if (ok) {
        cairo_surface_flush(s);
        const unsigned char* d = cairo_image_surface_get_data(s);
        int st = cairo_image_surface_get_stride(s);
        for (int y = 0; y < cairo_image_surface_get_height(s); ++y)
            for (int x = 0; x < cairo_image_surface_get_width(s); ++x) {
                uint32_t p = reinterpret_cast<const uint32_t*>(d + (size_t)y * st)[x];
                // cairo stores colours premultiplied, and only at alpha 255 do the stored values
                // equal the plain colour. Skipping the rest also keeps soft edges out of the mean.
                if ((p >> 24) != 255) continue;
                out.r += ((p >> 16) & 255) / 255.0;
                out.g += ((p >> 8) & 255) / 255.0;
                out.b += (p & 255) / 255.0;
                ++n;
            }
    }
    cairo_surface_destroy(s);
    // Also guards the divisions below; out has not been changed at this point.
    if (n == 0) return false;
    out.r /= n;
    out.g /= n;
    out.b /= n;
    return true;
}
// Relative luminance as WCAG defines it: each sRGB channel is made linear first, then weighted.
// The weights add up to 1, so black gives 0 and white gives 1.
double luminance(const Rgb& c) {
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
// The WCAG contrast ratio, the same whichever colour comes first. Equal colours give 1; black
// against white gives 1.05 / 0.05 = 21.
double contrast(const Rgb& a, const Rgb& b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// The number after <key>KEY</key> in a property list, or NAN.
double plist_number(const std::string& plist, const std::string& key) {
    // Matching the closing tag too keeps a key from being found inside a longer one that begins
    // with the same word.
    size_t k = plist.find("<key>" + key + "</key>");
    if (k == std::string::npos) return NAN;
    // 11 is the length of the key's opening and closing tags together, so the search resumes right
    // after the closing tag, finds the value's opening tag and then its end. For the key angle
    // found at 0, it resumes at 16 and atof reads what follows the value's tag, stopping at the
    // next one. If no tag follows, the npos from the inner find carries through and the result is
    // NAN.
    size_t v = plist.find('>', plist.find('<', k + key.size() + 11));
    return v == std::string::npos ? NAN : std::atof(plist.c_str() + v + 1);
}

}  // namespace

// Runs the rules in order, going on after failures. Exit code 0 means all passed, 1 that at least
// one failed, 2 that arguments were missing.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ASSETS_DIR NAMES_TXT\n", argv[0]);
        return 2;
    }
    dir = argv[1];

    // 1. everything the game loads is there and decodes
    std::vector<std::string> pictures = {"sun.png", "heart.png"};
    std::ifstream names(argv[2]);
    check((bool)names, std::string("names list readable: ") + argv[2]);
    for (std::string line; std::getline(names, line);) {
        // getline leaves the carriage return of a CRLF file on the line, and the .png test below
        // would then miss every name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Lines with other endings are ignored, so the list may name other kinds of file too.
        if (line.size() > 4 && line.compare(line.size() - 4, 4, ".png") == 0) pictures.push_back(line);
    }
    // An unreadable or cut-off list would otherwise leave few pictures to check and look like a
    // pass.
    check(pictures.size() >= 200, "names list holds the game's pictures");
    for (auto& n : pictures) check(pic(n).ok, n + " exists and decodes");

    // 2. garment pairs: default picture first
    struct PairRule {
        // Used in messages only; the first entry of names is the reference for the size.
        const char* key;
        std::vector<std::string> names;
    };
    // Takes its first list by value and appends to that copy. This puts the hidden picture in
    // front of the numbered series, and so makes it the default.
    auto cat = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    std::vector<PairRule> pairs = {
        {"dress", series("dress_", 16)},
        {"dress overlay", {"dress_hidden.png", "dress_2_1.png", "dress_3_1.png"}},
        {"hair", series("hair_", 6)},
        {"hair overlay", {"hair_1_1.png", "hair_5_1.png", "hair_6_1.png", "hair_hidden.png"}},
        {"top", series("up_", 11)},
        {"skirt", series("skirt_", 10)},
        {"tiara", cat({"tiara_hidden.png"}, series("tiara_", 7))},
        {"belt", cat({"belt_hidden_2.png"}, series("belt_", 7))},
        {"necklace", cat({"necklace_hidden_2.png", "necklace_hidden.png"}, series("necklace_", 6))},
        {"wings", cat({"wing_hidden_2.png"}, series("wings_", 7))},
        {"bag", cat({"bag_hidden.png"}, series("bag_", 11))},
        {"shoes", series("shoe_", 12)},
    };
    for (auto& p : pairs) {
        // If the default picture itself is missing, its size is 0x0 and every picture of the pair
        // that does load fails as well.
        const Pic& first = pic(p.names.front());
        for (auto& n : p.names) {
            const Pic& q = pic(n);
            check(q.ok && q.w == first.w && q.h == first.h,
                  std::string(p.key) + ": " + n + " is " + size_of(q) + ", default " + p.names.front() + " is " +
                      size_of(first));
            bool hidden = n.find("_hidden") != std::string::npos;
            // The expectation comes from the file name: _hidden must be blank, all others must
            // show at least one pixel. q.ok is tested because a picture that failed to load still
            // has blank set to true.
            check(q.ok && q.blank == hidden, n + (hidden ? " is fully transparent" : " shows something"));
        }
    }

    // 3. thumbnails and backgrounds
    for (auto& n : pictures) {
        const Pic& q = pic(n);
        // An upper bound, so smaller thumbnails pass; the backgrounds below must match exactly.
        if (n.find("_thumb_") != std::string::npos || n == "none.png")
            check(q.ok && q.w <= 110 && q.h <= 110, n + " fits 110x110 (is " + size_of(q) + ")");
    }
    // No separate test for ok is needed, as a picture that did not load has size 0x0.
    for (const char* n : {"bg.png", "bg_select.png", "background.png", "bg001.png", "dressbg.png"})
        check(pic(n).w == 768 && pic(n).h == 1024, std::string(n) + " is 768x1024 (is " + size_of(pic(n)) + ")");

    // 4. controls laid out by their size
    std::vector<std::pair<std::vector<std::string>, std::pair<int, int>>> fixed = {
        {{"title.png"}, {420, 220}},
        {{"f_001.png", "f_002.png"}, {300, 560}},
        {{"play.png"}, {260, 120}},
        {{"store.png", "music_def_on.png", "music_def_off.png"}, {110, 110}},
        {{"sel_01.png", "sel_02.png", "sel_03.png"}, {250, 500}},
        {{"box2.png", "bg4.png"}, {460, 300}},
        {{"exit_button.png", "not_now_button.png", "yes_button.png", "no_button.png"}, {160, 70}},
        {{"bench.png"}, {768, 150}},
        {{"side_bar.png"}, {130, 680}},
        {{"up_btn.png", "down_btn.png"}, {90, 60}},
        {{"next.png", "back.png"}, {90, 90}},
        {{"next2.png", "back2.png"}, {80, 80}},
        {series("button_", 10), {200, 110}},
        {{"menu.png", "music_on.png", "music_off.png", "home.png", "store_popup.png"}, {90, 90}},
        {{"button.png"}, {100, 100}},
        {{"sun.png", "heart.png"}, {32, 32}},
    };
    // Each entry pairs a list of names with one width and height that all of them must have.
    for (auto& f : fixed)
        for (auto& n : f.first)
            check(pic(n).w == f.second.first && pic(n).h == f.second.second,
                  n + " is " + std::to_string(f.second.first) + "x" + std::to_string(f.second.second) + " (is " +
                      size_of(pic(n)) + ")");
    // the three models share one size, so every garment fits each of them
    const Pic& m1 = pic("model_standing_001.png");
    for (const char* n : {"model_standing_002.png", "model_standing_003.png"})
        check(pic(n).w == m1.w && pic(n).h == m1.h, std::string(n) + " matches model 1's size");

    // 5. app icons: rounded squares with clear corners; the maskable ones fill every pixel
    for (int sz : {16, 32, 48, 64, 128, 256, 512}) {
        // Icon names carry the plain number without padding, as in icons/dressup-16.png.
        std::string n = "icons/dressup-" + std::to_string(sz) + ".png";
        const Pic& q = pic(n);
        check(q.ok && q.w == sz && q.h == sz, n + " is " + std::to_string(sz) + " square (is " + size_of(q) + ")");
        check(q.ok && q.cornerAlpha == 0 && q.centreAlpha == 255, n + " has clear corners and an opaque middle");
    }
    for (int sz : {192, 512}) {
        // Platforms crop maskable icons to a shape of their own, so a transparent pixel near the
        // edge could show as a hole.
        std::string n = "icons/dressup-maskable-" + std::to_string(sz) + ".png";
        const Pic& q = pic(n);
        check(q.ok && q.w == sz && q.h == sz, n + " is " + std::to_string(sz) + " square (is " + size_of(q) + ")");
        // minAlpha starts at 255, so without q.ok an icon that failed to load would count as
        // opaque.
        check(q.ok && q.minAlpha == 255, n + " is opaque to its edges");
    }

    // 6. the particle file
    std::ifstream pl(dir + "/Pink_Hearts.plist");
    std::stringstream ss;
    ss << pl.rdbuf();
    std::string plist = ss.str();
    check(plist.find("<plist version=\"1.0\">") != std::string::npos, "Pink_Hearts.plist is a property list");
    // Only the presence of each key is tested here. The closing tag in the search text matters:
    // speedVariance does not satisfy speed.
    for (const char* k :
         {"maxParticles", "duration", "particleLifespan", "particleLifespanVariance", "angle", "angleVariance",
          "speed", "speedVariance", "gravityx", "gravityy", "radialAcceleration", "radialAccelVariance",
          "tangentialAcceleration", "tangentialAccelVariance", "startColorRed", "startColorGreen", "startColorBlue",
          "startColorAlpha", "startColorVarianceRed", "startColorVarianceGreen", "startColorVarianceBlue",
          "startColorVarianceAlpha", "finishColorRed", "finishColorGreen", "finishColorBlue", "finishColorAlpha",
          "finishColorVarianceRed", "finishColorVarianceGreen", "finishColorVarianceBlue", "finishColorVarianceAlpha",
          "startParticleSize", "startParticleSizeVariance", "finishParticleSize", "finishParticleSizeVariance",
          "rotationStart", "rotationStartVariance", "rotationEnd", "rotationEndVariance", "emitterType",
          "sourcePositionx", "sourcePositiony", "sourcePositionVariancex", "sourcePositionVariancey",
          "blendFuncSource", "blendFuncDestination", "textureFileName"})
        check(plist.find(std::string("<key>") + k + "</key>") != std::string::npos,
              std::string("Pink_Hearts.plist has ") + k);
    check(plist.find("<string>heart.png</string>") != std::string::npos, "hearts use heart.png");

    // 7. a dress's hearts stand out on the lightest dress: the burst's start colour
    // tinting heart.png, blended as the file says (added light turns white on white),
    // against the dress's mean colour, at a contrast of at least 3:1
    Rgb heartTex, lightest;
    // Stays empty until a dress has been measured, which lets the first one in without a
    // comparison.
    std::string lightestName;
    bool texOk = mean_opaque("heart.png", heartTex);
    for (auto& n : series("dress_", 16)) {
        // Must be a new, zeroed value for each dress because mean_opaque adds to what it is given.
        Rgb c;
        if (mean_opaque(n, c) && (lightestName.empty() || luminance(c) > luminance(lightest))) {
            lightest = c;
            lightestName = n;
        }
    }
    Rgb tint{plist_number(plist, "startColorRed"), plist_number(plist, "startColorGreen"),
             plist_number(plist, "startColorBlue")};
    // The tint multiplies the texture channel by channel: a red tint of 0.5 on a texture red of
    // 0.8 gives 0.4.
    Rgb heartCol{tint.r * heartTex.r, tint.g * heartTex.g, tint.b * heartTex.b};
    // With a destination factor of 1 the dress colour stays in full beneath the hearts, so the two
    // are added and capped at 1: 0.9 and 0.3 show as 1.0. A missing key gives NAN, which equals
    // nothing, so the tinted colour is then used as it is.
    if (plist_number(plist, "blendFuncDestination") == 1)
        heartCol = {std::min(1.0, lightest.r + heartCol.r), std::min(1.0, lightest.g + heartCol.g),
                    std::min(1.0, lightest.b + heartCol.b)};
    double ratio = contrast(heartCol, lightest);
    char what[160];
    // The text carries the measured ratio, so a failure shows how far the colours are from the
    // limit.
    std::snprintf(what, sizeof what, "hearts stand out on the lightest dress %s (contrast %.2f, at least 3)",
                  lightestName.c_str(), ratio);
    check(texOk && !lightestName.empty() && ratio >= 3.0, what);

    std::printf("sizecheck: %d passed, %d failed\n", passed, failed);
    return failed ? 1 : 0;
}
