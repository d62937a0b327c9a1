// Sound recipes. A handful of building blocks (envelopes, swept oscillators, filtered noise,
// struck partials, a formant voice and a tiny note sequencer) make every effect and both tunes.
// Everything is soft and rounded: sines and triangles, filtered noise, no hard edges.
#include "content/sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <numbers>

#include "content/content.h"

namespace content {

namespace {

constexpr int kRate = engine::PcmMixer::kDefaultRate;
constexpr float kRateF = static_cast<float>(kRate);
constexpr float kPi = 3.14159265358979f;

using Buffer = std::vector<float>;

// ---------------------------------------------------------------------------------------------
// Building blocks

class Rng {
public:
    explicit Rng(uint32_t seed) : s_(seed ? seed : 1) {}
    uint32_t Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
    float Signed() { return 2 * Unit() - 1; }
    float Range(float a, float b) { return a + (b - a) * Unit(); }

private:
    uint32_t s_;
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

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

float Midi(float note) { return 440.0f * std::exp2((note - 69) / 12); }

int Frames(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds * kRateF))); }

// Where a sound is written: a looping song wraps tails round to its start, an effect drops them.
struct Out {
    Buffer& b;
    bool wrap = false;
};

// Adds `frames` samples from `gen()` into the buffer from frame `start` on.
template <class Gen>
void Mix(Out out, long start, long frames, Gen&& gen) {
    long n = static_cast<long>(out.b.size());
    if (n == 0 || start < 0) return;
    if (!out.wrap) frames = std::min(frames, n - start);
    for (long i = 0; i < frames;) {
        long pos = out.wrap ? (start + i) % n : start + i;
        long run = std::min(frames - i, n - pos);
        float* p = out.b.data() + pos;
        for (long k = 0; k < run; ++k) p[k] += gen();
        i += run;
    }
}

// Attack (linear), decay to the sustain level (linear, or exponential with `decay` as time
// constant), and a linear fade over the last `release` seconds of the sound.
struct Env {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0;
    float release = 0.01f;
    bool exponential = true;
};

Env Hump(float length, float peakAt = 0.4f) {  // rises to a peak, then falls away: swishes
    return {length * peakAt, length * (1 - peakAt) - 0.01f, 0, 0.01f, false};
}
Env Perc(float decay, float attack = 0.002f) { return {attack, decay, 0, 0.01f, true}; }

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
            v = sustain_ + std::max(excess_, 0.0f);
            if (exponential_) excess_ *= mul_;
            else excess_ -= step_;
        }
        int left = frames_ - n_;
        if (left < release_) v *= static_cast<float>(left) / static_cast<float>(release_);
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

void AddTone(Out out, float at, float length, const Tone& t) {
    int frames = Frames(length);
    long start = Frames(at);
    EnvGen env(t.env, frames);
    GlideGen pitch(t.pitch, frames);
    const SineTable& sine = Sine();
    if (t.wave == Wave::Sine && t.vibDepth <= 0 && t.pitch.f1 <= 0 && t.pitch.f2 <= 0) {
        // A steady sine (the fridge's hum): a two-term recurrence instead of a table.
        double w = 2 * std::numbers::pi * t.pitch.f0 / kRate, c = 2 * std::cos(w);
        double y0 = 0, y1 = std::sin(w) * t.gain;
        Mix(out, start, frames, [&] {
            float v = static_cast<float>(y0) * env.Next();
            double y2 = c * y1 - y0;
            y0 = y1;
            y1 = y2;
            return v;
        });
        return;
    }
    Phase phase = 0, vib = 0, vibStep = Step(t.vibRate);
    Mix(out, start, frames, [&] {
        float f = pitch.Next();
        if (t.vibDepth > 0) {
            f *= 1 + t.vibDepth * sine(vib);
            vib += vibStep;
        }
        float s;
        switch (t.wave) {
            case Wave::Sine: s = sine(phase); break;
            case Wave::Triangle: s = 1 - 4 * std::fabs(Cycles(phase) - 0.5f); break;
            default: {
                float x = 2.5f * sine(phase);  // a rounded square: a sine pushed into a soft limit
                s = x * (27 + x * x) / (27 + 9 * x * x);
            }
        }
        phase += Step(f);
        return s * env.Next() * t.gain;
    });
}

