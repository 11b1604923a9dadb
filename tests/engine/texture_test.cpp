#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "support.h"

using namespace engine;
using TextureTest = enginetest::EngineTest;

TEST_F(TextureTest, DecodesOnceAndSharesTheTexture)
{
    decoder.sizes["a.png"] = {10, 20};
    Texture* t1 = TextureCache::instance().addImage("a.png");
    Texture* t2 = TextureCache::instance().addImage("a.png");
    EXPECT_EQ(t1, t2);
    EXPECT_EQ(decoder.decodes, 1);
    EXPECT_EQ(channel("texture"), std::vector<std::string>{"load a.png"});
    EXPECT_FALSE(t1->isPlaceholder());
}

TEST_F(TextureTest, MissingOrRefusedPictureIsAPlaceholderLoggedOnce)
{
    for (const char* name : {"nothere.png", "../a.png"}) {
        decoder.sizes["a.png"] = {10, 10};
        Sprite* s1 = Sprite::create(name);
        Sprite* s2 = Sprite::create(name);
        ASSERT_NE(s1, nullptr);
        EXPECT_EQ(s1->texture(), s2->texture());
        EXPECT_TRUE(s1->texture()->isPlaceholder());
        EXPECT_EQ(s1->contentSize(), Size(64, 64));
        // Magenta and white squares of 8, magenta in the corner: never mistaken for a picture.
        const Image& img = s1->texture()->image();
        ASSERT_EQ(img.rgba.size(), 64u * 64u * 4u);
        auto pixel = [&img](int x, int y) {
            const std::uint8_t* p = &img.rgba[std::size_t(y * 64 + x) * 4];
            return std::vector<int>{p[0], p[1], p[2], p[3]};
        };
        const std::vector<int> magenta = {255, 0, 255, 255}, white = {255, 255, 255, 255};
        EXPECT_EQ(pixel(0, 0), magenta);
        EXPECT_EQ(pixel(7, 7), magenta);
        EXPECT_EQ(pixel(8, 0), white);
        EXPECT_EQ(pixel(0, 8), white);
        EXPECT_EQ(pixel(63, 63), magenta);
        EXPECT_EQ(s1->textureName(), name);
    }
    EXPECT_EQ(decoder.decodes, 0);
    EXPECT_EQ(channel("log"), (std::vector<std::string>{"missing picture: nothere.png", "missing picture: ../a.png"}));
    EXPECT_EQ(channel("texture"), (std::vector<std::string>{"missing nothere.png", "missing ../a.png"}));
}

TEST_F(TextureTest, SwapKeepsContentSizeAndMapsTheTopLeftRegion)
{
    decoder.sizes = {{"small.png", {50, 40}}, {"same.png", {50, 40}}, {"big.png", {100, 80}}};
    Layer* layer = runLayer();
    Sprite* s = Sprite::create("small.png");
    s->setPosition(100, 100);
    layer->addChild(s);
    enginetest::RecordingRenderer r;

    struct Case {
        const char* file;
        float u, v;
    } cases[] = {{"same.png", 1, 1}, {"big.png", 0.5f, 0.5f}, {"small.png", 1, 1}};
    for (const Case& c : cases) {
        s->setTexture(c.file);
        EXPECT_EQ(s->contentSize(), Size(50, 40)) << c.file;
        director()->drawScene(r);
        ASSERT_EQ(r.quads.size(), 1u);
        const enginetest::Quad& q = r.quads[0];
        EXPECT_EQ(q.texture, c.file);
        EXPECT_FLOAT_EQ(q.v[2].u, c.u);  // top-right corner
        EXPECT_FLOAT_EQ(q.v[0].v, c.v);  // bottom-left corner
        EXPECT_FLOAT_EQ(q.v[2].x - q.v[0].x, 50);
    }
}

