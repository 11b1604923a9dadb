#pragma once
// Lowers the music while an effect or voice plays, so the words stand clear of a tune
// mastered at game loudness. Mastering inside the mixer: the game's own music volume is
// applied on top and never changes. Plain arithmetic (no SDL), so the asset checks can
// mix with exactly the same envelope.
#include <algorithm>
#include <cmath>

namespace engine {

class MusicDucker {
public:
    static constexpr double kDepthDb = -10.0;  // how far the music goes down
    static constexpr double kAttackS = 0.040;  // all the way down, once an effect starts
    static constexpr double kReleaseS = 0.300; // all the way back up, once the last one ends

    // Moves the envelope over `seconds` with effects playing (or not) and returns the
    // music gain for what follows. The level moves in dB at a steady rate: a short
    // effect is not yet fully ducked when it ends, which is right for a click.
    double advance(bool effectsPlaying, double seconds)
    {
        db_ = next(db_, effectsPlaying, seconds);
        return gain();
    }
    [[nodiscard]] double gain() const { return gainOf(db_); }
    [[nodiscard]] double levelDb() const { return db_; }

    // The same steps on a level kept elsewhere.
    static double next(double db, bool effectsPlaying, double seconds)
    {
        if (effectsPlaying) return std::max(kDepthDb, db + kDepthDb / kAttackS * seconds);
        return std::min(0.0, db - kDepthDb / kReleaseS * seconds);
    }
    static double gainOf(double db) { return db >= 0.0 ? 1.0 : std::pow(10.0, db / 20.0); }

private:
    double db_ = 0.0;
};

}  // namespace engine
