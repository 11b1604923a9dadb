// The SDL_mixer backend ducks the music under an effect, measured on what the device
// gets: SDL's disk driver writes the mix to a file. The effect is silence, so every
// change of level in the output is the music's own.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/sdl_mixer/sdl_mixer_audio_player.h"
#include "engine/core/log.h"

namespace {

constexpr int kRate = 44100;
constexpr int kBlock = 1024;  // the backend's device buffer

// Mono 16-bit WAV: a 441 Hz tone at `amplitude` (0 for silence).
void writeWav(const std::string& path, double seconds, double amplitude)
{
    const auto samples = std::uint32_t(seconds * kRate);
    auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    u32(o, 36 + samples * 2);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);
    u16(o, 1);
    u32(o, kRate);
    u32(o, kRate * 2);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(o, std::uint16_t(std::int16_t(std::lround(amplitude * 32767 * std::sin(2 * M_PI * 441 * i / kRate)))));
}

TEST(MusicDucking, TheMusicGoesDownUnderAnEffectAndComesBackWhole)
{
    const std::string root = ::testing::TempDir() + "music_ducking";
    ::mkdir(root.c_str(), 0700);
    const std::string out = root + "/mix.raw";
    std::remove(out.c_str());
    writeWav(root + "/tone.wav", 1.0, 0.25);
    writeWav(root + "/quiet.wav", 0.5, 0.0);
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    engine::setLogToStderr(false);
    SDL_Init(0);
    {
        engine::SdlMixerAudioPlayer player(root);
        if (player.driverName() != "disk") GTEST_SKIP() << "SDL has no disk audio driver here";
        player.playBackgroundMusic("tone.wav", true);
        SDL_Delay(600);
        player.playEffect("quiet.wav", false, 1, 0, 1);
        SDL_Delay(1600);
    }
    SDL_Quit();
    SDL_setenv("SDL_AUDIODRIVER", "", 1);

    std::ifstream f(out, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const auto* s = reinterpret_cast<const std::int16_t*>(bytes.data());
    const size_t frames = bytes.size() / 4;
    std::vector<double> level;  // dB of each device buffer's RMS
    for (size_t b = 0; (b + 1) * kBlock <= frames; ++b) {
        double sum = 0;
        for (size_t i = b * kBlock * 2; i < (b + 1) * kBlock * 2; ++i) sum += double(s[i]) * s[i];
        level.push_back(10 * std::log10(sum / (kBlock * 2) + 1e-9));
    }
    ASSERT_GT(level.size(), 60u);
    // the music alone, before the effect
    size_t first = 0;
    while (first < level.size() && level[first] < 40) ++first;
    ASSERT_LT(first + 10, level.size());
    const double full = level[first + 5];
    size_t down = first + 5;
    while (down < level.size() && level[down] > full - 1) ++down;
    ASSERT_LT(down, level.size()) << "the music never went down";
    size_t deepest = down;
    while (deepest < level.size() && level[deepest] > full - 9.5) ++deepest;
    ASSERT_LT(deepest, level.size());
    EXPECT_LE(deepest - down, 2u) << "attack longer than 60 ms";
    EXPECT_NEAR(level[deepest + 2], full - 10, 0.3);
    size_t up = deepest;
    while (up < level.size() && level[up] < full - 9.5) ++up;
    // held down while the half-second effect plays
    EXPECT_GE((up - deepest) * kBlock, size_t(0.4 * kRate));
    size_t back = up;
    while (back < level.size() && level[back] < full - 0.05) ++back;
    ASSERT_LT(back + 3, level.size()) << "the music never came back";
    const double release = double((back - up) * kBlock) / kRate;
    EXPECT_GE(release, 0.25);
    EXPECT_LE(release, 0.40);
    EXPECT_NEAR(level[back + 2], full, 0.05);
}

}  // namespace

// An effect's pan, heard on what the device gets: the disk driver at full speed
// (no delay between buffers), one effect at a time, each sound's stretch of output
// measured per side.
TEST(EffectPan, EachSideGetsItsShare)
{
    const std::string root = ::testing::TempDir() + "effect_pan";
    ::mkdir(root.c_str(), 0700);
    const std::string out = root + "/mix.raw";
    std::remove(out.c_str());
    writeWav(root + "/tone.wav", 0.1, 0.5);
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
    engine::setLogToStderr(false);
    const float pans[] = {-1.0f, 1.0f, 0.5f, -0.5f, 0.0f};
    SDL_Init(0);
    {
        engine::SdlMixerAudioPlayer player(root);
        if (player.driverName() != "disk") GTEST_SKIP() << "SDL has no disk audio driver here";
        static std::atomic<int> mixed{0};
        mixed = 0;
        Mix_SetPostMix([](void*, Uint8*, int) { ++mixed; }, nullptr);
        for (float pan : pans) {
            player.playEffect("tone.wav", false, 1, pan, 1);
            while (Mix_Playing(-1) > 0) SDL_Delay(1);
            // A gap of silence between the sounds: three buffers mixed after the end.
            const int after = mixed + 3;
            while (mixed < after) SDL_Delay(1);
        }
        Mix_SetPostMix(nullptr, nullptr);
    }
    SDL_Quit();
    SDL_setenv("SDL_AUDIODRIVER", "", 1);
    SDL_setenv("SDL_DISKAUDIODELAY", "", 1);

    std::ifstream f(out, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const auto* s = reinterpret_cast<const std::int16_t*>(bytes.data());
    const std::size_t frames = bytes.size() / 4;
    // Stretches of sound: runs of frames with either side non-zero, split at 100 silent frames.
    std::vector<std::pair<double, double>> sides;  // sum of squares, left and right
    std::size_t silent = 1000;
    for (std::size_t i = 0; i < frames; ++i) {
        const double l = s[2 * i], r = s[2 * i + 1];
        if (l == 0 && r == 0) {
            ++silent;
            continue;
        }
        if (silent >= 100) sides.emplace_back(0.0, 0.0);
        silent = 0;
        sides.back().first += l * l;
        sides.back().second += r * r;
    }
    ASSERT_EQ(sides.size(), std::size(pans));
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const double left = std::sqrt(sides[i].first), right = std::sqrt(sides[i].second);
        // The far side of a pan p keeps 1 - |p| of its level, the near side all of it.
        const double p = pans[i];
        const double expectLeft = p > 0 ? 1 - p : 1, expectRight = p < 0 ? 1 + p : 1;
        const double loudest = std::max(left, right);
        ASSERT_GT(loudest, 0.0);
        EXPECT_NEAR(left / loudest, expectLeft, 0.02) << "pan " << p;
        EXPECT_NEAR(right / loudest, expectRight, 0.02) << "pan " << p;
    }
}
