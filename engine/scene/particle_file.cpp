/*
 * Reads particle settings from an XML property list into a ParticleConfig. A table gives each
 * number key its range, fallback and setter, and readParticleFile() walks it; bad values are
 * clamped or replaced and reported as text, while a file that can't be used gives false. runCopy()
 * keeps the first read of each file in the run state, and both loadParticleFile() and
 * readParticleFileAhead() go through it. The collected problems are logged by loadParticleFile().
 */
#include "engine/scene/particle_file.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "engine/core/bounded_text.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

// Decides the extra step readNumber() takes: Blend is tested against the list of factors before
// the range, Integer loses its fraction after it.
enum class Form {
    Real,     // any number in the range
    Integer,  // truncated towards zero
    Blend,    // one of the GL blend factors
};

// One row per number key. The setter is a plain function pointer, so the lambdas in the table must
// not capture anything.
struct NumberKey {
    const char* key;
    double min, max;  // finite values outside are clamped
    double fallback;  // for a missing key, a value that is not a finite number, a bad blend factor
    Form form;
    void (*set)(ParticleConfig&, double);
};

constexpr double kTime = 3600;     // seconds
constexpr double kLength = 16384;  // points (sizes, position variance)
constexpr double kMotion = 1e5;    // points per second (and per second squared)
constexpr double kAngle = 3600;    // degrees

// The argument is pasted in as a member path, so nested fields such as gravity.x work too.
#define SET(field) [](ParticleConfig& c, double v) { c.field = float(v); }
// Rows also count for keys the file lacks, which get the fallback. A particleLifespan of 0 is
// raised to 0.001, so a life read from a file stays above zero. The blend fallbacks 770 and 771
// are 0x302 and 0x303, GL's source alpha and one minus source alpha: ordinary transparency.
const NumberKey kNumberKeys[] = {
    {"maxParticles", 0, kMaxParticleCount, 0, Form::Integer,
     [](ParticleConfig& c, double v) { c.maxParticles = int(v); }},
    {"duration", -1, kTime, 0, Form::Real, SET(duration)},
    {"particleLifespan", 0.001, kTime, 1, Form::Real, SET(life)},
    {"particleLifespanVariance", 0, kTime, 0, Form::Real, SET(lifeVar)},
    {"angle", -kAngle, kAngle, 0, Form::Real, SET(angle)},
    {"angleVariance", 0, kAngle, 0, Form::Real, SET(angleVar)},
    {"speed", -kMotion, kMotion, 0, Form::Real, SET(speed)},
    {"speedVariance", 0, kMotion, 0, Form::Real, SET(speedVar)},
    {"gravityx", -kMotion, kMotion, 0, Form::Real, SET(gravity.x)},
    {"gravityy", -kMotion, kMotion, 0, Form::Real, SET(gravity.y)},
    {"radialAcceleration", -kMotion, kMotion, 0, Form::Real, SET(radialAccel)},
    {"radialAccelVariance", 0, kMotion, 0, Form::Real, SET(radialAccelVar)},
    {"tangentialAcceleration", -kMotion, kMotion, 0, Form::Real, SET(tangentialAccel)},
    {"tangentialAccelVariance", 0, kMotion, 0, Form::Real, SET(tangentialAccelVar)},
    {"startColorRed", 0, 1, 0, Form::Real, SET(startColor.r)},
    {"startColorGreen", 0, 1, 0, Form::Real, SET(startColor.g)},
    {"startColorBlue", 0, 1, 0, Form::Real, SET(startColor.b)},
    {"startColorAlpha", 0, 1, 0, Form::Real, SET(startColor.a)},
    {"startColorVarianceRed", 0, 1, 0, Form::Real, SET(startColorVar.r)},
    {"startColorVarianceGreen", 0, 1, 0, Form::Real, SET(startColorVar.g)},
    {"startColorVarianceBlue", 0, 1, 0, Form::Real, SET(startColorVar.b)},
    {"startColorVarianceAlpha", 0, 1, 0, Form::Real, SET(startColorVar.a)},
    {"finishColorRed", 0, 1, 0, Form::Real, SET(endColor.r)},
    {"finishColorGreen", 0, 1, 0, Form::Real, SET(endColor.g)},
    {"finishColorBlue", 0, 1, 0, Form::Real, SET(endColor.b)},
    {"finishColorAlpha", 0, 1, 0, Form::Real, SET(endColor.a)},
    {"finishColorVarianceRed", 0, 1, 0, Form::Real, SET(endColorVar.r)},
    {"finishColorVarianceGreen", 0, 1, 0, Form::Real, SET(endColorVar.g)},
    {"finishColorVarianceBlue", 0, 1, 0, Form::Real, SET(endColorVar.b)},
    {"finishColorVarianceAlpha", 0, 1, 0, Form::Real, SET(endColorVar.a)},
    {"startParticleSize", 0, kLength, 0, Form::Real, SET(startSize)},
    {"startParticleSizeVariance", 0, kLength, 0, Form::Real, SET(startSizeVar)},
    {"finishParticleSize", -1, kLength, 0, Form::Real, SET(endSize)},
    {"finishParticleSizeVariance", 0, kLength, 0, Form::Real, SET(endSizeVar)},
    {"rotationStart", -kAngle, kAngle, 0, Form::Real, SET(startSpin)},
    {"rotationStartVariance", 0, kAngle, 0, Form::Real, SET(startSpinVar)},
    {"rotationEnd", -kAngle, kAngle, 0, Form::Real, SET(endSpin)},
    {"rotationEndVariance", 0, kAngle, 0, Form::Real, SET(endSpinVar)},
    {"sourcePositionVariancex", 0, kLength, 0, Form::Real, SET(posVar.x)},
    {"sourcePositionVariancey", 0, kLength, 0, Form::Real, SET(posVar.y)},
    // Only gravity mode is drawn; radius mode (1) falls back to it.
    {"emitterType", 0, 1, 0, Form::Integer, [](ParticleConfig&, double) {}},
    {"blendFuncSource", 0, 0x8004, 770, Form::Blend,
     [](ParticleConfig& c, double v) { c.blendSource = int(v); }},
    {"blendFuncDestination", 0, 0x8004, 771, Form::Blend,
     [](ParticleConfig& c, double v) { c.blendDestination = int(v); }},
};
#undef SET

