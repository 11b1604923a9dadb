/*
 * Checks particle emitters from the outside: how many particles they hold, which quads they draw,
 * when they stop and when they leave the director's list. A test gets its emitter from a small
 * plist written into its own folder, from a Config in memory, or from the built-in sun. It then
 * hangs the emitter under the layer from runLayer(), moves time on with frames() and reads the
 * result from the emitter, a RecordingRenderer, the log or the run's list. Asset root, decoder
 * sizes and run state are shared, so a test that needs a second clean run purges the director and
 * sets up again in between.
 */
#include <cmath>
#include <fstream>
#include <set>

#include "engine/core/engine.h"
#include "engine/scene/particle_file.h"
#include "support.h"

using namespace engine;

namespace {
// Gives each test a folder for its plists and makes that the asset root, so ParticleSystem::create
// finds them by bare name. SetUp is also called by hand in the middle of two tests below, after a
// purge, so it has to stand being repeated.
class ParticleTest : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // One folder a test: ctest runs them side by side, and several write burst.plist.
        root = ::testing::TempDir() + "particles-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // An ofstream does not create folders, so this has to come before the first write. With -p
        // an existing folder is no error, which a repeated SetUp relies on.
        std::system(("mkdir -p " + root).c_str());
        TextureCache::instance().setAssetRoot(root);
        // No picture file is written: the name and size given to the decoder stand in for dot.png.
        decoder.sizes["dot.png"] = {8, 8};
    }
    // Wraps the given keys in a plist with one dict. The stream is a temporary, so the file is
    // flushed and closed when the statement ends, and a create() on the next line reads it whole.
    void write(const std::string& name, const std::string& dict)
    {
        std::ofstream(root + "/" + name) << "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>" << dict
                                          << "</dict></plist>\n";
    }
    std::string root;
};
}  // namespace

TEST_F(ParticleTest, FiniteEmitterStopsThenFreesItsStorageAndStaysInTheGraph)
{
    // 20 particles over a life of 0.5 s make 40 a second, for 0.5 s. The tests count 60 frames to
    // the second, so the 15 frames below are 0.25 s and about 10 particles.
    write("burst.plist",
          "<key>maxParticles</key><integer>20</integer><key>duration</key><real>0.5</real>"
          "<key>particleLifespan</key><real>0.5</real><key>startColorAlpha</key><real>1</real>"
          "<key>startParticleSize</key><real>4</real><key>blendFuncDestination</key><integer>1</integer>"
          "<key>textureFileName</key><string>dot.png</string><key>emitterType</key><integer>0</integer>");
    Layer* layer = runLayer();
    ParticleSystem* p = ParticleSystem::create("burst.plist");
    p->setPosition(100, 100);
    // Channels are clamped to 0..1 on the way in: 2 is read back as 1 and -1 as 0.
    p->setStartColor({2, -1, 0.5f, 1});
    EXPECT_FLOAT_EQ(p->startColor().r, 1);
    EXPECT_FLOAT_EQ(p->startColor().g, 0);
    layer->addChild(p);
    EXPECT_EQ(p->textureName(), "dot.png");
    EXPECT_EQ(p->particleCapacity(), 20u);

    frames(15);
    EXPECT_TRUE(p->isActive());
    EXPECT_GT(p->particleCount(), 5u);
    enginetest::RecordingRenderer r;
    director()->drawScene(r);
    // One quad for each live particle. This is an ASSERT because the next line reads quads[0].
    ASSERT_EQ(r.quads.size(), p->particleCount());
    // Additive comes from the destination blend factor 1 in the plist.
    EXPECT_EQ(r.quads[0].blend, BlendMode::Additive);
    // 31 frames are 0.517 s, just past the duration of 0.5 s. Emission has ended, but particles
    // may still be flying.
    frames(16);
    EXPECT_FALSE(p->isActive());
    // 40 frames are 0.667 s, longer than the life of 0.5 s, so the last particle is gone too. Only
    // then is the storage given back and the capacity 0, while the node keeps its parent.
    frames(40);
    EXPECT_EQ(p->particleCount(), 0u);
    EXPECT_EQ(p->particleCapacity(), 0u);
    EXPECT_EQ(p->parent(), layer);
}

