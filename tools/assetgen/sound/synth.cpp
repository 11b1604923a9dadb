// Small synthesiser for the game's effects and music loops.
//
//   synth OUTDIR
//
// writes buttonup.wav, buttondown.wav, start.wav, back-on-track.wav and
// joyful-moments.wav (44.1 kHz, 16-bit PCM) into OUTDIR. Output is a pure
// function of this file: the only noise source is the fixed-seed PRNG
// below, and nothing reads the clock or the environment.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Mastering levels. The music is mastered to game loudness, -18 LUFS integrated
// (EBU R128, as ffmpeg's ebur128 measures it), each tune by its own peak since their
// crest factors differ; the mixer ducks it by 10 dB under every effect and voice
// (engine/audio/sdl_mixer/music_ducker.h), so the voices (peak 0.38, make_sounds.sh)
// stay clear of it and music, an effect and a voice together stay below full scale.
constexpr double kBackOnTrackPeakDb = -5.8;
constexpr double kJoyfulMomentsPeakDb = -8.2;
constexpr double kEffectPeakDb = -9.1;  // 0.350

// xorshift64*: tiny, fast and identical everywhere.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    uint64_t next() {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return s * 0x2545F4914F6CDD1Dull;
    }
    // Uniform in [-1, 1).
    double bipolar() { return (double)(next() >> 11) * (2.0 / 9007199254740992.0) - 1.0; }
};

struct Stereo {
    std::vector<double> l, r;
    explicit Stereo(size_t n) : l(n, 0.0), r(n, 0.0) {}
    size_t size() const { return l.size(); }
};

double noteFreq(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Parses "C5", "F#4", "Bb3" into a MIDI number; -1 for a rest ("r").
int parseNote(const std::string &s) {
    if (s == "r") return -1;
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (s.empty() || s[0] < 'A' || s[0] > 'G') {
        std::fprintf(stderr, "bad note '%s'\n", s.c_str());
        std::exit(2);
    }
    int n = base[s[0] - 'A'];
    size_t i = 1;
    if (i < s.size() && s[i] == '#') { ++n; ++i; }
    else if (i < s.size() && s[i] == 'b') { --n; ++i; }
    int octave = std::atoi(s.c_str() + i);
    return (octave + 1) * 12 + n;
}

struct Note {
    double beat;  // start, in beats from the loop start
    double len;   // length in beats
    int midi;
};

// "E5:0.5 G5:1 r:0.5 ..." -> notes placed one after another from `start`.
std::vector<Note> parseLine(const std::string &text, double start) {
    std::vector<Note> out;
    double t = start;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i >= text.size()) break;
        size_t j = text.find(' ', i);
        if (j == std::string::npos) j = text.size();
        std::string tok = text.substr(i, j - i);
        size_t c = tok.find(':');
        if (c == std::string::npos) {
            std::fprintf(stderr, "bad token '%s'\n", tok.c_str());
            std::exit(2);
        }
        int midi = parseNote(tok.substr(0, c));
        double len = std::atof(tok.c_str() + c + 1);
        if (midi >= 0) out.push_back({t, len, midi});
        t += len;
        i = j;
    }
    return out;
}

// Gentle swing: the off-beat eighth is pushed late by `amount` of a beat.
// Bar lines and beats stay put, so loops still cut on a bar.
double swingBeat(double beat, double amount) {
    double whole = std::floor(beat);
    double f = beat - whole;
    double split = 0.5 + amount;
    double g = f < 0.5 ? f * split / 0.5 : split + (f - 0.5) * (1.0 - split) / 0.5;
    return whole + g;
}

// One-pole low-pass, used to darken voices.
struct OnePole {
    double a = 0.0, y = 0.0;
    void setCutoff(double hz) { a = 1.0 - std::exp(-2.0 * kPi * hz / kRate); }
    double run(double x) { y += a * (x - y); return y; }
};

