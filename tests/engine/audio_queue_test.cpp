// The queue between the window's loop and its sound device: the loop keeps it short, the device
// never plays a gap when the loop stalls, and the sound comes out whole and in order whichever
// side mixed it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio.h"
#include "engine/pcm_mixer.h"

namespace {

// A mixer whose every frame carries its own number, so gaps and swaps show.
class CountingMixer : public engine::Mixer {
public:
    void PlayGroup(const std::string&, float, float) override {}
    void SetGroupVolume(const std::string&, float) override {}
    void SetPlaylistsVolume(float) override {}
    void SetGroupsVolume(float) override {}
    void StartPlaylist(const std::string&) override {}
    void PlayClip(const std::string&, bool) override {}
    void Render(float* stereo, int frames) override {
        for (int i = 0; i < frames; ++i) stereo[2 * i] = stereo[2 * i + 1] = static_cast<float>(next_++);
    }

private:
    long next_ = 0;
};

}  // namespace

TEST(AudioQueue, TheLoopKeepsItShortAndTheDeviceMixesWhatAStalledLoopLeftOut) {
    CountingMixer mixer;
    engine::AudioQueue queue(mixer, 882);  // 20 ms at 44100
    queue.TopUp();
    EXPECT_EQ(queue.Queued(), 882);
    queue.TopUp();
    EXPECT_EQ(queue.Queued(), 882) << "topped up, not grown";

    std::vector<float> out(2 * 256);
    std::vector<float> heard;
    auto take = [&] {
        queue.Take(out.data(), 256);
        for (int i = 0; i < 256; ++i) heard.push_back(out[2 * i]);
    };
    take();
    EXPECT_EQ(queue.Queued(), 882 - 256);
    EXPECT_EQ(queue.MixedByDevice(), 0);
    for (int i = 0; i < 6; ++i) take();  // the loop stalls for 40 ms
    EXPECT_EQ(queue.MixedByDevice(), 7 * 256 - 882);
    queue.TopUp();
    take();
    for (std::size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(heard[i], static_cast<float>(i)) << "no gap, no swap";
}

TEST(AudioQueue, ADeviceThreadAndAStallingLoopTogetherPlayEveryFrameOnce) {
    CountingMixer mixer;
    engine::LockedMixer locked(mixer);
    engine::AudioQueue queue(locked, 882);
    std::atomic<bool> stop{false};
    std::vector<float> heard;
    std::thread device([&] {
        std::vector<float> out(2 * 256);
        while (!stop) {
            queue.Take(out.data(), 256);
            for (int i = 0; i < 256; ++i) heard.push_back(out[2 * i]);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    });
    for (int frame = 0; frame < 200; ++frame) {
        queue.TopUp();
        if (frame % 50 == 49) std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a stall
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    stop = true;
    device.join();
    ASSERT_GT(heard.size(), 1000u);
    for (std::size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(heard[i], static_cast<float>(i));
    EXPECT_GT(queue.MixedByDevice(), 0) << "the stalls were covered by the device";
}

// A sound asked for in a frame starts where that frame's share of the output begins: two sounds
// asked for one frame apart come out exactly the frames apart that the loop mixed between them,
// whatever the device's block, never together at the start of the next block.
TEST(AudioQueue, ASoundStartsAtItsFramesPlaceInTheOutputNotAtTheNextBlock) {
    engine::PcmMixer mixer;
    mixer.AddGroup("tick", {std::make_shared<const std::vector<int16_t>>(400, int16_t{8000})});
    engine::AudioQueue queue(mixer, 882);
    std::vector<float> heard, block(2 * 256);
    auto device = [&](int blocks) {
        for (int b = 0; b < blocks; ++b) {
            queue.Take(block.data(), 256);
            for (int i = 0; i < 256; ++i) heard.push_back(block[2 * i]);
        }
    };
    queue.TopUp();
    std::vector<long long> asked;
    for (int frame = 0; frame < 6; ++frame) {
        device(3);  // 768 frames played while the loop runs one frame
        asked.push_back(queue.Mixed());
        mixer.PlayGroup("tick");
        queue.TopUp();
    }
    device(8);
    std::vector<long long> onsets;
    for (std::size_t i = 1; i < heard.size(); ++i)
        if (heard[i] != 0 && heard[i - 1] == 0) onsets.push_back(static_cast<long long>(i));
    ASSERT_EQ(onsets.size(), asked.size());
    for (std::size_t k = 0; k < asked.size(); ++k) {
        EXPECT_EQ(onsets[k], asked[k] + engine::PcmMixer::kLookaheadFrames - 1) << "sound " << k;
        if (k > 0) EXPECT_EQ(onsets[k] - onsets[k - 1], 768) << "one frame's worth after the one before";
    }
}
