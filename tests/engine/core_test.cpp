/*
 * Checks the engine's groundwork: the release pool, geometry, trace and log output, asset names,
 * number parsing, the current application and the emitter list. Tests on the fixture find the
 * trace in lines, one string for each trace line with the frame number in front, while log streams
 * are mostly temporary files that are read back or measured. Many tests are a table of cases with
 * one loop over it, so a new case is a new row. Trace's frame number and sink outlast a single
 * call, so tests that set a sink take it away again before closing the file.
 */
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/bounded_text.h"
#include "support.h"

using namespace engine;
using enginetest::EngineTest;

namespace {
// Counts destructions; may autorelease a partner while it dies.
struct Probe : Ref {
    // The counter belongs to the test and must outlive the probe, because the destructor writes to
    // it.
    int* deaths;
    Probe* partner = nullptr;
    explicit Probe(int* d) : deaths(d) {}
    ~Probe() override
    {
        ++*deaths;
        // When the probe dies in a drain, this adds to the pool while the pool is still releasing.
        if (partner) partner->autorelease();
    }
};
}  // namespace

using CoreTest = EngineTest;

TEST_F(CoreTest, PoolReleasesOncePerDrainAndDefersWhatDyingObjectsAutorelease)
{
    int deaths = 0;
    auto* late = new Probe(&deaths);
    auto* first = new Probe(&deaths);
    first->partner = late;
    // The pool now owes first one release. That takes its count from 1 to 0, and its destructor
    // then puts late in the pool.
    first->autorelease();
    auto* kept = new Probe(&deaths);
    // Brings the count to 2, so the pool's single release leaves 1 and kept survives the drain.
    kept->retain();
    kept->autorelease();

    AutoreleasePool::instance().drain();
    EXPECT_EQ(deaths, 1);  // first; late waits for the next round, kept is still held
    // The one entry is late. Had the same round taken it too, deaths would be 2 and the pool
    // empty.
    EXPECT_EQ(AutoreleasePool::instance().size(), 1u);
    EXPECT_EQ(kept->referenceCount(), 1u);
    // Releases late alone. If kept were still listed, it would get a second release here and
    // deaths would be 3.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(deaths, 2);
    kept->release();
    EXPECT_EQ(deaths, 3);
}

TEST(Geometry, InverseUndoesAndRectBoundsAreAxisAligned)
{
    AffineTransform t{0.0f, -2.0f, 3.0f, 0.0f, 10.0f, 20.0f};  // rotate + scale + move
    const Vec2 p(7, -4);
    // p goes to (3 * -4 + 10, -2 * 7 + 20) = (-2, 6), and the inverse has to bring that back to
    // (7, -4).
    const Vec2 back = t.inverse().apply(t.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
    // The rect's origin maps to (10, 20), which has the largest y, not the smallest. The bounds
    // therefore have to be the minimum and maximum over all the mapped corners.
    const Rect r = t.applyToRect(Rect(0, 0, 2, 1));
    // corners map to (10,20) (10,16) (13,16) (13,20)
    EXPECT_FLOAT_EQ(r.minX(), 10);
    EXPECT_FLOAT_EQ(r.maxX(), 13);
    EXPECT_FLOAT_EQ(r.minY(), 16);
    EXPECT_FLOAT_EQ(r.maxY(), 20);
}

TEST_F(CoreTest, TraceAndLogLineFormats)
{
    Trace::setFrame(42);
    log("onTouchBegan x = %f, y = %f", 100.0, 924.0);
    const std::string longText(5000, 'x');
    log("%s!", longText.c_str());
    androidLog('D', "main", "entry %d", 7);
    // 17 significant digits are enough to read the very same double back from the text.
    Trace::writef("director", "interval %.17g", 1.0 / 60.0);
    // With an empty text the line ends at the channel name, without a trailing space.
    Trace::write("app", "");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "42 log onTouchBegan x = 100.000000, y = 924.000000");
    EXPECT_EQ(lines[1], "42 log " + longText + "!");
    EXPECT_EQ(lines[2], "42 alog D main entry 7");
    EXPECT_EQ(lines[3], "42 director interval 0.016666666666666666");
    EXPECT_EQ(lines[4], "42 app");
    EXPECT_EQ(traceNumber(0.5f), "0.5");
    EXPECT_EQ(traceNumber(1.0), "1");
    // 0.1f widened to double is about 0.1000000015; six significant digits make it 0.1 again.
    EXPECT_EQ(traceNumber(0.1f), "0.1");
}