// PolyBLEP saw: band-limited enough for a pad without aliasing hiss.
double polyBlep(double t, double dt) {
    if (t < dt) { t /= dt; return t + t - t * t - 1.0; }
    if (t > 1.0 - dt) { t = (t - 1.0) / dt; return t * t + t + t + 1.0; }
    return 0.0;
}

void addPanned(Stereo &buf, size_t i, double v, double pan) {
    // Constant-power pan, pan in [-1, 1].
    double a = (pan + 1.0) * 0.25 * kPi;
    buf.l[i] += v * std::cos(a);
    buf.r[i] += v * std::sin(a);
}

// --- voices -------------------------------------------------------------

// Plucked lead: harmonics that die faster the higher they are.
void pluck(Stereo &buf, double t0, double dur, double freq, double gain, double pan,
           double bright = 1.0, double decay = 6.0) {
    size_t start = (size_t)std::lround(t0 * kRate);
    double tail = dur + 0.6;
    size_t n = (size_t)(tail * kRate);
    const int harmonics = 10;
    for (size_t k = 0; k < n && start + k < buf.size(); ++k) {
        double t = (double)k / kRate;
        double att = std::min(1.0, t / 0.003);
        // Held while the note sounds, then a quick release.
        double rel = t < dur ? 1.0 : std::exp(-(t - dur) * 18.0);
        double v = 0.0;
        for (int h = 1; h <= harmonics; ++h) {
            double f = freq * h;
            if (f > 12000.0) break;
            double amp = bright / h * std::exp(-t * decay * (0.6 + 0.4 * h));
            if (h == 1) amp = 1.0 * std::exp(-t * decay * 0.5);
            v += amp * std::sin(2.0 * kPi * f * t);
        }
        addPanned(buf, start + k, v * att * rel * gain, pan);
    }
}

// Bell / glockenspiel: a few inharmonic partials with long decay.
void bell(Stereo &buf, double t0, double freq, double gain, double pan, double len = 1.2) {
    static const double ratio[4] = {1.0, 2.76, 5.40, 8.93};
    static const double amp[4] = {1.0, 0.45, 0.22, 0.10};
    static const double dec[4] = {3.0, 5.0, 9.0, 14.0};
    size_t start = (size_t)std::lround(t0 * kRate);
    size_t n = (size_t)(len * kRate);
    for (size_t k = 0; k < n && start + k < buf.size(); ++k) {
        double t = (double)k / kRate;
        double att = std::min(1.0, t / 0.002);
        double v = 0.0;
        for (int p = 0; p < 4; ++p) {
            double f = freq * ratio[p];
            if (f > 16000.0) break;
            v += amp[p] * std::exp(-t * dec[p]) * std::sin(2.0 * kPi * f * t);
        }
        addPanned(buf, start + k, v * att * gain, pan);
    }
}

// Soft pad: two detuned saws, low-passed, slow attack and release.
void pad(Stereo &buf, double t0, double dur, double freq, double gain, double pan, double cutoff) {
    size_t start = (size_t)std::lround(t0 * kRate);
    double release = 0.5;
    size_t n = (size_t)((dur + release) * kRate);
    double ph1 = 0.0, ph2 = 0.37;  // fixed phases keep it reproducible
    double d1 = freq * 1.003 / kRate, d2 = freq * 0.997 / kRate;
    OnePole lp1, lp2;
    lp1.setCutoff(cutoff);
    lp2.setCutoff(cutoff);
    for (size_t k = 0; k < n && start + k < buf.size(); ++k) {
        double t = (double)k / kRate;
        double env = std::min(1.0, t / 0.25);
        if (t > dur) env *= std::exp(-(t - dur) * 8.0);
        double s1 = 2.0 * ph1 - 1.0 - polyBlep(ph1, d1);
        double s2 = 2.0 * ph2 - 1.0 - polyBlep(ph2, d2);
        ph1 += d1; if (ph1 >= 1.0) ph1 -= 1.0;
        ph2 += d2; if (ph2 >= 1.0) ph2 -= 1.0;
        double v = lp2.run(lp1.run(0.5 * (s1 + s2)));
        addPanned(buf, start + k, v * env * gain, pan);
    }
}

