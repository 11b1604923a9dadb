// Sounds still being downloaded (the browser build): not reported missing, and the
// music asked for meanwhile starts when its file arrives.
#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/sdl_mixer/sdl_mixer_audio_player.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace {

// A tenth of a second of 16-bit mono silence at 44100 Hz.
void writeWav(const std::string& path)
{
    // At two bytes a sample this makes 8820 bytes of sound.
    const std::uint32_t samples = 4410;
    const std::uint32_t data = samples * 2;
    // Writes the bytes in the machine's own order, which fits WAV's little-endian fields on a
    // little-endian host.
    auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    // The size counts what follows the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the sound itself, 8856 in all.
    u32(o, 36 + data);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);
    u16(o, 1);
    u32(o, 44100);
    u32(o, 44100 * 2);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, data);
    o << std::string(data, '\0');
}

TEST(LateSound, PendingFilesAreNotMissingAndMusicStartsOnArrival)
{
    // Set before the player opens its device, so the mixer runs without sound hardware.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::setLogToStderr(false);
    std::vector<std::string> logs;
    engine::Trace::setCallback([&logs](const std::string& line) {
        // Keeps the text after " log ", which is 5 characters long; other trace lines are dropped.
        if (line.find(" log ") != std::string::npos) logs.push_back(line.substr(line.find(" log ") + 5));
    });
    const std::string root = ::testing::TempDir() + "late_sound";
    // Files left by an earlier run would load at once and never be late.
    std::remove((root + "/late.wav").c_str());
    std::remove((root + "/voice.wav").c_str());
    for (const char* name : {"/later.wav", "/paused.wav", "/first.wav", "/second.wav"}) std::remove((root + name).c_str());
    SDL_Init(0);
    {
        // Declared before the player, whose check refers to it, so it is destroyed after the
        // player.
        std::set<std::string> pending = {"late.wav", "voice.wav"};
        ::mkdir(root.c_str(), 0700);
        engine::SdlMixerAudioPlayer player(root);
        ASSERT_TRUE(player.isOpen());
        player.setPendingCheck([&pending](const std::string& f) { return pending.count(f) > 0; });

        player.playBackgroundMusic("late.wav", true);
        player.playEffect("voice.wav", false, 1, 0, 1);
        // Neither on disk nor pending, so this is the one sound that must be logged as missing.
        player.playEffect("nothere.wav", false, 1, 0, 1);
        EXPECT_EQ(Mix_PlayingMusic(), 0);

        writeWav(root + "/late.wav");
        writeWav(root + "/voice.wav");
        pending.clear();
        player.fileArrived("voice.wav");  // not the music: nothing starts
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        player.fileArrived("late.wav");
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        // The file is there now, so the effect gets a non-zero id. One channel playing in total
        // shows that the effect asked for earlier was not started late.
        EXPECT_GT(player.playEffect("voice.wav", false, 1, 0, 1), 0u);
        EXPECT_EQ(Mix_Playing(-1), 1);

        // Stopped before its file came: it stays stopped.
        player.stopBackgroundMusic();
        pending = {"later.wav"};
        player.playBackgroundMusic("later.wav", false);
        player.stopBackgroundMusic();
        writeWav(root + "/later.wav");
        player.fileArrived("later.wav");
        EXPECT_EQ(Mix_PlayingMusic(), 0);

        // Paused before its file came: it stays silent too.
        pending = {"paused.wav"};
        player.playBackgroundMusic("paused.wav", true);
        player.pauseBackgroundMusic();
        writeWav(root + "/paused.wav");
        pending.clear();
        player.fileArrived("paused.wav");
        EXPECT_EQ(Mix_PlayingMusic(), 0);

        // Another music asked for meanwhile: only the last one starts, when its own file comes.
        pending = {"first.wav", "second.wav"};
        player.playBackgroundMusic("first.wav", true);
        player.playBackgroundMusic("second.wav", true);
        writeWav(root + "/first.wav");
        // second.wav stays pending, so nothing may start yet.
        pending.erase("first.wav");
        player.fileArrived("first.wav");
        EXPECT_EQ(Mix_PlayingMusic(), 0) << "the music replaced started";
        writeWav(root + "/second.wav");
        pending.clear();
        player.fileArrived("second.wav");
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        player.fileArrived("second.wav");  // told twice: still the one music
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        player.stopBackgroundMusic();
    }
    SDL_Quit();
    // The callback refers to the local `logs`, so it is removed before the test returns.
    engine::Trace::setCallback(nullptr);
    // Compares the whole list: a line about any of the late files would fail it as well.
    EXPECT_EQ(logs, std::vector<std::string>{"Audio: cannot load nothere.wav"});
}

}  // namespace