TEST_F(CoreTest, WarningsReachTheirOwnStreamAndTraceLikeAnyLine)
{
    // Reads a whole stream from its start. The rewind also satisfies C's rule that a stream needs
    // a reposition or flush between writing and reading, and c is an int so that EOF stays
    // distinct from every byte.
    auto text = [](std::FILE* f) {
        std::string all;
        std::rewind(f);
        for (int c; (c = std::fgetc(f)) != EOF;) all += char(c);
        return all;
    };
    std::FILE* file = std::tmpfile();
    std::FILE* terminal = std::tmpfile();
    ASSERT_TRUE(file && terminal);
    // The first stream gets every log line, the second the warnings only.
    setLogOutput(file, terminal);
    log("onTouchBegan x = %d", 1);
    logWarning("missing picture: %s", "a.png");
    androidLog('D', "main", "entry");
    androidLog('E', "main", "broken");
    setLogOutput(file, file);  // one stream for both: a warning is written once
    logWarning("once");
    setLogToStderr(false);
    EXPECT_EQ(text(file), "onTouchBegan x = 1\nmissing picture: a.png\nD/main: entry\nE/main: broken\nonce\n");
    // "once" is missing here because both roles had moved to file by then.
    EXPECT_EQ(text(terminal), "missing picture: a.png\nE/main: broken\n");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "0 log missing picture: a.png");
    // The trace keeps priority and tag as separate words, where the stream has "E/main: ".
    EXPECT_EQ(lines[3], "0 alog E main broken");
    std::fclose(file);
    std::fclose(terminal);
}

TEST_F(CoreTest, ALogFileThatCannotBeWrittenIsSaidOnceAndTheLogMovesToTheTerminal)
{
    // On Linux this device opens normally but fails writes with "No space left on device", which
    // gives a real write error without filling a disk.
    std::FILE* full = std::fopen("/dev/full", "w");
    if (!full) GTEST_SKIP() << "no /dev/full";
    setLogOutput(full, stderr);
    // Capturing starts before the first log line, because the notice is expected as soon as that
    // line fails.
    testing::internal::CaptureStderr();
    log("first");
    log("second");
    const std::string terminal = testing::internal::GetCapturedStderr();
    setLogToStderr(false);
    std::fclose(full);
    // "first" follows the notice, so the line whose write failed is not lost. "second" goes
    // straight to the terminal with no further notice.
    EXPECT_EQ(terminal, "dressup: the log file cannot be written (No space left on device); the log goes to the terminal\n"
                        "first\nsecond\n");
    EXPECT_EQ(lines.size(), 2u);  // the trace has both either way
}

TEST(Trace, FileSinkFlushesEveryLine)
{
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    Trace::setSink(f);
    Trace::setFrame(3);
    Trace::write("host", "showAd");
    // The next write must leave nothing in the file, so the second fgets below finds the end.
    Trace::setSink(nullptr);
    Trace::write("host", "lost");
    std::rewind(f);
    char buf[64] = {};
    ASSERT_NE(std::fgets(buf, sizeof buf, f), nullptr);
    EXPECT_STREQ(buf, "3 host showAd\n");
    EXPECT_EQ(std::fgets(buf, sizeof buf, f), nullptr);
    std::fclose(f);
    // No fixture stands behind this test, so the frame number is put back by hand.
    Trace::setFrame(0);
}

