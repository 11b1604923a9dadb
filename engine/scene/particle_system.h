#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/node.h"

namespace engine {

class Texture;
struct ParticleConfig;

// Gravity-mode particle emitter. Not scaled by the game; position variance in points.
// Start/end colours are clamped to 0..1. An emitter with a finite duration stops
// emitting when it runs out, and frees its particle storage once the last particle
// has died; it stays in the scene graph (drawing nothing, and no longer advanced by the
// director) until its parent releases it or it is reset.
class ParticleSystem : public Node {
public:
    // Reads an XML property-list particle description (missing or broken file: logs
    // once and gives an emitter that emits nothing).
    static ParticleSystem* create(const std::string& plistFile);
    // `plistFile` read in a later frame that neither changes the screen nor plays or ends
    // a transition, so the emitter a tap makes does not read it in the tap. What create()
    // logs and makes is the same either way.
    static void readAhead(const std::string& plistFile);

    void setStartColor(const Color4F& color);
    void setEndColor(const Color4F& color);
    [[nodiscard]] const Color4F& startColor() const;
    [[nodiscard]] const Color4F& endColor() const;
    void setPosVar(const Vec2& variance);
    [[nodiscard]] const Vec2& posVar() const;
    void setDuration(float seconds);  // -1: forever
    [[nodiscard]] float duration() const;

    [[nodiscard]] bool isActive() const;        // still emitting
    [[nodiscard]] std::size_t particleCount() const;
    [[nodiscard]] std::size_t particleCapacity() const;  // 0 once storage is freed
    void stopSystem();
    void resetSystem();

    // Advanced once per frame by the director while the node is running.
    virtual void update(float dt);

    void onEnter() override;
    void onExit() override;
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;
    [[nodiscard]] const char* typeName() const override { return "Particles"; }
    [[nodiscard]] std::string textureName() const override;

    using Config = ParticleConfig;  // the parsed description

protected:
    ParticleSystem();
    ~ParticleSystem() override;
    bool initWithConfig(const Config& config);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The ready-made sun effect: a warm radial glow (texture "sun.png"), emitting forever.
class ParticleSun : public ParticleSystem {
public:
    static ParticleSun* create();

protected:
    ParticleSun() = default;
};

}  // namespace engine