TEST_F(ParticleTest, EmitsMaxParticlesPerLifespanAndMovesThem)
{
    write("loop.plist",
          "<key>maxParticles</key><integer>50</integer><key>duration</key><real>-1</real>"
          "<key>particleLifespan</key><real>1</real><key>particleLifespanVariance</key><real>0.4</real>"
          "<key>speed</key><real>100</real><key>angle</key><real>90</real>"
          "<key>gravityy</key><real>-50</real><key>startParticleSize</key><real>4</real>"
          "<key>finishParticleSize</key><real>-1</real><key>startColorAlpha</key><real>1</real>");
    Layer* layer = runLayer();
    ParticleSystem* p = ParticleSystem::create("loop.plist");
    p->setPosition(300, 300);
    layer->addChild(p);
    frames(30);  // 0.5 s at 50 per second; none can have died yet (shortest life 0.6 s)
    // 30 frames of 1/60 s at 50 a second give 25; the lower bound leaves room for rounding in the
    // summed frame times.
    EXPECT_GE(p->particleCount(), 23u);
    EXPECT_LE(p->particleCount(), 25u);
    enginetest::RecordingRenderer r;
    director()->drawScene(r);
    ASSERT_FALSE(r.quads.empty());
    float top = 0;
    for (const auto& q : r.quads) {
        EXPECT_FLOAT_EQ(q.v[1].x - q.v[0].x, 4);  // end size -1 keeps the start size
        top = std::max(top, q.v[2].y);
    }
    // The oldest particle has flown for nearly 0.5 s: 100 * 0.5 - 50 * 0.5 * 0.5 / 2 is about 43,
    // so it is near y 343. The bound of 330 tells this from a particle that stayed at 300 or fell.
    EXPECT_GT(top, 330);  // thrown upwards from the emitter, in the emitter's space
}

// An emitter fades with its node, as every other node does (a closing screen's hearts).
TEST_F(ParticleTest, ParticlesTakeTheEmittersOpacity)
{
    // Ten particles over a life of 5 s are one every half second, so the 30 frames below reach the
    // time the first is due. Start and end alpha are both 1, which leaves the node's opacity as
    // the only thing that changes the drawn alpha.
    write("steady.plist",
          "<key>maxParticles</key><integer>10</integer><key>duration</key><real>-1</real>"
          "<key>particleLifespan</key><real>5</real><key>startParticleSize</key><real>4</real>"
          "<key>startColorAlpha</key><real>1</real><key>finishColorAlpha</key><real>1</real>"
          "<key>textureFileName</key><string>dot.png</string>");
    Layer* layer = runLayer();
    ParticleSystem* p = ParticleSystem::create("steady.plist");
    p->setPosition(100, 100);
    layer->addChild(p);
    frames(30);
    enginetest::RecordingRenderer r;
    // An alpha of -1 is a mark, not a value: no quad at all is expected. The same recorder serves
    // the three draws, so drawScene has to replace its quads and not add to them, or the last case
    // would still see the earlier ones.
    for (const auto& [opacity, alpha] : {std::pair{255, 255}, {128, 128}, {0, -1}}) {
        p->setOpacity(std::uint8_t(opacity));
        director()->drawScene(r);
        if (alpha < 0) {
            EXPECT_TRUE(r.quads.empty());  // nothing to add in either blend mode
            continue;
        }
        ASSERT_FALSE(r.quads.empty()) << opacity;
        for (const auto& q : r.quads) EXPECT_EQ(q.v[0].a, alpha) << opacity;
    }
}

TEST_F(ParticleTest, MissingOrBrokenFileLogsOnceAndEmitsNothing)
{
    // Cut off in the middle of a tag, so it is no well-formed XML. write() can't be used here, as
    // it would close the tags.
    std::ofstream(root + "/broken.plist") << "<plist><dict><key>maxParticles";
    Layer* layer = runLayer();
    // Each name is loaded twice. The second load must add no line to the log, yet still return an
    // emitter that can be put in the tree.
    for (int i = 0; i < 2; ++i)
        for (const char* name : {"nothere.plist", "broken.plist"}) {
            ParticleSystem* p = ParticleSystem::create(name);
            ASSERT_NE(p, nullptr);
            layer->addChild(p);
        }
    frames(10);
    // The cast holds because the layer was given nothing but ParticleSystems.
    for (Node* n : layer->children()) EXPECT_EQ(static_cast<ParticleSystem*>(n)->particleCount(), 0u);
    EXPECT_EQ(channel("log"), (std::vector<std::string>{"missing or broken particle file: nothere.plist",
                                                        "missing or broken particle file: broken.plist"}));
}

