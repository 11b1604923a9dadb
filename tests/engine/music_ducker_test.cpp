#include "engine/audio/sdl_mixer/music_ducker.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::MusicDucker;

constexpr double kBlock = 1024.0 / 44100.0;  // one mixer buffer

// Seconds of mixer buffers until the level first reaches `db` (within 0.05 dB).
double secondsUntil(MusicDucker& d, bool playing, double db)
{
    double t = 0;
    while (std::fabs(d.levelDb() - db) > 0.05 && t < 5) {
        d.advance(playing, kBlock);
        t += kBlock;
    }
    return t;
}

TEST(MusicDucker, AttackAndReleaseTimesAndDepth)
{
    MusicDucker d;
    EXPECT_EQ(d.gain(), 1.0);
    const double attack = secondsUntil(d, true, -10.0);
    EXPECT_GE(attack, 0.030);
    EXPECT_LE(attack, 0.060 + kBlock);
    EXPECT_NEAR(d.gain(), std::pow(10.0, -10.0 / 20.0), 1e-9);
    // held down as long as something plays, no further
    for (int i = 0; i < 200; ++i) d.advance(true, kBlock);
    EXPECT_DOUBLE_EQ(d.levelDb(), -10.0);
    const double release = secondsUntil(d, false, 0.0);
    EXPECT_GE(release, 0.250);
    EXPECT_LE(release, 0.400 + kBlock);
    // back exactly at unity: the music is as mastered again, sample for sample
    EXPECT_EQ(d.gain(), 1.0);
    for (int i = 0; i < 100; ++i) d.advance(false, kBlock);
    EXPECT_EQ(d.gain(), 1.0);
}

TEST(MusicDucker, AnEffectDuringTheReleaseDucksAgainFromWhereItIs)
{
    MusicDucker d;
    for (int i = 0; i < 10; ++i) d.advance(true, kBlock);
    for (int i = 0; i < 3; ++i) d.advance(false, kBlock);
    const double partway = d.levelDb();
    EXPECT_GT(partway, -10.0);
    EXPECT_LT(partway, 0.0);
    d.advance(true, kBlock);
    EXPECT_LT(d.levelDb(), partway);
}

}  // namespace