// Round bass: sine plus a little second harmonic, short and bouncy.
void bass(Stereo &buf, double t0, double dur, double freq, double gain) {
    size_t start = (size_t)std::lround(t0 * kRate);
    size_t n = (size_t)((dur + 0.08) * kRate);
    for (size_t k = 0; k < n && start + k < buf.size(); ++k) {
        double t = (double)k / kRate;
        double env = std::min(1.0, t / 0.004) * std::exp(-t * 3.0);
        if (t > dur) env *= std::exp(-(t - dur) * 60.0);
        double v = std::sin(2.0 * kPi * freq * t) + 0.3 * std::sin(4.0 * kPi * freq * t) +
                   0.1 * std::sin(6.0 * kPi * freq * t);
        addPanned(buf, start + k, v * env * gain, 0.0);
    }
}

void kick(Stereo &buf, double t0, double gain) {
    size_t start = (size_t)std::lround(t0 * kRate);
    size_t n = (size_t)(0.35 * kRate);
    double phase = 0.0;
    for (size_t k = 0; k < n && start + k < buf.size(); ++k) {
        double t = (double)k / kRate;
        double f = 48.0 + 110.0 * std::exp(-t * 30.0);
        phase += 2.0 * kPi * f / kRate;
        double env = std::min(1.0, t / 0.001) * std::exp(-t * 9.0);
        addPanned(buf, start + k, std::sin(phase) * env * gain, 0.0);
    }
}

// Snare or clap: filtered noise with a short tonal body.
void snare(Stereo &buf, Rng &rng, double t0, double gain, bool clap) {
    size_t start = (size_t)std::lround(t0 * kRate);
    size_t n = (size_t)(0.25 * kRate);
    OnePole lp;
    lp.setCutoff(clap ? 2500.0 : 5000.0);
    double prev = 0.0;
    for (size_t k = 0; k < n && start + k < buf.size(); ++k) {
        double t = (double)k / kRate;
        double x = rng.bipolar();
        double hp = x - prev;  // crude high-pass takes the rumble out
        prev = x;
        double noise = lp.run(hp);
        double env;
        if (clap) {
            // Three quick slaps, then a short tail.
            double slap = std::fmod(t, 0.011);
            env = t < 0.033 ? std::exp(-slap * 300.0) : std::exp(-(t - 0.033) * 22.0);
        } else {
            env = std::exp(-t * 20.0);
        }
        double body = clap ? 0.0 : 0.5 * std::sin(2.0 * kPi * 185.0 * t) * std::exp(-t * 30.0);
        double att = std::min(1.0, t / 0.0008);
        addPanned(buf, start + k, (noise * 1.6 * env + body) * att * gain, 0.1);
    }
}

void hat(Stereo &buf, Rng &rng, double t0, double gain, double decay, double pan) {
    size_t start = (size_t)std::lround(t0 * kRate);
    size_t n = (size_t)(0.12 * kRate);
    double prev = 0.0, prev2 = 0.0;
    for (size_t k = 0; k < n && start + k < buf.size(); ++k) {
        double t = (double)k / kRate;
        double x = rng.bipolar();
        double hp = x - 2.0 * prev + prev2;  // second difference: bright hiss
        prev2 = prev;
        prev = x;
        double env = std::min(1.0, t / 0.0005) * std::exp(-t * decay);
        addPanned(buf, start + k, hp * 0.35 * env * gain, pan);
    }
}

// --- output -------------------------------------------------------------

void put16(FILE *f, uint16_t v) { std::fputc(v & 0xff, f); std::fputc(v >> 8, f); }
void put32(FILE *f, uint32_t v) { put16(f, v & 0xffff); put16(f, v >> 16); }