// Each run reports its broken files as a fresh process would, not only the first run.
TEST_F(ParticleTest, ASecondRunLogsTheBrokenFilesAgain)
{
    std::ofstream(root + "/broken.plist") << "<plist><dict><key>maxParticles";
    // Well-formed XML with a word where a number belongs. It has to be reported like the cut-off
    // file, which makes three names and three lines.
    write("odd.plist", "<key>maxParticles</key><string>many</string>");
    const auto run = [this] {
        // Drops the output of the run before, so that channel("log") returns this run's lines
        // alone.
        lines.clear();
        Layer* layer = runLayer();
        for (const char* name : {"nothere.plist", "broken.plist", "odd.plist", "broken.plist"})
            layer->addChild(ParticleSystem::create(name));
        frames(2);
        return channel("log");
    };
    const std::vector<std::string> first = run();
    EXPECT_EQ(first.size(), 3u);
    // The purge ends the first run, and with it the record of files already reported. The director
    // needs a new view afterwards; release() gives up the test's own reference and leaves the view
    // to the director.
    director()->purge();
    director()->setOpenGLView(new GLView("test", {768, 1024}, {}));
    director()->openGLView()->release();
    EXPECT_EQ(run(), first);
}

TEST_F(ParticleTest, SunGlowsForever)
{
    decoder.sizes["sun.png"] = {32, 32};
    Layer* layer = runLayer();
    ParticleSun* sun = ParticleSun::create();
    layer->addChild(sun);
    EXPECT_EQ(sun->textureName(), "sun.png");
    // A negative duration means the emitter never runs out, so it is still active after the 120
    // frames (2 s) below.
    EXPECT_LT(sun->duration(), 0);
    frames(120);
    EXPECT_TRUE(sun->isActive());
    EXPECT_GT(sun->particleCount(), 100u);
    EXPECT_LE(sun->particleCount(), sun->particleCapacity());
}

// Finished bursts leave the director's list (and the drawing) but stay in the tree; a
// reset brings one back; emitters that die or leave during the director's pass are
// skipped safely, and the rest keep their order.
TEST_F(ParticleTest, FinishedBurstsAreNoLongerAdvancedOrVisitedUntilReset)
{
    // One particle every 0.02 s for 0.1 s, each living 0.2 s: a burst is over after about 0.3 s.
    write("burst.plist",
          "<key>maxParticles</key><integer>10</integer><key>duration</key><real>0.1</real>"
          "<key>particleLifespan</key><real>0.2</real><key>startParticleSize</key><real>4</real>"
          "<key>startColorAlpha</key><real>1</real><key>textureFileName</key><string>dot.png</string>");
    Layer* layer = runLayer();
    // The counts below are taken relative to this one, so emitters already registered would not
    // upset them.
    const std::size_t before = Engine::current().run.particles.size();
    std::vector<ParticleSystem*> bursts;
    for (int i = 0; i < 50; ++i) {
        bursts.push_back(ParticleSystem::create("burst.plist"));
        layer->addChild(bursts.back());
    }
    EXPECT_EQ(Engine::current().run.particles.size(), before + 50);
    // 0.05 s, half the duration: the bursts are still running and registered when one of them is
    // taken out.
    frames(3);
    // The vector holds plain pointers that own nothing, so bursts[10] must not be used after this
    // line.
    bursts[10]->removeFromParent();  // leaves while registered
    EXPECT_EQ(Engine::current().run.particles.size(), before + 49);
    // Half a second is well past the 0.3 s a burst needs, so the 49 left have taken themselves off
    // the list.
    frames(30);
    EXPECT_EQ(Engine::current().run.particles.size(), before);
    EXPECT_EQ(layer->children().size(), 49u);
    enginetest::RecordingRenderer r;
    director()->drawScene(r);
    EXPECT_TRUE(r.quads.empty());

    bursts[20]->resetSystem();
    EXPECT_EQ(Engine::current().run.particles.size(), before + 1);
    frames(3);
    EXPECT_GT(bursts[20]->particleCount(), 0u);
    director()->drawScene(r);
    // The quads belong to the reset burst alone; the 48 finished ones add none, though they are
    // still in the layer.
    EXPECT_EQ(r.quads.size(), bursts[20]->particleCount());
    frames(30);
    EXPECT_EQ(Engine::current().run.particles.size(), before);
}

