#include "content/sounds_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace content::synth {

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

namespace {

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


// A struck note that reaches the end of an effect's buffer lets the buffer grow so that it can
// die away; returns how many frames it may now sound for.
long RingOut(Out out, long start, long frames, long ring) {
    long n = static_cast<long>(out.b.size());
    if (out.wrap || ring <= frames || start >= n || start + frames < n) return frames;
    long end = std::min(start + ring, static_cast<long>(Frames(kLongestEffect)));
    if (end > n) out.b.resize(static_cast<std::size_t>(end), 0.0f);
    return std::max(frames, end - start);
}

// A decay that the end of an effect cuts while it is still heard fades out over the sound's last
// stretch instead, so that the effect keeps its length and still ends in silence.
Env FadedAtTheEnd(Out out, long start, int frames, Env e) {
    bool cut = e.exponential && e.sustain <= 0 && Frames(e.attack + kRingOut * e.decay) > frames;
    if (cut && !out.wrap && start + frames >= static_cast<long>(out.b.size()))
        e.release = std::max(e.release, std::min(static_cast<float>(frames) / (3 * kRateF), 0.1f));
    return e;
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

// side by side. The first N partials (the longest ringing ones) are summed over [from, to).
struct Partials {
    double C[4] = {}, R[4] = {}, e0[4] = {}, e1[4] = {}, o0[4] = {}, o1[4] = {};
    long end[4] = {};  // where each partial has faded to -60 dB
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

}  // namespace

void AddTone(Out out, float at, float length, const Tone& t) {
    int frames = Frames(length);
    long start = Frames(at);
    EnvGen env(FadedAtTheEnd(out, start, frames, t.env), frames);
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

void AddHiss(Out out, float at, float length, const Hiss& h) {
    int frames = Frames(length);
    long start = Frames(at);
    EnvGen env(FadedAtTheEnd(out, start, frames, h.env), frames);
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

void AddStrike(Out out, float at, float freq, float decay, float gain, Timbre timbre, float attack, float hold,
               float release) {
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
        ps.end[k] = static_cast<long>(d * kRingOut * kRate) & ~1L;
    }
    long frames = used ? ps.end[0] : 0;
    if (hold > 0) frames = std::min(frames, static_cast<long>(Frames(hold + release)));
    if (!out.wrap) {
        long start = Frames(at), room = static_cast<long>(out.b.size()) - start;
        frames = room > 0 ? std::min(frames, RingOut(out, start, room, frames)) : 0;
    }
    frames &= ~1L;
    if (frames <= 0) return;
    const bool cut = frames < ps.end[0];  // no room to die away: faded out over its last stretch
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
    if (cut && hold <= 0) fade = std::min(frames / 3, static_cast<long>(Frames(0.4f)));
    for (long i = 0; i < fade; ++i) {
        float r = static_cast<float>(i) / static_cast<float>(fade);
        note[frames - 1 - i] *= r * r * r;
    }
    AddInto(out, Frames(at), note);
}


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

void Finish(Buffer& b, float peak) {
    float top = 0;
    for (float s : b) top = std::max(top, std::fabs(s));
    if (top <= 0) return;
    float k = peak / top;
    for (float& s : b) s *= k;
    const float quiet = peak * 0.001f;
    std::size_t end = b.size();
    while (end > 0 && std::fabs(b[end - 1]) < quiet) --end;
    b.resize(std::min(b.size(), end + Frames(0.025f)));  // and ends on a moment of silence
    int fade = std::min<int>(static_cast<int>(b.size()), 128);
    for (int i = 0; i < fade; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

Buffer Make(float seconds) { return Buffer(static_cast<std::size_t>(Frames(seconds)), 0.0f); }

}  // namespace content::synth