TEST(AssetPath, RefusesNamesThatLeaveTheRoot)
{
    // An empty result means the name is refused. A path part that is exactly ".." is refused
    // wherever it stands, while dots within a longer part are fine, as in "x..y.png". A leading
    // slash and a backslash are refused as well.
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {"a.png", "assets/a.png"},     {"sub/b.png", "assets/sub/b.png"}, {"x..y.png", "assets/x..y.png"},
        {"", ""},                      {"/etc/passwd", ""},              {"../a.png", ""},
        {"sub/../../a.png", ""},       {"sub/..", ""},                    {"sub\\a.png", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(resolveAssetPath("assets", c.name), c.expected) << c.name;
    // A root that already ends in a slash gets no second one.
    EXPECT_EQ(resolveAssetPath("root/", "a.png"), "root/a.png");
    EXPECT_EQ(resolveAssetPath("", "a.png"), "a.png") << "no root: the working folder, never /";
    EXPECT_EQ(resolveAssetPath("", "/a.png"), "");
    EXPECT_EQ(resolveAssetPath("assets", ".."), "");
    EXPECT_EQ(resolveAssetPath("assets", "sub/../a.png"), "") << "even when it would come back in";
    EXPECT_EQ(resolveAssetPath("assets", "...png"), "assets/...png");
    EXPECT_EQ(resolveAssetPath("assets", "sub/..x/a.png"), "assets/sub/..x/a.png");
}

TEST(BoundedText, DecimalNumbers)
{
    // Accepted is an optional sign, digits with an optional point and at least one digit, then an
    // optional exponent that needs a digit of its own. strtod alone takes more: it skips leading
    // spaces and reads "inf", "nan" and "0x10". Length is limited as well, 64 characters pass and
    // 65 do not, and "1e999" is refused because it is beyond the range of a double.
    const struct {
        std::string text;
        bool ok;
        double value;
    } cases[] = {
        {"12", true, 12},        {"-3.5", true, -3.5},   {"+.5", true, 0.5},     {"1.", true, 1},
        {"1e3", true, 1000},     {"2E-2", true, 0.02},   {"-0", true, 0},        {"", false, 0},
        {"1x", false, 0},        {"inf", false, 0},      {"-infinity", false, 0}, {"nan", false, 0},
        {"0x10", false, 0},      {" 1", false, 0},       {"1 ", false, 0},       {"1e", false, 0},
        {"1e+", false, 0},       {".", false, 0},        {"+-1", false, 0},      {"1e999", false, 0},
        {std::string(64, '1'), true, 1.1111111111111111e63}, {std::string(65, '1'), false, 0},
        {std::string(26000, '1'), false, 0},
        {"1e+3", true, 1000},    {"+5", true, 5},        {"-.25e-1", true, -0.025}, {"5e-0", true, 5},
    };
    for (const auto& c : cases) {
        // No case expects -99, so a text that is accepted without v being set is noticed.
        double v = -99;
        EXPECT_EQ(engine::parseDecimal(c.text, v), c.ok) << c.text.substr(0, 70);
        // After a refusal v is not looked at; the test promises nothing about it.
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
    // Short plain numbers are read without strtod: bit for bit what strtod reads
    // (the sign of a zero included), over lengths, points and digits of every kind.
    std::uint64_t seed = 12345;
    // A linear congruential generator that relies on unsigned wraparound modulo 2^64. The shift
    // keeps the upper 31 bits, since the low bits of such a generator repeat after short periods.
    auto next = [&seed] { return (seed = seed * 6364136223846793005ull + 1442695040888963407ull) >> 33; };
    for (int k = 0; k < 20000; ++k) {
        const std::size_t digits = 1 + next() % 17;
        std::string text = next() % 3 == 0 ? "-" : "";
        // Is the index of the digit the point goes in front of. With 3 digits it is 0 to 3, and 3
        // is never reached in the loop, which leaves a text without a point.
        const std::size_t point = next() % (digits + 1);
        for (std::size_t d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            text += char('0' + next() % 10);
        }
        double v = 0;
        ASSERT_TRUE(engine::parseDecimal(text, v)) << text;
        const double expected = std::strtod(text.c_str(), nullptr);
        // Bytes are compared because 0.0 == -0.0 is true, so == would let a lost sign pass.
        ASSERT_EQ(std::memcmp(&v, &expected, sizeof v), 0) << text << ": " << v << " vs " << expected;
    }
    std::uint64_t n = 0;
    // The second argument is the largest number of digits allowed: nine pass and ten fail. Leading
    // zeros do not mean octal, so "000123" is 123.
    EXPECT_TRUE(engine::parseDigits("000123", 9, n));
    EXPECT_EQ(n, 123u);
    EXPECT_FALSE(engine::parseDigits("1234567890", 9, n));
    EXPECT_FALSE(engine::parseDigits("-1", 9, n));
    EXPECT_FALSE(engine::parseDigits("", 9, n));
    EXPECT_TRUE(engine::parseDigits("123456789", 9, n));  // as many digits as allowed
    EXPECT_EQ(n, 123456789u);
    EXPECT_FALSE(engine::parseDigits("12a", 9, n));
    // Each control character, and 0x7f too, becomes one question mark, while the space stays.
    EXPECT_EQ(engine::quoteValue("a\x7f\t\x1f b"), "'a??? b'");
    EXPECT_EQ(engine::quoteValue("ab\ncd"), "'ab?cd'");
    // Text beyond 40 characters is cut, with the dots outside the quotes; exactly 40 stay whole.
    EXPECT_EQ(engine::quoteValue(std::string(41, 'z')), "'" + std::string(40, 'z') + "'...");
    EXPECT_EQ(engine::quoteValue(std::string(40, 'z')), "'" + std::string(40, 'z') + "'");
}

// An Android log line goes to the warnings stream for W, E and F only.
TEST_F(CoreTest, AndroidLogPrioritiesThatAreWarnings)
{
    const struct {
        char priority;
        bool warning;
    } cases[] = {{'V', false}, {'D', false}, {'I', false}, {'W', true}, {'E', true}, {'F', true}};
    for (const auto& c : cases) {
        std::FILE* file = std::tmpfile();
        std::FILE* terminal = std::tmpfile();
        ASSERT_TRUE(file && terminal);
        setLogOutput(file, terminal);
        androidLog(c.priority, "tag", "text");
        setLogToStderr(false);
        // Both files started empty, so the position after the single line is the number of bytes
        // written.
        const long inFile = std::ftell(file), onTerminal = std::ftell(terminal);
        EXPECT_EQ(inFile, 12) << c.priority;  // "X/tag: text\n"
        EXPECT_EQ(onTerminal, c.warning ? 12 : 0) << c.priority;
        std::fclose(file);
        std::fclose(terminal);
    }
}

// Lines around the size where formatting switches to a larger buffer lose nothing.
TEST_F(CoreTest, LinesOfEveryLengthAroundTheBufferAreWhole)
{
    // The lengths lie on both sides of 256 and 512 because the terminating zero counts too: 255
    // characters just fill 256 bytes, and 256 no longer fit.
    for (std::size_t n : {1u, 254u, 255u, 256u, 257u, 511u, 512u, 513u, 4096u}) {
        lines.clear();
        const std::string text(n, 'k');
        log("%s", text.c_str());
        Trace::writef("app", "%s", text.c_str());
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "0 log " + text) << n;
        EXPECT_EQ(lines[1], "0 app " + text) << n;
    }
}

// An application going away clears the engine's pointer only if it is the one there.
TEST_F(CoreTest, OnlyTheCurrentApplicationClearsItself)
{
    struct App : Application {
        bool onLaunch() override { return true; }
        void onBackground() override {}
        void onForeground() override {}
    };
    auto* older = new App();
    auto* newer = new App();
    EXPECT_EQ(Application::instance(), newer);
    // The destructor has to compare before it clears. Clearing regardless would leave no current
    // application while newer is still alive.
    delete older;
    EXPECT_EQ(Application::instance(), newer);
    delete newer;
    EXPECT_EQ(Application::instance(), nullptr);
}

// The director's list of running emitters: registration order, no doubles, and a
// removal in a pass leaves a hole until the pass is over; slots stay right after the
// holes close (a later removal takes out that emitter and no other).
TEST(EmitterList, OrderHolesAndLaterRemovals)
{
    alignas(8) static char storage[5];
    ParticleSystem* e[5];
    // The list only stores and compares pointers, so five distinct addresses can stand in for
    // emitters.
    for (int i = 0; i < 5; ++i) e[i] = reinterpret_cast<ParticleSystem*>(&storage[i]);  // never dereferenced
    // Reads the slots by index, so a hole shows up as a null pointer.
    auto listed = [](const EmitterList& l) {
        std::vector<ParticleSystem*> out;
        for (std::size_t i = 0; i < l.slotCount(); ++i) out.push_back(l.at(i));
        return out;
    };
    EmitterList list;
    // The second e[1] is ignored and the first keeps its place; with the null ignored too, the
    // size is 4.
    for (ParticleSystem* p : {e[0], e[1], e[2], e[3], e[1]}) list.add(p);
    list.add(nullptr);
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(listed(list), (std::vector<ParticleSystem*>{e[0], e[1], e[2], e[3]}));
    // Slot 0 turns null and the others keep their index, so a loop over the slots neither skips
    // nor repeats an emitter when one is removed on the way.
    list.remove(e[0]);
    list.remove(e[4]);  // never added
    EXPECT_EQ(listed(list), (std::vector<ParticleSystem*>{nullptr, e[1], e[2], e[3]}));
    EXPECT_FALSE(list.contains(e[0]));
    list.closeHoles();
    EXPECT_EQ(listed(list), (std::vector<ParticleSystem*>{e[1], e[2], e[3]}));
    list.remove(e[3]);
    // Closing the hole moved e[1] from slot 1 to slot 0. Going by its old slot would now take out
    // e[2].
    list.remove(e[1]);
    list.closeHoles();
    EXPECT_EQ(listed(list), (std::vector<ParticleSystem*>{e[2]}));
    list.add(e[0]);
    list.add(e[4]);
    // The slots hold e[2], e[0], e[4]. Once this hole closes, e[4] sits in slot 1 instead of 2 and
    // must be found there.
    list.remove(e[2]);
    list.closeHoles();
    list.remove(e[4]);
    list.closeHoles();
    EXPECT_EQ(listed(list), (std::vector<ParticleSystem*>{e[0]}));
    EXPECT_EQ(list.size(), 1u);
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.slotCount(), 0u);
}

