#include "content/sounds_bank.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/sounds_parts.h"
#include "engine/loudness.h"

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace content {

using engine::PcmMixer;
using synth::Buffer;
using synth::kRate;

namespace {

// No single sound peaks above this (-4.4 dBFS), so one alone never reaches the limiter.
constexpr float kPeakLimit = 0.6f;

// Scales a variation to its role's loudness (within the peak limit) and keeps it as 16 bits.
PcmMixer::Samples Level(const Buffer& b, float lufs) {
    engine::LoudnessMeter meter(kRate, 2);
    meter.AddMonoOnBothChannels(b.data(), static_cast<int>(b.size()));
    float peak = 0;
    for (float s : b) peak = std::max(peak, std::fabs(s));
    float gain = peak > 0 ? std::pow(10.0f, (lufs - static_cast<float>(meter.Integrated())) / 20) : 0;
    gain = std::min(gain, peak > 0 ? kPeakLimit / peak : 0);
    auto out = std::make_shared<std::vector<int16_t>>(b.size());
    for (std::size_t i = 0; i < b.size(); ++i)
        (*out)[i] = static_cast<int16_t>(std::lround(std::clamp(b[i] * gain, -1.0f, 1.0f) * 32767));
    return out;
}

}  // namespace

PcmMixer::Samples SoundBank::Make(int group, int variation) {
    const auto recipes = synth::EffectRecipes();
    if (group < 0 || group >= static_cast<int>(recipes.size())) return nullptr;
    const synth::Recipe& r = recipes[static_cast<std::size_t>(group)];
    if (variation < 0 || variation >= r.variations) return nullptr;
    // Every variation has a seed of its own, counted through the whole list in order.
    int before = variation;
    for (int g = 0; g < group; ++g) before += recipes[static_cast<std::size_t>(g)].variations;
    const uint32_t seed = 1 + 101u * static_cast<uint32_t>(before);
    synth::Rng rng(seed * 7919u + 17u);
    const float pitch = std::array{1.0f, 1.06f, 0.94f}[static_cast<std::size_t>(variation % 3)];
    return Level(r.make({variation, pitch, rng, seed}), LevelOf(r.role).lufs);
}

SoundBank::SoundBank(std::size_t mostBytes, bool ahead) : most_(mostBytes), thread_(ahead && kThreads) {
    const auto recipes = synth::EffectRecipes();
    for (const synth::Recipe& r : recipes) slots_.emplace_back(static_cast<std::size_t>(r.variations));
    wanted_.assign(recipes.size(), false);
}

SoundBank::~SoundBank() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stop_ = true;
        ahead_.clear();
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

PcmMixer::Samples SoundBank::Get(int group, int variation) {
    if (group < 0 || group >= static_cast<int>(slots_.size())) return nullptr;
    auto& variations = slots_[static_cast<std::size_t>(group)];
    if (variation < 0 || variation >= static_cast<int>(variations.size())) return nullptr;
    Hold hold(lock_);
    Slot& slot = variations[static_cast<std::size_t>(variation)];
    // Being made ahead just now: waiting for it is sooner than starting again.
    changed_.wait(hold, [&] { return !slot.making; });
    if (slot.kept) {
        slot.used = ++clock_;
        return slot.kept;
    }
    return Fill(hold, group, variation, false);
}

PcmMixer::Samples SoundBank::Fill(Hold& hold, int group, int variation, bool forAhead) {
    Slot& slot = slots_[static_cast<std::size_t>(group)][static_cast<std::size_t>(variation)];
    slot.making = true;
    hold.unlock();
    PcmMixer::Samples made;
    try {
        made = Make(group, variation);
    } catch (const std::bad_alloc&) {
        made = nullptr;  // no memory for it: this sound is not heard, the game goes on
    }
    hold.lock();
    slot.making = false;
    // Made ahead for a scene that has closed meanwhile: not worth keeping.
    if (made && !(forAhead && !wanted_[static_cast<std::size_t>(group)])) {
        Keep(slot, made);
        TrimToBound();
    }
    changed_.notify_all();
    return made;
}

void SoundBank::Keep(Slot& slot, PcmMixer::Samples samples) {
    Drop(slot);
    bytes_ += samples->size() * sizeof(int16_t);
    slot.kept = std::move(samples);
    slot.used = ++clock_;
}

// A voice still playing the samples keeps them until it ends; the bank only lets go of its own hold.
void SoundBank::Drop(Slot& slot) {
    if (!slot.kept) return;
    bytes_ -= slot.kept->size() * sizeof(int16_t);
    slot.kept.reset();
}

void SoundBank::TrimToBound() {
    while (bytes_ > most_) {
        // The least recently asked for goes first, sounds of other scenes before the scene's own.
        Slot* oldest = nullptr;
        bool oldestWanted = true;
        for (std::size_t g = 0; g < slots_.size(); ++g)
            for (Slot& s : slots_[g]) {
                if (!s.kept) continue;
                bool wanted = wanted_[g];
                if (!oldest || (oldestWanted && !wanted) || (wanted == oldestWanted && s.used < oldest->used)) {
                    oldest = &s;
                    oldestWanted = wanted;
                }
            }
        if (!oldest) return;
        Drop(*oldest);
    }
}

void SoundBank::Prepare(const std::vector<std::string>& groups) {
    const auto recipes = synth::EffectRecipes();
    {
        std::lock_guard<std::mutex> hold(lock_);
        std::fill(wanted_.begin(), wanted_.end(), false);
        ahead_.clear();
        for (const std::string& name : groups)
            for (std::size_t g = 0; g < recipes.size(); ++g)
                if (name == recipes[g].name && !wanted_[g]) {
                    wanted_[g] = true;
                    for (int v = 0; v < static_cast<int>(slots_[g].size()); ++v)
                        if (!slots_[g][static_cast<std::size_t>(v)].kept) ahead_.emplace_back(static_cast<int>(g), v);
                }
        // The scene before has closed: its sounds go, once the voices playing them end.
        for (std::size_t g = 0; g < slots_.size(); ++g)
            if (!wanted_[g])
                for (Slot& s : slots_[g]) Drop(s);
        if (thread_ && !ahead_.empty() && !worker_.joinable()) worker_ = std::thread([this] { Work(); });
    }
    changed_.notify_all();
}

bool SoundBank::MakeNextAhead(Hold& hold) {
    while (!ahead_.empty()) {
        auto [g, v] = ahead_.front();
        ahead_.pop_front();
        Slot& slot = slots_[static_cast<std::size_t>(g)][static_cast<std::size_t>(v)];
        if (slot.kept || slot.making) continue;  // asked for meanwhile
        Fill(hold, g, v, true);
        return true;
    }
    return false;
}

void SoundBank::Work() {
#ifdef __linux__
    // Below the game's own threads: on a small device the frame goes first.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
    Hold hold(lock_);
    while (!stop_) {
        if (!MakeNextAhead(hold)) changed_.wait(hold, [&] { return stop_ || !ahead_.empty(); });
    }
}

void SoundBank::Spare() {
    if (thread_) return;
    Hold hold(lock_);
    MakeNextAhead(hold);
}

void SoundBank::WaitAhead() {
    Hold hold(lock_);
    if (!thread_)
        while (MakeNextAhead(hold)) {
        }
    changed_.wait(hold, [&] {
        if (!ahead_.empty()) return false;
        for (auto& variations : slots_)
            for (Slot& s : variations)
                if (s.making) return false;
        return true;
    });
}

bool SoundBank::Has(int group, int variation) const {
    std::lock_guard<std::mutex> hold(lock_);
    if (group < 0 || group >= static_cast<int>(slots_.size())) return false;
    auto& variations = slots_[static_cast<std::size_t>(group)];
    return variation >= 0 && variation < static_cast<int>(variations.size()) &&
           variations[static_cast<std::size_t>(variation)].kept != nullptr;
}

std::size_t SoundBank::Bytes() const {
    std::lock_guard<std::mutex> hold(lock_);
    return bytes_;
}

}  // namespace content
