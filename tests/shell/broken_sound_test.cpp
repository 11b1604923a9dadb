// Sounds that are broken or cut short: one log line each, however often they are
// played; a cut one still plays what it has.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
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

// SDL's dummy sound driver with the engine's log lines caught instead of printed;
// put back on the way out, also when an ASSERT leaves the test early.
struct QuietAudio {
    std::vector<std::string> logs;
    QuietAudio()
    {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::setLogToStderr(false);
        engine::Trace::setCallback([this](const std::string& line) {
            if (line.find(" log ") != std::string::npos) logs.push_back(line.substr(line.find(" log ") + 5));
        });
        SDL_Init(0);
    }
    ~QuietAudio()
    {
        SDL_Quit();
        engine::Trace::setCallback(nullptr);
        engine::setLogToStderr(true);
    }
    QuietAudio(const QuietAudio&) = delete;
    QuietAudio& operator=(const QuietAudio&) = delete;
};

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

    QuietAudio audio;
    std::vector<std::string>& logs = audio.logs;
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
}

void le32(std::string& s, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) s.push_back(char(v >> (8 * i)));
}

// A 16-bit PCM WAV of `frames` silent frames, as the browser writes its copies.
std::string silentWav(int channels, int rate, std::uint32_t frames)
{
    const std::uint32_t bytes = frames * std::uint32_t(channels) * 2;
    std::string s = "RIFF";
    le32(s, 36 + bytes);
    s += "WAVEfmt ";
    le32(s, 16);
    le32(s, 1 | std::uint32_t(channels) << 16);
    le32(s, std::uint32_t(rate));
    le32(s, std::uint32_t(rate * channels * 2));
    le32(s, std::uint32_t(channels * 2) | 16u << 16);
    s += "data";
    le32(s, bytes);
    return s + std::string(bytes, '\0');
}