// A renderer's copy belongs to the texture: it goes with the texture's last user, and
// with the old pixels when a late picture fills the texture.
TEST_F(TextureTest, GpuCopyGoesWithTheTextureOrItsOldPixels)
{
    struct Copy : GpuCopy {
        explicit Copy(int& freed) : freed(freed) {}
        ~Copy() override { ++freed; }
        const Renderer* renderer() const override { return &owner; }
        int& freed;
        enginetest::RecordingRenderer owner;
    };
    int freed = 0;
    decoder.sizes["a.png"] = {4, 4};
    Sprite* s = Sprite::create("a.png");
    s->retain();
    AutoreleasePool::instance().drain();
    GpuCopy* copy = s->texture()->adoptGpuCopy(std::make_unique<Copy>(freed));
    EXPECT_EQ(s->texture()->gpuCopy(copy->renderer()), copy);
    TextureCache::instance().removeAll();
    EXPECT_EQ(freed, 0);  // the sprite still uses it
    s->release();
    EXPECT_EQ(freed, 1);

    Texture* late = Texture::pending("late.png", 2, 2);
    late->adoptGpuCopy(std::make_unique<Copy>(freed));
    late->fill(Image(), true);
    EXPECT_EQ(freed, 2);
    late->release();
}

TEST_F(TextureTest, PendingPictureHasItsSizeAtOnceAndIsFilledWhenItArrives)
{
    enginetest::PendingSource source;
    source.sizes = {{"late.png", {30, 20}}, {"broken.png", {12, 8}}};
    TextureCache& cache = TextureCache::instance();
    cache.setPictureSource(&source);
    Layer* layer = runLayer();
    Sprite* late = Sprite::create("late.png");
    Sprite* broken = Sprite::create("broken.png");
    late->setPosition(100, 100);
    layer->addChild(late);

    // Laid out as it will be, traced as loaded, nothing drawn and nothing missing.
    EXPECT_EQ(late->contentSize(), Size(30, 20));
    EXPECT_EQ(broken->contentSize(), Size(12, 8));
    EXPECT_TRUE(late->texture()->isPending());
    EXPECT_FALSE(late->texture()->isPlaceholder());
    EXPECT_EQ(cache.pendingCount(), 2u);
    EXPECT_EQ(late->texture()->image().rgba.size(), 0u);
    EXPECT_EQ(channel("texture"), (std::vector<std::string>{"load late.png", "load broken.png"}));
    EXPECT_EQ(channel("log"), std::vector<std::string>{});

    // The bytes arrive: a good file is decoded into the same texture, a broken one
    // becomes the placeholder but keeps its size for the layout.
    decoder.sizes["late.png"] = {30, 20};
    cache.pictureArrived("late.png");
    cache.pictureArrived("broken.png");
    cache.pictureArrived("late.png");  // twice, or for a file never asked for: nothing
    cache.pictureArrived("other.png");
    EXPECT_EQ(decoder.decodes, 1);
    EXPECT_FALSE(late->texture()->isPending());
    EXPECT_EQ(late->texture()->image().rgba.size(), 30u * 20u * 4u);
    EXPECT_TRUE(broken->texture()->isPlaceholder());
    EXPECT_EQ(broken->contentSize(), Size(12, 8));
    EXPECT_EQ(cache.pendingCount(), 0u);
    EXPECT_EQ(channel("log"), std::vector<std::string>{"missing picture: broken.png"});
    EXPECT_EQ(late->texture(), cache.find("late.png"));

    // A file the source does not know is missing as before.
    Sprite::create("unknown.png");
    EXPECT_TRUE(cache.find("unknown.png")->isPlaceholder());
    cache.setPictureSource(nullptr);
}

