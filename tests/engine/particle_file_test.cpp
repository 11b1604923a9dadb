// The particle-file reader within bounds: a table of bad values (each clamped or
// replaced, with one line naming file, key and value), and bad files as a whole.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>

#include "engine/scene/particle_file.h"
#include "engine/scene/particle_system.h"
#include "support.h"

using engine::ParticleConfig;

namespace {

// Wraps the inside of a dict, given as key and value elements, in a complete property list, so
// that a test spells out only the keys it is about. The text is inserted as it is, without
// escaping.
std::string plist(const std::string& dict)
{
    return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>" + dict + "</dict></plist>\n";
}

// The value the emitter uses for a key.
double used(const ParticleConfig& c, const std::string& key)
{
    // Built once, on the first call. A key without an entry makes at() throw, so a new key in the
    // table of bad values needs a line here too. Integer and float fields both come back as
    // double, which lets one column hold the expected values.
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

// Every row is a file with one key under test. A finite number outside the range moves to the
// nearest bound: duration -7 becomes -1. A value that is no number, including nan, inf and
// container elements, takes the key's default instead: duration -inf becomes 0, not -1. A missing
// key takes the same default but without a line. The file stays usable in all these cases.
TEST(ParticleFile, EachBadValueIsClampedOrReplacedWithOneLine)
{
    const std::string f = "particle file t.plist: ";
    const struct {
        // Whole XML elements, so that a row can also give the wrong type. Text is trimmed (" 240 "
        // reads as 240) and <true/> counts as 1. A fraction is cut off for maxParticles without a
        // line (40.9 gives 40), whereas a blend factor must match exactly, so 770.5 is replaced by
        // 771.
        std::string key, value;  // value: the element after <key>, "" for a missing key
        double used;
        // The text after the common prefix. It quotes the value as written in the file, not as
        // parsed, and shortens it to 40 characters followed by dots, as the row with a hundred
        // nines shows.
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
        // Names the row in a failure message; the value is cut at 60 characters because one of
        // them is over a hundred long.
        SCOPED_TRACE(c.key + " " + c.value.substr(0, 60));
        // emitterType keeps a "missing" file from being one without any particle key.
        const std::string dict = "<key>emitterType</key><integer>0</integer>" +
                                 (c.value.empty() ? "" : "<key>" + c.key + "</key>" + c.value);
        ParticleConfig config;
        std::vector<std::string> problems;
        // A bad value alone does not make the read fail. ASSERT ends the test here, since the
        // fields mean little after a failed read.
        ASSERT_TRUE(engine::readParticleFile(plist(dict), "t.plist", config, problems));
        // Both sides are narrowed to float first: a limit such as 0.001 has no exact float form,
        // so the field read back as double would differ from the double in the table.
        EXPECT_FLOAT_EQ(float(used(config, c.key)), float(c.used));
        if (c.line.empty()) {
            // The streamed part is evaluated only when the check fails, that is when problems has
            // an entry, so front() is not called on an empty vector.
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            // Compares the whole list, so a second line for the same value fails as well as a
            // wrong text.
            EXPECT_EQ(problems, std::vector<std::string>{f + c.line});
        }
    }
}

// Surrounding blanks are trimmed, and a name of 300 characters is refused whole rather than cut. A
// number is not turned into a name: <integer>5</integer> gives no texture and one line.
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
        // textureFileName is the only key in the file and is enough for it to count as a particle
        // file, even when its value is refused.
        ASSERT_TRUE(engine::readParticleFile(plist("<key>textureFileName</key>" + c.value), "t.plist", config, problems));
        EXPECT_EQ(config.texture, c.texture);
        // An empty line in the table means an empty list, not a list holding one empty string.
        EXPECT_EQ(problems, c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
    }
}

// A file is refused as a whole when it is not a property list with a dict, is nested too deeply,
// is too large, or has no key the reader knows. The caller then gets false, one line, and a config
// set to defaults.
TEST(ParticleFile, UnusableFilesGiveTheDefaultsAndOneLine)
{
    std::string deep;
    // Properly closed, so the nesting depth is the only thing wrong with this document.
    for (int i = 0; i < 5000; ++i) deep += "<a>";
    for (int i = 0; i < 5000; ++i) deep += "</a>";
    // plist and dict are two levels and the 30 elements below make 32, the deepest nesting still
    // taken. The known key in front gives the file something to be usable for.
    std::string justDeepEnough = "<plist><dict><key>maxParticles</key><integer>3</integer>";
    for (int i = 0; i < 30; ++i) justDeepEnough += "<a>";
    for (int i = 0; i < 30; ++i) justDeepEnough += "</a>";
    justDeepEnough += "</dict></plist>";
    // The start of each line in this table. A reason in brackets follows where the text could be
    // told apart from mere rubbish; the empty file, the JSON and the binary form get the bare
    // line.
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
        // A value that is neither the default nor in a file. It shows that a failed read resets
        // the config: 0 is expected afterwards, not 77.
        config.maxParticles = 77;
        std::vector<std::string> problems;
        EXPECT_EQ(engine::readParticleFile(c.bytes, "t.plist", config, problems), c.usable);
        EXPECT_EQ(problems, c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
        // The name is wrapped in a string so that the text is compared and not two pointers. The
        // one usable row reads 3 from its file.
        EXPECT_EQ(config.maxParticles, std::string(c.name) == "deep but within" ? 3 : 0);
    }
}

// Through the emitter: the log line once per file, and the clamped count in use.
class ParticleFileEmitterTest : public enginetest::EngineTest {};

TEST_F(ParticleFileEmitterTest, HugeCountIsCappedAndLoggedOnce)
{
    // Each emitter test has a directory of its own under the test temp directory, so their files
    // do not mix.
    const std::string root = ::testing::TempDir() + "particle_bounds";
    std::system(("mkdir -p " + root).c_str());
    // Emitters look up their file under this root, so it has to be set before the first create().
    engine::TextureCache::instance().setAssetRoot(root);
    // The stream is a temporary: it is destroyed at the end of this statement, which flushes and
    // closes the file before an emitter reads it.
    std::ofstream(root + "/huge.plist")
        << plist("<key>maxParticles</key><integer>2000000000</integer><key>duration</key><real>-1</real>"
                 "<key>particleLifespan</key><real>nan</real>");
    engine::Layer* layer = runLayer();
    // Three emitters share one file. Each must get the clamped capacity, while the two lines about
    // the file may appear once and not three times.
    for (int i = 0; i < 3; ++i) {
        engine::ParticleSystem* p = engine::ParticleSystem::create("huge.plist");
        ASSERT_NE(p, nullptr);
        layer->addChild(p);
        // The capacity is the limit of 10000 and not the two thousand million the file asks for.
        EXPECT_EQ(p->particleCapacity(), std::size_t(engine::kMaxParticleCount));
    }
    // Gives the emitters time to produce particles; the lower check below would fail on a system
    // that never started.
    frames(30);
    // The cast is unchecked, and it holds because this test adds nothing but particle systems to
    // the layer.
    const auto* first = static_cast<engine::ParticleSystem*>(layer->children().front());
    EXPECT_GT(first->particleCount(), 0u);
    EXPECT_LE(first->particleCount(), std::size_t(engine::kMaxParticleCount));
    // The duration of -1 is within range and adds no line. The other two come in the order of
    // their keys in the file.
    EXPECT_EQ(channel("log"),
              (std::vector<std::string>{
                  "particle file huge.plist: maxParticles '2000000000' is out of range (0 to 10000), 10000 used",
                  "particle file huge.plist: particleLifespan 'nan' is not a number, 1 used"}));
}

// A file read ahead logs nothing then; the emitter made later logs what it would have and
// uses the copy read then. A file not there yet is not remembered as missing.
TEST_F(ParticleFileEmitterTest, ReadAheadLogsAtCreateAndKeepsNoMissingFile)
{
    const std::string root = ::testing::TempDir() + "particle_ahead";
    // Clears the directory first: a later.plist left by an earlier run would be found by readAhead
    // and defeat the test of a file that is not there yet.
    std::system(("rm -rf " + root + " && mkdir -p " + root).c_str());
    engine::TextureCache::instance().setAssetRoot(root);
    std::ofstream(root + "/ahead.plist") << plist(
        "<key>maxParticles</key><integer>12</integer><key>particleLifespan</key><real>nan</real>");
    engine::Layer* layer = runLayer();
    // The three calls cover a file that exists, one that does not, and one asked for a second
    // time. None of them may log, not even about the nan or the missing file.
    engine::ParticleSystem::readAhead("ahead.plist");
    engine::ParticleSystem::readAhead("later.plist");
    engine::ParticleSystem::readAhead("ahead.plist");
    frames(3);
    EXPECT_EQ(channel("log"), std::vector<std::string>{});
    // Changed on disk after it was read: the run keeps what it read.
    std::ofstream(root + "/ahead.plist") << plist("<key>maxParticles</key><integer>99</integer>");
    // Written only after its readAhead found nothing. If that miss were remembered, create() below
    // could not deliver a capacity of 5.
    std::ofstream(root + "/later.plist") << plist("<key>maxParticles</key><integer>5</integer>");
    // The second round shows that the copy read ahead serves more than one emitter and that its
    // line is not logged again.
    for (int i = 0; i < 2; ++i) {
        engine::ParticleSystem* ahead = engine::ParticleSystem::create("ahead.plist");
        engine::ParticleSystem* later = engine::ParticleSystem::create("later.plist");
        layer->addChild(ahead);
        layer->addChild(later);
        // 12 comes from the copy read ahead; reading the file again would give 99.
        EXPECT_EQ(ahead->particleCapacity(), 12u);
        EXPECT_EQ(later->particleCapacity(), 5u);
    }
    // The line about nan was held back since readAhead and comes out with the first create() of
    // that file. later.plist has nothing to report, and its earlier absence is not mentioned.
    EXPECT_EQ(channel("log"),
              std::vector<std::string>{"particle file ahead.plist: particleLifespan 'nan' is not a number, 1 used"});
}

}  // namespace

