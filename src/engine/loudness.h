// Loudness as ears judge it, in the broadcast way: K-weighting (a high-pass under the lowest
// bass and a shelf that lifts the top, as the head does), mean square summed over the channels,
// in LUFS. The game sets its sound levels by role with it, and its tests measure the mix.
#pragma once

#include <vector>

namespace engine {

class LoudnessMeter {
public:
    static constexpr double kSilence = -70;  // LUFS: blocks below this are left out, and nothing reads lower

    LoudnessMeter(int sampleRate, int channels);

    // Interleaved frames of `channels` samples each.
    void Add(const float* frames, int count);
    // A mono sound as the mixer plays it, on both speakers.
    void AddMonoOnBothChannels(const float* samples, int count);

    // Integrated loudness: 400 ms blocks every 100 ms, gated at -70 LUFS and then 10 LU under the
    // mean of what is left. A sound shorter than a block is one block as long as the sound.
    double Integrated() const;
    // The loudest stretch of `seconds` (rounded to 100 ms steps): 0.4 is the momentary loudness,
    // 3 the short-term; a run shorter than the stretch is measured whole.
    double MaxOver(double seconds) const;
    double Seconds() const;

private:
    struct Biquad {
        double b0, b1, b2, a1, a2;
        double z1 = 0, z2 = 0;
        double Run(double x) {
            double y = b0 * x + z1;
            z1 = b1 * x - a1 * y + z2;
            z2 = b2 * x - a2 * y;
            return y;
        }
    };
    void Sample(int channel, double x);
    void EndFrame();

    int rate_, channels_, stepFrames_;
    std::vector<Biquad> shelf_, highPass_;
    double frameSum_ = 0;    // weighted square of the current frame, all channels
    double stepSum_ = 0;     // over the current 100 ms step
    int stepCount_ = 0;      // frames in it
    std::vector<double> steps_;  // mean square of every finished 100 ms step
};

// LUFS of a mean square.
double LoudnessOf(double meanSquare);

}  // namespace engine