// A late picture of another size than announced says so; a size with no area is no
// picture on its way but a missing one.
TEST_F(TextureTest, ALatePictureOfAnotherSizeIsReportedAndAnEmptySizeIsMissing)
{
    enginetest::PendingSource source;
    source.sizes = {{"wide.png", {30, 20}}, {"tall.png", {30, 20}}, {"same.png", {30, 20}},
                    {"flat.png", {30, 0}},  {"thin.png", {0, 5}}};
    TextureCache& cache = TextureCache::instance();
    cache.setPictureSource(&source);
    for (const char* name : {"wide.png", "tall.png", "same.png", "flat.png", "thin.png"}) cache.addImage(name);
    EXPECT_EQ(cache.pendingCount(), 3u);
    EXPECT_TRUE(cache.find("flat.png")->isPlaceholder());
    EXPECT_TRUE(cache.find("thin.png")->isPlaceholder());
    EXPECT_EQ(channel("texture"), (std::vector<std::string>{"load wide.png", "load tall.png", "load same.png",
                                                            "missing flat.png", "missing thin.png"}));
    decoder.sizes = {{"wide.png", {40, 20}}, {"tall.png", {30, 21}}, {"same.png", {30, 20}}};
    for (const char* name : {"wide.png", "tall.png", "same.png"}) cache.pictureArrived(name);
    EXPECT_EQ(cache.pendingCount(), 0u);
    EXPECT_EQ(channel("log"), (std::vector<std::string>{"missing picture: flat.png", "missing picture: thin.png",
                                                        "picture wide.png is 40x20, expected 30x20",
                                                        "picture tall.png is 30x21, expected 30x20"}));
    cache.setPictureSource(nullptr);
}

// A decoder that says yes but gives fewer bytes than its size, or no size, gave no picture.
TEST_F(TextureTest, ADecodeShortOfItsBytesIsAPlaceholder)
{
    struct ShortDecoder : enginetest::FakeDecoder {
        bool decode(const std::string& path, Image& out) override
        {
            if (!FakeDecoder::decode(path, out)) return false;
            if (path.find("short") != std::string::npos) out.rgba.pop_back();
            if (path.find("empty") != std::string::npos) out.width = 0;
            return true;
        }
    } shortDecoder;
    shortDecoder.sizes = {{"short.png", {4, 4}}, {"empty.png", {4, 4}}, {"whole.png", {4, 4}}};
    TextureCache& cache = TextureCache::instance();
    cache.setDecoder(&shortDecoder);
    EXPECT_TRUE(cache.addImage("short.png")->isPlaceholder());
    EXPECT_TRUE(cache.addImage("empty.png")->isPlaceholder());
    EXPECT_FALSE(cache.addImage("whole.png")->isPlaceholder());
    EXPECT_EQ(channel("texture"), (std::vector<std::string>{"missing short.png", "missing empty.png", "load whole.png"}));
    cache.removeAll();
    cache.setDecoder(&decoder);
}

namespace {

// Holds the decode of one picture until released, and says when it has started.
class GatedDecoder : public enginetest::FakeDecoder {
public:
    std::string gated;
    bool decode(const std::string& path, Image& out) override
    {
        if (path.size() >= gated.size() && path.compare(path.size() - gated.size(), gated.size(), gated) == 0) {
            std::unique_lock<std::mutex> lock(mutex_);
            started_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
        }
        return FakeDecoder::decode(path, out);
    }
    void waitUntilStarted()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return started_; });
    }
    void open()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool started_ = false, open_ = false;
};

class ThrowingDecoder : public enginetest::FakeDecoder {
public:
    bool decode(const std::string& path, Image& out) override
    {
        if (path.find("boom") != std::string::npos) throw std::runtime_error("corrupt");
        return FakeDecoder::decode(path, out);
    }
};

}  // namespace

TEST_F(TextureTest, PicturesDecodedAheadAreTracedWhenAskedForWhateverTheWorkers)
{
    for (int workers : {0, 1, 4}) {
        SCOPED_TRACE(workers);
        lines.clear();
        decoder.decodes = 0;
        auto& cache = TextureCache::instance();
        cache.removeAll();
        cache.setDecodeWorkers(workers);
        decoder.sizes = {{"a.png", {8, 4}}, {"b.png", {2, 2}}};
        cache.prefetch({"a.png", "b.png", "nothere.png", "../up.png"});
        EXPECT_TRUE(channel("texture").empty());
        EXPECT_TRUE(channel("log").empty());

        EXPECT_EQ(cache.addImage("b.png")->contentSize(), Size(2, 2));
        EXPECT_TRUE(cache.addImage("nothere.png")->isPlaceholder());
        EXPECT_EQ(cache.addImage("a.png")->contentSize(), Size(8, 4));
        cache.prefetch({"a.png", "b.png"});  // already there: nothing happens
        cache.addImage("a.png");
        EXPECT_EQ(cache.decodesAhead(), 0u);
        EXPECT_EQ(decoder.decodes, 2);
        EXPECT_EQ(channel("texture"), (std::vector<std::string>{"load b.png", "missing nothere.png", "load a.png"}));
        EXPECT_EQ(channel("log"), std::vector<std::string>{"missing picture: nothere.png"});
    }
}