// An emitter that is the child of another stays drawn while its parent is idle.
TEST_F(ParticleTest, IdleEmitterWithAChildIsStillVisited)
{
    // With a maximum of 0 it never emits, so it is idle from the start and draws nothing of its
    // own.
    write("none.plist", "<key>maxParticles</key><integer>0</integer>");
    decoder.sizes["a.png"] = {4, 4};
    Layer* layer = runLayer();
    ParticleSystem* idle = ParticleSystem::create("none.plist");
    layer->addChild(idle);
    enginetest::RecordingRenderer r;
    director()->drawScene(r);
    EXPECT_TRUE(r.quads.empty());
    // The child arrives when the emitter has already been passed over in a draw, so adding it must
    // be enough to have the emitter visited again.
    idle->addChild(Sprite::create("a.png"));
    director()->drawScene(r);
    EXPECT_EQ(r.textures(), std::vector<std::string>{"a.png"});
}

// Emitters draw their particles from seeds counted per run: a second run in the same
// process throws them exactly as the first did, as a fresh process would.
TEST_F(ParticleTest, ASecondRunThrowsTheSameParticles)
{
    // The angle varies by 180 degrees either way and the start by 20 in x, so nearly everything
    // about a particle's path hangs on the random draws.
    write("spray.plist",
          "<key>maxParticles</key><integer>30</integer><key>duration</key><real>-1</real>"
          "<key>particleLifespan</key><real>1</real><key>speed</key><real>80</real>"
          "<key>angleVariance</key><real>180</real><key>sourcePositionVariancex</key><real>20</real>"
          "<key>startParticleSize</key><real>4</real><key>startColorAlpha</key><real>1</real>");
    const auto run = [this] {
        Layer* layer = runLayer();
        for (int i = 0; i < 2; ++i) layer->addChild(ParticleSystem::create("spray.plist"));
        frames(20);
        enginetest::RecordingRenderer r;
        director()->drawScene(r);
        std::vector<float> corners;
        // Two opposite corners of a quad fix both its place and its size. They are compared as
        // exact floats and in drawing order, so a draw added, dropped or moved in the emitter's
        // code shows here.
        for (const auto& q : r.quads) corners.insert(corners.end(), {q.v[0].x, q.v[0].y, q.v[2].x, q.v[2].y});
        return corners;
    };
    const std::vector<float> first = run();
    // Without this, two runs that draw nothing would count as equal.
    ASSERT_FALSE(first.empty());
    director()->purge();
    director()->setOpenGLView(new GLView("test", {768, 1024}, {}));
    director()->openGLView()->release();
    EXPECT_EQ(run(), first);
}

namespace {
// An emitter made from a description in memory.
class ConfiguredEmitter : public ParticleSystem {
public:
    // init() comes before initWithConfig(). The result is autoreleased: a caller that neither
    // retains it nor adds it to a parent loses it.
    static ConfiguredEmitter* make(const Config& config)
    {
        auto* p = new ConfiguredEmitter();
        p->init();
        p->initWithConfig(config);
        return autoreleased(p);
    }
};

// Two particles a life of `life` seconds (one every half life), from the emitter's point.
ParticleSystem::Config single(float life)
{
    // Speed, forces and spin are left at Config's defaults. The cases below set one or two of them
    // and expect no drift from the others.
    ParticleSystem::Config c;
    c.maxParticles = 2;
    c.life = life;
    c.duration = -1;
    c.startColor = c.endColor = Color4F(1, 1, 1, 1);
    c.startSize = 10;
    c.endSize = -1;
    c.texture = "dot.png";
    return c;
}

// The mean of the four corners does not change when the quad turns about its middle, so movement
// can be judged apart from spin.
Vec2 centre(const enginetest::Quad& q)
{
    return {(q.v[0].x + q.v[1].x + q.v[2].x + q.v[3].x) / 4, (q.v[0].y + q.v[1].y + q.v[2].y + q.v[3].y) / 4};
}
}  // namespace