TEST(Trace, NumbersAreShortestToSixDigits)
{
    // Six significant digits, not six decimals: 123456 just fits, while 1234567 is rounded and
    // changes to exponent form.
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.5, "0.5"},     {1, "1"},           {0.1f, "0.1"},   {1.25, "1.25"}, {1.0 / 60, "0.0166667"},
                 {123456, "123456"}, {1234567, "1.23457e+06"}, {-2.5, "-2.5"}, {0, "0"}};
    for (const auto& c : cases) EXPECT_EQ(traceNumber(c.value), c.text) << c.value;
}

TEST(Geometry, FitInsideCentresWithBarsOnTheOtherSides)
{
    // The expected size uses the smaller of the two side ratios, and the space left over is
    // halved. For 768 x 1024 in 384 x 1000 the ratios are 0.5 and about 0.98, so the fit is 384 x
    // 512 with (1000 - 512) / 2 = 244 on either side. A zero side in content or box gives the
    // whole box.
    const struct {
        Size content, box;
        Rect fit;
    } cases[] = {
        {{768, 1024}, {768, 1024}, {0, 0, 768, 1024}},  {{768, 1024}, {1000, 1024}, {116, 0, 768, 1024}},
        {{768, 1024}, {384, 1000}, {0, 244, 384, 512}}, {{100, 50}, {100, 100}, {0, 25, 100, 50}},
        {{50, 100}, {200, 100}, {75, 0, 50, 100}},       {{0, 100}, {200, 100}, {0, 0, 200, 100}},
        {{100, 100}, {0, 100}, {0, 0, 0, 100}},
    };
    for (const auto& c : cases) {
        const Rect r = fitInside(c.content, c.box);
        EXPECT_FLOAT_EQ(r.minX(), c.fit.minX()) << c.box.width << "x" << c.box.height;
        EXPECT_FLOAT_EQ(r.minY(), c.fit.minY()) << c.box.width << "x" << c.box.height;
        EXPECT_FLOAT_EQ(r.size.width, c.fit.size.width) << c.box.width << "x" << c.box.height;
        EXPECT_FLOAT_EQ(r.size.height, c.fit.size.height) << c.box.width << "x" << c.box.height;
    }
}

// A file and a callback at once (the runner's trace file and its checks) both get every line.
TEST_F(CoreTest, TraceFileAndCallbackBothGetEveryLine)
{
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    // The fixture's lines keep being collected while the sink is set; neither may displace the
    // other.
    Trace::setSink(f);
    Trace::setFrame(9);
    Trace::write("host", "showAd");
    Trace::writef("app", "n %d", 3);
    Trace::setSink(nullptr);
    std::rewind(f);
    char buf[64] = {};
    std::string file;
    while (std::fgets(buf, sizeof buf, f)) file += buf;
    std::fclose(f);
    EXPECT_EQ(file, "9 host showAd\n9 app n 3\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"9 host showAd", "9 app n 3"}));
    Trace::setFrame(0);
}