// Every key lands in its own field (a value of its own per key, all within range), and
// of a key given twice the last one counts.
TEST(ParticleFile, EachKeyFillsItsOwnField)
{
    using C = const ParticleConfig&;
    // Differing values make a mix-up visible: if gravityx and gravityy were swapped, 9.5 and -10.5
    // would each turn up in the wrong field. Colours stay below 1 and blend factors are ones the
    // reader takes, since a clamped or replaced value would hide which key it came from. A few
    // negative numbers show that the sign survives.
    const struct {
        const char* key;
        double value;
        // Lambdas without a capture convert to this plain function pointer, so the table needs no
        // std::function.
        double (*field)(C);
    } keys[] = {
        {"maxParticles", 42, [](C c) { return double(c.maxParticles); }},
        {"duration", 2.5, [](C c) { return double(c.duration); }},
        {"particleLifespan", 3.5, [](C c) { return double(c.life); }},
        {"particleLifespanVariance", 4.5, [](C c) { return double(c.lifeVar); }},
        {"angle", 5.5, [](C c) { return double(c.angle); }},
        {"angleVariance", 6.5, [](C c) { return double(c.angleVar); }},
        {"speed", 7.5, [](C c) { return double(c.speed); }},
        {"speedVariance", 8.5, [](C c) { return double(c.speedVar); }},
        {"gravityx", 9.5, [](C c) { return double(c.gravity.x); }},
        {"gravityy", -10.5, [](C c) { return double(c.gravity.y); }},
        {"radialAcceleration", 11.5, [](C c) { return double(c.radialAccel); }},
        {"radialAccelVariance", 12.5, [](C c) { return double(c.radialAccelVar); }},
        {"tangentialAcceleration", -13.5, [](C c) { return double(c.tangentialAccel); }},
        {"tangentialAccelVariance", 14.5, [](C c) { return double(c.tangentialAccelVar); }},
        {"startColorRed", 0.01, [](C c) { return double(c.startColor.r); }},
        {"startColorGreen", 0.02, [](C c) { return double(c.startColor.g); }},
        {"startColorBlue", 0.03, [](C c) { return double(c.startColor.b); }},
        {"startColorAlpha", 0.04, [](C c) { return double(c.startColor.a); }},
        {"startColorVarianceRed", 0.05, [](C c) { return double(c.startColorVar.r); }},
        {"startColorVarianceGreen", 0.06, [](C c) { return double(c.startColorVar.g); }},
        {"startColorVarianceBlue", 0.07, [](C c) { return double(c.startColorVar.b); }},
        {"startColorVarianceAlpha", 0.08, [](C c) { return double(c.startColorVar.a); }},
        {"finishColorRed", 0.11, [](C c) { return double(c.endColor.r); }},
        {"finishColorGreen", 0.12, [](C c) { return double(c.endColor.g); }},
        {"finishColorBlue", 0.13, [](C c) { return double(c.endColor.b); }},
        {"finishColorAlpha", 0.14, [](C c) { return double(c.endColor.a); }},
        {"finishColorVarianceRed", 0.15, [](C c) { return double(c.endColorVar.r); }},
        {"finishColorVarianceGreen", 0.16, [](C c) { return double(c.endColorVar.g); }},
        {"finishColorVarianceBlue", 0.17, [](C c) { return double(c.endColorVar.b); }},
        {"finishColorVarianceAlpha", 0.18, [](C c) { return double(c.endColorVar.a); }},
        {"startParticleSize", 21.5, [](C c) { return double(c.startSize); }},
        {"startParticleSizeVariance", 22.5, [](C c) { return double(c.startSizeVar); }},
        {"finishParticleSize", 23.5, [](C c) { return double(c.endSize); }},
        {"finishParticleSizeVariance", 24.5, [](C c) { return double(c.endSizeVar); }},
        {"rotationStart", -25.5, [](C c) { return double(c.startSpin); }},
        {"rotationStartVariance", 26.5, [](C c) { return double(c.startSpinVar); }},
        {"rotationEnd", 27.5, [](C c) { return double(c.endSpin); }},
        {"rotationEndVariance", 28.5, [](C c) { return double(c.endSpinVar); }},
        {"sourcePositionVariancex", 29.5, [](C c) { return double(c.posVar.x); }},
        {"sourcePositionVariancey", 30.5, [](C c) { return double(c.posVar.y); }},
        {"blendFuncSource", 0x304, [](C c) { return double(c.blendSource); }},
        {"blendFuncDestination", 1, [](C c) { return double(c.blendDestination); }},
    };
    // 999 is itself within range, so if the first entry won it would be kept silently, and only
    // the comparison with 7.5 at the end would show it.
    std::string dict = "<key>speed</key><real>999</real>";  // given again below: the later one counts
    // std::to_string writes six decimals: 0.01 becomes 0.010000 and 42 becomes 42.000000.
    // Whole-number keys therefore have to accept a real element whose fraction is zero.
    for (const auto& k : keys) dict += std::string("<key>") + k.key + "</key><real>" + std::to_string(k.value) + "</real>";
    // Type 1 here, where the table of bad values uses 0: gravity, speed and the accelerations are
    // expected to be filled all the same.
    dict += "<key>emitterType</key><integer>1</integer>";
    ParticleConfig config;
    std::vector<std::string> problems;
    ASSERT_TRUE(engine::readParticleFile(plist(dict), "t.plist", config, problems));
    EXPECT_EQ(problems, std::vector<std::string>{});
    // The key is printed on failure, which names the field that received the wrong value.
    for (const auto& k : keys) EXPECT_FLOAT_EQ(float(k.field(config)), float(k.value)) << k.key;
}

