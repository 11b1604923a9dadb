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

TEST_F(TextureTest, ReleaseHookRunsWhenTheLastUserGoes)
{
    static int released = 0;
    released = 0;
    TextureCache::instance().setReleaseHook([](Texture*) { ++released; });
    decoder.sizes["a.png"] = {4, 4};
    Sprite* s = Sprite::create("a.png");
    s->retain();
    AutoreleasePool::instance().drain();
    TextureCache::instance().removeAll();
    EXPECT_EQ(released, 0);  // the sprite still uses it
    s->release();
    EXPECT_EQ(released, 1);
    TextureCache::instance().setReleaseHook(nullptr);
}

// A download in progress: the source knows the sizes of pictures still on their way.
struct PendingSource : PictureSource {
    std::map<std::string, Size> sizes;
    bool pendingSize(const std::string& file, int& width, int& height) override
    {
        const auto it = sizes.find(file);
        if (it == sizes.end()) return false;
        width = int(it->second.width);
        height = int(it->second.height);
        return true;
    }
};

TEST_F(TextureTest, PendingPictureHasItsSizeAtOnceAndIsFilledWhenItArrives)
{
    PendingSource source;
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
