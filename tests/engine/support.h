#pragma once
// Shared fixture for the engine tests: a fake picture decoder, a trace collector, a
// renderer that records quads, and a director with a 768 x 1024 view.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "engine/core/trace.h"
#include "engine/engine.h"
#include "engine/host/table_backend.h"
#include "engine/render/renderer.h"

namespace enginetest {

// Makes a picture of the registered size for each known name; everything else is missing.
// May be called from decode threads (sizes must not change meanwhile).
class FakeDecoder : public engine::ImageDecoder {
public:
    std::map<std::string, engine::Size> sizes;  // by file name (the path's last component)
    std::atomic<int> decodes{0};
    bool decode(const std::string& path, engine::Image& out) override
    {
        const std::string name = path.substr(path.rfind('/') + 1);
        const auto it = sizes.find(name);
        if (it == sizes.end()) return false;
        ++decodes;
        out.width = static_cast<int>(it->second.width);
        out.height = static_cast<int>(it->second.height);
        out.rgba.assign(static_cast<std::size_t>(out.width * out.height * 4), 255);
        return true;
    }
};

// A download in progress: the source knows the sizes of pictures still on their way.
struct PendingSource : engine::PictureSource {
    std::map<std::string, engine::Size> sizes;
    bool pendingSize(const std::string& file, int& width, int& height) override
    {
        const auto it = sizes.find(file);
        if (it == sizes.end()) return false;
        width = int(it->second.width);
        height = int(it->second.height);
        return true;
    }
};

// A decoder with threads of its own elsewhere (the browser's workers): records the
// paths it is asked to work ahead on, and those it is told to drop.
struct AheadDecoder : FakeDecoder {
    std::vector<std::string> ahead, forgotten;
    void decodeAhead(const std::string& path) override { ahead.push_back(path); }
    void forgetAhead(const std::string& path) override { forgotten.push_back(path); }
};

struct Quad {
    std::string texture;  // "" for a solid colour
    engine::Vertex v[4];
    engine::BlendMode blend;
};

class RecordingRenderer : public engine::Renderer {
public:
    std::vector<Quad> quads;
    void beginFrame(const engine::Size& size) override
    {
        quads.clear();
        setViewport({0, 0, size.width, size.height});
    }
    void drawQuad(engine::Texture* texture, const engine::Vertex (&q)[4], engine::BlendMode blend) override
    {
        Quad quad{texture ? texture->name() : std::string(), {q[0], q[1], q[2], q[3]}, blend};
        quads.push_back(quad);
    }
    void endFrame() override {}
    std::vector<std::string> textures() const
    {
        std::vector<std::string> out;
        for (const Quad& q : quads) out.push_back(q.texture);
        return out;
    }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToStderr(false);
        engine::Trace::setCallback([this](const std::string& line) { lines.push_back(line); });
        engine::TextureCache::instance().setDecoder(&decoder);
        engine::TextureCache::instance().setAssetRoot("assets");
        director()->setOpenGLView(new engine::GLView("test", {768, 1024}, {}));
        director()->openGLView()->release();  // the director holds it now
    }
    void TearDown() override
    {
        director()->purge();
        engine::TextureCache::instance().setDecoder(nullptr);
        engine::TextureCache::instance().setDecodeWorkers(-1);
        engine::Trace::setCallback(nullptr);
        EXPECT_EQ(engine::AutoreleasePool::instance().size(), 0u);
    }

    static engine::Director* director() { return engine::Director::instance(); }

    // Runs a plain scene with one layer and returns the layer.
    engine::Layer* runLayer()
    {
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer);
        director()->runWithScene(scene);
        return layer;
    }

    void frames(int n, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < n; ++i) director()->mainLoop(dt);
    }

    // Lines of one channel, without the frame number and channel.
    std::vector<std::string> channel(const std::string& name) const
    {
        std::vector<std::string> out;
        for (const std::string& l : lines) {
            const auto a = l.find(' ');
            const auto b = l.find(' ', a + 1);
            if (l.compare(a + 1, b == std::string::npos ? std::string::npos : b - a - 1, name) != 0) continue;
            out.push_back(b == std::string::npos ? std::string() : l.substr(b + 1));
        }
        return out;
    }

    FakeDecoder decoder;
    std::vector<std::string> lines;
};

}  // namespace enginetest