int16_t toPcm(double v) {
    double s = std::round(v * 32767.0);
    if (s > 32767.0) s = 32767.0;
    if (s < -32768.0) s = -32768.0;
    return (int16_t)s;
}

void writeWav(const std::string &path, const std::vector<double> &l, const std::vector<double> *r) {
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        std::exit(1);
    }
    uint16_t channels = r ? 2 : 1;
    uint32_t frames = (uint32_t)l.size();
    uint32_t dataBytes = frames * channels * 2;
    std::fwrite("RIFF", 1, 4, f);
    put32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1);
    put16(f, channels);
    put32(f, kRate);
    put32(f, kRate * channels * 2);
    put16(f, channels * 2);
    put16(f, 16);
    std::fwrite("data", 1, 4, f);
    put32(f, dataBytes);
    for (uint32_t i = 0; i < frames; ++i) {
        put16(f, (uint16_t)toPcm(l[i]));
        if (r) put16(f, (uint16_t)toPcm((*r)[i]));
    }
    if (std::fclose(f) != 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
}

// Scales so the loudest sample sits at `peakDb` dBFS.
void normalise(Stereo &buf, double peakDb) {
    double peak = 1e-12;
    for (size_t i = 0; i < buf.size(); ++i)
        peak = std::max(peak, std::max(std::fabs(buf.l[i]), std::fabs(buf.r[i])));
    double g = std::pow(10.0, peakDb / 20.0) / peak;
    for (size_t i = 0; i < buf.size(); ++i) {
        buf.l[i] *= g;
        buf.r[i] *= g;
    }
}

void normalise(std::vector<double> &m, double peakDb) {
    double peak = 1e-12;
    for (double v : m) peak = std::max(peak, std::fabs(v));
    double g = std::pow(10.0, peakDb / 20.0) / peak;
    for (double &v : m) v *= g;
}

// Effects are mono: the channels are mixed down after panning at centre.
std::vector<double> mono(const Stereo &buf) {
    std::vector<double> m(buf.size());
    for (size_t i = 0; i < buf.size(); ++i) m[i] = (buf.l[i] + buf.r[i]) * std::sqrt(0.5);
    return m;
}

// Short fade at the very end so an effect never stops on a click.
void fadeOut(Stereo &buf, double seconds) {
    size_t n = std::min(buf.size(), (size_t)(seconds * kRate));
    for (size_t k = 0; k < n; ++k) {
        double g = (double)k / n;
        size_t i = buf.size() - 1 - k;
        buf.l[i] *= g;
        buf.r[i] *= g;
    }
}

// --- effects ------------------------------------------------------------

// Bright rising blip.
void makeButtonUp(const std::string &dir) {
    Stereo buf((size_t)(0.16 * kRate));
    double phase = 0.0;
    for (size_t k = 0; k < buf.size(); ++k) {
        double t = (double)k / kRate;
        double f = 720.0 + 900.0 * std::min(1.0, t / 0.07);
        phase += 2.0 * kPi * f / kRate;
        double env = std::min(1.0, t / 0.003) * std::exp(-t * 22.0);
        double v = std::sin(phase) + 0.35 * std::sin(2.0 * phase) + 0.12 * std::sin(3.0 * phase);
        addPanned(buf, k, v * env, 0.0);
    }
    fadeOut(buf, 0.01);
    std::vector<double> m = mono(buf);
    normalise(m, kEffectPeakDb);
    writeWav(dir + "/buttonup.wav", m, nullptr);
}

// Soft, lower pop.
void makeButtonDown(const std::string &dir) {
    Stereo buf((size_t)(0.11 * kRate));
    Rng rng(0xB077D0);
    OnePole lp;
    lp.setCutoff(1800.0);
    double phase = 0.0;
    for (size_t k = 0; k < buf.size(); ++k) {
        double t = (double)k / kRate;
        double f = 240.0 + 300.0 * std::exp(-t * 45.0);
        phase += 2.0 * kPi * f / kRate;
        double env = std::min(1.0, t / 0.0015) * std::exp(-t * 38.0);
        double click = lp.run(rng.bipolar()) * std::exp(-t * 400.0) * 0.6;
        addPanned(buf, k, std::sin(phase) * env + click, 0.0);
    }
    fadeOut(buf, 0.01);
    std::vector<double> m = mono(buf);
    normalise(m, kEffectPeakDb);
    writeWav(dir + "/buttondown.wav", m, nullptr);
}