// The edges of what is taken: the GL blend factors, the nesting, the size.
TEST(ParticleFile, EdgesOfBlendFactorsNestingAndSize)
{
    // Values on both sides of each edge: 0 and 1 are taken but 2 is not, then 0x300 to 0x308, then
    // 0x8001 to 0x8004. The gaps matter, because a plain range check from 0 to 0x8004 would let 2,
    // 0x2ff, 0x309 and 0x8000 through.
    const struct {
        int factor;
        bool taken;
    } factors[] = {{0, true},       {1, true},       {2, false},      {0x2ff, false}, {0x300, true},
                   {0x308, true},   {0x309, false},  {0x8000, false}, {0x8001, true}, {0x8004, true}};
    for (const auto& f : factors) {
        ParticleConfig config;
        std::vector<std::string> problems;
        ASSERT_TRUE(engine::readParticleFile(
            plist("<key>blendFuncSource</key><integer>" + std::to_string(f.factor) + "</integer>"), "t.plist", config,
            problems));
        // The fallback for the source factor is 770, unlike the destination factor, which falls
        // back to 771.
        EXPECT_EQ(config.blendSource, f.taken ? f.factor : 770) << f.factor;
        // Counts the lines only; their wording is covered by the table of bad values.
        EXPECT_EQ(problems.size(), f.taken ? 0u : 1u) << f.factor;
    }

    // Returns a document nested exactly this deep. Counting starts at 2 for the plist and the
    // dict, so nested(32) adds 30 elements and nested(33) adds 31, one too many.
    const auto nested = [](int levels) {  // plist and dict are two of them
        std::string s = "<plist><dict><key>maxParticles</key><integer>3</integer>";
        for (int i = 2; i < levels; ++i) s += "<a>";
        for (int i = 2; i < levels; ++i) s += "</a>";
        return s + "</dict></plist>";
    };
    // The first entry names the pair type and the others take it over. 32 is the last depth
    // accepted.
    for (const auto& [levels, usable] : {std::pair{31, true}, {32, true}, {33, false}, {34, false}}) {
        ParticleConfig config;
        std::vector<std::string> problems;
        EXPECT_EQ(engine::readParticleFile(nested(levels), "t.plist", config, problems), usable) << levels;
    }

    // The padding goes into the string of an unknown key, so its length changes the file size and
    // nothing else. maxParticles gives the reader a key it knows, without which even a small file
    // would be refused.
    const std::string head = "<?xml version=\"1.0\"?>\n<plist><dict><key>maxParticles</key><integer>3</integer><key>x</key><string>";
    const std::string tail = "</string></dict></plist>";
    // The limit is inclusive: a file of exactly kMaxParticleFileBytes is read, and one byte more
    // is refused.
    for (const auto& [size, usable] : {std::pair{engine::kMaxParticleFileBytes - 1, true},
                                       {engine::kMaxParticleFileBytes, true},
                                       {engine::kMaxParticleFileBytes + 1, false}}) {
        // Head and tail are part of the size, so the filler is what remains after both.
        const std::string bytes = head + std::string(size - head.size() - tail.size(), 'x') + tail;
        // Makes sure that the edge is really being tested: a wrong filler length would shift all
        // three sizes.
        ASSERT_EQ(bytes.size(), size);
        ParticleConfig config;
        std::vector<std::string> problems;
        EXPECT_EQ(engine::readParticleFile(bytes, "t.plist", config, problems), usable) << size;
        // 3 proves that the key in front of the long string was read; a refused file leaves the
        // default of 0.
        EXPECT_EQ(config.maxParticles, usable ? 3 : 0) << size;
    }
}
