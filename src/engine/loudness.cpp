#include "engine/loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// The K-weighting curve as two analogue-style sections, turned into filters for any rate: a
// +4 dB shelf from about 1.7 kHz up, and a gentle high-pass at 38 Hz.
constexpr double kShelfHz = 1681.974450955533, kShelfDb = 3.999843853973347, kShelfQ = 0.7071752369554196;
constexpr double kHighPassHz = 38.13547087602444, kHighPassQ = 0.5003270373238773;
constexpr double kStepSeconds = 0.1;
constexpr int kStepsPerBlock = 4;  // 400 ms blocks, 75 % overlap
constexpr double kRelativeGate = -10;

}  // namespace

double LoudnessOf(double meanSquare) {
    if (!(meanSquare > 0)) return LoudnessMeter::kSilence;
    return std::max(LoudnessMeter::kSilence, -0.691 + 10 * std::log10(meanSquare));
}

LoudnessMeter::LoudnessMeter(int sampleRate, int channels)
    : rate_(std::max(8000, sampleRate)), channels_(std::clamp(channels, 1, 8)),
      stepFrames_(static_cast<int>(std::lround(kStepSeconds * rate_))) {
    const double pi = std::numbers::pi;
    double k = std::tan(pi * kShelfHz / rate_);
    double vh = std::pow(10.0, kShelfDb / 20), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / kShelfQ + k * k;
    Biquad shelf{(vh + vb * k / kShelfQ + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / kShelfQ + k * k) / a0,
                 2 * (k * k - 1) / a0, (1 - k / kShelfQ + k * k) / a0};
    k = std::tan(pi * kHighPassHz / rate_);
    a0 = 1 + k / kHighPassQ + k * k;
    Biquad highPass{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / kHighPassQ + k * k) / a0};
    shelf_.assign(static_cast<size_t>(channels_), shelf);
    highPass_.assign(static_cast<size_t>(channels_), highPass);
}

void LoudnessMeter::Sample(int channel, double x) {
    double y = highPass_[channel].Run(shelf_[channel].Run(x));
    frameSum_ += y * y;  // every channel of a plain stereo pair weighs 1
}

void LoudnessMeter::EndFrame() {
    stepSum_ += frameSum_;
    frameSum_ = 0;
    if (++stepCount_ == stepFrames_) {
        steps_.push_back(stepSum_ / stepCount_);
        stepSum_ = 0;
        stepCount_ = 0;
    }
}

void LoudnessMeter::Add(const float* frames, int count) {
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < channels_; ++c) Sample(c, frames[static_cast<size_t>(i) * channels_ + c]);
        EndFrame();
    }
}

void LoudnessMeter::AddMonoOnBothChannels(const float* samples, int count) {
    // Both speakers carry the same signal: one filter, counted twice.
    for (int i = 0; i < count; ++i) {
        double y = highPass_[0].Run(shelf_[0].Run(samples[i]));
        frameSum_ += 2 * y * y;
        EndFrame();
    }
}

double LoudnessMeter::Seconds() const {
    return (static_cast<double>(steps_.size()) * stepFrames_ + stepCount_) / rate_;
}

namespace {

// Mean squares of every window of `width` steps (the unfinished step counted with its own
// length); a run shorter than one window is one window.
std::vector<double> Windows(const std::vector<double>& steps, double partialSum, int partialCount, int stepFrames,
                            int width) {
    std::vector<double> energy;  // squared sums per step, and their frames
    std::vector<double> frames;
    for (double s : steps) energy.push_back(s * stepFrames), frames.push_back(stepFrames);
    if (partialCount > 0) energy.push_back(partialSum), frames.push_back(partialCount);
    std::vector<double> out;
    int n = static_cast<int>(energy.size());
    if (n == 0) return out;
    int w = std::min(width, n);
    for (int i = 0; i + w <= n; ++i) {
        double e = 0, f = 0;
        for (int k = i; k < i + w; ++k) e += energy[k], f += frames[k];
        out.push_back(e / f);
    }
    return out;
}

}  // namespace

double LoudnessMeter::Integrated() const {
    std::vector<double> blocks = Windows(steps_, stepSum_, stepCount_, stepFrames_, kStepsPerBlock);
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double b : blocks)
            if (LoudnessOf(b) > gate) sum += b, ++n;
        return n ? sum / n : 0.0;
    };
    double first = gatedMean(kSilence);
    if (first <= 0) return kSilence;
    return LoudnessOf(gatedMean(LoudnessOf(first) + kRelativeGate));
}

double LoudnessMeter::MaxOver(double seconds) const {
    int width = std::max(1, static_cast<int>(std::lround(seconds / kStepSeconds)));
    double top = 0;
    for (double w : Windows(steps_, stepSum_, stepCount_, stepFrames_, width)) top = std::max(top, w);
    return LoudnessOf(top);
}

}  // namespace engine