// Cheerful rising arpeggio ending on a bright chime.
void makeStart(const std::string &dir) {
    Stereo buf((size_t)(0.9 * kRate));
    const int notes[5] = {72, 76, 79, 84, 88};  // C5 E5 G5 C6 E6
    for (int i = 0; i < 5; ++i) {
        double t0 = 0.07 * i;
        double f = noteFreq(notes[i]);
        pluck(buf, t0, 0.12, f, 0.5, 0.0, 0.8, 7.0);
        bell(buf, t0, f * 2.0, i == 4 ? 0.35 : 0.18, 0.0, 0.9 - t0);
    }
    fadeOut(buf, 0.08);
    std::vector<double> m = mono(buf);
    normalise(m, kEffectPeakDb);
    writeWav(dir + "/start.wav", m, nullptr);
}

// --- music --------------------------------------------------------------

struct Song {
    int samplesPerBeat;  // integer so the loop length in samples is exact
    int bars;
    double swing;
    std::vector<std::string> chords;  // one per bar: root MIDI note + "maj"/"min"
};

struct Chord {
    int root;
    bool minor;
};

Chord parseChord(const std::string &s) {
    // "C", "Am", "F#m", "Bb" -> root in octave 3.
    std::string name = s;
    bool minor = !name.empty() && name.back() == 'm';
    if (minor) name.pop_back();
    return {parseNote(name + "3"), minor};
}

// Renders with a tail, then folds the tail onto the start so the loop
// is seamless: ringing notes of the last bar carry on into the first.
Stereo foldLoop(Stereo &&full, size_t loopLen) {
    Stereo out(loopLen);
    for (size_t i = 0; i < full.size(); ++i) {
        out.l[i % loopLen] += full.l[i];
        out.r[i % loopLen] += full.r[i];
    }
    return out;
}

// Soft saturation keeps the odd stacked peak from dominating the normalise.
void softClip(Stereo &buf, double drive) {
    double norm = std::tanh(drive);
    for (size_t i = 0; i < buf.size(); ++i) {
        buf.l[i] = std::tanh(buf.l[i] * drive) / norm;
        buf.r[i] = std::tanh(buf.r[i] * drive) / norm;
    }
}

struct Timeline {
    double secondsPerBeat;
    double swing;
    double at(double beat) const { return swingBeat(beat, swing) * secondsPerBeat; }
};

