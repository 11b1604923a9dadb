#pragma once
// The simple audio player: one background-music channel and any number of effects.
#include <string>

namespace engine {

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;

    // The process-wide player; the platform shell installs the backend. Without one a
    // silent player is used.
    static AudioPlayer& instance();
    static void setInstance(AudioPlayer* player);  // not owned; nullptr restores the silent one

    // Starts `file` from its beginning (replacing any music playing).
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    // Stops the music but keeps its data loaded (a later play starts quickly).
    virtual void stopBackgroundMusic() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    // Returns an effect id (ignored by the game).
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

// Writes every call to the trace channel "audio", then forwards it to `inner` (if any).
class RecordingAudioPlayer : public AudioPlayer {
public:
    explicit RecordingAudioPlayer(AudioPlayer* inner = nullptr) : inner_(inner) {}
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

private:
    AudioPlayer* inner_;
    unsigned nextId_ = 1;
};

}  // namespace engine