// Needed beside the range of the row, because the valid factors have gaps: 1000 lies within 0 to
// 0x8004 but is no factor. The floor tests turn down fractions such as 770.5.
bool isBlendFactor(double v)
{
    // ZERO, ONE, SRC_COLOR .. SRC_ALPHA_SATURATE, CONSTANT_COLOR .. ONE_MINUS_CONSTANT_ALPHA
    return v == 0 || v == 1 || (v >= 0x300 && v <= 0x308 && v == std::floor(v)) ||
           (v >= 0x8001 && v <= 0x8004 && v == std::floor(v));
}

std::string trimmed(const char* text)
{
    std::string_view s(text);
    const auto first = s.find_first_not_of(" \t\r\n");
    // Text that is empty or all blanks gives an empty string. Otherwise both ends are inclusive,
    // hence the + 1: for " 12 " first is 1, last is 2 and the length 2.
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(first, last - first + 1));
}

// How a value is named in a log line: its text quoted, or its element for one
// without text (<dict>, <array>, <true/> ...).
std::string shown(const pugi::xml_node& value)
{
    const std::string kind = value.name();
    if (kind == "real" || kind == "integer" || kind == "string") return quoteValue(value.child_value());
    // The element name comes from the file and can have any length, so it is cut.
    return "<" + std::string(kind.substr(0, kQuotedValueLength)) + ">";
}

// The attribute lets the compiler check the arguments against the format string, as it does for
// printf.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, fmt);
    // Longer text is cut to 511 characters and the terminating zero.
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    return buffer;
}

