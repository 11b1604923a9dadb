/*
 * Chooses the player that callers talk to and supplies two that need no sound device. The running
 * Engine's installed backend is used if there is one, otherwise a shared silent player, so callers
 * get a valid reference either way. The recording player traces a request and then forwards it, so
 * the trace shows what was asked for even when nothing sounds.
 */
#include "engine/audio/audio_player.h"

#include "engine/core/engine.h"
#include "engine/core/trace.h"

namespace engine {

namespace {
class SilentAudioPlayer : public AudioPlayer {
public:
    void playBackgroundMusic(const std::string&, bool) override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    void stopBackgroundMusic() override {}
    void setBackgroundMusicVolume(float) override {}
    unsigned playEffect(const std::string&, bool, float, float, float) override { return 0; }
    void stopAllEffects() override {}
    void resumeAllEffects() override {}
    void setEffectsVolume(float) override {}
};

SilentAudioPlayer g_silent;  // stateless: nothing to reset
}  // namespace

// Resolved on each call, so a reference kept by a caller does not follow a later setInstance().
AudioPlayer& AudioPlayer::instance()
{
    const Engine* e = Engine::running();
    return e && e->services.audio ? *e->services.audio : g_silent;
}

// Only the pointer is stored: the player has to stay alive until another one, or null, is
// installed.
void AudioPlayer::setInstance(AudioPlayer* player) { Engine::current().services.audio = player; }

void RecordingAudioPlayer::playBackgroundMusic(const std::string& file, bool loop)
{
    Trace::write("audio", "music-play " + file + (loop ? " loop=1" : " loop=0"));
    if (inner_) inner_->playBackgroundMusic(file, loop);
}

void RecordingAudioPlayer::pauseBackgroundMusic()
{
    Trace::write("audio", "music-pause");
    if (inner_) inner_->pauseBackgroundMusic();
}

void RecordingAudioPlayer::resumeBackgroundMusic()
{
    Trace::write("audio", "music-resume");
    if (inner_) inner_->resumeBackgroundMusic();
}

void RecordingAudioPlayer::stopBackgroundMusic()
{
    Trace::write("audio", "music-stop keep-data");
    if (inner_) inner_->stopBackgroundMusic();
}

void RecordingAudioPlayer::setBackgroundMusicVolume(float volume)
{
    Trace::write("audio", "music-volume " + traceNumber(volume));
    if (inner_) inner_->setBackgroundMusicVolume(volume);
}

unsigned RecordingAudioPlayer::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    Trace::write("audio", "effect-play " + file + (loop ? " loop=1" : " loop=0") + " pitch=" + traceNumber(pitch) +
                              " pan=" + traceNumber(pan) + " gain=" + traceNumber(gain));
    // The counter advances on every call, but its value is returned only without an inner player:
    // 1, then 2. With one, the caller gets the inner player's id.
    const unsigned id = nextId_++;
    if (inner_) return inner_->playEffect(file, loop, pitch, pan, gain);
    return id;
}

void RecordingAudioPlayer::stopAllEffects()
{
    Trace::write("audio", "effects-stop");
    if (inner_) inner_->stopAllEffects();
}

void RecordingAudioPlayer::resumeAllEffects()
{
    Trace::write("audio", "effects-resume");
    if (inner_) inner_->resumeAllEffects();
}

void RecordingAudioPlayer::setEffectsVolume(float volume)
{
    Trace::write("audio", "effects-volume " + traceNumber(volume));
    if (inner_) inner_->setEffectsVolume(volume);
}

}  // namespace engine