// Which way a particle goes and turns, by the force that acts on it (engine y up,
// angles counter-clockwise from +x, spin clockwise).
TEST_F(ParticleTest, EachForceMovesAParticleItsOwnWay)
{
    // Each case changes the config from single(1) and then judges one particle. Its age is 0.51 +
    // 5 * 0.02 = 0.61 s, which gives the numbers: at speed 100 it flies 61, and a spin from 0 to
    // 180 has reached about 110 degrees.
    const struct {
        const char* what;
        void (*set)(ParticleSystem::Config& c);
        // `moved` is counted from the emitter at (100, 100), but the quad's corners are not. That
        // is why the conditions on corners add 100 to get back to the particle's centre.
        bool (*holds)(const Vec2& moved, const enginetest::Quad& q);
    } cases[] = {
        {"thrown at 0 degrees goes right", [](auto& c) { c.speed = 100; },
         [](const Vec2& m, const enginetest::Quad&) { return m.x > 5 && std::fabs(m.y) < 1e-3f; }},
        {"thrown at 90 degrees goes up", [](auto& c) { c.speed = 100, c.angle = 90; },
         [](const Vec2& m, const enginetest::Quad&) { return m.y > 5 && std::fabs(m.x) < 1e-3f; }},
        {"gravity down pulls down", [](auto& c) { c.gravity = {0, -400}; },
         [](const Vec2& m, const enginetest::Quad&) { return m.y < -1 && std::fabs(m.x) < 1e-3f; }},
        {"gravity right pulls right", [](auto& c) { c.gravity = {400, 0}; },
         [](const Vec2& m, const enginetest::Quad&) { return m.x > 1 && std::fabs(m.y) < 1e-3f; }},
        {"tangential turns counter-clockwise", [](auto& c) { c.speed = 100, c.tangentialAccel = 2000; },
         [](const Vec2& m, const enginetest::Quad&) { return m.x > 0 && m.y > 1; }},
        {"negative tangential turns clockwise", [](auto& c) { c.speed = 100, c.tangentialAccel = -2000; },
         [](const Vec2& m, const enginetest::Quad&) { return m.x > 0 && m.y < -1; }},
        {"radial pushes outwards", [](auto& c) { c.speed = 10, c.radialAccel = 4000; },
         [](const Vec2& m, const enginetest::Quad&) { return m.x > 20; }},
        {"negative radial holds back", [](auto& c) { c.speed = 100, c.radialAccel = -4000; },
         [](const Vec2& m, const enginetest::Quad&) { return m.x > 0 && m.x < 50; }},  // 61 without
        {"spin 90 clockwise: the first corner at the top left",
         [](auto& c) { c.startSpin = c.endSpin = 90; },
         [](const Vec2& m, const enginetest::Quad& q) { return q.v[0].x < m.x + 100 && q.v[0].y > m.y + 100; }},
        {"spin from 0 to 180 over its life: turned past a quarter",
         [](auto& c) { c.startSpin = 0, c.endSpin = 180; },
         [](const Vec2& m, const enginetest::Quad& q) { return q.v[0].y > m.y + 100; }},
        {"no spin: the first corner at the bottom left, picture upright", [](auto&) {},
         [](const Vec2& m, const enginetest::Quad& q) {
             // The texture's v runs downwards: 1 at the bottom left corner and 0 at the top right
             // one show the picture upright.
             return q.v[0].x < m.x + 100 && q.v[0].y < m.y + 100 && q.v[0].v == 1 && q.v[2].v == 0 && q.v[2].u == 1;
         }},
    };
    for (const auto& c : cases) {
        Layer* layer = runLayer();
        ParticleSystem::Config config = single(1);
        c.set(config);
        ParticleSystem* p = ConfiguredEmitter::make(config);
        p->setPosition(100, 100);
        layer->addChild(p);
        // At one particle every 0.5 s, 0.51 s brings out exactly one, and the 0.1 s that follows
        // is too short for a second.
        frames(1, 0.51f);  // the first particle, once half its life has passed: it moves in that frame too
        frames(5, 0.02f);
        enginetest::RecordingRenderer r;
        director()->drawScene(r);
        ASSERT_EQ(r.quads.size(), 1u) << c.what;
        const Vec2 at = centre(r.quads[0]);
        const Vec2 moved(at.x - 100, at.y - 100);
        EXPECT_TRUE(c.holds(moved, r.quads[0])) << c.what << ": moved " << moved.x << "," << moved.y;
        // Each case starts from a fresh run, so no emitter of an earlier case is left to add
        // quads.
        director()->purge();
        SetUp();
    }
}

