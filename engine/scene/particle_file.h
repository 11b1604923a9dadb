#pragma once
// Particle descriptions (XML property lists) read within bounds: the file's size and
// nesting are capped, every number must be finite and within a range such a file can
// sensibly hold, and each value that is not gets one log line naming the file, the key
// and the value, and is clamped (a number out of range) or replaced by its default
// (not a number, wrong type). The emitter then works as usual.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

struct ParticleConfig {
    int maxParticles = 0;
    float duration = 0;  // -1: forever
    float life = 1, lifeVar = 0;
    float angle = 0, angleVar = 0;
    float speed = 0, speedVar = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    Color4F startColor{0, 0, 0, 0}, startColorVar{0, 0, 0, 0};
    Color4F endColor{0, 0, 0, 0}, endColorVar{0, 0, 0, 0};
    float startSize = 0, startSizeVar = 0;
    float endSize = 0, endSizeVar = 0;  // endSize -1: keep the start size
    float startSpin = 0, startSpinVar = 0;
    float endSpin = 0, endSpinVar = 0;
    Vec2 posVar;
    int blendSource = 770;       // GL_SRC_ALPHA
    int blendDestination = 771;  // GL_ONE_MINUS_SRC_ALPHA; GL_ONE (1) draws additively
    std::string texture;
};

// Particles one emitter may hold at a time.
constexpr int kMaxParticleCount = 10000;
// Larger files are not read at all.
constexpr std::size_t kMaxParticleFileBytes = std::size_t(1) << 20;
// Elements nested deeper than this (the format needs 3) make the file unusable.
constexpr int kMaxParticleFileDepth = 32;
// Longest texture file name taken.
constexpr std::size_t kMaxParticleTextureName = 255;

// Reads a description from `bytes`; `file` names it in the lines added to `problems`
// (one per value not taken as written). False, with the config left at its defaults,
// when it is not a usable property list at all (the line then says why, or is empty
// for XML that does not parse).
bool readParticleFile(std::string_view bytes, const std::string& file, ParticleConfig& config,
                      std::vector<std::string>& problems);

// A particle file as read: the description and the lines about it, logged when it is used.
struct ParticleFileRead {
    bool ok = false;
    ParticleConfig config;
    std::vector<std::string> problems;
};

// Reads the asset `file` from the asset folder, or takes the run's copy of it, and logs
// each problem line once per run. False (config at its defaults) for a missing or
// unusable file.
bool loadParticleFile(const std::string& file, ParticleConfig& config);

// Reads the asset `file` into the run's copies, logging nothing: the load that uses it
// logs as it would have. A file not there (yet) is left to that load. False if it was
// not read.
bool readParticleFileAhead(const std::string& file);

}  // namespace engine