void makeBackOnTrack(const std::string &dir) {
    // Bouncy and easy: C major, 100 bpm, I-vi-IV-V twice, light swing.
    const int spb = kRate * 60 / 100;  // 26460 samples per beat
    const int bars = 8;
    const size_t loopLen = (size_t)spb * 4 * bars;  // 19.2 s
    Timeline tl{(double)spb / kRate, 0.06};
    Stereo buf(loopLen + 2 * kRate);
    Rng rng(0xBAC0);

    const char *chordNames[bars] = {"C", "Am", "F", "G", "C", "Am", "F", "G"};
    const char *melody[bars] = {
        "E5:0.5 G5:0.5 C6:1 B5:0.5 G5:0.5 E5:1",
        "A5:0.5 G5:0.5 E5:0.5 C5:0.5 E5:1.5 r:0.5",
        "F5:0.5 A5:0.5 C6:1 A5:0.5 F5:0.5 A5:1",
        "G5:1.5 F5:0.5 E5:0.5 D5:0.5 B4:1",
        "E5:0.5 G5:0.5 C6:0.5 D6:0.5 E6:1 D6:0.5 C6:0.5",
        "A5:1 C6:0.5 A5:0.5 G5:0.5 E5:0.5 G5:1",
        "F5:0.5 G5:0.5 A5:0.5 C6:0.5 D6:0.5 C6:0.5 A5:1",
        "B5:0.5 A5:0.5 G5:0.5 F5:0.5 D5:1 G4:0.5 B4:0.5",
    };

    for (int bar = 0; bar < bars; ++bar) {
        double b0 = bar * 4.0;
        Chord ch = parseChord(chordNames[bar]);
        int third = ch.minor ? 3 : 4;

        // Melody: plucky lead, a touch left.
        for (const Note &n : parseLine(melody[bar], b0)) {
            double t0 = tl.at(n.beat), t1 = tl.at(n.beat + n.len);
            pluck(buf, t0, (t1 - t0) * 0.85, noteFreq(n.midi), 0.30, -0.2);
        }
        // Pad: the triad an octave up, held for the bar.
        const int padNotes[3] = {ch.root + 12, ch.root + 12 + third, ch.root + 19};
        for (int p = 0; p < 3; ++p)
            pad(buf, tl.at(b0), tl.at(b0 + 4.0) - tl.at(b0) - 0.05, noteFreq(padNotes[p]), 0.07,
                p == 0 ? 0.0 : (p == 1 ? 0.5 : -0.5), 1400.0);
        // Bass: root, fifth, octave, fifth with a skip on the "and" of 4.
        const int steps[5] = {0, 7, 12, 7, 12};
        const double at[5] = {0.0, 1.0, 2.0, 3.0, 3.5};
        for (int s = 0; s < 5; ++s) {
            double t0 = tl.at(b0 + at[s]);
            bass(buf, t0, tl.secondsPerBeat * 0.4, noteFreq(ch.root - 12 + steps[s]), 0.42);
        }
        // Drums: kick 1 and 3 (and a pickup), clap 2 and 4, eighth hats.
        kick(buf, tl.at(b0), 0.8);
        kick(buf, tl.at(b0 + 2.0), 0.75);
        if (bar % 2 == 1) kick(buf, tl.at(b0 + 3.5), 0.5);
        snare(buf, rng, tl.at(b0 + 1.0), 0.32, true);
        snare(buf, rng, tl.at(b0 + 3.0), 0.32, true);
        for (int e = 0; e < 8; ++e)
            hat(buf, rng, tl.at(b0 + e * 0.5), e % 2 ? 0.30 : 0.16, 55.0, 0.3);
    }

    Stereo loop = foldLoop(std::move(buf), loopLen);
    normalise(loop, 0.0);
    softClip(loop, 1.3);
    normalise(loop, kBackOnTrackPeakDb);
    writeWav(dir + "/back-on-track.wav", loop.l, &loop.r);
}

