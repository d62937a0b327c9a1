// The synth's building blocks: envelopes, swept oscillators, filtered noise, struck partials
// and a formant voice. Every effect and both tunes are written with these. Everything runs at
// the mixer's 44100 Hz and adds into mono float buffers.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/pcm_mixer.h"
#include "engine/xorshift.h"

namespace content::synth {

constexpr int kRate = engine::PcmMixer::kDefaultRate;
constexpr float kRateF = static_cast<float>(kRate);
constexpr float kPi = 3.14159265358979f;

using Buffer = std::vector<float>;

// ---------------------------------------------------------------------------------------------
// Building blocks

class Rng {
public:
    explicit Rng(uint32_t seed) : s_(seed) {}
    uint32_t Next() { return s_.Next(); }
    float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
    float Signed() { return 2 * Unit() - 1; }
    float Range(float a, float b) { return a + (b - a) * Unit(); }

private:
    engine::XorShift32 s_;
};

// Phases are 32-bit fractions of a cycle: they wrap round on their own.
using Phase = uint32_t;
constexpr double kCycle = 4294967296.0;
inline Phase Step(float freq) { return static_cast<Phase>(static_cast<int64_t>(freq * (kCycle / kRate))); }
inline float Cycles(Phase p) { return static_cast<float>(p) * static_cast<float>(1 / kCycle); }

// One cycle of a sine in a table, read with linear interpolation.
class SineTable {
public:
    static constexpr int kBits = 12, kSize = 1 << kBits;
    SineTable() {
        for (int i = 0; i <= kSize; ++i) t_[i] = std::sin(2 * kPi * static_cast<float>(i) / kSize);
    }
    float operator()(Phase p) const {
        uint32_t i = p >> (32 - kBits);
        float f = static_cast<float>(p & ((1u << (32 - kBits)) - 1)) * (1.0f / (1u << (32 - kBits)));
        return t_[i] + (t_[i + 1] - t_[i]) * f;
    }

private:
    std::array<float, kSize + 1> t_;
};

const SineTable& Sine();

inline float Midi(float note) { return 440.0f * std::exp2((note - 69) / 12); }

inline int Frames(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds * kRateF))); }

// No effect runs longer than this: its buffer may grow up to here so that a ring at its end dies
// away on its own instead of being cut.
constexpr float kLongestEffect = 2.6f;
// How far a ring is let die away before it stops: 60 dB, 6.9 of its decay times.
constexpr float kRingOut = 6.9f;

// Where a sound is written: a looping song wraps tails round to its start; an effect grows for a
// struck note that reaches its end (up to kLongestEffect) and drops anything beyond that.
struct Out {
    Buffer& b;
    bool wrap = false;
};

// An envelope: a linear rise over `attack`, a fall towards `sustain` over `decay` (exponential,
// `decay` its time constant, or straight), and a fade over the last `release` seconds.
struct Env {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0;
    float release = 0.01f;
    bool exponential = true;
};

inline Env Hump(float length, float peakAt = 0.4f) {  // rises to a peak, then falls away: swishes
    return {length * peakAt, length * (1 - peakAt) - 0.01f, 0, 0.03f, false};
}
inline Env Perc(float decay, float attack = 0.002f) { return {attack, decay, 0, 0.01f, true}; }

class EnvGen {
public:
    EnvGen(const Env& e, int frames)
        : sustain_(e.sustain), exponential_(e.exponential), frames_(frames),
          attack_(std::max(1, Frames(e.attack))), release_(std::max(1, Frames(e.release))),
          excess_(1 - e.sustain) {
        float d = std::max(e.decay, 1e-4f);
        mul_ = std::exp(-1 / (d * kRateF));
        step_ = (1 - e.sustain) / (d * kRateF);
    }
    float Next() {
        float v;
        if (n_ < attack_) {
            v = static_cast<float>(n_) / static_cast<float>(attack_);
        } else {
            // Only the part above the sustain level decays: one multiply or subtract a step.
            float x = std::max(excess_, 0.0f);
            // A straight fall to silence sounds as if it were cut at the end; falling to nothing
            // along a square it fades the way the ear expects.
            if (!exponential_ && sustain_ <= 0) x = x * x;
            v = sustain_ + x;
            if (exponential_) excess_ *= mul_;
            else excess_ -= step_;
        }
        int left = frames_ - n_;
        if (left < release_) {
            float r = static_cast<float>(left) / static_cast<float>(release_);
            v *= r * r * r;
        }
        ++n_;
        return v;
    }

private:
    float sustain_;
    bool exponential_;
    int frames_, attack_, release_, n_ = 0;
    float excess_, mul_, step_;
};

