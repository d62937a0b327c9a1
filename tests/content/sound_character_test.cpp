// What the sounds are like, measured on the real synth's output: the variations of a group differ
// in more than pitch, and the hushing, rustling sounds made of noise are told apart by their band
// and their envelope.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <string>
#include <vector>

#include "content/sounds.h"
#include "engine/pcm_mixer.h"
#include "support/made_sounds.h"

using engine::PcmMixer;

namespace {

constexpr int kRate = 44100;

const PcmMixer& Sounds() { return testsupport::MadeSounds(); }

std::vector<float> ToFloat(const std::vector<int16_t>& s) {
    std::vector<float> out(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) out[i] = static_cast<float>(s[i]) / 32768;
    return out;
}

double Db(double power) { return 10 * std::log10(std::max(power, 1e-12)); }

// The loudness over time: 10 ms slices, in dB under the loudest slice, nothing below -40.
constexpr int kSlice = kRate / 100;
constexpr double kEnvelopeFloor = -40;

std::vector<double> Envelope(const std::vector<float>& s) {
    std::vector<double> env;
    for (std::size_t i = 0; i < s.size(); i += kSlice) {
        double sum = 0;
        std::size_t end = std::min(s.size(), i + kSlice);
        for (std::size_t k = i; k < end; ++k) sum += static_cast<double>(s[k]) * s[k];
        env.push_back(Db(sum / kSlice));
    }
    double top = *std::max_element(env.begin(), env.end());
    for (double& e : env) e = std::max(kEnvelopeFloor, e - top);
    return env;
}

// How far apart two envelopes are: the root mean square of their difference in dB, slice by
// slice from the start, the shorter one continued with silence.
double EnvelopeDistance(std::vector<double> a, std::vector<double> b) {
    std::size_t n = std::max(a.size(), b.size());
    a.resize(n, kEnvelopeFloor);
    b.resize(n, kEnvelopeFloor);
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum / static_cast<double>(n));
}

// Where the energy sits: half-octave bands from 125 Hz to 16 kHz over the whole sound (Hann
// windows of 2048, half overlapping), in dB of the whole, nothing below -30.
constexpr int kFft = 2048;
constexpr int kBands = 14;
constexpr double kBandFloor = -30;

void Fft(std::vector<std::complex<double>>& x) {
    const std::size_t n = x.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> w = std::polar(1.0, -2 * M_PI / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1;
            for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
                auto u = x[i + k], v = x[i + k + len / 2] * wk;
                x[i + k] = u + v;
                x[i + k + len / 2] = u - v;
            }
        }
    }
}

std::vector<double> Bands(const std::vector<float>& s) {
    std::vector<double> power(kBands, 0.0);
    std::vector<std::complex<double>> x(kFft);
    for (std::size_t at = 0; at < s.size(); at += kFft / 2) {
        for (int i = 0; i < kFft; ++i) {
            double w = 0.5 - 0.5 * std::cos(2 * M_PI * i / kFft);
            x[i] = at + i < s.size() ? s[at + i] * w : 0.0;
        }
        Fft(x);
        for (int bin = 1; bin < kFft / 2; ++bin) {
            double f = static_cast<double>(bin) * kRate / kFft;
            int band = static_cast<int>(std::floor(2 * std::log2(f / 125)));
            if (band >= 0 && band < kBands) power[band] += std::norm(x[bin]);
        }
    }
    double total = 0;
    for (double p : power) total += p;
    std::vector<double> db;
    for (double p : power) db.push_back(std::max(kBandFloor, Db(p / total)));
    return db;
}

// The root mean square of two band profiles' difference, in dB.
double BandDistance(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (int i = 0; i < kBands; ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum / kBands);
}

struct Character {
    std::vector<double> envelope, bands;
};

std::vector<Character> CharactersOf(const std::string& group) {
    std::vector<Character> out;
    for (const auto& v : Sounds().Variations(group)) {
        auto s = ToFloat(*v);
        out.push_back({Envelope(s), Bands(s)});
    }
    return out;
}

}  // namespace

// A variation that is only the same sound played higher or lower has the same envelope: pairs
// made that way measure 0.0 to 0.7 dB apart here. Every two variations of a group differ by at
// least 2 dB: in rhythm, attack, ring or length.
TEST(SoundCharacter, VariationsOfAGroupDifferInMoreThanPitch) {
    constexpr double kLeast = 2;
    for (const auto& name : content::SoundGroupNames()) {
        SCOPED_TRACE(name);
        auto c = CharactersOf(name);
        for (std::size_t i = 0; i < c.size(); ++i)
            for (std::size_t j = i + 1; j < c.size(); ++j)
                EXPECT_GE(EnvelopeDistance(c[i].envelope, c[j].envelope), kLeast) << "variations " << i << " and " << j;
    }
}

// The sounds made of noise are told apart by where their energy sits and by how it comes and
// goes: any variation of one against any variation of another differs by at least 4 dB in its
// band profile and at least 8 dB in its envelope. (The first recipes had pairs at 1.5 dB of band
// and 2 to 3.5 dB of envelope, and were hard to tell apart.)
TEST(SoundCharacter, NoiseSoundsDifferInBandAndEnvelope) {
    constexpr double kLeastBand = 4, kLeastEnvelope = 8;
    const std::vector<std::string> noisy{"nightie", "clothing", "eat", "whoosh", "box_close", "refrigeratorclose"};
    std::vector<std::vector<Character>> all;
    for (const auto& name : noisy) all.push_back(CharactersOf(name));
    for (std::size_t a = 0; a < noisy.size(); ++a)
        for (std::size_t b = a + 1; b < noisy.size(); ++b) {
            SCOPED_TRACE(noisy[a] + " and " + noisy[b]);
            double band = 1e9, envelope = 1e9;
            for (const auto& x : all[a])
                for (const auto& y : all[b]) {
                    band = std::min(band, BandDistance(x.bands, y.bands));
                    envelope = std::min(envelope, EnvelopeDistance(x.envelope, y.envelope));
                }
            EXPECT_GE(band, kLeastBand);
            EXPECT_GE(envelope, kLeastEnvelope);
        }
}
