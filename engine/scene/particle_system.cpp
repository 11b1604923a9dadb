/*
 * Runs a particle emitter on the CPU and hands visible particles to the renderer as textured
 * quads. A config, read from a file or filled in code, is copied by initWithConfig(); update()
 * then spawns particles from it, ages and moves them, and draw() reads the result without changing
 * it. The engine's run state holds the list of emitters to advance: entering the scene or a reset
 * adds one, while leaving, finishing or destruction takes it off. Random numbers come from a
 * generator per emitter, so the order of draws is part of the result.
 */
#include "engine/scene/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/trig.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/particle_file.h"

namespace engine {

namespace {
// The delta fields are changes per second, fixed at birth. dir is the velocity, with the speed
// already multiplied in.
struct Particle {
    Vec2 pos;  // relative to the emitter
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
};

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
Color4F clamp01(const Color4F& c) { return {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)}; }

// Small deterministic generator: the same run gives the same particles.
class Random {
public:
    // A zero state would stay zero through every shift and xor below, so a zero seed is swapped
    // for a fixed non-zero one.
    explicit Random(std::uint32_t seed) : state_(seed ? seed : 0x6d2b79f5u) {}
    // -1..1
    float minus1To1()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The low 24 bits fit a float exactly: 0 gives -1 and 0xffffff gives 1, so both ends can
        // occur.
        return static_cast<float>(state_ & 0xffffffu) / static_cast<float>(0xffffff) * 2.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// base + var * (-1..1) per channel, drawn red, green, blue, alpha.
Color4F varied(const Color4F& base, const Color4F& var, Random& r)
{
    Color4F c;
    c.r = base.r + var.r * r.minus1To1();
    c.g = base.g + var.g * r.minus1To1();
    c.b = base.b + var.b * r.minus1To1();
    c.a = base.a + var.a * r.minus1To1();
    return c;
}
}  // namespace

struct ParticleSystem::Impl {
    Config config;
    RefPtr<Texture> texture;
    std::vector<Particle> particles;
    std::size_t capacity = 0;
    float emissionRate = 0;  // particles per second
    float emitCounter = 0;
    float elapsed = 0;
    bool active = false;
    // Counting emitters up gives each its own seed, so two with the same config differ, yet the
    // same order of creation repeats the same particles.
    Random random{0x9e3779b9u * ++Engine::current().run.emitters};

    void allocate()
    {
        // A negative count becomes 0 before the cast, which would otherwise turn it into a huge
        // size.
        capacity = static_cast<std::size_t>(std::max(0, config.maxParticles));
        particles.reserve(capacity);
    }

    // The caller checks capacity first. Adding, removing or moving a draw here changes everything
    // drawn after it from the same generator.
    void addParticle()
    {
        Random& r = random;
        Particle p;
        p.timeToLive = std::max(0.0f, config.life + config.lifeVar * r.minus1To1());
        // One draw per statement: the order of a call's arguments is unspecified, and
        // GCC takes them the other way round on ARM than on x86-64.
        const float px = config.posVar.x * r.minus1To1();
        const float py = config.posVar.y * r.minus1To1();
        p.pos = Vec2(px, py);
        const Color4F s = clamp01(varied(config.startColor, config.startColorVar, r));
        const Color4F e = clamp01(varied(config.endColor, config.endColorVar, r));
        p.color = s;
        // A particle born with no life left would divide by zero in the deltas below; 1 stands in
        // as the divisor.
        const float life = p.timeToLive > 0 ? p.timeToLive : 1.0f;
        p.deltaColor = Color4F((e.r - s.r) / life, (e.g - s.g) / life, (e.b - s.b) / life, (e.a - s.a) / life);
        p.size = std::max(0.0f, config.startSize + config.startSizeVar * r.minus1To1());
        // A negative end size leaves deltaSize at 0, so the start size is kept, and takes no
        // random draw.
        if (config.endSize >= 0) {
            const float endSize = std::max(0.0f, config.endSize + config.endSizeVar * r.minus1To1());
            p.deltaSize = (endSize - p.size) / life;
        }
        const float spinStart = config.startSpin + config.startSpinVar * r.minus1To1();
        const float spinEnd = config.endSpin + config.endSpinVar * r.minus1To1();
        p.rotation = spinStart;
        p.deltaRotation = (spinEnd - spinStart) / life;
        const float degrees = config.angle + config.angleVar * r.minus1To1();
        const float speed = config.speed + config.speedVar * r.minus1To1();
        double sine = 0, cosine = 0;
        sinCosDegrees(degrees, sine, cosine);
        p.dir = Vec2(static_cast<float>(cosine) * speed, static_cast<float>(sine) * speed);
        p.radialAccel = config.radialAccel + config.radialAccelVar * r.minus1To1();
        p.tangentialAccel = config.tangentialAccel + config.tangentialAccelVar * r.minus1To1();
        particles.push_back(p);
    }
};

namespace {

// Running emitters are listed in the running engine so the director can advance them.
void registerRunning(ParticleSystem* system) { Engine::current().run.particles.add(system); }

void unregisterRunning(ParticleSystem* system) { Engine::current().run.particles.remove(system); }
}  // namespace

ParticleSystem::ParticleSystem() : impl_(std::make_unique<Impl>()) {}

// Leaves the running list so that no entry there points at a destroyed emitter.
ParticleSystem::~ParticleSystem() { unregisterRunning(this); }

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    auto* p = new ParticleSystem();
    Config config;
    loadParticleFile(plistFile, config);  // a missing or unusable file: emits nothing
    // Until autoreleased() takes the object, this function owns it and must delete it on failure.
    if (!p->init() || !p->initWithConfig(config)) {
        delete p;
        return nullptr;
    }
    return autoreleased(p);
}

