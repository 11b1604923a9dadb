// The particle-file reader within bounds: a table of bad values (each clamped or
// replaced, with one line naming file, key and value), and bad files as a whole.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>

#include "engine/scene/particle_file.h"
#include "support.h"

using engine::ParticleConfig;

namespace {

std::string plist(const std::string& dict)
{
    return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>" + dict + "</dict></plist>\n";
}

// The value the emitter uses for a key.
double used(const ParticleConfig& c, const std::string& key)
{
    static const std::map<std::string, std::function<double(const ParticleConfig&)>> read = {
        {"maxParticles", [](const ParticleConfig& c) { return c.maxParticles; }},
        {"duration", [](const ParticleConfig& c) { return c.duration; }},
        {"particleLifespan", [](const ParticleConfig& c) { return c.life; }},
        {"startParticleSize", [](const ParticleConfig& c) { return c.startSize; }},
        {"finishParticleSize", [](const ParticleConfig& c) { return c.endSize; }},
        {"startColorRed", [](const ParticleConfig& c) { return c.startColor.r; }},
        {"speed", [](const ParticleConfig& c) { return c.speed; }},
        {"gravityy", [](const ParticleConfig& c) { return c.gravity.y; }},
        {"angleVariance", [](const ParticleConfig& c) { return c.angleVar; }},
        {"blendFuncDestination", [](const ParticleConfig& c) { return c.blendDestination; }},
    };
    return read.at(key)(c);
}

TEST(ParticleFile, EachBadValueIsClampedOrReplacedWithOneLine)
{
    const std::string f = "particle file t.plist: ";
    const struct {
        std::string key, value;  // value: the element after <key>, "" for a missing key
        double used;
        std::string line;        // "" for none
    } cases[] = {
        {"maxParticles", "<integer>2000000000</integer>", 10000,
         "maxParticles '2000000000' is out of range (0 to 10000), 10000 used"},
        {"maxParticles", "<real>1e30</real>", 10000, "maxParticles '1e30' is out of range (0 to 10000), 10000 used"},
        {"maxParticles", "<integer>-5</integer>", 0, "maxParticles '-5' is out of range (0 to 10000), 0 used"},
        {"maxParticles", "<real>nan</real>", 0, "maxParticles 'nan' is not a number, 0 used"},
        {"maxParticles", "<real>inf</real>", 0, "maxParticles 'inf' is not a number, 0 used"},
        {"maxParticles", "<string>many</string>", 0, "maxParticles 'many' is not a number, 0 used"},
        {"maxParticles", "<dict/>", 0, "maxParticles <dict> is not a number, 0 used"},
        {"maxParticles", "<real>40.9</real>", 40, ""},
        {"maxParticles", "", 0, ""},
        {"duration", "<real>1e9</real>", 3600, "duration '1e9' is out of range (-1 to 3600), 3600 used"},
        {"duration", "<real>-7</real>", -1, "duration '-7' is out of range (-1 to 3600), -1 used"},
        {"duration", "<real>-inf</real>", 0, "duration '-inf' is not a number, 0 used"},
        {"duration", "<real>-1</real>", -1, ""},
        {"duration", "", 0, ""},
        {"particleLifespan", "<real>0</real>", 0.001, "particleLifespan '0' is out of range (0.001 to 3600), 0.001 used"},
        {"particleLifespan", "<real>-2</real>", 0.001,
         "particleLifespan '-2' is out of range (0.001 to 3600), 0.001 used"},
        {"particleLifespan", "<real>NaN</real>", 1, "particleLifespan 'NaN' is not a number, 1 used"},
        {"particleLifespan", "<array><real>1</real></array>", 1, "particleLifespan <array> is not a number, 1 used"},
        {"particleLifespan", "", 1, ""},
        {"startParticleSize", "<real>99999999</real>", 16384,
         "startParticleSize '99999999' is out of range (0 to 16384), 16384 used"},
        {"startParticleSize", "<real>-3</real>", 0, "startParticleSize '-3' is out of range (0 to 16384), 0 used"},
        {"startParticleSize", "<real>" + std::string(100, '9') + "</real>", 0,
         "startParticleSize '" + std::string(40, '9') + "'... is not a number, 0 used"},
        {"finishParticleSize", "<real>-1</real>", -1, ""},
        {"startColorRed", "<real>255</real>", 1, "startColorRed '255' is out of range (0 to 1), 1 used"},
        {"startColorRed", "<real>-0.5</real>", 0, "startColorRed '-0.5' is out of range (0 to 1), 0 used"},
        {"startColorRed", "<true/>", 1, ""},
        {"speed", "<real>1e38</real>", 1e5, "speed '1e38' is out of range (-100000 to 100000), 100000 used"},
        {"speed", "<string> 240 </string>", 240, ""},
        {"gravityy", "<real>-1e12</real>", -1e5, "gravityy '-1e12' is out of range (-100000 to 100000), -100000 used"},
        {"angleVariance", "<real>-55</real>", 0, "angleVariance '-55' is out of range (0 to 3600), 0 used"},
        {"blendFuncDestination", "<integer>1</integer>", 1, ""},
        {"blendFuncDestination", "<integer>770</integer>", 770, ""},
        {"blendFuncDestination", "<integer>5</integer>", 771, "blendFuncDestination '5' is not a GL blend factor, 771 used"},
        {"blendFuncDestination", "<real>770.5</real>", 771,
         "blendFuncDestination '770.5' is not a GL blend factor, 771 used"},
        {"blendFuncDestination", "<real>1e30</real>", 771,
         "blendFuncDestination '1e30' is not a GL blend factor, 771 used"},
        {"blendFuncDestination", "<real>nan</real>", 771, "blendFuncDestination 'nan' is not a number, 771 used"},
        {"blendFuncDestination", "", 771, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + " " + c.value.substr(0, 60));
        // emitterType keeps a "missing" file from being one without any particle key.
        const std::string dict = "<key>emitterType</key><integer>0</integer>" +
                                 (c.value.empty() ? "" : "<key>" + c.key + "</key>" + c.value);
        ParticleConfig config;
        std::vector<std::string> problems;
        ASSERT_TRUE(engine::readParticleFile(plist(dict), "t.plist", config, problems));
        EXPECT_FLOAT_EQ(float(used(config, c.key)), float(c.used));
        if (c.line.empty()) {
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            EXPECT_EQ(problems, std::vector<std::string>{f + c.line});
        }
    }
}

TEST(ParticleFile, TextureNameMustBeAShortString)
{
    const struct {
        std::string value, texture, line;
    } cases[] = {
        {"<string> dot.png </string>", "dot.png", ""},
        {"<string>" + std::string(300, 'a') + "</string>", "",
         "particle file t.plist: textureFileName '" + std::string(40, 'a') + "'... is not a file name, none used"},
        {"<integer>5</integer>", "", "particle file t.plist: textureFileName '5' is not a file name, none used"},
        {"<dict/>", "", "particle file t.plist: textureFileName <dict> is not a file name, none used"},
    };
    for (const auto& c : cases) {
        ParticleConfig config;
        std::vector<std::string> problems;
        ASSERT_TRUE(engine::readParticleFile(plist("<key>textureFileName</key>" + c.value), "t.plist", config, problems));
        EXPECT_EQ(config.texture, c.texture);
        EXPECT_EQ(problems, c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
    }
}

TEST(ParticleFile, UnusableFilesGiveTheDefaultsAndOneLine)
{
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<a>";
    for (int i = 0; i < 5000; ++i) deep += "</a>";
    std::string justDeepEnough = "<plist><dict><key>maxParticles</key><integer>3</integer>";
    for (int i = 0; i < 30; ++i) justDeepEnough += "<a>";
    for (int i = 0; i < 30; ++i) justDeepEnough += "</a>";
    justDeepEnough += "</dict></plist>";
    const std::string b = "missing or broken particle file: t.plist";
    const struct {
        const char* name;
        std::string bytes;
        bool usable;
        std::string line;
    } cases[] = {
        {"empty", "", false, b},
        {"json", "{\"maxParticles\": 40}", false, b},
        {"binary plist", std::string("bplist00\xd1\x01\x02", 11), false, b},
        {"other XML", "<svg><dict/></svg>", false, b + " (not a property list)"},
        {"no dict", "<plist><array/></plist>", false, b + " (not a property list)"},
        {"deep", plist(deep), false, b + " (nested deeper than 32 levels)"},
        {"too large", plist("<key>x</key><string>" + std::string(engine::kMaxParticleFileBytes, 'x') + "</string>"),
         false, b + " (larger than 1048576 bytes)"},
        {"empty dict", plist(""), false, b + " (no particle keys)"},
        {"only unknown keys", plist("<key>colour</key><string>pink</string>"), false, b + " (no particle keys)"},
        {"deep but within", justDeepEnough, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleConfig config;
        config.maxParticles = 77;
        std::vector<std::string> problems;
        EXPECT_EQ(engine::readParticleFile(c.bytes, "t.plist", config, problems), c.usable);
        EXPECT_EQ(problems, c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
        EXPECT_EQ(config.maxParticles, std::string(c.name) == "deep but within" ? 3 : 0);
    }
}

// Through the emitter: the log line once per file, and the clamped count in use.
class ParticleFileEmitterTest : public enginetest::EngineTest {};

TEST_F(ParticleFileEmitterTest, HugeCountIsCappedAndLoggedOnce)
{
    const std::string root = ::testing::TempDir() + "particle_bounds";
    std::system(("mkdir -p " + root).c_str());
    engine::TextureCache::instance().setAssetRoot(root);
    std::ofstream(root + "/huge.plist")
        << plist("<key>maxParticles</key><integer>2000000000</integer><key>duration</key><real>-1</real>"
                 "<key>particleLifespan</key><real>nan</real>");
    engine::Layer* layer = runLayer();
    for (int i = 0; i < 3; ++i) {
        engine::ParticleSystem* p = engine::ParticleSystem::create("huge.plist");
        ASSERT_NE(p, nullptr);
        layer->addChild(p);
        EXPECT_EQ(p->particleCapacity(), std::size_t(engine::kMaxParticleCount));
    }
    frames(30);
    const auto* first = static_cast<engine::ParticleSystem*>(layer->children().front());
    EXPECT_GT(first->particleCount(), 0u);
    EXPECT_LE(first->particleCount(), std::size_t(engine::kMaxParticleCount));
    EXPECT_EQ(channel("log"),
              (std::vector<std::string>{
                  "particle file huge.plist: maxParticles '2000000000' is out of range (0 to 10000), 10000 used",
                  "particle file huge.plist: particleLifespan 'nan' is not a number, 1 used"}));
}

}  // namespace
