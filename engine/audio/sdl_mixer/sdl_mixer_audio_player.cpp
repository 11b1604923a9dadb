/*
 * Plays music and effects through SDL_mixer and lowers the music while effects sound. Files are
 * found under an asset root, loaded on first use and cached by name until destruction; names that
 * failed for good are remembered and not tried again. Game calls and duckAfterMix(), which
 * SDL_mixer calls while mixing, share the music volume and ducking level through atomic values.
 * Music that is not ready yet is remembered and started by fileArrived(), while an effect that is
 * not ready is simply not heard.
 */
#include "engine/audio/sdl_mixer/sdl_mixer_audio_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

#include "engine/audio/sound_file_check.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

// The starting channel count; playEffect() doubles it when all are busy, 16 to 32 to 64.
constexpr int kFirstChannels = 16;
constexpr int kBufferFrames = 1024;
constexpr int kMaxChannels = 64;

// Maps 0..1 to the mixer's integer range, whose maximum is 128, so 0.5 gives 64. Values outside
// are clamped.
int mixerVolume(float volume)
{
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlMixerAudioPlayer::SdlMixerAudioPlayer(std::string assetRoot) : root_(std::move(assetRoot))
{
    open_ = openDevice();
    if (!open_) return;
    Mix_Init(MIX_INIT_MP3);
    Mix_AllocateChannels(kFirstChannels);
    channelGain_.assign(kFirstChannels, 1.0f);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Asks for the format really in use. The callback needs it to turn bytes into time, and
    // loadChunk() compares copies against it.
    if (Mix_QuerySpec(&rate, &format, &channels) && rate > 0 && channels > 0) {
        rate_ = rate;
        channels_ = channels;
        sampleBits_ = int(SDL_AUDIO_BITSIZE(format));
        // Bytes for one sample on every channel: 16-bit stereo gives 2 * 2 = 4.
        frameBytes_ = channels * int(SDL_AUDIO_BITSIZE(format) / 8);
    }
    // the ducking moves after every mixed buffer
    Mix_RegisterEffect(MIX_CHANNEL_POST, &SdlMixerAudioPlayer::duckAfterMix, nullptr, this);
}

void SdlMixerAudioPlayer::duckAfterMix(int, void*, int len, void* self)
{
    auto* p = static_cast<SdlMixerAudioPlayer*>(self);
    // At 4 bytes a frame and 44100 Hz, 4096 bytes are 1024 frames, about 0.023 s.
    const double seconds = double(len) / double(p->frameBytes_) / double(p->rate_);
    // the device lock is held here and is recursive, so SDL_mixer's calls are safe
    const bool playing = Mix_Playing(-1) > 0;
    // Catches up with the step playEffect() has already made audible. The exchange consumes the
    // flag, so several effects started between two buffers count as one attack.
    if (p->attackStarted_.exchange(false)) p->ducker_.advance(true, double(kBufferFrames) / p->rate_);
    const double gain = p->ducker_.advance(playing, seconds);
    p->duckDb_.store(p->ducker_.levelDb());
    p->duckGain_.store(gain);
    p->applyMusicVolume();
}

void SdlMixerAudioPlayer::applyMusicVolume()
{
    // Game volume 0.5 with the music fully ducked (gain about 0.316) gives 0.158, or 20 of 128.
    // musicVolume_ itself stays as the game set it.
    Mix_VolumeMusic(mixerVolume(float(double(musicVolume_.load()) * duckGain_.load())));
}

bool SdlMixerAudioPlayer::openDevice()
{
    auto tryOpen = [] {
        if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, kBufferFrames) == 0;
    };
    if (tryOpen()) return true;
    // No sound card (ALSA and friends fail): the dummy driver consumes the mix silently,
    // so music and effects still run their course.
    logWarning("SdlMixerAudioPlayer: no audio device (%s), using the dummy driver", SDL_GetError());
    // SDL picks its driver when the audio subsystem starts. Without shutting it down, the second
    // try would find it running and ignore the new setting.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (tryOpen()) return true;
    logWarning("SdlMixerAudioPlayer: audio disabled: %s", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

SdlMixerAudioPlayer::~SdlMixerAudioPlayer()
{
    if (!open_) return;
    // The callback receives this object, so it goes first. Playback is halted before the samples
    // are freed, and they are freed while the mixer is still open.
    Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    for (auto& [name, music] : music_) Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlMixerAudioPlayer::driverName() const
{
    const char* name = open_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

void SdlMixerAudioPlayer::reportMissing(const std::string& file, const std::string& path)
{
    // Warns once per name. Being in missing_ also keeps music() and chunk() from trying the file
    // again.
    if (!missing_.insert(file).second) return;
    // A file that is there but does not decode says why.
    if (path.empty() || !std::ifstream(path)) logWarning("Audio: cannot load %s", file.c_str());
    else logWarning("Audio: cannot load %s: %s", file.c_str(), Mix_GetError());
}

void SdlMixerAudioPlayer::reportCutShort(const std::string& file, const std::string& path)
{
    const std::string cut = soundCutShort(path);
    if (!cut.empty()) logWarning("Audio: %s is cut short (%s), playing what there is", file.c_str(), cut.c_str());
}

Mix_Music* SdlMixerAudioPlayer::music(const std::string& file)
{
    auto it = music_.find(file);
    if (it != music_.end()) return it->second;
    if (missing_.count(file)) return nullptr;
    const std::string path = resolveAssetPath(root_, file);
    Mix_Music* loaded = nullptr;
    if (!path.empty()) {
        const SoundSource source = sourceOf(file);
        // Null without a mark in missing_ tells playBackgroundMusic() that the file may still
        // come.
        if (source.wait) return nullptr;
        if (!source.path.empty() && (loaded = Mix_LoadMUS(source.path.c_str()))) ++musicFromCopies_;
        // A copy that is absent or fails to load falls back to the original file.
        if (!loaded) loaded = Mix_LoadMUS(path.c_str());
    }
    if (!loaded) {
        if (!path.empty() && isPending_ && isPending_(file)) return nullptr;
        reportMissing(file, path);
        return nullptr;
    }
    reportCutShort(file, path);
    music_[file] = loaded;
    return loaded;
}

Mix_Chunk* SdlMixerAudioPlayer::chunk(const std::string& file)
{
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    if (missing_.count(file)) return nullptr;
    const std::string path = resolveAssetPath(root_, file);
    // Mix_LoadWAV decodes every format SDL_mixer knows (WAV, MP3, OGG ...) into memory.
    Mix_Chunk* loaded = path.empty() ? nullptr : loadChunk(sourceOf(file), path);
    if (!loaded) {
        // A pending file is not marked missing, so a later play tries it again.
        if (!path.empty() && isPending_ && isPending_(file)) return nullptr;
        reportMissing(file, path);
        return nullptr;
    }
    reportCutShort(file, path);
    chunks_[file] = loaded;
    return loaded;
}

Mix_Chunk* SdlMixerAudioPlayer::loadChunk(const SoundSource& source, const std::string& path)
{
    Mix_Chunk* copy = nullptr;
    WavFormat format;
    bool known = false;
    // SDL takes the length as an int. Bytes beyond that range are passed over in favour of the
    // source's path, if it has one.
    if (!source.bytes.empty() && source.bytes.size() <= std::size_t(std::numeric_limits<int>::max())) {
        // The chunk gets samples of its own; the bytes stay the caller's.
        if ((copy = Mix_LoadWAV_RW(SDL_RWFromConstMem(source.bytes.data(), int(source.bytes.size())), 1)))
            known = wavFormat(source.bytes.data(), source.bytes.size(), format);
    } else if (!source.path.empty()) {
        if ((copy = Mix_LoadWAV(source.path.c_str()))) known = wavFormat(source.path, format);
    }
    if (copy) {
        ++effectsFromCopies_;
        // A copy whose header could not be read counts as converted, like one that differs in
        // channels, rate or bits.
        const bool asOutput =
            known && format.channels == channels_ && format.rate == rate_ && format.bits == sampleBits_;
        if (!asOutput) ++effectCopiesConverted_;
        return copy;
    }
    return Mix_LoadWAV(path.c_str());
}

SdlMixerAudioPlayer::SoundSource SdlMixerAudioPlayer::sourceOf(const std::string& file) const
{
    if (!soundSource_) return {};
    SoundSource source = soundSource_(file);
    // With its copy cleared, a waiting source makes chunk() load the original, whereas music() and
    // decodeEffectAhead() test the flag and give up for now.
    if (source.wait) {
        source.path.clear();
        source.bytes.clear();
    }
    return source;
}

// Fills the cache before the effect is needed. Failures are neither logged nor marked missing, so
// a later playEffect() still makes its own attempt and warns. True means the effect is in the
// cache.
bool SdlMixerAudioPlayer::decodeEffectAhead(const std::string& file)
{
    if (!open_ || chunks_.count(file)) return open_;
    if (missing_.count(file)) return false;
    const std::string path = resolveAssetPath(root_, file);
    if (path.empty() || !soundCutShort(path).empty()) return false;
    const SoundSource source = sourceOf(file);
    if (source.wait) return false;
    Mix_Chunk* loaded = loadChunk(source, path);
    if (!loaded) return false;
    chunks_[file] = loaded;
    return true;
}

void SdlMixerAudioPlayer::playBackgroundMusic(const std::string& file, bool loop)
{
    if (!open_) return;
    // A new request replaces music still waiting for its file, even if the new one cannot be
    // loaded.
    waitingMusic_.clear();
    Mix_Music* m = music(file);
    if (!m) {
        if (!missing_.count(file)) {
            waitingMusic_ = file;
            waitingLoop_ = loop;
        }
        return;
    }
    // -1 repeats forever; 1 plays it once (SDL_mixer reads 0 and 1 both as "once").
    Mix_PlayMusic(m, loop ? -1 : 1);
    applyMusicVolume();
}

void SdlMixerAudioPlayer::pauseBackgroundMusic()
{
    // Also cancels waiting music, so it does not start by itself when its file arrives; resuming
    // does not bring it back.
    waitingMusic_.clear();
    if (open_) Mix_PauseMusic();
}

void SdlMixerAudioPlayer::resumeBackgroundMusic()
{
    if (open_) Mix_ResumeMusic();
}

void SdlMixerAudioPlayer::stopBackgroundMusic()
{
    waitingMusic_.clear();
    if (open_) Mix_HaltMusic();  // the Mix_Music stays in music_
}

void SdlMixerAudioPlayer::setBackgroundMusicVolume(float volume)
{
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) applyMusicVolume();
}

void SdlMixerAudioPlayer::applyChannelVolume(int channel)
{
    // The gain is stored per channel so that setEffectsVolume() can recompute it: gain 0.5 at
    // effects volume 0.5 gives 32 of 128.
    Mix_Volume(channel, mixerVolume(channelGain_[std::size_t(channel)] * effectsVolume_));
}

unsigned SdlMixerAudioPlayer::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    const unsigned id = nextId_++;
    if (!open_) return id;
    if (pitch != 1.0f && !pitchReported_) {
        pitchReported_ = true;
        logWarning("Audio: pitch %g is not supported, playing at pitch 1", double(pitch));
    }
    Mix_Chunk* c = chunk(file);
    if (!c) return id;

    // Negative when every channel is busy. The pool then grows, and the old count is the index of
    // the first new, free channel.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        const int count = int(channelGain_.size());
        if (count >= kMaxChannels) return id;  // every channel busy: drop this one
        const int grown = std::min(count * 2, kMaxChannels);
        Mix_AllocateChannels(grown);
        channelGain_.resize(std::size_t(grown), 1.0f);
        channel = count;
    }
    channelGain_[std::size_t(channel)] = std::clamp(gain, 0.0f, 1.0f);
    applyChannelVolume(channel);
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning only turns down the far side: pan 0.5 gives left 128 and right 255, and pan 0 leaves
    // both at 255.
    const auto left = Uint8(std::lround(255.0f * (p > 0.0f ? 1.0f - p : 1.0f)));
    const auto right = Uint8(std::lround(255.0f * (p < 0.0f ? 1.0f + p : 1.0f)));
    Mix_SetPanning(channel, left, right);
    // Here the number counts extra repeats, so 0 plays once, unlike the 1 passed to Mix_PlayMusic.
    Mix_PlayChannel(channel, c, loop ? -1 : 0);
    // The attack starts now, so the buffer the sound begins in is already a step down;
    // the callback takes the same step when it next moves the envelope.
    duckGain_.store(MusicDucker::gainOf(MusicDucker::next(duckDb_.load(), true, double(kBufferFrames) / rate_)));
    // From 0 dB, one buffer of 1024 frames at 44100 Hz lowers the level by about 5.8 dB, a gain of
    // 0.51, which the next call applies at once.
    attackStarted_.store(true);
    applyMusicVolume();
    return id;
}

void SdlMixerAudioPlayer::stopAllEffects()
{
    if (open_) Mix_HaltChannel(-1);
}

void SdlMixerAudioPlayer::resumeAllEffects()
{
    if (open_) Mix_Resume(-1);
}

void SdlMixerAudioPlayer::setEffectsVolume(float volume)
{
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!open_) return;
    // Covers sounds already playing as well as idle channels.
    for (int channel = 0; channel < int(channelGain_.size()); ++channel) applyChannelVolume(channel);
}

void SdlMixerAudioPlayer::setPendingCheck(std::function<bool(const std::string&)> isPending)
{
    isPending_ = std::move(isPending);
}

void SdlMixerAudioPlayer::setSoundSource(std::function<SoundSource(const std::string&)> source)
{
    soundSource_ = std::move(source);
}

void SdlMixerAudioPlayer::fileArrived(const std::string& file)
{
    if (waitingMusic_ != file) return;
    // A copy is needed: playBackgroundMusic() takes the name by reference and clears waitingMusic_
    // before using it.
    const std::string wanted = waitingMusic_;
    playBackgroundMusic(wanted, waitingLoop_);
}

}  // namespace engine