void readNumber(const NumberKey& row, const pugi::xml_node& value, const std::string& file, ParticleConfig& c,
                std::vector<std::string>& problems)
{
    // The tests run in a fixed order: a number at all, then a blend factor, then the range. The
    // first to fail picks the replacement and adds one problem, so the setter at the end is
    // reached in every case.
    const std::string kind = value.name();
    double v = 0;
    bool isNumber = false;
    // These elements carry their value in their name and have no text to parse.
    if (kind == "true" || kind == "false") {
        v = kind == "true" ? 1 : 0;
        isNumber = true;
    } else if (kind == "real" || kind == "integer" || kind == "string") {
        isNumber = parseDecimal(trimmed(value.child_value()), v);
    }
    const char* name = file.c_str();
    if (!isNumber) {
        problems.push_back(format("particle file %s: %s %s is not a number, %g used", name, row.key,
                                  shown(value).c_str(), row.fallback));
        v = row.fallback;
    } else if (row.form == Form::Blend && !isBlendFactor(v)) {
        problems.push_back(format("particle file %s: %s %s is not a GL blend factor, %g used", name, row.key,
                                  shown(value).c_str(), row.fallback));
        v = row.fallback;
    } else if (v < row.min || v > row.max) {
        const double used = std::clamp(v, row.min, row.max);
        problems.push_back(format("particle file %s: %s %s is out of range (%g to %g), %g used", name, row.key,
                                  shown(value).c_str(), row.min, row.max, used));
        v = used;
    }
    // Comes after the range test, so a dropped fraction is not reported by itself, while -0.5 for
    // maxParticles is below 0 and is both clamped and reported.
    if (row.form == Form::Integer) v = std::trunc(v);
    row.set(c, v);
}

// Walks the tree without recursion.
bool deeperThan(const pugi::xml_document& doc, int limit)
{
    // Top-level nodes are level 1, and text counts as a node: in plist, dict, key the key is level
    // 3 and its text level 4.
    int depth = 1;
    for (pugi::xml_node n = doc.first_child(); n;) {
        if (depth > limit) return true;
        if (pugi::xml_node child = n.first_child()) {
            n = child;
            ++depth;
            continue;
        }
        // From a leaf, climbs to the nearest node with a next sibling. After the last node it
        // climbs past the document itself to a null node, which ends the outer loop.
        while (n && !n.next_sibling()) {
            n = n.parent();
            --depth;
        }
        if (n) n = n.next_sibling();
    }
    return false;
}

}  // namespace

bool readParticleFile(std::string_view bytes, const std::string& file, ParticleConfig& config,
                      std::vector<std::string>& problems)
{
    // Reset first, so that a false return leaves defaults and nothing of an earlier file.
    config = ParticleConfig();
    const std::string broken = "missing or broken particle file: " + file;
    if (bytes.size() > kMaxParticleFileBytes) {
        problems.push_back(broken + " (larger than " + std::to_string(kMaxParticleFileBytes) + " bytes)");
        return false;
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.data(), bytes.size())) {
        problems.push_back(broken);
        return false;
    }
    if (deeperThan(doc, kMaxParticleFileDepth)) {
        problems.push_back(broken + " (nested deeper than " + std::to_string(kMaxParticleFileDepth) + " levels)");
        return false;
    }
    const pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        problems.push_back(broken + " (not a property list)");
        return false;
    }
    // The last of repeated keys counts, as in any dictionary.
    std::map<std::string, pugi::xml_node> values;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // A property list writes a dictionary as key, value, key, value, so the value is the node
        // right after its key. The stored handles point into doc and are good only while it lives.
        const pugi::xml_node value = key.next_sibling();
        if (!value) break;
        values[key.child_value()] = value;
    }
    const auto known = [&values](const char* key) { return values.count(key) != 0; };
    // One known key is enough. A property list with none of them is refused, as it would otherwise
    // pass as a file made up of fallbacks.
    if (!known("textureFileName") &&
        std::none_of(std::begin(kNumberKeys), std::end(kNumberKeys), [&](const NumberKey& r) { return known(r.key); })) {
        problems.push_back(broken + " (no particle keys)");
        return false;
    }
    for (const NumberKey& row : kNumberKeys) {
        const auto it = values.find(row.key);
        // A missing key is no problem and is not reported, unlike a key with a bad value.
        if (it == values.end()) row.set(config, row.fallback);
        else readNumber(row, it->second, file, config, problems);
    }
    const auto texture = values.find("textureFileName");
    if (texture != values.end()) {
        const pugi::xml_node value = texture->second;
        const std::string name = trimmed(value.child_value());
        // The length is measured after trimming. A bad name is reported but does not fail the
        // file: config.texture keeps its default and the numbers stand.
        if (std::string(value.name()) != "string" || name.size() > kMaxParticleTextureName)
            problems.push_back(format("particle file %s: textureFileName %s is not a file name, none used",
                                      file.c_str(), shown(value).c_str()));
        else
            config.texture = name;
    }
    return true;
}