// A frequency that glides exponentially f0 -> f1 over `sweep` seconds, then f1 -> f2 by the end.
struct Glide {
    float f0 = 440, f1 = 0, f2 = 0, sweep = 0;
};

class GlideGen {
public:
    GlideGen(const Glide& g, int frames) : f_(g.f0) {
        float f1 = g.f1 > 0 ? g.f1 : g.f0;
        float f2 = g.f2 > 0 ? g.f2 : f1;
        first_ = g.sweep > 0 ? std::min(frames, Frames(g.sweep)) : frames;
        mul1_ = std::pow(f1 / g.f0, 1.0f / static_cast<float>(std::max(1, first_)));
        mul2_ = std::pow(f2 / f1, 1.0f / static_cast<float>(std::max(1, frames - first_)));
    }
    float Next() {
        float f = f_;
        f_ *= n_++ < first_ ? mul1_ : mul2_;
        return f;
    }

private:
    float f_, mul1_, mul2_;
    int first_, n_ = 0;
};

enum class Wave { Sine, Triangle, SoftSquare };

struct Tone {
    Wave wave = Wave::Sine;
    Glide pitch;
    float vibRate = 0, vibDepth = 0;  // depth as a fraction of the frequency
    float gain = 1;
    Env env;
};

void AddTone(Out out, float at, float length, const Tone& t);

enum class Pass { Low, Band, High };

// Filtered noise. With `grains`, the noise comes in tiny random bursts (that many a second,
// each fading over `grainDecay` seconds): crinkles, crunches and crackles.
struct Hiss {
    Pass pass = Pass::Band;
    Glide cutoff{1000};
    float q = 0.7f;
    float gain = 1;
    Env env;
    float grains = 0, grainDecay = 0.003f;
    uint32_t seed = 1;
};

void AddHiss(Out out, float at, float length, const Hiss& h);

// A struck note: a few sine partials, each with its own exponential decay.
struct Partial {
    float ratio, amp, decay;  // decay relative to the note's
};
using Timbre = std::initializer_list<Partial>;
constexpr Timbre kBell{{1, 1, 1}, {2.76f, 0.22f, 0.4f}, {5.4f, 0.07f, 0.2f}};
constexpr Timbre kChime{{1, 1, 1}, {2, 0.3f, 0.5f}, {3, 0.1f, 0.35f}, {4.16f, 0.05f, 0.2f}};
constexpr Timbre kMusicBox{{1, 1, 1}, {2, 0.18f, 0.45f}, {3, 0.07f, 0.3f}, {5.2f, 0.04f, 0.12f}};
constexpr Timbre kMarimba{{1, 1, 1}, {4, 0.22f, 0.18f}, {9.9f, 0.04f, 0.06f}};
constexpr Timbre kWood{{1, 1, 1}, {2.7f, 0.3f, 0.4f}, {5.1f, 0.08f, 0.2f}};
constexpr Timbre kPad{{1, 1, 1}, {1.004f, 0.6f, 1}};
constexpr Timbre kBrass{{1, 1, 1}, {2, 0.45f, 0.8f}, {3, 0.22f, 0.6f}, {4, 0.1f, 0.45f}};
constexpr Timbre kTinkle{{1, 1, 1}, {2, 0.15f, 0.5f}};
constexpr Timbre kBass{{1, 1, 1}, {2, 0.25f, 0.5f}, {3, 0.06f, 0.3f}};

// Adds a whole rendered sound into `out` at frame `start`.
void AddInto(Out out, long start, const std::vector<float>& sound);

// A struck note of the timbre's partials.
// `hold` > 0 cuts the note after that many seconds with a fade over `release` seconds (pads);
// otherwise it rings out.
void AddStrike(Out out, float at, float freq, float decay, float gain, Timbre timbre, float attack = 0.002f,
               float hold = 0, float release = 0.0015f);

// breathy onset. Used for the giggles.
struct Vowel {
    float f[3], bw[3], g[3];
};
constexpr Vowel kEe{{300, 2300, 3000}, {90, 220, 300}, {1, 0.55f, 0.3f}};
constexpr Vowel kAh{{800, 1200, 2600}, {130, 160, 300}, {1, 0.6f, 0.2f}};
constexpr Vowel kIh{{420, 2000, 2700}, {100, 200, 300}, {1, 0.5f, 0.25f}};

void AddVoice(Out out, float at, float length, Glide pitch, const Vowel& v, float wobble, float gain, uint32_t seed);

// Scales to the given peak, drops the trailing stretch that stays 60 dB under it and makes sure
// the very end is silent.
void Finish(Buffer& b, float peak);

Buffer Make(float seconds);

}  // namespace content::synth