TEST_F(TextureTest, WithoutWorkersPrefetchAsksTheDecoderToWorkAhead)
{
    enginetest::AheadDecoder ahead;  // the browser's workers
    auto& cache = TextureCache::instance();
    cache.setDecoder(&ahead);
    cache.setDecodeWorkers(0);
    ahead.sizes = {{"a.png", {2, 2}}, {"b.png", {2, 2}}};
    cache.addImage("a.png");
    cache.prefetch({"a.png", "b.png", "../up.png", "nothere.png"});
    // Cached and refused names are not asked for; nothing is decoded or traced yet.
    EXPECT_EQ(ahead.ahead, (std::vector<std::string>{"assets/b.png", "assets/nothere.png"}));
    EXPECT_EQ(ahead.decodes, 1);
    EXPECT_EQ(channel("texture"), std::vector<std::string>{"load a.png"});
    cache.removeAll();
    cache.setDecoder(&decoder);
}

TEST_F(TextureTest, ADecoderThatThrowsGivesThePlaceholder)
{
    ThrowingDecoder throwing;
    throwing.sizes["a.png"] = {4, 4};
    auto& cache = TextureCache::instance();
    cache.setDecoder(&throwing);
    cache.setDecodeWorkers(2);
    cache.prefetch({"boom_ahead.png", "a.png"});
    EXPECT_TRUE(cache.addImage("boom_ahead.png")->isPlaceholder());
    EXPECT_TRUE(cache.addImage("boom_now.png")->isPlaceholder());
    EXPECT_FALSE(cache.addImage("a.png")->isPlaceholder());
    EXPECT_EQ(channel("texture"), (std::vector<std::string>{"missing boom_ahead.png", "missing boom_now.png", "load a.png"}));
    cache.setDecoder(nullptr);
}

TEST_F(TextureTest, APictureAskedForWaitsOnlyForItsOwnDecode)
{
    GatedDecoder gated;
    gated.gated = "slow.png";
    gated.sizes = {{"slow.png", {4, 4}}, {"b.png", {2, 2}}};
    auto& cache = TextureCache::instance();
    cache.setDecoder(&gated);
    cache.setDecodeWorkers(1);
    cache.prefetch({"slow.png", "b.png"});
    gated.waitUntilStarted();  // the only worker is busy with slow.png
    // Queued behind it, b.png is decoded here rather than after slow.png (else this hangs).
    EXPECT_FALSE(cache.addImage("b.png")->isPlaceholder());
    std::thread opener([&] { gated.open(); });
    EXPECT_FALSE(cache.addImage("slow.png")->isPlaceholder());  // waits for the worker's decode
    opener.join();
    EXPECT_EQ(gated.decodes, 2);
    cache.setDecoder(nullptr);
}

TEST_F(TextureTest, TearDownFinishesTheDecodeInFlightAndDropsTheQueue)
{
    GatedDecoder gated;
    gated.gated = "slow.png";
    gated.sizes = {{"slow.png", {4, 4}}};
    std::vector<std::string> queued;
    for (int i = 0; i < 20; ++i) {
        queued.push_back("q" + std::to_string(i) + ".png");
        gated.sizes[queued.back()] = {4, 4};
    }
    auto& cache = TextureCache::instance();
    cache.setDecoder(&gated);
    cache.setDecodeWorkers(1);
    cache.prefetch({"slow.png"});
    cache.prefetch(queued);
    gated.waitUntilStarted();
    cache.removeAll();  // the queue goes at once
    std::thread opener([&] { gated.open(); });
    cache.setDecoder(nullptr);  // waits for slow.png, the one decode in flight
    opener.join();
    EXPECT_EQ(gated.decodes, 1);
    EXPECT_TRUE(channel("texture").empty());
}