// Topology-preserving state-variable filter (low, band, high from one structure).
class Svf {
public:
    void Tune(float cutoff, float q) {
        cutoff = std::clamp(cutoff, 20.0f, 0.45f * kRateF);
        float g = std::tan(kPi * cutoff / kRateF);
        k_ = 1 / std::max(q, 0.1f);
        a1_ = 1 / (1 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    // band output is scaled to unit gain at the centre
    void Run(float x, float& low, float& band, float& high) {
        float v3 = x - ic2_;
        float v1 = a1_ * ic1_ + a2_ * v3;
        float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        low = v2;
        band = v1 * k_;
        high = x - k_ * v1 - v2;
    }

private:
    float k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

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

void AddHiss(Out out, float at, float length, const Hiss& h) {
    int frames = Frames(length);
    long start = Frames(at);
    EnvGen env(h.env, frames);
    GlideGen cutoff(h.cutoff, frames);
    Rng rng(h.seed * 2654435761u + 12345u);
    Svf svf;
    float grain = 0, grainMul = std::exp(-1 / (std::max(h.grainDecay, 1e-4f) * kRateF));
    float grainChance = h.grains / kRateF;
    int i = 0;
    float tuned = 0;
    Mix(out, start, frames, [&] {
        float fc = cutoff.Next();
        // tan() is dear: retune now and then, and only once the cutoff has really moved
        if ((i++ & 31) == 0 && std::fabs(fc - tuned) > 0.002f * fc) svf.Tune(tuned = fc, h.q);
        float x = rng.Signed();
        if (h.grains > 0) {
            grain *= grainMul;
            if (rng.Unit() < grainChance) grain = std::max(grain, 0.3f + 0.7f * rng.Unit());
            x *= grain;
        }
        float lo, bp, hi;
        svf.Run(x, lo, bp, hi);
        float y = h.pass == Pass::Low ? lo : h.pass == Pass::Band ? bp : hi;
        return y * env.Next() * h.gain;
    });
}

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
void AddInto(Out out, long start, const std::vector<float>& sound) {
    long n = static_cast<long>(out.b.size()), len = static_cast<long>(sound.size());
    if (n == 0 || start < 0) return;
    if (!out.wrap) len = std::min(len, n - start);
    for (long i = 0; i < len;) {
        long pos = out.wrap ? (start + i) % n : start + i, run = std::min(len - i, n - pos);
        float* dst = out.b.data() + pos;
        const float* src = sound.data() + i;
        for (long k = 0; k < run; ++k) dst[k] += src[k];
        i += run;
    }
}

// Every partial is a decaying sine by recurrence, y[n] = A r^n sin(w n). Stepping two samples
// at a time, y[n+2] = 2 r^2 cos(2w) y[n] - r^4 y[n-2], gives an even and an odd chain that run
// side by side. The first N partials (the longest ringing ones) are summed over [from, to).
struct Partials {
    double C[4] = {}, R[4] = {}, e0[4] = {}, e1[4] = {}, o0[4] = {}, o1[4] = {};
    long end[4] = {};  // where each partial has faded to -40 dB
};

template <int N>
void RunPartials(Partials& p, float* note, long from, long to) {
    for (long i = from; i < to; i += 2) {
        double se = 0, so = 0;
        for (int k = 0; k < N; ++k) {
            se += p.e0[k];
            so += p.o0[k];
            double e2 = p.C[k] * p.e1[k] - p.R[k] * p.e0[k], o2 = p.C[k] * p.o1[k] - p.R[k] * p.o0[k];
            p.e0[k] = p.e1[k], p.e1[k] = e2, p.o0[k] = p.o1[k], p.o1[k] = o2;
        }
        note[i] = static_cast<float>(se);
        note[i + 1] = static_cast<float>(so);
    }
}

// `hold` > 0 cuts the note after that many seconds with a fade over `release` seconds (pads);
// otherwise it rings out.
void AddStrike(Out out, float at, float freq, float decay, float gain, Timbre timbre, float attack = 0.002f,
               float hold = 0, float release = 0.0015f) {
    std::array<Partial, 4> sorted{};
    int used = 0;
    for (const Partial& p : timbre)
        if (used < 4 && static_cast<double>(freq) * p.ratio < 0.45 * kRate) sorted[used++] = p;
    for (int i = 1; i < used; ++i)  // longest ringing first
        for (int j = i; j > 0 && sorted[j].decay > sorted[j - 1].decay; --j) std::swap(sorted[j], sorted[j - 1]);
    Partials ps;
    for (int k = 0; k < used; ++k) {
        const Partial& p = sorted[k];
        double d = static_cast<double>(decay) * p.decay, a = static_cast<double>(gain) * p.amp;
        double w = 2 * std::numbers::pi * freq * p.ratio / kRate, r = std::exp(-1 / (d * kRate));
        ps.C[k] = 2 * r * r * std::cos(2 * w);
        ps.R[k] = r * r * r * r;
        ps.e1[k] = a * r * r * std::sin(2 * w);
        ps.o0[k] = a * r * std::sin(w);
        ps.o1[k] = a * r * r * r * std::sin(3 * w);
        ps.end[k] = static_cast<long>(d * 4.6 * kRate) & ~1L;
    }
    long frames = used ? ps.end[0] : 0;
    if (hold > 0) frames = std::min(frames, static_cast<long>(Frames(hold + release)));
    if (!out.wrap) frames = std::min(frames, static_cast<long>(out.b.size()) - Frames(at));
    frames &= ~1L;
    if (frames <= 0) return;
    for (int k = 0; k < used; ++k) ps.end[k] = std::min(ps.end[k], frames);
    std::vector<float> note(static_cast<std::size_t>(frames));
    // From the start all partials sound; each later stretch has one fewer.
    long from = 0;
    for (int n = used; n >= 1; --n) {
        long to = std::max(from, ps.end[n - 1]);
        switch (n) {
            case 4: RunPartials<4>(ps, note.data(), from, to); break;
            case 3: RunPartials<3>(ps, note.data(), from, to); break;
            case 2: RunPartials<2>(ps, note.data(), from, to); break;
            default: RunPartials<1>(ps, note.data(), from, to); break;
        }
        from = to;
    }
    long attackFrames = std::min(frames, static_cast<long>(std::max(1, Frames(attack))));
    for (long i = 0; i < attackFrames; ++i) note[i] *= static_cast<float>(i) / static_cast<float>(attackFrames);
    long fade = std::min(std::max(2L, static_cast<long>(Frames(release))), frames);
    for (long i = 0; i < fade; ++i) note[frames - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    AddInto(out, Frames(at), note);
}

// A child's voice: harmonics of a gliding, wobbling pitch shaped by three formants, with a
// breathy onset. Used for the giggles.
struct Vowel {
    float f[3], bw[3], g[3];
};
constexpr Vowel kEe{{300, 2300, 3000}, {90, 220, 300}, {1, 0.55f, 0.3f}};
constexpr Vowel kAh{{800, 1200, 2600}, {130, 160, 300}, {1, 0.6f, 0.2f}};
constexpr Vowel kIh{{420, 2000, 2700}, {100, 200, 300}, {1, 0.5f, 0.25f}};

void AddVoice(Out out, float at, float length, Glide pitch, const Vowel& v, float wobble, float gain, uint32_t seed) {
    int frames = Frames(length);
    long start = Frames(at);
    EnvGen env({0.018f, length * 0.6f, 0.35f, length * 0.35f, false}, frames);
    GlideGen glide(pitch, frames);
    const SineTable& sine = Sine();
    constexpr int kMaxHarmonics = 16;
    float amp[kMaxHarmonics] = {};
    Phase phase = 0, vib = 0, vibStep = Step(9);
    int harmonics = 1, i = 0;
    Mix(out, start, frames, [&] {
        float f = glide.Next() * (1 + wobble * sine(vib));
        vib += vibStep;
        if ((i++ & 31) == 0) {  // the formant shape of each harmonic, refreshed now and then
            harmonics = std::clamp(static_cast<int>(4500 / f), 1, kMaxHarmonics);
            for (int k = 0; k < harmonics; ++k) {
                float fk = f * static_cast<float>(k + 1), a = 0;
                for (int j = 0; j < 3; ++j) {
                    float x = (fk - v.f[j]) / v.bw[j];
                    a += v.g[j] / (1 + x * x);
                }
                amp[k] = a / std::sqrt(static_cast<float>(k + 1));
            }
        }
        float s = 0;
        for (int k = 0; k < harmonics; ++k) s += amp[k] * sine(phase * static_cast<Phase>(k + 1));
        phase += Step(f);
        return s * env.Next() * gain;
    });
    // the "h" of "hee": a puff of breath through the second formant
    Hiss breath{Pass::Band, {v.f[1]}, 2.5f, gain * 0.2f, {0.006f, 0.03f, 0, 0.01f, true}, 0, 0, seed};
    AddHiss(out, at - 0.02f, 0.05f, breath);
}

// Scales to the given peak and makes sure the very end is silent.
void Finish(Buffer& b, float peak) {
    float top = 0;
    for (float s : b) top = std::max(top, std::fabs(s));
    if (top <= 0) return;
    float k = peak / top;
    for (float& s : b) s *= k;
    int fade = std::min<int>(static_cast<int>(b.size()), 128);
    for (int i = 0; i < fade; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

Buffer Make(float seconds) { return Buffer(static_cast<std::size_t>(Frames(seconds)), 0.0f); }

// ---------------------------------------------------------------------------------------------
// The effects. Each recipe makes variation `v` (0, 1, 2); `p` is its pitch factor.

struct Ctx {
    int v;
    float p;
    Rng& rng;
    uint32_t seed;
};

Buffer Clothing(Ctx c) {
    float len = std::array{0.38f, 0.45f, 0.32f}[c.v];
    Buffer b = Make(len);
    AddHiss({b}, 0, len, {Pass::Band, {900 * c.p, 2200 * c.p, 1100 * c.p, len * 0.45f}, 0.9f, 1, Hump(len), 0, 0, c.seed});
    AddHiss({b}, 0, len, {Pass::Band, {2600 * c.p}, 1.0f, 0.6f, Hump(len, 0.35f), 320, 0.004f, c.seed + 1});
    Finish(b, 0.4f);
    return b;
}

Buffer MagicDown(Ctx c) {  // a rising sparkle
    static const std::array<std::array<float, 6>, 3> runs{{{84, 88, 91, 96, 100, 103},
                                                           {86, 90, 93, 98, 102, 105},
                                                           {79, 81, 84, 86, 88, 91}}};
    float len = 1.1f;
    Buffer b = Make(len);
    for (int i = 0; i < 6; ++i) AddStrike({b}, 0.065f * static_cast<float>(i), Midi(runs[c.v][i]), 0.32f, 0.8f, kBell);
    AddHiss({b}, 0.05f, 0.9f, {Pass::High, {6500, 9000}, 0.7f, 0.07f, {0.25f, 0.25f, 0, 0.3f, true}, 0, 0, c.seed});
    Finish(b, 0.45f);
    return b;
}

Buffer Paper(Ctx c) {
    float len = std::array{0.32f, 0.4f, 0.28f}[c.v];
    Buffer b = Make(len);
    Env env{0.01f, len * 0.9f, 0, 0.02f, false};
    AddHiss({b}, 0, len, {Pass::Band, {3000 * c.p}, 0.8f, 1, env, 170, 0.004f, c.seed});
    AddHiss({b}, 0, len, {Pass::High, {5000 * c.p}, 0.7f, 0.4f, env, 380, 0.002f, c.seed + 7});
    Finish(b, 0.35f);
    return b;
}

Buffer Appearance(Ctx c) {  // a soft rising "whoop"
    float len = std::array{0.4f, 0.45f, 0.36f}[c.v];
    Buffer b = Make(len);
    Glide g{420 * c.p, 1250 * c.p, 0, len * 0.8f};
    AddTone({b}, 0, len, {Wave::Sine, g, 7, 0.01f, 1, Hump(len, 0.3f)});
    AddTone({b}, 0, len, {Wave::Triangle, {g.f0 / 2, g.f1 / 2, 0, g.sweep}, 7, 0.01f, 0.2f, Hump(len, 0.3f)});
    Finish(b, 0.4f);
    return b;
}

Buffer Bubble(Ctx c) {  // a round pop
    float len = 0.17f;
    Buffer b = Make(len);
    AddTone({b}, 0, len, {Wave::Sine, {260 * c.p, 900 * c.p, 0, 0.05f}, 0, 0, 1, Perc(0.035f, 0.003f)});
    AddTone({b}, 0.01f, 0.05f, {Wave::Sine, {2400 * c.p}, 0, 0, 0.12f, Perc(0.006f)});
    Finish(b, 0.45f);
    return b;
}

Buffer Correctly(Ctx c) {  // "ding-ding"
    static const std::array<std::array<float, 2>, 3> notes{{{84, 88}, {86, 91}, {83, 88}}};
    float len = 0.85f;
    Buffer b = Make(len);
    AddStrike({b}, 0, Midi(notes[c.v][0]), 0.28f, 0.8f, kChime);
    AddStrike({b}, 0.13f, Midi(notes[c.v][1]), 0.34f, 1, kChime);
    Finish(b, 0.5f);
    return b;
}

Buffer ButtonClick(Ctx c) {
    float len = 0.07f;
    Buffer b = Make(len);
    AddTone({b}, 0, len, {Wave::Sine, {1400 * c.p, 900 * c.p, 0, 0.01f}, 0, 0, 1, Perc(0.006f, 0.0005f)});
    AddHiss({b}, 0, 0.03f, {Pass::Band, {3500 * c.p}, 1.2f, 0.6f, Perc(0.003f, 0.0005f), 0, 0, c.seed});
    Finish(b, 0.35f);
    return b;
}

Buffer Bounce(Ctx c) {  // a rubber-ball boing
    float len = std::array{0.45f, 0.5f, 0.4f}[c.v];
    Buffer b = Make(len);
    Glide g{520 * c.p, 180 * c.p, 0, 0.3f};
    AddTone({b}, 0, len, {Wave::Sine, g, 22, 0.1f, 1, Perc(0.15f, 0.004f)});
    AddTone({b}, 0, len, {Wave::Triangle, g, 22, 0.1f, 0.25f, Perc(0.1f, 0.004f)});
    Finish(b, 0.45f);
    return b;
}

Buffer Shimmer(Ctx c, bool up) {  // magic shimmer, up or down
    static const std::array<float, 5> scale{0, 2, 4, 7, 9};
    float len = 1.0f, base = std::array{76.0f, 78.0f, 74.0f}[c.v];
    Buffer b = Make(len);
    constexpr int kSteps = 12;
    for (int i = 0; i < kSteps; ++i) {
        int step = up ? i : kSteps - 1 - i;
        float note = base + 12 * static_cast<float>(step / 5) + scale[step % 5];
        float at = 0.055f * static_cast<float>(i) + c.rng.Range(0, 0.015f);
        AddStrike({b}, at, Midi(note), 0.2f, c.rng.Range(0.45f, 0.7f), kBell);
    }
    Glide sweep = up ? Glide{2000, 8000} : Glide{8000, 2000};
    AddHiss({b}, 0, len, {Pass::Band, sweep, 2, 0.12f, Hump(len, 0.5f), 0, 0, c.seed});
    Finish(b, 0.42f);
    return b;
}
Buffer ShimmerUp(Ctx c) { return Shimmer(c, true); }
Buffer ShimmerDown(Ctx c) { return Shimmer(c, false); }

Buffer Box(Ctx c) {  // cardboard thump
    float len = 0.3f;
    Buffer b = Make(len);
    AddTone({b}, 0, len, {Wave::Sine, {130 * c.p, 55 * c.p, 0, 0.08f}, 0, 0, 1, Perc(0.07f)});
    AddHiss({b}, 0, len, {Pass::Low, {700 * c.p, 300}, 0.7f, 0.7f, Perc(0.03f), 0, 0, c.seed});
    AddHiss({b}, 0, 0.08f, {Pass::Band, {1800 * c.p}, 1, 0.3f, Perc(0.012f), 0, 0, c.seed + 3});
    Finish(b, 0.5f);
    return b;
}

Buffer Click(Ctx c) {  // a light wooden click
    float len = 0.08f;
    Buffer b = Make(len);
    AddStrike({b}, 0, 1500 * c.p, 0.014f, 1, kWood, 0.0005f);
    AddHiss({b}, 0, 0.03f, {Pass::Band, {4000 * c.p}, 1.5f, 0.4f, Perc(0.003f, 0.0005f), 0, 0, c.seed});
    Finish(b, 0.38f);
    return b;
}

Buffer CollectItem(Ctx c) {  // a happy "bling"
    static const std::array<std::array<float, 2>, 3> notes{{{83, 88}, {84, 91}, {81, 88}}};
    float len = 0.55f;
    Buffer b = Make(len);
    float f1 = Midi(notes[c.v][0]), f2 = Midi(notes[c.v][1]);
    AddStrike({b}, 0, f1, 0.05f, 0.8f, kChime);
    AddStrike({b}, 0.07f, f2, 0.2f, 1, kChime);
    AddStrike({b}, 0.07f, f2 * 2, 0.18f, 0.25f, kBell);
    Finish(b, 0.42f);
    return b;
}

Buffer Pyramid(Ctx c) {  // wooden blocks clack
    int hits = c.v == 2 ? 3 : 2;
    float len = 0.34f;
    Buffer b = Make(len);
    static const std::array<float, 3> pitch{780, 620, 700};
    for (int i = 0; i < hits; ++i) {
        float at = 0.085f * static_cast<float>(i) + c.rng.Range(0, 0.01f);
        float f = pitch[(i + c.v) % 3] * c.p;
        AddStrike({b}, at, f, 0.035f, i == 0 ? 1 : 0.75f, kWood, 0.0005f);
        AddHiss({b}, at, 0.03f, {Pass::Band, {f * 3}, 2, 0.3f, Perc(0.005f, 0.0005f), 0, 0, c.seed + i});
    }
    Finish(b, 0.45f);
    return b;
}

void Droplets(Buffer& b, Ctx c, int count, float from, float to, float gain) {
    for (int i = 0; i < count; ++i) {
        float at = c.rng.Range(from, to), f = c.rng.Range(600, 1000) * c.p;
        AddTone({b}, at, 0.09f, {Wave::Sine, {f, f * 2.2f, 0, 0.025f}, 0, 0, gain * c.rng.Range(0.6f, 1), Perc(0.035f)});
    }
}

Buffer DestroyPool(Ctx c) {  // a splashy whoosh
    float len = 0.75f;
    Buffer b = Make(len);
    AddHiss({b}, 0, len, {Pass::Band, {2800 * c.p, 700 * c.p}, 0.7f, 1, Hump(len, 0.12f), 0, 0, c.seed});
    AddHiss({b}, 0, len, {Pass::Low, {900 * c.p}, 0.7f, 0.5f, Hump(len, 0.2f), 120, 0.01f, c.seed + 1});
    Droplets(b, c, 3, 0.15f, 0.55f, 0.35f);
    Finish(b, 0.42f);
    return b;
}

Buffer Eat(Ctx c) {  // two crunchy bites
    float len = 0.45f, second = std::array{0.2f, 0.18f, 0.22f}[c.v];
    Buffer b = Make(len);
    for (float at : {0.0f, second}) {
        AddHiss({b}, at, 0.16f, {Pass::Band, {1800 * c.p}, 0.9f, 1, Perc(0.06f, 0.005f), 900, 0.003f, c.seed});
        AddHiss({b}, at, 0.12f, {Pass::Low, {500 * c.p}, 0.7f, 0.5f, Perc(0.04f, 0.003f), 0, 0, c.seed + 5});
        c.seed += 11;
    }
    Finish(b, 0.45f);
    return b;
}

Buffer Error(Ctx c) {  // a gentle low "bonk-bonk"
    float len = 0.5f;
    Buffer b = Make(len);
    float f1 = 330 * c.p, f2 = 262 * c.p;
    for (auto [at, f] : {std::pair{0.0f, f1}, std::pair{0.2f, f2}}) {
        AddTone({b}, at, 0.25f, {Wave::Triangle, {f * 1.1f, f, 0, 0.04f}, 0, 0, 1, Perc(0.09f, 0.004f)});
        AddTone({b}, at, 0.25f, {Wave::Sine, {f / 2}, 0, 0, 0.5f, Perc(0.1f, 0.004f)});
    }
    Finish(b, 0.42f);
    return b;
}

void Pop(Buffer& b, Ctx c, float at, float gain) {  // a soft, rounded firework pop and its crackle
    AddHiss({b}, at, 0.4f, {Pass::Low, {1200, 300}, 0.7f, gain, Perc(0.08f), 0, 0, c.seed++});
    AddTone({b}, at, 0.3f, {Wave::Sine, {90, 45}, 0, 0, gain * 0.6f, Perc(0.1f)});
    float tail = std::min(1.5f, static_cast<float>(b.size()) / kRateF - at - 0.1f);
    AddHiss({b}, at + 0.1f, tail, {Pass::Band, {2500}, 0.8f, gain * 0.8f, {0.05f, 0.4f, 0, 0.1f, true}, 260, 0.002f, c.seed++});
}

Buffer Fireworks(Ctx c) {  // whistle up, pop, crackle
    float len = 2.6f;
    Buffer b = Make(len);
    static const std::array<std::array<float, 2>, 3> pops{{{0.5f, 1.1f}, {0.45f, 0.9f}, {0.55f, 1.3f}}};
    AddTone({b}, 0, 0.5f, {Wave::Sine, {600 * c.p, 1700 * c.p}, 0, 0, 0.22f, {0.05f, 0.45f, 0.2f, 0.05f, false}});
    Pop(b, c, pops[c.v][0], 1);
    Pop(b, c, pops[c.v][1], 0.7f);
    Finish(b, 0.45f);
    return b;
}

Buffer BoxClose(Ctx c) {  // a lid closing thud
    float len = 0.35f;
    Buffer b = Make(len);
    AddTone({b}, 0, len, {Wave::Sine, {110 * c.p, 50 * c.p, 0, 0.1f}, 0, 0, 1, Perc(0.08f)});
    AddHiss({b}, 0, len, {Pass::Low, {500 * c.p}, 0.7f, 0.8f, Perc(0.04f), 0, 0, c.seed});
    AddTone({b}, 0.07f, 0.12f, {Wave::Sine, {160 * c.p}, 0, 0, 0.3f, Perc(0.03f)});
    Finish(b, 0.5f);
    return b;
}

Buffer BoxOpen(Ctx c) {  // a little creak, then a pop
    float len = 0.5f, creak = 0.28f;
    Buffer b = Make(len);
    Env soft{0.06f, 0.2f, 0, 0.05f, false};
    AddTone({b}, 0, creak, {Wave::Triangle, {70 * c.p, 95 * c.p}, 9, 0.1f, 0.5f, soft});
    AddTone({b}, 0, creak, {Wave::Sine, {210 * c.p, 285 * c.p}, 9, 0.1f, 0.25f, soft});
    AddTone({b}, creak, len - creak, {Wave::Sine, {300 * c.p, 800 * c.p, 0, 0.04f}, 0, 0, 1, Perc(0.04f, 0.002f)});
    Finish(b, 0.42f);
    return b;
}

Buffer Jump(Ctx c) {  // a springy "boing" upward
    float len = std::array{0.4f, 0.45f, 0.36f}[c.v];
    Buffer b = Make(len);
    Glide g{220 * c.p, 880 * c.p, 0, 0.25f};
    AddTone({b}, 0, len, {Wave::Sine, g, 16, 0.06f, 1, Perc(0.14f, 0.004f)});
    AddTone({b}, 0, len, {Wave::Triangle, g, 16, 0.06f, 0.25f, Perc(0.1f, 0.004f)});
    Finish(b, 0.42f);
    return b;
}

Buffer Water(Ctx c) {  // a splash with droplets
    float len = 0.85f;
    Buffer b = Make(len);
    AddHiss({b}, 0, 0.5f, {Pass::Low, {2500 * c.p, 700 * c.p}, 0.7f, 1, Perc(0.15f, 0.01f), 0, 0, c.seed});
    AddHiss({b}, 0, 0.5f, {Pass::Band, {1200 * c.p}, 0.8f, 0.4f, Perc(0.25f, 0.01f), 200, 0.006f, c.seed + 1});
    Droplets(b, c, 5, 0.1f, 0.65f, 0.45f);
    Finish(b, 0.42f);
    return b;
}

Buffer Book(Ctx c) {  // pages flapping
    int flaps = c.v == 1 ? 4 : 3;
    float len = 0.45f;
    Buffer b = Make(len);
    for (int i = 0; i < flaps; ++i) {
        float at = 0.085f * static_cast<float>(i) + c.rng.Range(0, 0.01f);
        AddHiss({b}, at, 0.08f, {Pass::Band, {1500 * c.p, 2500 * c.p}, 0.8f, c.rng.Range(0.7f, 1), {0.015f, 0.06f, 0, 0.005f, false}, 0, 0, c.seed + i});
    }
    AddTone({b}, 0.085f * static_cast<float>(flaps), 0.1f, {Wave::Sine, {120 * c.p, 70 * c.p}, 0, 0, 0.4f, Perc(0.05f)});
    Finish(b, 0.38f);
    return b;
}

Buffer FridgeClose(Ctx c) {  // a soft door thump and the rubber seal
    float len = 0.5f;
    Buffer b = Make(len);
    AddTone({b}, 0, len, {Wave::Sine, {90 * c.p, 48 * c.p, 0, 0.1f}, 0, 0, 1, Perc(0.09f)});
    AddHiss({b}, 0, 0.3f, {Pass::Low, {350 * c.p}, 0.7f, 0.7f, Perc(0.05f), 0, 0, c.seed});
    AddHiss({b}, 0.06f, 0.25f, {Pass::Band, {600 * c.p}, 1.2f, 0.25f, {0.02f, 0.2f, 0, 0.03f, false}, 0, 0, c.seed + 1});
    Finish(b, 0.5f);
    return b;
}

Buffer FridgeOpen(Ctx c) {  // a suction pop, then the fridge's hum
    float len = 1.0f;
    Buffer b = Make(len);
    AddTone({b}, 0, 0.15f, {Wave::Sine, {180 * c.p, 520 * c.p, 0, 0.04f}, 0, 0, 0.9f, Perc(0.05f)});
    AddHiss({b}, 0, 0.1f, {Pass::Band, {900 * c.p}, 1, 0.4f, Perc(0.03f), 0, 0, c.seed});
    Env hum{0.2f, 0.2f, 0.8f, 0.3f, false};
    AddTone({b}, 0.08f, 0.88f, {Wave::Sine, {110 * c.p}, 0, 0, 0.18f, hum});
    AddTone({b}, 0.08f, 0.88f, {Wave::Sine, {220 * c.p}, 0, 0, 0.08f, hum});
    AddHiss({b}, 0.08f, 0.88f, {Pass::Low, {200}, 0.7f, 0.12f, hum, 0, 0, c.seed + 1});
    Finish(b, 0.42f);
    return b;
}

Buffer Cap(Ctx c) {  // a soft fabric pat
    float len = 0.15f;
    Buffer b = Make(len);
    AddHiss({b}, 0, len, {Pass::Low, {900 * c.p}, 0.7f, 1, Perc(0.025f, 0.003f), 0, 0, c.seed});
    AddTone({b}, 0, len, {Wave::Sine, {180 * c.p, 120 * c.p}, 0, 0, 0.3f, Perc(0.02f)});
    Finish(b, 0.4f);
    return b;
}

Buffer Nightie(Ctx c) {  // a gentle swish
    float len = std::array{0.6f, 0.7f, 0.55f}[c.v];
    Buffer b = Make(len);
    AddHiss({b}, 0, len, {Pass::Band, {600 * c.p, 1500 * c.p, 700 * c.p, len * 0.5f}, 0.7f, 1, Hump(len, 0.47f), 0, 0, c.seed});
    AddHiss({b}, 0, len, {Pass::Band, {2000 * c.p}, 0.9f, 0.3f, Hump(len, 0.47f), 150, 0.004f, c.seed + 1});
    Finish(b, 0.35f);
    return b;
}

Buffer Toy(Ctx c) {  // a squeaky toy
    float len = 0.35f;
    Buffer b = Make(len);
    auto squeak = [&](float at, float l, float f) {
        Glide g{f, f * 1.5f, f * 1.2f, l * 0.25f};
        AddTone({b}, at, l, {Wave::SoftSquare, g, 30, 0.03f, 0.35f, Hump(l, 0.15f)});
        AddTone({b}, at, l, {Wave::Sine, g, 30, 0.03f, 0.7f, Hump(l, 0.15f)});
    };
    if (c.v == 2) {
        squeak(0, 0.15f, 950 * c.p);
        squeak(0.18f, 0.15f, 1050 * c.p);
    } else {
        squeak(0, 0.32f, 900 * c.p);
    }
    Finish(b, 0.38f);
    return b;
}

Buffer Sad(Ctx c) {  // a sad, falling "aww"
    float len = 0.85f;
    Buffer b = Make(len);
    Glide g{720 * c.p, 430 * c.p, 0, 0.75f};
    AddTone({b}, 0, len, {Wave::Sine, g, 5.5f, 0.02f, 1, Hump(len, 0.1f)});
    AddTone({b}, 0, len, {Wave::Triangle, g, 5.5f, 0.02f, 0.2f, Hump(len, 0.1f)});
    Finish(b, 0.42f);
    return b;
}

Buffer Victory(Ctx c) {  // a cheerful little jingle in a major key
    static const std::array<std::vector<float>, 3> runs{std::vector<float>{72, 76, 79, 84},
                                                        std::vector<float>{74, 78, 81, 86},
                                                        std::vector<float>{72, 74, 76, 79, 84}};
    const auto& run = runs[c.v];
    float step = run.size() > 4 ? 0.1f : 0.12f, len = 2.2f;
    Buffer b = Make(len);
    for (std::size_t i = 0; i < run.size(); ++i) {
        float at = step * static_cast<float>(i);
        AddStrike({b}, at, Midi(run[i]), 0.3f, 0.8f, kMarimba);
        AddTone({b}, at, 0.15f, {Wave::Sine, {Midi(run[i]) * 2}, 0, 0, 0.15f, Perc(0.06f)});
    }
    float chordAt = step * static_cast<float>(run.size()) + 0.05f, root = run.back();
    for (float n : {root, root + 4, root + 7}) {
        AddStrike({b}, chordAt, Midi(n), 0.6f, 0.6f, kChime);
        AddStrike({b}, chordAt, Midi(n), 0.5f, 0.2f, kBrass, 0.01f, len - chordAt - 0.3f, 0.3f);
    }
    Finish(b, 0.45f);
    return b;
}

Buffer WellDone(Ctx c) {  // "ta-da!"
    float shift = std::array{0.0f, 2.0f, -3.0f}[c.v], len = 1.7f;
    Buffer b = Make(len);
    for (float n : {67.0f, 71.0f, 74.0f}) {
        AddTone({b}, 0, 0.16f, {Wave::Triangle, {Midi(n + shift)}, 0, 0, 0.5f, {0.01f, 0.1f, 0.3f, 0.04f, true}});
    }
    for (float n : {72.0f, 76.0f, 79.0f, 84.0f})
        AddStrike({b}, 0.18f, Midi(n + shift), 0.7f, 0.5f, kBrass, 0.02f, len - 0.18f - 0.4f, 0.4f);
    Finish(b, 0.45f);
    return b;
}

Buffer Whoosh(Ctx c) {
    float len = 0.5f * c.p;
    Buffer b = Make(len);
    AddHiss({b}, 0, len, {Pass::Band, {400, 1800, 500, len * 0.5f}, 0.6f, 1, Hump(len, 0.45f), 0, 0, c.seed});
    AddHiss({b}, 0, len, {Pass::High, {3000}, 0.7f, 0.15f, Hump(len, 0.45f), 0, 0, c.seed + 1});
    Finish(b, 0.38f);
    return b;
}

Buffer WhooshFast(Ctx c) {
    float len = 0.22f * c.p;
    Buffer b = Make(len);
    AddHiss({b}, 0, len, {Pass::Band, {900, 3500, 1500, len * 0.55f}, 0.7f, 1, Hump(len, 0.4f), 0, 0, c.seed});
    Finish(b, 0.38f);
    return b;
}

// A giggle: short voiced syllables, each gliding down a little, the whole run drifting in pitch.
struct Giggle {
    const Vowel& vowel;
    int syllables;
    float pitch, spacing, length, drift;  // drift: pitch change across the run (factor at the end)
    bool arch;                            // rises to the middle first, then falls
};

Buffer Laugh(Ctx c, const Giggle& g) {
    int count = g.syllables + (c.v == 1 ? 1 : 0);
    float len = g.spacing * static_cast<float>(count) + g.length + 0.05f;
    Buffer b = Make(len);
    for (int i = 0; i < count; ++i) {
        float x = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0;
        float contour = g.arch ? 1 + 0.12f * std::sin(kPi * x) : 1;
        float f = g.pitch * c.p * contour * std::pow(g.drift, x) * c.rng.Range(0.97f, 1.03f);
        float at = 0.03f + g.spacing * static_cast<float>(i) + c.rng.Range(-0.01f, 0.01f);
        AddVoice({b}, at, g.length, {f * 1.08f, f * 0.92f}, g.vowel, 0.025f, 1, c.seed + i);
    }
    Finish(b, 0.42f);
    return b;
}
Buffer Laugh01(Ctx c) { return Laugh(c, {kEe, 4, 430, 0.14f, 0.11f, 0.88f, false}); }  // "hee-hee-hee"
Buffer Laugh02(Ctx c) { return Laugh(c, {kAh, 3, 330, 0.17f, 0.13f, 0.85f, false}); }  // "ha-ha-ha"
Buffer Laugh03(Ctx c) { return Laugh(c, {kIh, 5, 520, 0.11f, 0.085f, 0.9f, true}); }   // "hi-hi-hi-hi"

struct Recipe {
    const char* name;
    Buffer (*make)(Ctx);
    int variations;
};

// In the order the game numbers its sounds.
constexpr std::array<Recipe, 36> kRecipes{{
    {"clothing", Clothing, 3},
    {"magic_down_02", MagicDown, 3},
    {"paper", Paper, 3},
    {"appearance", Appearance, 3},
    {"bubbleeffectcreate", Bubble, 3},
    {"correctly", Correctly, 3},
    {"buttonclick1", ButtonClick, 2},
    {"bounce", Bounce, 3},
    {"magic_puzzle_01", ShimmerUp, 3},
    {"magic_puzzle_02", ShimmerDown, 3},
    {"box", Box, 3},
    {"click", Click, 3},
    {"collectitem", CollectItem, 3},
    {"pyramid", Pyramid, 3},
    {"destroypool", DestroyPool, 2},
    {"eat", Eat, 3},
    {"error", Error, 2},
    {"fireworks", Fireworks, 3},
    {"box_close", BoxClose, 2},
    {"box_open", BoxOpen, 2},
    {"jump", Jump, 3},
    {"water", Water, 3},
    {"book", Book, 3},
    {"refrigeratorclose", FridgeClose, 2},
    {"refrigeratoropen", FridgeOpen, 2},
    {"cap", Cap, 3},
    {"nightie", Nightie, 3},
    {"toy", Toy, 3},
    {"character_emote_sad", Sad, 2},
    {"victory", Victory, 3},
    {"welldone", WellDone, 3},
    {"whoosh", Whoosh, 3},
    {"whooshfast", WhooshFast, 3},
    {"laugh01", Laugh01, 3},
    {"laugh02", Laugh02, 3},
    {"laugh03", Laugh03, 3},
}};

// ---------------------------------------------------------------------------------------------
// The tunes: a tiny sequencer over a looping buffer (note tails wrap round to the start, so the
// loop has no seam).

struct Note {
    float beat, beats, midi, vel;
};

enum class Voice { MusicBox, Tinkle, Marimba, Pluck, Pad, Bass, Shaker };

float StrikeSeconds(float decay, Timbre timbre) {
    float longest = 0;
    for (const Partial& p : timbre) longest = std::max(longest, p.decay);
    return decay * longest * 4.6f + 0.01f;
}

void Play(Buffer& song, float bpm, const std::vector<Note>& notes, Voice voice, float gain) {
    float beat = 60 / bpm;
    // A tune repeats its notes: each distinct note is rendered once and then copied in.
    std::map<std::array<float, 3>, Buffer> rendered;
    for (const Note& n : notes) {
        std::array<float, 3> key{n.midi, n.vel, voice == Voice::Pad ? n.beats : 0};
        auto [it, isNew] = rendered.try_emplace(key);
        Buffer& note = it->second;
        if (isNew) {
            float f = Midi(n.midi), g = gain * n.vel;
            auto strike = [&](float decay, Timbre timbre, float attack) {
                note = Make(StrikeSeconds(decay, timbre));
                AddStrike({note}, 0, f, decay, g, timbre, attack);
            };
            switch (voice) {
                case Voice::MusicBox: strike(0.45f, kMusicBox, 0.002f); break;
                case Voice::Tinkle: strike(0.25f, kTinkle, 0.002f); break;
                case Voice::Marimba: strike(0.3f, kMarimba, 0.003f); break;
                case Voice::Pluck: strike(0.15f, kMarimba, 0.003f); break;
                case Voice::Bass: strike(0.45f, kBass, 0.01f); break;
                case Voice::Pad: {  // a slow swell that fades gently; the two voices beat slowly
                    note = Make(n.beats * beat + 0.4f);
                    AddStrike({note}, 0, f, 2.5f, g, kPad, 0.25f, n.beats * beat, 0.35f);
                    break;
                }
                case Voice::Shaker:
                    note = Make(0.06f);
                    AddHiss({note}, 0, 0.06f, {Pass::High, {6000}, 0.7f, g, Perc(0.015f, 0.002f), 0, 0, 99});
                    break;
            }
        }
        AddInto({song, true}, Frames(n.beat * beat), note);
    }
}

struct Chord {
    float root, third, fifth;
};

// The menu: a calm waltz on a music box over soft chords, 8 bars of 3/4.
Buffer MenuTune() {
    constexpr float bpm = 108;
    constexpr int bars = 8, perBar = 3;
    Buffer song = Make(60.0f / bpm * bars * perBar);
    const std::array<Chord, bars> chords{{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62},
                                          {60, 64, 67}, {57, 60, 64}, {50, 53, 57}, {55, 59, 62}}};
    const std::array<std::vector<std::pair<float, float>>, bars> melody{{
        {{76, 1}, {79, 1}, {84, 1}},
        {{83, 1}, {81, 1}, {76, 1}},
        {{77, 1}, {81, 1}, {84, 1}},
        {{83, 2}, {79, 1}},
        {{84, 1}, {83, 1}, {79, 1}},
        {{81, 1}, {84, 1}, {88, 1}},
        {{89, 1}, {88, 1}, {86, 1}},
        {{86, 2}, {83, 1}},
    }};
    std::vector<Note> tune, waltz, pad, bass;
    for (int bar = 0; bar < bars; ++bar) {
        float at = static_cast<float>(bar * perBar);
        for (auto [midi, beats] : melody[bar]) {
            tune.push_back({at, beats, midi, 1});
            at += beats;
        }
        float start = static_cast<float>(bar * perBar);
        const Chord& c = chords[bar];
        for (float n : {c.root, c.third, c.fifth}) pad.push_back({start, perBar - 0.2f, n, 1});
        bass.push_back({start, 1, c.root - 12, 1});
        // the quiet "pa-pa" of the waltz, a softer tinkle under the tune
        for (float beat : {1.0f, 2.0f}) {
            waltz.push_back({start + beat, 1, c.third + 12, 1});
            waltz.push_back({start + beat, 1, c.fifth + 12, 1});
        }
    }
    Play(song, bpm, tune, Voice::MusicBox, 0.5f);
    Play(song, bpm, waltz, Voice::Tinkle, 0.11f);
    Play(song, bpm, pad, Voice::Pad, 0.06f);
    Play(song, bpm, bass, Voice::Bass, 0.3f);
    Finish(song, 0.3f);
    return song;
}

// The mini-games: a lighter, bouncier marimba tune, 8 bars of 4/4.
Buffer GameplayTune() {
    constexpr float bpm = 126;
    constexpr int bars = 8, perBar = 4;
    Buffer song = Make(60.0f / bpm * bars * perBar);
    const std::array<Chord, bars> chords{{{60, 64, 67}, {65, 69, 72}, {67, 71, 74}, {60, 64, 67},
                                          {57, 60, 64}, {65, 69, 72}, {67, 71, 74}, {67, 71, 74}}};
    using Run = std::vector<std::array<float, 2>>;  // beat in the bar, note
    const std::array<Run, bars> melody{{
        {{0, 79}, {1, 76}, {1.5f, 79}, {2, 84}, {3, 79}},
        {{0, 81}, {1, 77}, {1.5f, 81}, {2, 84}, {3, 81}},
        {{0, 83}, {1, 79}, {1.5f, 83}, {2, 86}, {3, 83}},
        {{0, 84}, {0.5f, 88}, {1, 86}, {1.5f, 84}, {2, 79}},
        {{0, 88}, {1, 84}, {1.5f, 88}, {2, 81}, {3, 84}},
        {{0, 84}, {1, 81}, {1.5f, 84}, {2, 77}, {3, 81}},
        {{0, 83}, {0.5f, 86}, {1, 83}, {1.5f, 79}, {2, 81}, {2.5f, 83}, {3, 86}},
        {{0, 86}, {1, 83}, {1.5f, 79}, {2, 83}, {3, 86}},
    }};
    std::vector<Note> tune, plucks, bass, shaker;
    for (int bar = 0; bar < bars; ++bar) {
        float start = static_cast<float>(bar * perBar);
        for (auto [beat, midi] : melody[bar]) tune.push_back({start + beat, 0.5f, midi, 1});
        const Chord& c = chords[bar];
        float root = c.root > 62 ? c.root - 12 : c.root;  // keep the chords low and out of the way
        for (float beat : {1.0f, 3.0f})
            for (float n : {root, c.third > 66 ? c.third - 12 : c.third, c.fifth > 69 ? c.fifth - 12 : c.fifth})
                plucks.push_back({start + beat, 0.5f, n, 1});
        bass.push_back({start, 1, root - 12, 1});
        bass.push_back({start + 2, 1, root - 5, 0.8f});
        for (int i = 0; i < perBar; ++i) shaker.push_back({start + static_cast<float>(i) + 0.5f, 0.25f, 0, 1});
    }
    Play(song, bpm, tune, Voice::Marimba, 0.55f);
    Play(song, bpm, plucks, Voice::Pluck, 0.12f);
    Play(song, bpm, bass, Voice::Bass, 0.35f);
    Play(song, bpm, shaker, Voice::Shaker, 0.05f);
    Finish(song, 0.3f);
    return song;
}

engine::PcmMixer::Samples Share(Buffer b) { return std::make_shared<const Buffer>(std::move(b)); }

}  // namespace

const std::vector<std::string>& SoundGroupNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const Recipe& r : kRecipes) v.emplace_back(r.name);
        return v;
    }();
    return names;
}

const std::vector<std::string>& PlaylistNames() {
    static const std::vector<std::string> names{"Music", "Gameplay"};
    return names;
}

void AddSounds(engine::PcmMixer& mixer) {
    uint32_t seed = 1;
    for (const Recipe& r : kRecipes) {
        std::vector<engine::PcmMixer::Samples> variations;
        for (int v = 0; v < r.variations; ++v) {
            Rng rng(seed * 7919u + 17u);
            variations.push_back(Share(r.make({v, std::array{1.0f, 1.06f, 0.94f}[v], rng, seed})));
            seed += 101;
        }
        mixer.AddGroup(r.name, std::move(variations));
    }
    auto menu = Share(MenuTune());
    mixer.AddPlaylist("Music", {menu});
    mixer.AddPlaylist("Gameplay", {Share(GameplayTune())});
    mixer.AddClip("music_loop", menu);
}

std::unique_ptr<engine::PcmMixer> MakePcmMixer() {
    auto mixer = std::make_unique<engine::PcmMixer>(kRate);
    AddSounds(*mixer);
    return mixer;
}

std::unique_ptr<engine::Mixer> MakeMixer() { return MakePcmMixer(); }

}  // namespace content
