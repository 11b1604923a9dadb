// Sounds that are broken or cut short: one log line each, however often they are
// played; a cut one still plays what it has.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/sdl_mixer/sdl_mixer_audio_player.h"
#include "engine/audio/sound_file_check.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"

#ifndef DRESSUP_ASSETS
#define DRESSUP_ASSETS "assets"
#endif

namespace {

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeAll(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(BrokenSound, OneLineEachAndCutSoundsStillPlay)
{
    const std::string root = ::testing::TempDir() + "broken_sound";
    ::mkdir(root.c_str(), 0700);
    const std::string wav = readAll(std::string(DRESSUP_ASSETS) + "/start.wav");
    const std::string mp3 = readAll(std::string(DRESSUP_ASSETS) + "/buttonup.mp3");
    ASSERT_GT(wav.size(), 1000u);
    ASSERT_GT(mp3.size(), 1000u);
    writeAll(root + "/whole.wav", wav);
    writeAll(root + "/whole.mp3", mp3);
    writeAll(root + "/half.wav", wav.substr(0, wav.size() / 2));
    writeAll(root + "/half.mp3", mp3.substr(0, mp3.size() / 2));
    writeAll(root + "/text.wav", "not a sound at all");
    // Four bytes short: its data chunk is the last, so the count is of the bytes after its header.
    writeAll(root + "/short.wav", wav.substr(0, wav.size() - 4));
    const std::size_t data = wav.find("data") + 8;

    struct Case {
        const char* file;
        bool plays;
        std::string line;  // the start of its one log line; "" for none
    } cases[] = {
        {"whole.wav", true, ""},
        {"whole.mp3", true, ""},
        {"half.wav", true, "Audio: half.wav is cut short ("},
        {"half.mp3", true, "Audio: half.mp3 is cut short (" + std::to_string(mp3.size() / 2) + " of " +
                               std::to_string(mp3.size()) + " bytes)"},
        {"short.wav", true, "Audio: short.wav is cut short (" + std::to_string(wav.size() - 4 - data) + " of " +
                                std::to_string(wav.size() - data) + " bytes)"},
        {"text.wav", false, "Audio: cannot load text.wav: "},
        {"nothere.wav", false, "Audio: cannot load nothere.wav"},
    };

    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::setLogToStderr(false);
    std::vector<std::string> logs;
    engine::Trace::setCallback([&logs](const std::string& line) {
        if (line.find(" log ") != std::string::npos) logs.push_back(line.substr(line.find(" log ") + 5));
    });
    SDL_Init(0);
    {
        engine::SdlMixerAudioPlayer player(root);
        ASSERT_TRUE(player.isOpen());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.file);
            logs.clear();
            Mix_HaltChannel(-1);
            for (int i = 0; i < 2; ++i) player.playEffect(c.file, false, 1, 0, 1);
            EXPECT_EQ(Mix_Playing(-1), c.plays ? 2 : 0);
            if (c.line.empty()) {
                EXPECT_TRUE(logs.empty()) << logs.front();
            } else {
                ASSERT_EQ(logs.size(), 1u);
                EXPECT_EQ(logs[0].compare(0, c.line.size(), c.line), 0) << logs[0];
            }
        }
    }
    {
        // Decoded ahead, quietly: only a whole file is kept; the rest say the same
        // one line when first played.
        engine::SdlMixerAudioPlayer player(root);
        ASSERT_TRUE(player.isOpen());
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("ahead ") + c.file);
            logs.clear();
            Mix_HaltChannel(-1);
            EXPECT_EQ(player.decodeEffectAhead(c.file), c.line.empty() && c.plays);
            EXPECT_EQ(player.hasDecoded(c.file), c.line.empty() && c.plays);
            EXPECT_TRUE(logs.empty()) << logs.front();
            for (int i = 0; i < 2; ++i) player.playEffect(c.file, false, 1, 0, 1);
            EXPECT_EQ(Mix_Playing(-1), c.plays ? 2 : 0);
            if (c.line.empty()) {
                EXPECT_TRUE(logs.empty()) << logs.front();
            } else {
                ASSERT_EQ(logs.size(), 1u);
                EXPECT_EQ(logs[0].compare(0, c.line.size(), c.line), 0) << logs[0];
            }
        }
        // Music is read by its own loader: the same one line.
        logs.clear();
        player.playBackgroundMusic("half.mp3", false);
        player.playBackgroundMusic("half.mp3", false);
        EXPECT_EQ(logs.size(), 1u);
    }
    SDL_Quit();
    engine::Trace::setCallback(nullptr);
    engine::setLogToStderr(true);
}

// The browser hands the mixer its music decoded into plain PCM off the main thread:
// music asked for while that copy is made starts when it comes, from the copy; a copy
// that does not load leaves the file itself to play.
TEST(BrokenSound, MusicPlaysFromItsCopyOrItsOwnFile)
{
    const std::string root = ::testing::TempDir() + "music_source";
    ::mkdir(root.c_str(), 0700);
    const std::string mp3 = readAll(std::string(DRESSUP_ASSETS) + "/buttonup.mp3");
    ASSERT_GT(mp3.size(), 1000u);
    writeAll(root + "/tune.mp3", mp3);
    writeAll(root + "/copy.wav", readAll(std::string(DRESSUP_ASSETS) + "/start.wav"));
    writeAll(root + "/broken.wav", "not a sound at all");

    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::setLogToStderr(false);
    std::vector<std::string> logs;
    engine::Trace::setCallback([&logs](const std::string& line) {
        if (line.find(" log ") != std::string::npos) logs.push_back(line.substr(line.find(" log ") + 5));
    });
    SDL_Init(0);
    struct Case {
        const char* copy;  // the copy's file once made; "" for none
        Mix_MusicType plays;
    } cases[] = {{"copy.wav", MUS_WAV}, {"broken.wav", MUS_MP3}, {"", MUS_MP3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copy);
        logs.clear();
        engine::SdlMixerAudioPlayer player(root);
        ASSERT_TRUE(player.isOpen());
        bool made = false;
        std::vector<std::string> asked;
        player.setMusicSource([&](const std::string& file) {
            asked.push_back(file);
            engine::SdlMixerAudioPlayer::MusicSource source;
            source.wait = !made;
            if (made && *c.copy) source.path = root + "/" + c.copy;
            return source;
        });
        player.playBackgroundMusic("tune.mp3", true);
        EXPECT_FALSE(Mix_PlayingMusic());
        made = true;
        player.fileArrived("tune.mp3");
        EXPECT_TRUE(Mix_PlayingMusic());
        EXPECT_EQ(Mix_GetMusicType(nullptr), c.plays);
        // Loaded once: a later play asks nothing more.
        player.stopBackgroundMusic();
        player.playBackgroundMusic("tune.mp3", true);
        EXPECT_EQ(Mix_GetMusicType(nullptr), c.plays);
        EXPECT_EQ(asked, (std::vector<std::string>{"tune.mp3", "tune.mp3"}));
        EXPECT_TRUE(logs.empty()) << logs.front();
    }
    SDL_Quit();
    engine::Trace::setCallback(nullptr);
    engine::setLogToStderr(true);
}

}  // namespace
