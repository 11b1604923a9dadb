#pragma once
// Real sound through SDL_mixer: one music stream, effects on mixer channels.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_player.h"
#include "engine/audio/sdl_mixer/music_ducker.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

class SdlMixerAudioPlayer : public AudioPlayer {
public:
    // Opens the audio device (44100 Hz, stereo). Without a sound card it falls back to
    // SDL's dummy driver, so the game still runs (silently) on a machine with none.
    explicit SdlMixerAudioPlayer(std::string assetRoot);
    ~SdlMixerAudioPlayer() override;
    SdlMixerAudioPlayer(const SdlMixerAudioPlayer&) = delete;
    SdlMixerAudioPlayer& operator=(const SdlMixerAudioPlayer&) = delete;

    [[nodiscard]] bool isOpen() const { return open_; }
    // The SDL audio driver in use ("alsa", "pulseaudio", "dummy", ...), empty if none.
    [[nodiscard]] std::string driverName() const;

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

    // Decodes an effect now, before anything plays it, so its first play costs no
    // decoding (the browser, with no threads, does this between frames). Quiet: a file
    // that does not load, or is cut short, is left to its first play to report.
    // True when the effect is decoded and kept; false too while its copy (setSoundSource)
    // is on its way.
    bool decodeEffectAhead(const std::string& file);
    // The output's sample rate (44100 asked for; a browser gives its own) and channels.
    [[nodiscard]] int outputRate() const { return rate_; }
    [[nodiscard]] int outputChannels() const { return channels_; }
    [[nodiscard]] bool hasDecoded(const std::string& file) const { return chunks_.count(file) != 0; }

    // Files that are known but still on their way (the browser's download): they are
    // not reported missing, effects asked for meanwhile are skipped, and music asked
    // for meanwhile starts when its file arrives (unless stopped or replaced first).
    void setPendingCheck(std::function<bool(const std::string&)> isPending);
    void fileArrived(const std::string& file);

    // Where a sound's samples are loaded from instead of its file: the browser decodes its
    // sounds off the main thread into plain PCM, so its audio callback (on that thread
    // there) mixes rather than decodes, and loading an effect is a copy. `wait`: that copy
    // is on its way; music asked for meanwhile starts at the next fileArrived, an effect
    // is not decoded ahead yet (played meanwhile, its file is decoded). A copy that does
    // not load falls back to the file; the file is still what is checked and reported.
    struct SoundSource {
        std::string path;  // "" for the file itself
        // The copy itself when the shell holds it in memory (an effect's): no file to open.
        std::vector<std::uint8_t> bytes;
        bool wait = false;
    };
    void setSoundSource(std::function<SoundSource(const std::string&)> source);
    // Music files and effects loaded from their copies so far, and those of the effects
    // whose copy was not at the output's rate, channels and sample size (converted at load).
    [[nodiscard]] unsigned musicFromCopies() const { return musicFromCopies_; }
    [[nodiscard]] unsigned effectsFromCopies() const { return effectsFromCopies_; }
    [[nodiscard]] unsigned effectCopiesConverted() const { return effectCopiesConverted_; }

private:
    bool openDevice();
    _Mix_Music* music(const std::string& file);
    Mix_Chunk* chunk(const std::string& file);
    [[nodiscard]] SoundSource sourceOf(const std::string& file) const;
    // An effect's samples: from its source's copy when that is made and loads, else from `path`.
    Mix_Chunk* loadChunk(const SoundSource& source, const std::string& path);
    void applyChannelVolume(int channel);
    // The mixer's music volume: the game's volume times the ducking gain.
    void applyMusicVolume();
    // Runs in the audio callback after each buffer is mixed: moves the ducking.
    static void duckAfterMix(int channel, void* stream, int len, void* self);
    // One log line per file: missing or undecodable (with SDL_mixer's reason), or cut short.
    void reportMissing(const std::string& file, const std::string& path);
    void reportCutShort(const std::string& file, const std::string& path);

    std::string root_;
    bool open_ = false;
    bool pitchReported_ = false;
    std::atomic<float> musicVolume_{1.0f};
    // The ducking envelope lives in the audio callback; the game's thread reads its
    // level and gain, and asks for the first attack step when it starts an effect.
    MusicDucker ducker_;
    std::atomic<double> duckDb_{0.0};
    std::atomic<double> duckGain_{1.0};
    std::atomic<bool> attackStarted_{false};
    int frameBytes_ = 4;
    int rate_ = 44100;
    int channels_ = 2;
    int sampleBits_ = 16;
    float effectsVolume_ = 1.0f;
    std::map<std::string, _Mix_Music*> music_;  // kept loaded: stop keeps the data
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<float> channelGain_;
    std::set<std::string> missing_;
    std::function<bool(const std::string&)> isPending_;
    std::function<SoundSource(const std::string&)> soundSource_;
    unsigned musicFromCopies_ = 0;
    unsigned effectsFromCopies_ = 0;
    unsigned effectCopiesConverted_ = 0;
    std::string waitingMusic_;
    bool waitingLoop_ = false;
    unsigned nextId_ = 1;
};

}  // namespace engine
