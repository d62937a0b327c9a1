// The effects as they are needed: each variation is made by its recipe the first time it is asked
// for (or ahead, when a scene says which sounds it is likely to ask for), kept while it is likely
// to be heard again, and let go when its scene closes or when more than a set number of bytes
// would be kept. A variation comes out the same sample for sample whenever, in whatever order and
// on whatever thread it is made.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "content/sounds.h"
#include "engine/pcm_mixer.h"

namespace content {

class SoundBank final : public engine::PcmMixer::SoundSource {
public:
    // With `ahead` the sounds a scene prepares are made on a thread of the bank's own; without,
    // one of them is made at each Spare() call (a page without threads: its mixing runs on the
    // game's thread between frames).
    explicit SoundBank(std::size_t mostBytes = kMostSoundBytes, bool ahead = kThreads);
    ~SoundBank() override;
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    engine::PcmMixer::Samples Get(int group, int variation) override;
    void Prepare(const std::vector<std::string>& groups) override;
    void Spare() override;
    std::size_t Bytes() const override;

    // Waits until every sound asked for ahead is made (tests and tools).
    void WaitAhead();
    // Whether the variation is at hand now, without making it.
    bool Has(int group, int variation) const;

    // Variation `variation` of effect `group`, in the order the game numbers its sounds, at the
    // loudness of its role, as 16-bit mono samples.
    static engine::PcmMixer::Samples Make(int group, int variation);

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool kThreads = false;
#else
    static constexpr bool kThreads = true;
#endif

private:
    struct Slot {
        engine::PcmMixer::Samples kept;
        bool making = false;
        uint64_t used = 0;  // when it was last asked for
    };
    using Hold = std::unique_lock<std::mutex>;

    // Makes the variation with the lock let go meanwhile; returns with it held again.
    engine::PcmMixer::Samples Fill(Hold& hold, int group, int variation, bool forAhead);
    // Takes the next sound asked for ahead and makes it; false when there is none.
    bool MakeNextAhead(Hold& hold);
    void Keep(Slot& slot, engine::PcmMixer::Samples samples);
    void Drop(Slot& slot);
    void TrimToBound();
    void Work();

    const std::size_t most_;
    const bool thread_;
    mutable std::mutex lock_;
    std::condition_variable changed_;  // a sound was made, or work came, or the bank closes
    std::vector<std::vector<Slot>> slots_;  // [group][variation]
    std::vector<bool> wanted_;              // the groups of the scene under way
    std::deque<std::pair<int, int>> ahead_;
    std::size_t bytes_ = 0;
    uint64_t clock_ = 0;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace content