void makeJoyfulMoments(const std::string &dir) {
    // Festive: D major, 140 bpm, bells over plucks, four on the floor.
    const int spb = kRate * 60 / 140;  // 18900 samples per beat
    const int bars = 12;
    const size_t loopLen = (size_t)spb * 4 * bars;  // about 20.6 s
    Timeline tl{(double)spb / kRate, 0.0};
    Stereo buf(loopLen + 2 * kRate);
    Rng rng(0x70F01);

    const char *chordNames[bars] = {"D", "A", "Bm", "G", "D", "A", "G", "A", "Bm", "G", "D", "A"};
    const char *melody[bars] = {
        "F#5:0.5 A5:0.5 D6:0.5 A5:0.5 F#5:0.5 A5:0.5 D6:1",
        "E6:0.5 C#6:0.5 A5:0.5 C#6:0.5 E6:1.5 r:0.5",
        "D6:0.5 B5:0.5 F#5:0.5 B5:0.5 D6:0.5 E6:0.5 F#6:1",
        "G6:1 F#6:0.5 E6:0.5 D6:1 B5:1",
        "A5:0.5 D6:0.5 F#6:0.5 D6:0.5 A5:1 F#5:1",
        "E5:0.5 A5:0.5 C#6:0.5 E6:0.5 C#6:1 A5:1",
        "B5:0.5 D6:0.5 G6:0.5 D6:0.5 B5:0.5 D6:0.5 G6:1",
        "A6:1.5 G6:0.5 F#6:0.5 E6:0.5 C#6:1",
        "D6:0.5 F#6:0.5 B6:1 A6:0.5 F#6:0.5 D6:1",
        "B5:0.5 D6:0.5 G6:1 F#6:0.5 E6:0.5 D6:1",
        "A5:0.5 D6:0.5 F#6:0.5 A6:0.5 F#6:1 D6:1",
        "E6:1 C#6:0.5 B5:0.5 A5:1 G5:0.5 E5:0.5",
    };

    for (int bar = 0; bar < bars; ++bar) {
        double b0 = bar * 4.0;
        Chord ch = parseChord(chordNames[bar]);
        int third = ch.minor ? 3 : 4;

        for (const Note &n : parseLine(melody[bar], b0)) {
            double t0 = tl.at(n.beat), t1 = tl.at(n.beat + n.len);
            double f = noteFreq(n.midi);
            pluck(buf, t0, (t1 - t0) * 0.8, f, 0.22, -0.15, 1.2, 7.0);
            bell(buf, t0, f, 0.16, 0.2, 1.0);
        }
        // Sparkling arpeggio of the chord in eighths, softly, to the right.
        const int arp[4] = {ch.root + 24, ch.root + 24 + third, ch.root + 31, ch.root + 36};
        for (int e = 0; e < 8; ++e) {
            int idx = (e < 4) ? e : 7 - e;
            bell(buf, tl.at(b0 + e * 0.5), noteFreq(arp[idx]), 0.05, 0.6, 0.6);
        }
        const int padNotes[3] = {ch.root + 12, ch.root + 12 + third, ch.root + 19};
        for (int p = 0; p < 3; ++p)
            pad(buf, tl.at(b0), tl.at(b0 + 4.0) - tl.at(b0) - 0.05, noteFreq(padNotes[p]), 0.06,
                p == 0 ? 0.0 : (p == 1 ? -0.5 : 0.5), 2000.0);
        // Octave-jumping eighth bass.
        for (int e = 0; e < 8; ++e) {
            int midi = ch.root - 12 + (e % 2 ? 12 : 0);
            bass(buf, tl.at(b0 + e * 0.5), tl.secondsPerBeat * 0.3, noteFreq(midi), 0.34);
        }
        // Drums: four on the floor, clap on 2 and 4, open-ish off-beat
        // hats, soft sixteenth shaker and a fill into the loop point.
        for (int q = 0; q < 4; ++q) kick(buf, tl.at(b0 + q), 0.8);
        snare(buf, rng, tl.at(b0 + 1.0), 0.33, true);
        snare(buf, rng, tl.at(b0 + 3.0), 0.33, true);
        for (int s = 0; s < 16; ++s) {
            double beat = b0 + s * 0.25;
            if (s % 4 == 2) hat(buf, rng, tl.at(beat), 0.36, 25.0, 0.35);
            else hat(buf, rng, tl.at(beat), 0.10, 70.0, -0.35);
        }
        if (bar == bars - 1)
            for (int s = 0; s < 4; ++s) snare(buf, rng, tl.at(b0 + 3.0 + s * 0.25), 0.14 + 0.05 * s, false);
    }

    Stereo loop = foldLoop(std::move(buf), loopLen);
    normalise(loop, 0.0);
    softClip(loop, 1.3);
    normalise(loop, kJoyfulMomentsPeakDb);
    writeWav(dir + "/joyful-moments.wav", loop.l, &loop.r);
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    makeButtonUp(dir);
    makeButtonDown(dir);
    makeStart(dir);
    makeBackOnTrack(dir);
    makeJoyfulMoments(dir);
    return 0;
}