namespace {

// Refuses late.png until its bytes have "arrived"; counts the refusals.
class LateDecoder : public enginetest::FakeDecoder {
public:
    std::atomic<bool> arrived{false};
    std::atomic<int> refusals{0};
    bool decode(const std::string& path, Image& out) override
    {
        if (path.size() >= 8 && path.compare(path.size() - 8, 8, "late.png") == 0 && !arrived) {
            ++refusals;
            return false;
        }
        return FakeDecoder::decode(path, out);
    }
};

}  // namespace

// The browser's order: decoded ahead while the download was still running, the bytes
// arrive, and only then the game asks for it. It must get the picture, not a texture
// waiting for bytes that have already come.
TEST_F(TextureTest, APictureDecodedAheadBeforeItsDownloadEndedIsReadWhenAskedFor)
{
    for (int workers : {0, 1, 3}) {
        SCOPED_TRACE(workers);
        LateDecoder late;
        late.sizes = {{"late.png", {30, 20}}};
        enginetest::PendingSource source;
        source.sizes = {{"late.png", {30, 20}}};
        auto& cache = TextureCache::instance();
        cache.setDecoder(&late);
        cache.setPictureSource(&source);
        cache.setDecodeWorkers(workers);
        lines.clear();
        cache.prefetch({"late.png"});
        if (workers > 0)
            while (late.refusals == 0) std::this_thread::yield();
        late.arrived = true;
        source.sizes.clear();

        Texture* texture = cache.addImage("late.png");
        EXPECT_FALSE(texture->isPending());
        EXPECT_FALSE(texture->isPlaceholder());
        EXPECT_EQ(texture->image().rgba.size(), 30u * 20u * 4u);
        EXPECT_EQ(late.refusals, workers > 0 ? 1 : 0);
        EXPECT_EQ(late.decodes, 1);
        EXPECT_EQ(channel("texture"), std::vector<std::string>{"load late.png"});
        EXPECT_EQ(channel("log"), std::vector<std::string>{});
        cache.removeAll();
        cache.setPictureSource(nullptr);
        cache.setDecoder(nullptr);
    }
}

TEST_F(TextureTest, DecodesAheadGoWhenTheirLastOwnerLetsGoAndNeverOutliveTheRun)
{
    // One worker held on "slow.png": everything else stays queued, so a release can be
    // seen to keep a decode from ever running.
    GatedDecoder gated;
    gated.gated = "slow.png";
    gated.sizes = {{"slow.png", {4, 4}}, {"a.png", {4, 4}}, {"b.png", {4, 4}}, {"c.png", {4, 4}}, {"d.png", {4, 4}}};
    auto& cache = TextureCache::instance();
    cache.setDecoder(&gated);
    cache.setDecodeWorkers(1);
    const char title = 0, selection = 0, block = 0;
    cache.prefetch({"slow.png"});                       // the run's own
    cache.prefetch({"a.png", "b.png"}, &title);         // the screen that leads on
    cache.prefetch({"b.png", "c.png"}, &selection);     // b.png wanted twice
    cache.prefetch({"d.png"}, &block);
    gated.waitUntilStarted();
    EXPECT_FALSE(cache.addImage("a.png")->isPlaceholder());  // shown: the release cannot take it

    cache.releasePrefetch(&title);
    EXPECT_TRUE(cache.isAhead("b.png"));  // the selection still wants it
    EXPECT_FALSE(cache.isAhead("a.png"));
    cache.releasePrefetch(&block);
    EXPECT_FALSE(cache.isAhead("d.png"));
    cache.releasePrefetch(&selection);
    EXPECT_FALSE(cache.isAhead("b.png"));
    EXPECT_FALSE(cache.isAhead("c.png"));
    cache.releasePrefetch(&selection);  // twice, or an owner never seen: nothing
    cache.releasePrefetch(&gated);
    EXPECT_EQ(cache.decodesAhead(), 1u);  // slow.png, the run's
    EXPECT_EQ(cache.find("a.png"), cache.addImage("a.png"));

    std::thread opener([&] { gated.open(); });
    EXPECT_FALSE(cache.addImage("slow.png")->isPlaceholder());
    opener.join();
    cache.setDecoder(nullptr);  // stops the worker: nothing queued may run after this
    EXPECT_EQ(gated.decodes, 2);  // a.png and slow.png; b, c and d were never decoded

    // The run's own claims end with the run.
    cache.setDecoder(&decoder);
    cache.setDecodeWorkers(2);
    cache.prefetch({"e.png", "f.png"});
    EXPECT_EQ(cache.decodesAhead(), 2u);
    director()->purge();
    EXPECT_EQ(TextureCache::instance().decodesAhead(), 0u);
}