// The browser decodes its effects off the main thread too, into WAV copies at the
// output's rate: an effect decoded ahead from its copy plays the copy's samples; one
// whose copy is on its way is not decoded ahead yet, and played meanwhile plays its
// file; a cut file is not kept whatever its copy; a copy that does not load leaves the
// file; a copy not at the output's rate and channels is counted as converted. A copy
// held in memory (the browser's) loads as one in a file does.
TEST(BrokenSound, EffectsDecodedAheadFromTheirCopies)
{
    const std::string root = ::testing::TempDir() + "effect_copies";
    ::mkdir(root.c_str(), 0700);
    const std::string mp3 = readAll(std::string(DRESSUP_ASSETS) + "/buttonup.mp3");
    ASSERT_GT(mp3.size(), 1000u);
    for (const char* name : {"whole.mp3", "waiting.mp3", "badcopy.mp3", "ready.mp3", "memory.mp3", "badbytes.mp3"})
        writeAll(root + "/" + name, mp3);
    writeAll(root + "/half.mp3", mp3.substr(0, mp3.size() / 2));
    writeAll(root + "/copy.wav", readAll(std::string(DRESSUP_ASSETS) + "/start.wav"));
    writeAll(root + "/broken.wav", "not a sound at all");

    QuietAudio audio;
    engine::SdlMixerAudioPlayer player(root);
    ASSERT_TRUE(player.isOpen());
    EXPECT_GT(player.outputRate(), 0);
    auto length = [](const std::string& path) {
        Mix_Chunk* c = Mix_LoadWAV(path.c_str());
        const Uint32 alen = c ? c->alen : 0;
        Mix_FreeChunk(c);
        return alen;
    };
    const Uint32 copyLength = length(root + "/copy.wav");
    const Uint32 fileLength = length(root + "/whole.mp3");
    ASSERT_NE(copyLength, fileLength);
    const std::string inMemory = silentWav(player.outputChannels(), player.outputRate(), 500);
    player.setSoundSource([&](const std::string& file) {
        engine::SdlMixerAudioPlayer::SoundSource source;
        source.wait = file == "waiting.mp3";
        if (file == "whole.mp3" || file == "half.mp3" || file == "waiting.mp3") source.path = root + "/copy.wav";
        if (file == "badcopy.mp3") source.path = root + "/broken.wav";
        if (file == "ready.mp3") source.path = root + "/ready.wav";
        if (file == "memory.mp3") source.bytes.assign(inMemory.begin(), inMemory.end());
        if (file == "badbytes.mp3") source.bytes.assign(12, 'x');
        return source;
    });
    // The samples the one effect playing plays.
    auto playing = [&](const char* file) -> Uint32 {
        Mix_HaltChannel(-1);
        player.playEffect(file, false, 1, 0, 1);
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
            if (Mix_Playing(channel) && Mix_GetChunk(channel)) return Mix_GetChunk(channel)->alen;
        return 0;
    };

    EXPECT_FALSE(player.decodeEffectAhead("waiting.mp3"));
    EXPECT_FALSE(player.hasDecoded("waiting.mp3"));
    EXPECT_EQ(playing("waiting.mp3"), fileLength) << "played while its copy is made: the file";
    EXPECT_FALSE(player.decodeEffectAhead("half.mp3"));
    EXPECT_FALSE(player.hasDecoded("half.mp3"));
    EXPECT_EQ(player.effectsFromCopies(), 0u);
    EXPECT_TRUE(audio.logs.empty()) << audio.logs.front();

    ASSERT_TRUE(player.decodeEffectAhead("badcopy.mp3"));
    EXPECT_EQ(playing("badcopy.mp3"), fileLength) << "a copy that does not load: the file";
    EXPECT_EQ(player.effectsFromCopies(), 0u);
    ASSERT_TRUE(player.decodeEffectAhead("whole.mp3"));
    EXPECT_EQ(playing("whole.mp3"), copyLength) << "the copy's samples, not the file's";
    EXPECT_EQ(player.effectsFromCopies(), 1u);
    EXPECT_EQ(player.effectCopiesConverted(), 1u) << "a mono copy on a stereo output";
    writeAll(root + "/ready.wav", silentWav(player.outputChannels(), player.outputRate(), 1000));
    ASSERT_TRUE(player.decodeEffectAhead("ready.mp3"));
    EXPECT_EQ(playing("ready.mp3"), 1000u * Uint32(player.outputChannels()) * 2u);
    EXPECT_EQ(player.effectsFromCopies(), 2u);
    EXPECT_EQ(player.effectCopiesConverted(), 1u) << "a copy at the output's own format";
    ASSERT_TRUE(player.decodeEffectAhead("memory.mp3"));
    EXPECT_EQ(playing("memory.mp3"), 500u * Uint32(player.outputChannels()) * 2u);
    EXPECT_EQ(player.effectsFromCopies(), 3u);
    EXPECT_EQ(player.effectCopiesConverted(), 1u) << "a copy in memory at the output's own format";
    ASSERT_TRUE(player.decodeEffectAhead("badbytes.mp3"));
    EXPECT_EQ(playing("badbytes.mp3"), fileLength) << "bytes that do not load: the file";
    EXPECT_EQ(player.effectsFromCopies(), 3u);
    EXPECT_TRUE(audio.logs.empty()) << audio.logs.front();

    // The cut file still says so once, at its first play.
    player.playEffect("half.mp3", false, 1, 0, 1);
    player.playEffect("half.mp3", false, 1, 0, 1);
    ASSERT_EQ(audio.logs.size(), 1u);
    EXPECT_EQ(audio.logs[0].rfind("Audio: half.mp3 is cut short (", 0), 0u) << audio.logs[0];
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

    QuietAudio audio;
    std::vector<std::string>& logs = audio.logs;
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
        player.setSoundSource([&](const std::string& file) {
            asked.push_back(file);
            engine::SdlMixerAudioPlayer::SoundSource source;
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
        EXPECT_EQ(player.musicFromCopies(), c.plays == MUS_WAV ? 1u : 0u);
        EXPECT_TRUE(logs.empty()) << logs.front();
    }
}

// Effects take a free channel, the mixer grows to 64 of them and then drops what does
// not fit; every volume is the effect's gain times the effects' volume, clamped, and
// an unsupported pitch is said once.
TEST(SoundChannels, GrowToTheCapAndCarryTheirVolumes)
{
    const std::string root = ::testing::TempDir() + "sound_channels";
    ::mkdir(root.c_str(), 0700);
    writeAll(root + "/start.wav", readAll(std::string(DRESSUP_ASSETS) + "/start.wav"));
    QuietAudio audio;
    std::vector<std::string>& logs = audio.logs;
    {
        engine::SdlMixerAudioPlayer player(root);
        ASSERT_TRUE(player.isOpen());
        // The music's volume, before any effect ducks it.
        for (const auto& [volume, mixer] : {std::pair{0.5f, 64}, {1.5f, 128}, {-0.5f, 0}, {1.0f, 128}}) {
            player.setBackgroundMusicVolume(volume);
            EXPECT_EQ(Mix_VolumeMusic(-1), mixer) << volume;
        }
        // Music paused, resumed and stopped.
        player.playBackgroundMusic("start.wav", true);
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        EXPECT_EQ(Mix_PausedMusic(), 0);
        player.pauseBackgroundMusic();
        EXPECT_EQ(Mix_PausedMusic(), 1);
        player.resumeBackgroundMusic();
        EXPECT_EQ(Mix_PausedMusic(), 0);
        player.stopBackgroundMusic();
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        for (unsigned i = 1; i <= 70; ++i) {
            EXPECT_EQ(player.playEffect("start.wav", true, 1, 0, 0.5f), i);
            // Each on a channel of its own: none cuts another short.
            EXPECT_EQ(Mix_Playing(-1), int(std::min(i, 64u))) << i;
            EXPECT_EQ(Mix_AllocateChannels(-1), i <= 16 ? 16 : i <= 32 ? 32 : 64) << i;
        }
        EXPECT_EQ(Mix_Playing(-1), 64) << "every channel busy: the rest are dropped";
        EXPECT_EQ(Mix_Volume(0, -1), 64);
        EXPECT_EQ(Mix_Volume(63, -1), 64);
        for (const auto& [volume, mixer] : {std::pair{0.5f, 32}, {2.0f, 64}, {-1.0f, 0}, {1.0f, 64}}) {
            player.setEffectsVolume(volume);
            EXPECT_EQ(Mix_Volume(0, -1), mixer) << volume;
            EXPECT_EQ(Mix_Volume(40, -1), mixer) << volume;
        }
        player.stopAllEffects();
        EXPECT_EQ(Mix_Playing(-1), 0);
        player.setEffectsVolume(0.5f);
        for (const auto& [gain, mixer] : {std::pair{3.0f, 64}, {-2.0f, 0}, {0.25f, 16}}) {
            player.playEffect("start.wav", true, 1, 0, gain);
            EXPECT_EQ(Mix_Volume(0, -1), mixer) << gain;
            player.stopAllEffects();
        }
        EXPECT_EQ(logs, std::vector<std::string>{});
        player.playEffect("start.wav", false, 1.5f, 0, 1);
        player.playEffect("start.wav", false, 0.5f, 0, 1);
        EXPECT_EQ(logs, std::vector<std::string>{"Audio: pitch 1.5 is not supported, playing at pitch 1"});
    }
}

void be32(std::string& s, std::uint32_t v)
{
    for (int i = 3; i >= 0; --i) s.push_back(char(v >> (8 * i)));
}

// A WAV of these chunks: name, declared size, bytes actually there (a pad byte after
// an odd one).
std::string wavFile(const std::vector<std::tuple<std::string, std::uint32_t, std::uint32_t>>& chunks)
{
    std::string s = "RIFF";
    le32(s, 0);
    s += "WAVE";
    for (const auto& [name, size, have] : chunks) {
        s += name;
        le32(s, size);
        s += std::string(have + (name != "data" && (size & 1) ? 1 : 0), '\x11');
    }
    return s;
}

// An MP3 of `total` bytes: an ID3 tag of `id3` bytes (none if 0), then a frame whose
// `tag` ("Xing" or "Info") has `flags` and counts `bytes`.
std::string mp3File(std::uint32_t id3, const char* tag, std::uint32_t flags, std::uint32_t bytes, std::size_t total)
{
    std::string s;
    if (id3 > 0) {
        s = "ID3";
        s += std::string{'\x04', '\x00', '\x00'};
        for (int shift : {21, 14, 7, 0}) s.push_back(char((id3 >> shift) & 0x7F));  // syncsafe
        s += std::string(id3, '\0');
    }
    s += std::string{'\xFF', '\xFB', '\x90', '\x00'};
    s += std::string(32, '\0');
    s += tag;
    be32(s, flags);
    if (flags & 1) be32(s, 1234);  // frames
    if (flags & 2) be32(s, bytes);
    s.resize(total, '\x22');
    return s;
}

// The cut is found from each container's own count: a WAV's data chunk past the
// chunks before it (odd ones padded), an MP3's Xing or Info tag past its ID3 tag.
TEST(BrokenSound, TheCutIsMeasuredFromTheFilesOwnCount)
{
    using Chunks = std::vector<std::tuple<std::string, std::uint32_t, std::uint32_t>>;
    struct Case {
        const char* name;
        std::string bytes;
        std::string cut;
    } cases[] = {
        {"whole.wav", wavFile(Chunks{{"fmt ", 16, 16}, {"data", 100, 100}}), ""},
        {"cut.wav", wavFile(Chunks{{"fmt ", 16, 16}, {"data", 100, 96}}), "96 of 100 bytes"},
        {"one-short.wav", wavFile(Chunks{{"fmt ", 16, 16}, {"data", 100, 99}}), "99 of 100 bytes"},
        {"longer.wav", wavFile(Chunks{{"fmt ", 16, 16}, {"data", 100, 120}}), ""},
        {"odd-chunk.wav", wavFile(Chunks{{"fmt ", 16, 16}, {"LIST", 5, 5}, {"data", 100, 90}}), "90 of 100 bytes"},
        {"even-chunk.wav", wavFile(Chunks{{"LIST", 6, 6}, {"fmt ", 16, 16}, {"data", 64, 64}}), ""},
        {"no-data.wav", wavFile(Chunks{{"fmt ", 16, 16}}), ""},
        {"whole.mp3", mp3File(0, "Xing", 3, 400, 400), ""},
        {"cut.mp3", mp3File(0, "Xing", 3, 400, 300), "300 of 400 bytes"},
        {"bytes-only.mp3", mp3File(0, "Xing", 2, 400, 399), "399 of 400 bytes"},
        {"frames-only.mp3", mp3File(0, "Xing", 1, 400, 300), ""},
        {"info.mp3", mp3File(0, "Info", 3, 400, 350), "350 of 400 bytes"},
        {"tagged.mp3", mp3File(200, "Xing", 3, 400, 210 + 400), ""},
        {"tagged-cut.mp3", mp3File(200, "Xing", 3, 400, 210 + 399), "399 of 400 bytes"},
        {"big-tag.mp3", mp3File(20000, "Xing", 3, 400, 20010 + 400), ""},
        {"big-tag-cut.mp3", mp3File(20000, "Xing", 3, 400, 20010 + 300), "300 of 400 bytes"},
        {"no-tag.mp3", mp3File(0, "Abcd", 3, 400, 300), ""},
        {"tiny", "RIFF", ""},
    };
    std::string noSync = mp3File(0, "Xing", 3, 400, 300);
    noSync[1] = '\x0B';
    const std::string root = ::testing::TempDir();
    for (const Case& c : cases) {
        writeAll(root + c.name, c.bytes);
        EXPECT_EQ(engine::soundCutShort(root + c.name), c.cut) << c.name;
        std::remove((root + c.name).c_str());
    }
    writeAll(root + "nosync.mp3", noSync);
    EXPECT_EQ(engine::soundCutShort(root + "nosync.mp3"), "") << "not a frame: nothing to count";
    std::remove((root + "nosync.mp3").c_str());
    EXPECT_EQ(engine::soundCutShort(root + "nothere.wav"), "");
}

}  // namespace
