#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/bounded_text.h"
#include "platform/desktop/runner.h"
#include "platform/desktop/script.h"

#ifndef DRESSUP_DEFAULT_ASSETS
#define DRESSUP_DEFAULT_ASSETS "assets"
#endif

namespace desktop {

const char* defaultAssetRoot()
{
    return DRESSUP_DEFAULT_ASSETS;
}

const char* usageText()
{
    return "usage: dressup [--size WxH] [--stats] [--trace FILE|-] [--assets DIR] [--start title|selection|dressup]\n"
           "               [--model N] [--host-lacks NAME[,NAME...]]\n"
           "       dressup --headless [--size WxH] [--origin X,Y] --script FILE|- [--trace FILE|-] [--assets DIR]\n"
           "               [--start title|selection|dressup] [--model N] [--host-lacks NAME[,NAME...]]\n";
}

namespace {

// One side of WxH: 1 to 16384, no leading zero.
bool parseSide(const std::string& text, std::uint64_t& side)
{
    return !text.empty() && text[0] != '0' && engine::parseDigits(text, 5, side) && side <= 16384;
}

bool parseSize(const std::string& text, engine::Size& size)
{
    const auto x = text.find('x');
    std::uint64_t w = 0, h = 0;
    if (x == std::string::npos || !parseSide(text.substr(0, x), w) || !parseSide(text.substr(x + 1), h)) return false;
    size = {float(w), float(h)};
    return true;
}

bool parseOrigin(const std::string& text, engine::Vec2& origin)
{
    const auto comma = text.find(',');
    if (comma == std::string::npos) return false;
    float x = 0, y = 0;
    if (!parseNumber(text.substr(0, comma), x) || !parseNumber(text.substr(comma + 1), y)) return false;
    origin = {x, y};
    return true;
}

bool parseHostLacks(const std::string& text, std::set<std::string>& names, std::string& error)
{
    static const std::set<std::string> known = {"loadAdmob", "showAd", "hideAd", "showMoreApps"};
    std::stringstream in(text);
    std::string name;
    bool any = false;
    while (std::getline(in, name, ',')) {
        if (!known.count(name)) {
            error = "--host-lacks: unknown host method " + engine::quoteValue(name) +
                    " (known: loadAdmob, showAd, hideAd, showMoreApps)";
            return false;
        }
        names.insert(name);
        any = true;
    }
    if (!any || text.back() == ',') {
        error = "--host-lacks: expected NAME[,NAME...], got " + engine::quoteValue(text);
        return false;
    }
    return true;
}

}  // namespace

bool parseArguments(int argc, const char* const* argv, RunnerOptions& options, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + ": missing value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, options.size)) {
                error = "--size: expected WxH in points (e.g. 1080x1920), got " + engine::quoteValue(v);
                return false;
            }
            options.sizeGiven = true;
        } else if (arg == "--origin") {
            if (!value(v)) return false;
            if (!parseOrigin(v, options.origin)) {
                error = "--origin: expected X,Y (finite numbers), got " + engine::quoteValue(v);
                return false;
            }
        } else if (arg == "--script") {
            if (!value(options.scriptPath)) return false;
            if (options.scriptPath.empty()) {
                error = "--script: empty file name";
                return false;
            }
        } else if (arg == "--trace") {
            if (!value(options.tracePath)) return false;
            if (options.tracePath.empty()) {
                error = "--trace: empty file name";
                return false;
            }
        } else if (arg == "--assets") {
            if (!value(options.assets)) return false;
            if (options.assets.empty()) {
                error = "--assets: empty folder name";
                return false;
            }
        } else if (arg == "--start") {
            if (!value(v)) return false;
            if (v != "title" && v != "selection" && v != "dressup") {
                error = "--start: expected title, selection or dressup, got " + engine::quoteValue(v);
                return false;
            }
            options.start = v;
        } else if (arg == "--model") {
            if (!value(v)) return false;
            // Any integer: a model other than 1..3 is a test of the missing-picture path.
            const bool negative = !v.empty() && v[0] == '-';
            std::uint64_t magnitude = 0;
            if (!engine::parseDigits(std::string_view(v).substr(negative ? 1 : 0), 9, magnitude)) {
                error = "--model: expected an integer (1, 2 or 3), got " + engine::quoteValue(v);
                return false;
            }
            options.model = std::int32_t(negative ? -std::int64_t(magnitude) : std::int64_t(magnitude));
            options.modelGiven = true;
        } else if (arg == "--host-lacks") {
            if (!value(v)) return false;
            if (!parseHostLacks(v, options.hostLacks, error)) return false;
        } else {
            error = "unknown option " + engine::quoteValue(arg);
            return false;
        }
    }
    if (options.help) return true;
    if (options.headless && options.scriptPath.empty()) {
        error = "--headless needs --script FILE|-";
        return false;
    }
    if (!options.headless && !options.scriptPath.empty()) {
        error = "--script needs --headless";
        return false;
    }
    if (!options.headless && (options.origin.x != 0 || options.origin.y != 0)) {
        error = "--origin needs --headless";
        return false;
    }
    return true;
}

}  // namespace desktop