TEST_F(TextureTest, ADecoderWorkingAheadOnItsOwnIsToldWhatIsLetGo)
{
    // No threads of ours (a browser): the decoder works ahead elsewhere and must drop
    // what nobody will ask for.
    enginetest::AheadDecoder working;
    working.sizes = {{"a.png", {4, 4}}, {"b.png", {4, 4}}};
    auto& cache = TextureCache::instance();
    cache.setDecoder(&working);
    cache.setDecodeWorkers(0);
    const char title = 0, selection = 0;
    cache.prefetch({"a.png", "b.png"}, &title);
    cache.prefetch({"b.png", "c.png"}, &selection);
    EXPECT_EQ(working.ahead, (std::vector<std::string>{"assets/a.png", "assets/b.png", "assets/c.png"}));
    cache.releasePrefetch(&title);
    EXPECT_EQ(working.forgotten, std::vector<std::string>{"assets/a.png"});
    EXPECT_FALSE(cache.addImage("b.png")->isPlaceholder());  // asked for: it is the game's now
    cache.releasePrefetch(&selection);
    EXPECT_EQ(working.forgotten, (std::vector<std::string>{"assets/a.png", "assets/c.png"}));
    EXPECT_EQ(cache.decodesAhead(), 0u);
    cache.setDecoder(nullptr);
}

// What was decoded ahead belongs to the folder and the worker count it was asked under:
// another asset folder drops it (the picture is read from the new one), emptying the
// cache drops it, and a new worker count starts a loader of that many.
TEST_F(TextureTest, DecodesAheadGoWithTheFolderTheCacheAndTheWorkerCount)
{
    struct FolderDecoder : enginetest::FakeDecoder {
        bool decode(const std::string& path, Image& out) override
        {
            if (!FakeDecoder::decode(path, out)) return false;
            if (path.rfind("new/", 0) == 0) out.width = 2 * out.width, out.rgba.resize(out.rgba.size() * 2, 255);
            return true;
        }
    } folders;
    folders.sizes = {{"a.png", {4, 4}}, {"b.png", {4, 4}}};
    auto& cache = TextureCache::instance();
    cache.setDecoder(&folders);
    cache.setDecodeWorkers(1);
    cache.setAssetRoot("old");
    cache.prefetch({"a.png"});
    cache.setAssetRoot("old");  // the same folder: kept
    EXPECT_TRUE(cache.isAhead("a.png"));
    cache.setAssetRoot("new");
    EXPECT_FALSE(cache.isAhead("a.png"));
    EXPECT_EQ(cache.decodesAhead(), 0u);
    EXPECT_EQ(cache.addImage("a.png")->contentSize(), Size(8, 4)) << "read from the new folder";

    cache.prefetch({"b.png"});
    EXPECT_EQ(cache.decodesAhead(), 1u);
    cache.removeAll();
    EXPECT_EQ(cache.decodesAhead(), 0u);
    EXPECT_FALSE(cache.isAhead("b.png"));
    EXPECT_EQ(cache.find("a.png"), nullptr);

    for (int workers : {1, 3, 2}) {
        cache.setDecodeWorkers(workers);
        cache.prefetch({"b.png"});
        EXPECT_EQ(cache.decodeWorkers(), workers);
        cache.removeAll();
    }
    cache.setDecoder(&decoder);
}