// Only queues the name; nothing is read here. A file already among the run's copies or already
// waiting is not queued twice.
void ParticleSystem::readAhead(const std::string& plistFile)
{
    RunState& run = Engine::current().run;
    if (run.particleFiles.count(plistFile)) return;
    if (std::find(run.particleFilesAhead.begin(), run.particleFilesAhead.end(), plistFile) !=
        run.particleFilesAhead.end())
        return;
    run.particleFilesAhead.push_back(plistFile);
}

bool ParticleSystem::initWithConfig(const Config& config)
{
    Impl& d = *impl_;
    d.config = config;
    d.config.startColor = clamp01(config.startColor);
    d.config.endColor = clamp01(config.endColor);
    d.texture = config.texture.empty() ? nullptr : TextureCache::instance().addImage(config.texture);
    // Spreads maxParticles over one average life, so births roughly balance deaths near the cap:
    // 350 particles living 1 second give 350 per second.
    d.emissionRate = config.life > 0 ? static_cast<float>(config.maxParticles) / config.life : 0.0f;
    d.allocate();
    d.active = config.maxParticles > 0;
    d.elapsed = 0;
    d.emitCounter = 0;
    setIdle(!d.active);
    return true;
}

// Changes particles born later; living ones keep the colour and deltas they were given at birth.
void ParticleSystem::setStartColor(const Color4F& c) { impl_->config.startColor = clamp01(c); }
void ParticleSystem::setEndColor(const Color4F& c) { impl_->config.endColor = clamp01(c); }
const Color4F& ParticleSystem::startColor() const { return impl_->config.startColor; }
const Color4F& ParticleSystem::endColor() const { return impl_->config.endColor; }
void ParticleSystem::setPosVar(const Vec2& v) { impl_->config.posVar = v; }
const Vec2& ParticleSystem::posVar() const { return impl_->config.posVar; }
void ParticleSystem::setDuration(float seconds) { impl_->config.duration = seconds; }
float ParticleSystem::duration() const { return impl_->config.duration; }
bool ParticleSystem::isActive() const { return impl_->active; }
std::size_t ParticleSystem::particleCount() const { return impl_->particles.size(); }
std::size_t ParticleSystem::particleCapacity() const { return impl_->capacity; }

// Ends emission only. Living particles play out in update(), which frees the storage after the
// last one.
void ParticleSystem::stopSystem()
{
    impl_->active = false;
    impl_->emitCounter = 0;
}

void ParticleSystem::resetSystem()
{
    Impl& d = *impl_;
    d.particles.clear();
    // Capacity is 0 after update() has freed the storage; otherwise the existing reservation is
    // reused.
    if (d.capacity == 0) d.allocate();
    d.active = d.config.maxParticles > 0;
    d.elapsed = 0;
    d.emitCounter = 0;
    setIdle(!d.active);
    requestRedraw();
    // A finished emitter has left the list and must rejoin it. Outside a running scene, onEnter()
    // does this later.
    if (isRunning() && d.active) registerRunning(this);
}

std::string ParticleSystem::textureName() const { return impl_->texture ? impl_->texture->name() : std::string(); }

void ParticleSystem::onEnter()
{
    Node::onEnter();
    // A stopped emitter with particles left still needs frames to let them die; a finished one
    // stays off the list.
    if (impl_->active || !impl_->particles.empty()) registerRunning(this);
}

void ParticleSystem::onExit()
{
    unregisterRunning(this);
    Node::onExit();
}

