// mixcheck: mixes the game's sounds as the SDL_mixer backend does (the music at unity,
// ducked under effects and voices by the backend's own MusicDucker, in 1024-frame
// buffers; effects and voices added at unity) and checks the result:
//   - every voice is at least 1.5 x the music's RMS over its own length in the mix,
//     wherever in either tune it starts;
//   - music, any effect and any voice started together never reach full scale.
//   mixcheck --music A.wav ... --effects E.wav ... --voices V.wav ...
// WAV files: 16-bit PCM at 44.1 kHz, mono or stereo. Exit 1 when a rule fails.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/sdl_mixer/music_ducker.h"

namespace {

constexpr int kRate = 44100;
constexpr int kBlock = 1024;
constexpr double kVoiceOverMusic = 1.5;
constexpr double kStepS = 0.1;  // where in the tune a sound may start

struct Sound {
    std::string name;
    std::vector<float> l, r;  // mono files fill both sides alike
};

bool readWav(const std::string& path, Sound& s)
{
    std::ifstream f(path, std::ios::binary);
    std::vector<char> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) || std::memcmp(d.data() + 8, "WAVE", 4)) return false;
    auto u16 = [&](size_t i) { return unsigned(uint8_t(d[i])) | unsigned(uint8_t(d[i + 1])) << 8; };
    auto u32 = [&](size_t i) { return u16(i) | u16(i + 2) << 16; };
    int channels = 0, bits = 0;
    for (size_t i = 12; i + 8 <= d.size();) {
        const size_t n = u32(i + 4), body = i + 8;
        if (body + n > d.size()) return false;
        if (!std::memcmp(d.data() + i, "fmt ", 4) && n >= 16) {
            channels = int(u16(body + 2));
            bits = int(u16(body + 14));
            if (u16(body) != 1 || u32(body + 4) != unsigned(kRate)) return false;
        } else if (!std::memcmp(d.data() + i, "data", 4)) {
            if ((channels != 1 && channels != 2) || bits != 16) return false;
            const size_t frames = n / size_t(2 * channels);
            for (size_t k = 0; k < frames; ++k) {
                auto at = [&](int c) { return float(int16_t(u16(body + (k * size_t(channels) + size_t(c)) * 2))) / 32768.0f; };
                s.l.push_back(at(0));
                s.r.push_back(at(channels - 1));
            }
            return !s.l.empty();
        }
        i = body + n + (n & 1);
    }
    return false;
}

// Music from frame `offset` (wrapping: it loops), with the clips all started at frame 0.
// Returns the mix's music part and the whole mix over `frames` frames.
void mix(const Sound& music, size_t offset, const std::vector<const Sound*>& clips, size_t frames,
         std::vector<float>& musicPart, std::vector<float>& whole)
{
    engine::MusicDucker ducker;
    // the backend starts the attack as it starts the clips, for the buffer they begin in
    double volume = ducker.advance(true, double(kBlock) / kRate);
    musicPart.assign(frames * 2, 0.0f);
    whole.assign(frames * 2, 0.0f);
    const size_t n = music.l.size();
    for (size_t b0 = 0; b0 < frames; b0 += kBlock) {
        const size_t b1 = std::min(frames, b0 + kBlock);
        // SDL_mixer scales by an integer volume out of 128
        const double g = std::lround(volume * 128) / 128.0;
        for (size_t i = b0; i < b1; ++i) {
            const size_t m = (offset + i) % n;
            musicPart[2 * i] = float(music.l[m] * g);
            musicPart[2 * i + 1] = float(music.r[m] * g);
            whole[2 * i] = musicPart[2 * i];
            whole[2 * i + 1] = musicPart[2 * i + 1];
            for (const Sound* c : clips)
                if (i < c->l.size()) {
                    whole[2 * i] += c->l[i];
                    whole[2 * i + 1] += c->r[i];
                }
        }
        // after the buffer: a clip that has samples left is still playing
        bool playing = false;
        for (const Sound* c : clips) playing |= c->l.size() > b1;
        volume = ducker.advance(playing, double(b1 - b0) / kRate);
    }
}

double rms(const std::vector<float>& v, size_t frames)
{
    double s = 0;
    for (size_t i = 0; i < frames * 2; ++i) s += double(v[i]) * v[i];
    return std::sqrt(s / double(frames * 2));
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<Sound> music, effects, voices;
    std::vector<Sound>* into = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--music") into = &music;
        else if (a == "--effects") into = &effects;
        else if (a == "--voices") into = &voices;
        else if (!into) {
            std::fprintf(stderr, "usage: mixcheck --music A.wav ... --effects E.wav ... --voices V.wav ...\n");
            return 2;
        } else {
            Sound s;
            s.name = a.substr(a.find_last_of('/') + 1);
            if (!readWav(a, s)) {
                std::fprintf(stderr, "mixcheck: %s: not a 16-bit 44.1 kHz PCM WAV\n", a.c_str());
                return 2;
            }
            into->push_back(std::move(s));
        }
    }
    if (music.empty() || voices.empty()) {
        std::fprintf(stderr, "mixcheck: give at least one tune and one voice\n");
        return 2;
    }
    int failures = 0;
    std::vector<float> musicPart, whole;
    for (const Sound& v : voices) {
        const size_t frames = v.l.size();
        std::vector<float> alone(frames * 2);
        for (size_t i = 0; i < frames; ++i) alone[2 * i] = v.l[i], alone[2 * i + 1] = v.r[i];
        const double voiceRms = rms(alone, frames);
        double worst = 1e9;
        std::string where;
        for (const Sound& m : music)
            for (size_t off = 0; off < m.l.size(); off += size_t(kStepS * kRate)) {
                mix(m, off, {&v}, frames, musicPart, whole);
                const double ratio = voiceRms / std::max(1e-9, rms(musicPart, frames));
                if (ratio < worst) {
                    worst = ratio;
                    where = m.name + " at " + std::to_string(double(off) / kRate).substr(0, 5) + " s";
                }
            }
        std::printf("%-32s RMS %.4f, at least %.2f x the ducked music (the least: %s)\n", v.name.c_str(), voiceRms,
                    worst, where.c_str());
        if (worst < kVoiceOverMusic) {
            std::printf("FAIL %s: only %.2f x the music's RMS in the mix (min %.1f)\n", v.name.c_str(), worst,
                        kVoiceOverMusic);
            ++failures;
        }
    }
    double busiest = 0;
    std::string what;
    for (const Sound& m : music)
        for (const Sound& e : effects)
            for (const Sound& v : voices) {
                const size_t frames = std::max(e.l.size(), v.l.size());
                for (size_t off = 0; off < m.l.size(); off += size_t(kStepS * kRate)) {
                    mix(m, off, {&e, &v}, frames, musicPart, whole);
                    for (float x : whole)
                        if (std::fabs(x) > busiest) {
                            busiest = std::fabs(x);
                            what = m.name + ", " + e.name + " and " + v.name;
                        }
                }
            }
    std::printf("busiest mix: peak %.3f of full scale (%s)\n", busiest, what.c_str());
    if (busiest >= 1.0) {
        std::printf("FAIL music, an effect and a voice together reach full scale (%.3f)\n", busiest);
        ++failures;
    }
    return failures ? 1 : 0;
}