// A particle lives exactly its life; its size goes to the end size (0 included) unless
// that is -1; an emitter with a duration stops when the duration is up.
TEST_F(ParticleTest, LifeSizeAndDurationEndOnTime)
{
    Layer* layer = runLayer();
    ParticleSystem::Config config = single(0.5f);
    // The times here are powers of two and exact in a float. The expected counts fit an emitter
    // that waits until more than 0.125 s has gathered: 0.25 s gives one and keeps 0.125, then
    // 0.375 s gives two.
    config.maxParticles = 4;  // one every 0.125 s
    config.endSize = 0;
    config.duration = 0.5f;
    ParticleSystem* p = ConfiguredEmitter::make(config);
    layer->addChild(p);
    frames(1, 0.25f);  // one emitted, and aged in its own frame: half its life, half its size
    enginetest::RecordingRenderer r;
    director()->drawScene(r);
    ASSERT_EQ(p->particleCount(), 1u);
    EXPECT_TRUE(p->isActive());
    EXPECT_NEAR(r.quads[0].v[1].x - r.quads[0].v[0].x, 5, 1e-3);
    frames(1, 0.25f);  // the first one's life is up; two more; the emitter's time is up
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(p->particleCount(), 2u);
    director()->drawScene(r);
    ASSERT_EQ(r.quads.size(), 2u);
    // These are the two new particles, each aged 0.25 s of its 0.5 s, so their size is halfway
    // from 10 to 0.
    for (const auto& q : r.quads) EXPECT_NEAR(q.v[1].x - q.v[0].x, 5, 1e-3);
    // Both reach their full life, and the stopped emitter adds none.
    frames(1, 0.25f);
    EXPECT_EQ(p->particleCount(), 0u);
}

// Stopped with particles still flying and taken out, an emitter put back lets them finish.
TEST_F(ParticleTest, ParticlesLeftFlyingFinishAfterTheEmitterIsPutBack)
{
    Layer* layer = runLayer();
    ParticleSystem::Config config = single(1);
    config.maxParticles = 10;
    ParticleSystem* p = ConfiguredEmitter::make(config);
    // Taking the emitter out of the layer gives up the layer's reference; this one keeps it alive
    // until it is put back. The release() at the end pairs with it.
    p->retain();
    layer->addChild(p);
    frames(30);
    p->stopSystem();
    ASSERT_GT(p->particleCount(), 0u);
    layer->removeChild(p, false);
    layer->addChild(p);
    // 61 frames are a little over the life of 1 s, enough for the youngest particle to end. Had
    // the emitter not been registered again on its return, the count would stay above 0.
    frames(61);
    EXPECT_EQ(p->particleCount(), 0u);
    EXPECT_EQ(p->particleCapacity(), 0u);
    p->release();
}

// A colour's variance varies only its own channel.
TEST_F(ParticleTest, AColourVarianceVariesOnlyItsOwnChannel)
{
    for (int channel = 0; channel < 4; ++channel) {
        Layer* layer = runLayer();
        ParticleSystem::Config config = single(1);
        config.maxParticles = 20;
        // 0.5 varied by 0.4 stays within 0.1..0.9, so clamping can't flatten the spread.
        config.startColor = config.endColor = Color4F(0.5f, 0.5f, 0.5f, 0.5f);
        float* var[4] = {&config.startColorVar.r, &config.startColorVar.g, &config.startColorVar.b,
                         &config.startColorVar.a};
        *var[channel] = 0.4f;
        // The end colour varies in the same channel, so the other three have no source of change
        // at either end of the life.
        config.endColorVar = config.startColorVar;
        ParticleSystem* p = ConfiguredEmitter::make(config);
        layer->addChild(p);
        frames(60);
        enginetest::RecordingRenderer r;
        director()->drawScene(r);
        ASSERT_GT(r.quads.size(), 5u);
        // A set keeps the distinct values: a steady channel leaves one entry, a varied one
        // several.
        std::set<int> values[4];
        for (const auto& q : r.quads) {
            values[0].insert(q.v[0].r);
            values[1].insert(q.v[0].g);
            values[2].insert(q.v[0].b);
            values[3].insert(q.v[0].a);
        }
        for (int k = 0; k < 4; ++k) {
            if (k == channel) {
                EXPECT_GT(values[k].size(), 3u) << "channel " << channel;
            } else {
                // 0.5 * 255 = 127.5 is drawn as 128. With alpha as the varied channel this also
                // shows that red, green and blue are not multiplied by it.
                EXPECT_EQ(values[k], std::set<int>{128}) << "channel " << channel << " seen in " << k;
            }
        }
        director()->purge();
        SetUp();
    }
}