void ParticleSystem::update(float dt)
{
    Impl& d = *impl_;
    if (!d.particles.empty()) requestRedraw();  // they move, fade or die this frame
    if (d.active && d.emissionRate > 0) {
        // At 350 per second the interval is about 0.00286 s, so a first frame of 1/60 s emits 5
        // particles and carries about 0.0024 s over to the next.
        const float interval = 1.0f / d.emissionRate;
        // Time is not saved up while the emitter is full, which would release a burst once slots
        // came free.
        if (d.particles.size() < d.capacity) d.emitCounter += dt;
        while (d.particles.size() < d.capacity && d.emitCounter > interval) {
            d.addParticle();
            d.emitCounter -= interval;
        }
        d.elapsed += dt;
        // Checked after emitting, so the last frame still emits. A negative duration never ends.
        if (d.config.duration >= 0 && d.elapsed >= d.config.duration) stopSystem();
    }
    for (std::size_t i = 0; i < d.particles.size();) {
        Particle& p = d.particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap, which avoids shifting the rest but does not keep
            // their order. The index stays put so that the moved particle is aged too.
            p = d.particles.back();
            d.particles.pop_back();
            continue;
        }
        Vec2 radial;
        const float len = std::sqrt(p.pos.x * p.pos.x + p.pos.y * p.pos.y);
        // At the emitter's exact centre there is no outward direction; radial stays zero and only
        // gravity acts.
        if (len > 0) radial = Vec2(p.pos.x / len, p.pos.y / len);
        // The outward direction turned a quarter: (1, 0) becomes (0, 1).
        const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
        const Vec2 accel = radial * p.radialAccel + tangential + d.config.gravity;
        // Velocity is updated before position, so this frame's acceleration already counts in the
        // move; swapping the two lines would alter the paths.
        p.dir = p.dir + accel * dt;
        p.pos = p.pos + p.dir * dt;
        p.color = Color4F(p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                          p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt);
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    if (!d.particles.empty()) requestRedraw();
    if (!d.active && d.particles.empty()) {
        // Finished for good: give the storage back and take no more frames; the node
        // stays in the graph until a reset.
        std::vector<Particle>().swap(d.particles);
        d.capacity = 0;
        unregisterRunning(this);
        setIdle(true);
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& toWorld)
{
    Impl& d = *impl_;
    if (d.particles.empty()) return;
    const BlendMode blend = (d.config.blendDestination == 1) ? BlendMode::Additive : BlendMode::Alpha;
    const float nodeAlpha = static_cast<float>(opacity()) / 255.0f;
    for (const Particle& p : d.particles) {
        // One colour for the whole quad, rounded once (a title frame draws hundreds).
        const Color4F col = clamp01(p.color);
        // The node's opacity scales the particle's own alpha: 0.5 at opacity 128 gives 64.
        const auto alpha = static_cast<std::uint8_t>(std::lround(col.a * nodeAlpha * 255.0f));
        if (alpha == 0) continue;  // faded out: adds nothing in either blend mode
        const auto red = static_cast<std::uint8_t>(std::lround(col.r * 255.0f));
        const auto green = static_cast<std::uint8_t>(std::lround(col.g * 255.0f));
        const auto blue = static_cast<std::uint8_t>(std::lround(col.b * 255.0f));
        const float h = p.size * 0.5f;
        double sine = 0, cosine = 0;
        sinCosDegrees(-p.rotation, sine, cosine);  // clockwise
        const float c = static_cast<float>(cosine), s = static_cast<float>(sine);
        const Vec2 local[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
        const float us[4] = {0, 1, 1, 0};
        const float vs[4] = {1, 1, 0, 0};
        Vertex quad[4];
        for (int i = 0; i < 4; ++i) {
            // Turns the corner about the particle's centre, then adds its position. The node's
            // transform comes last, so living particles move along with the emitter.
            const Vec2 q(p.pos.x + local[i].x * c - local[i].y * s, p.pos.y + local[i].x * s + local[i].y * c);
            const Vec2 w = toWorld.apply(q);
            quad[i].x = w.x;
            quad[i].y = w.y;
            quad[i].u = us[i];
            quad[i].v = vs[i];
            quad[i].r = red;
            quad[i].g = green;
            quad[i].b = blue;
            quad[i].a = alpha;
        }
        renderer.drawQuad(d.texture.get(), quad, blend);
    }
}


ParticleSun* ParticleSun::create()
{
    auto* p = new ParticleSun();
    Config c;
    c.maxParticles = 350;
    c.duration = -1;
    c.life = 1.0f;
    c.lifeVar = 0.5f;
    c.angle = 90;
    // A variance of 360 either way covers every direction, whatever the base angle.
    c.angleVar = 360;
    c.speed = 20;
    c.speedVar = 5;
    c.startColor = Color4F(0.95f, 0.45f, 0.12f, 1.0f);
    c.startColorVar = Color4F(0.05f, 0.1f, 0.05f, 0.0f);
    c.endColor = Color4F(1.0f, 0.85f, 0.3f, 0.0f);
    c.startSize = 30;
    c.startSizeVar = 10;
    c.endSize = -1;
    c.blendDestination = 1;  // GL_ONE: additive
    c.texture = "sun.png";
    if (!p->init() || !p->initWithConfig(c)) {
        delete p;
        return nullptr;
    }
    return autoreleased(p);
}

}  // namespace engine