namespace {

// The file's bytes and what they hold; false, with nothing read, when it is missing.
bool readAsset(const std::string& file, ParticleFileRead& read)
{
    const std::string path = resolveAssetPath(TextureCache::instance().assetRoot(), file);
    std::ifstream in;
    // Opened at the end, so that tellg() gives the size. With an empty path the stream stays
    // closed and the size comes out as -1, just as for a failed open.
    if (!path.empty()) in.open(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
    if (size < 0) return false;
    // Never more than one byte over the limit: enough to know that it is too large.
    std::string bytes(std::min<std::size_t>(std::size_t(size), kMaxParticleFileBytes + 1), '\0');
    in.seekg(0);
    in.read(&bytes[0], std::streamsize(bytes.size()));
    // Keeps only what was really read, in case the file gave fewer bytes than its size promised.
    bytes.resize(std::size_t(in.gcount()));
    read.ok = readParticleFile(bytes, file, read.config, read.problems);
    // True for a broken file too: the outcome is in read.ok, and the caller stores it, so the file
    // is not read again in this run.
    return true;
}

// The run's copy of `file`, read now if it has none; null while the file is missing
// (not kept: a file still on its way may be there at the next ask).
const ParticleFileRead* runCopy(const std::string& file)
{
    RunState& run = Engine::current().run;
    auto it = run.particleFiles.find(file);
    if (it == run.particleFiles.end()) {
        // Filled before it is stored, so a missing file leaves no entry. Held by pointer, so the
        // address handed out stays the same when the entry is moved into the map.
        auto read = std::make_unique<ParticleFileRead>();
        if (!readAsset(file, *read)) return nullptr;
        it = run.particleFiles.emplace(file, std::move(read)).first;
    }
    return it->second.get();
}

}  // namespace

bool loadParticleFile(const std::string& file, ParticleConfig& config)
{
    std::set<std::string>& logged = Engine::current().run.particleProblems;
    const auto logOnce = [&logged](const std::string& line) {
        // insert() reports true only for a line not yet in the set. The line goes through "%s"
        // because it can hold text from the file, percent signs included.
        if (logged.insert(line).second) logWarning("%s", line.c_str());
    };
    const ParticleFileRead* read = runCopy(file);
    if (!read) {
        config = ParticleConfig();
        logOnce("missing or broken particle file: " + file);
        return false;
    }
    // Valid after a failed read too: readParticleFile() returns false only before it sets a field,
    // so the copy then holds defaults.
    config = read->config;
    for (const std::string& line : read->problems) logOnce(line);
    return read->ok;
}

// Logs none of the problems; they wait in the run's copy until loadParticleFile() asks for the
// file. True means that the file was found, not that it is usable.
bool readParticleFileAhead(const std::string& file) { return runCopy(file) != nullptr; }

}  // namespace engine
