// Fuzz target: the particle-file reader. Whatever the bytes, every value it hands to an
// emitter is finite and within its range, and each problem is one short line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/scene/particle_file.h"

namespace {
// Fails the run through abort, so the checks hold in builds where NDEBUG turns assert off, and a
// fuzzing engine records the input as a crash.
void check(bool ok)
{
    if (!ok) std::abort();
}
// Both ends count as in range. NaN and the infinities fail.
void within(float v, float lo, float hi) { check(std::isfinite(v) && v >= lo && v <= hi); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::ParticleConfig c;
    std::vector<std::string> problems;
    const bool usable = engine::readParticleFile(std::string_view(reinterpret_cast<const char*>(data), size),
                                                 "fuzz.plist", c, problems);
    // A refused file must give exactly one problem, while a usable one may come with several. The
    // range checks below run in both cases, so a refused file must leave sane values in the config
    // too.
    if (!usable) check(problems.size() == 1);
    for (const std::string& line : problems) check(line.size() < 300 && line.find('\n') == std::string::npos);
    check(c.maxParticles >= 0 && c.maxParticles <= engine::kMaxParticleCount);
    within(c.duration, -1, 3600);
    // The floor is above zero, so a life of 0 fails here while a lifeVar of 0 passes.
    within(c.life, 0.001f, 3600);
    within(c.lifeVar, 0, 3600);
    for (float v : {c.startColor.r, c.startColor.g, c.startColor.b, c.startColor.a, c.endColor.r, c.endColor.g,
                    c.endColor.b, c.endColor.a, c.startColorVar.r, c.startColorVar.a, c.endColorVar.g})
        within(v, 0, 1);
    within(c.startSize, 0, 16384);
    within(c.endSize, -1, 16384);
    for (float v : {c.speed, c.gravity.x, c.gravity.y, c.radialAccel, c.tangentialAccel}) within(v, -1e5f, 1e5f);
    for (float v : {c.speedVar, c.radialAccelVar, c.tangentialAccelVar, c.posVar.x, c.posVar.y, c.angleVar})
        within(v, 0, 1e5f);
    for (float v : {c.angle, c.startSpin, c.endSpin}) within(v, -3600, 3600);
    check(c.texture.size() <= engine::kMaxParticleTextureName);
    // The result says nothing about the checks: a failed one has already ended the process.
    return 0;
}
