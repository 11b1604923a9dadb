// The hearts burst, as an XML property list read by the engine's emitter.
// Keys read: maxParticles, duration, particleLifespan(+Variance), angle(+Variance),
// speed(+Variance), gravityx, gravityy, radialAcceleration, radialAccelVariance,
// tangentialAcceleration, tangentialAccelVariance, start/finishColor{Red,Green,Blue,Alpha}
// and their Variance*, start/finishParticleSize(+Variance), rotationStart/End(+Variance),
// emitterType, sourcePositionx/y, sourcePositionVariancex/y, blendFuncSource,
// blendFuncDestination, textureFileName.
#include "particles.hpp"

#include <cstdio>
#include <utility>
#include <vector>

namespace art {

std::string hearts_plist() {
    // ~40 hearts thrown up and out over 0.6 s, each fading within about 0.9 s.
    // Deep saturated pinks, blended normally (not added): added light vanishes on a
    // white dress, a covering colour does not.
    const std::vector<std::pair<const char*, double>> reals = {
        {"duration", 0.6},
        {"particleLifespan", 0.9},
        {"particleLifespanVariance", 0.3},
        {"angle", 90},
        {"angleVariance", 55},
        {"speed", 240},
        {"speedVariance", 80},
        {"gravityx", 0},
        {"gravityy", -180},
        {"radialAcceleration", 0},
        {"radialAccelVariance", 0},
        {"tangentialAcceleration", 0},
        {"tangentialAccelVariance", 30},
        {"startColorRed", 1.0},
        {"startColorGreen", 0.12},
        {"startColorBlue", 0.50},
        {"startColorAlpha", 1.0},
        {"startColorVarianceRed", 0},
        {"startColorVarianceGreen", 0.08},
        {"startColorVarianceBlue", 0.15},
        {"startColorVarianceAlpha", 0},
        {"finishColorRed", 0.92},
        {"finishColorGreen", 0.10},
        {"finishColorBlue", 0.62},
        {"finishColorAlpha", 0.25},
        {"finishColorVarianceRed", 0},
        {"finishColorVarianceGreen", 0},
        {"finishColorVarianceBlue", 0},
        {"finishColorVarianceAlpha", 0},
        {"startParticleSize", 34},
        {"startParticleSizeVariance", 12},
        {"finishParticleSize", 18},
        {"finishParticleSizeVariance", 6},
        {"rotationStart", 0},
        {"rotationStartVariance", 25},
        {"rotationEnd", 0},
        {"rotationEndVariance", 60},
        {"sourcePositionx", 0},
        {"sourcePositiony", 0},
        {"sourcePositionVariancex", 30},
        {"sourcePositionVariancey", 20},
    };
    const std::vector<std::pair<const char*, int>> ints = {
        {"maxParticles", 40}, {"emitterType", 0}, {"blendFuncSource", 770}, {"blendFuncDestination", 771}};
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    char b[160];
    for (auto& kv : ints) {
        std::snprintf(b, sizeof b, "\t<key>%s</key>\n\t<integer>%d</integer>\n", kv.first, kv.second);
        s += b;
    }
    for (auto& kv : reals) {
        std::snprintf(b, sizeof b, "\t<key>%s</key>\n\t<real>%.4f</real>\n", kv.first, kv.second);
        s += b;
    }
    s += "\t<key>textureFileName</key>\n\t<string>heart.png</string>\n</dict>\n</plist>\n";
    return s;
}

bool write_text(const std::string& path, const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace art
