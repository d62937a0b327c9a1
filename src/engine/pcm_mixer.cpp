/*
 * Turns requests for sounds, playlists and clips into interleaved stereo with the same sample on
 * both sides. Requests only change state: voices for groups, and three tracks for the clip, the
 * current playlist and the one fading out. Render then works through that state in chunks, summing
 * voices into an effects bus and tracks into a music bus, and joins the two through master
 * volumes, leveller, ducking and limiter. Advance moves the same state on without sound. Both
 * count frames in now_, the clock that voice start times refer to. Unknown names are ignored, so
 * content comes first.
 */
#include "engine/pcm_mixer.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace engine {

namespace {

constexpr int kChunk = 256;            // frames mixed at a time
constexpr int kStealFrames = 128;      // fade-out of a voice that gives way (about 3 ms)
constexpr float kRampSeconds = 0.01f;  // master volumes glide this long
constexpr float kVoiceRampSeconds = 0.005f;
constexpr float kDuckAttackSeconds = 0.03f, kDuckReleaseSeconds = 0.4f;
constexpr float kLimiterReleaseSeconds = 0.12f;
constexpr float kMaxGain = 8;
constexpr float kFromInt16 = 1.0f / 32768;
constexpr std::size_t kMaxTails = 4;

// Volumes and delays come from game code: anything odd (negative, NaN) becomes silence or now.
float Clean(float v, float hi) {
    // Written as a negated test because a comparison with NaN is false: NaN and negatives both
    // land here.
    if (!(v > 0)) return 0;
    return v < hi ? v : hi;
}

float FromDb(float db) { return std::pow(10.0f, db / 20); }

PcmMixer::GroupMix CleanMix(PcmMixer::GroupMix mix) {
    mix.volume = Clean(mix.volume, kMaxGain);
    mix.retriggerGap = Clean(mix.retriggerGap, 1);
    mix.duck = std::clamp(mix.duck, 0.0f, 1.0f);  // NaN stays NaN here...
    if (!(mix.duck >= 0)) mix.duck = 1;           // ...and means no ducking
    return mix;
}

// The song shares its sample buffer and holds no position; each Play gives a player with its own,
// so one song can sound in two tracks at once.
class Sampled final : public PcmMixer::Song {
public:
    explicit Sampled(PcmMixer::Samples s) : s_(std::move(s)) {}
    long Frames() const override { return static_cast<long>(s_->size()); }
    std::unique_ptr<PcmMixer::SongPlayer> Play() const override {
        struct Player final : PcmMixer::SongPlayer {
            PcmMixer::Samples s;
            std::size_t pos = 0;
            void Render(float* mono, int frames) override {
                int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(frames), s->size() - pos));
                const int16_t* src = s->data() + pos;
                // Added, not stored: MixTrack lets endings and the next song overlap in one
                // buffer. Past the last sample n is 0 and nothing is added.
                for (int k = 0; k < n; ++k) mono[k] += static_cast<float>(src[k]) * kFromInt16;
                pos += static_cast<std::size_t>(n);
            }
            bool Done() const override { return pos >= s->size(); }
            void Skip(int frames) override {
                pos = std::min(s->size(), pos + static_cast<std::size_t>(std::max(0, frames)));
            }
        };
        auto p = std::make_unique<Player>();
        p->s = s_;
        return p;
    }

private:
    PcmMixer::Samples s_;
};

}  // namespace

PcmMixer::SongPtr PcmMixer::SampledSong(Samples samples) {
    if (!samples || samples->empty()) return nullptr;
    return std::make_shared<Sampled>(std::move(samples));
}

// ---- the limiter

PcmMixer::Limiter::Limiter(int rate)
    : delay_(kLookaheadFrames, 0.0f), need_(kLookaheadFrames, 1.0f), smooth_(kLookaheadFrames, 1.0f),
      minQueue_(kLookaheadFrames + 1, 0), smoothSum_(kLookaheadFrames),
      release_(1 - std::exp(-1 / (kLimiterReleaseSeconds * static_cast<float>(rate)))) {}

float PcmMixer::Limiter::Run(float x) {
    // The gain a sample needs to stay under the ceiling; the lowest need of the last L samples
    // (a running minimum), released slowly; and that averaged over L samples. Every gain in the
    // average is at most the need of the oldest sample, which is the one that goes out now.
    constexpr int L = kLookaheadFrames, Q = kLookaheadFrames + 1;
    // The sample arriving now goes into `slot`; the one after it in the ring is the oldest,
    // written L - 1 frames ago.
    const int slot = slot_, leaving = slot_ + 1 == L ? 0 : slot_ + 1;
    slot_ = leaving;
    float a = std::fabs(x);
    float need = a > kCeiling ? kCeiling / a : 1.0f;
    // The queue holds slots whose needs rise from front to back, so the front is the running
    // minimum without a search: with 0.7 and 0.9 waiting, a new 0.6 drops both from the back, as
    // neither can be the lowest again. It can hold L slots, and its ring has one more so that full
    // and empty look different.
    need_[slot] = need;
    while (qBegin_ != qEnd_ && need_[minQueue_[qEnd_ == 0 ? Q - 1 : qEnd_ - 1]] >= need) qEnd_ = qEnd_ == 0 ? Q - 1 : qEnd_ - 1;
    minQueue_[qEnd_] = slot;
    qEnd_ = qEnd_ + 1 == Q ? 0 : qEnd_ + 1;
    float lowest = need_[minQueue_[qBegin_]];
    // the oldest of the window is overwritten next: it leaves the running minimum now
    if (leaving == 0) filled_ = true;
    if (minQueue_[qBegin_] == leaving && filled_) qBegin_ = qBegin_ + 1 == Q ? 0 : qBegin_ + 1;

    // The gain falls at once, but climbs back by a small share of what is missing to 1, and not
    // past the lowest need in the window.
    if (lowest < env_) env_ = lowest;
    else if (env_ < 1) env_ = std::min(lowest, env_ + (1 - env_) * release_);
    // Swaps the value of L frames ago for the new one, so the average costs the same for any L;
    // the sum is a double to keep the rounding of endless updates small.
    smoothSum_ += static_cast<double>(env_) - smooth_[slot];
    smooth_[slot] = env_;
    float gain = env_ == 1 && smoothSum_ == L ? 1.0f : static_cast<float>(smoothSum_ / L);

    delay_[slot] = x;
    float out = delay_[leaving] * gain;  // the sample of L - 1 frames ago, the oldest the gains cover
    return std::clamp(out, -kCeiling, kCeiling);
}

// ---- the effects' leveller

PcmMixer::BusLeveller::BusLeveller(int rate) {
    // A share per sample that closes about 63% of the gap in `seconds`, whatever the rate.
    auto coef = [&](float seconds) { return 1 - std::exp(-1 / (seconds * static_cast<float>(rate))); };
    detect_ = coef(0.05f);
    attack_ = coef(0.01f);
    release_ = coef(0.25f);
}

float PcmMixer::BusLeveller::Gain(float x) {
    meanSquare_ += (x * x - meanSquare_) * detect_;
    constexpr float threshold = kBusThreshold * kBusThreshold;
    float want = 1;
    // The mean square is a squared level, hence the 0.5. With a ratio of 2, a level four times the
    // threshold is a mean square of 16 times, and 16 to the power -0.25 wants a gain of 0.5: the
    // level comes out at twice the threshold.
    if (meanSquare_ > threshold)  // above the threshold the level grows by 1 / ratio only
        want = std::pow(meanSquare_ / threshold, 0.5f * (1 / kBusRatio - 1));
    gain_ += (want - gain_) * (want < gain_ ? attack_ : release_);
    return gain_;
}

// ---- content

PcmMixer::PcmMixer(int sampleRate, uint32_t seed)
    : rate_(sampleRate > 0 ? sampleRate : kDefaultRate), rng_(seed), leveller_(rate_), limiter_(rate_) {
    float step = 1.0f / (kRampSeconds * static_cast<float>(rate_));
    groupsMaster_.step = playlistsMaster_.step = step;
    duckAttack_ = 1.0f / (kDuckAttackSeconds * static_cast<float>(rate_));
    duckRelease_ = 1.0f / (kDuckReleaseSeconds * static_cast<float>(rate_));
    // MixTrack and Render use these for up to kChunk frames at a time, so a longer chunk would
    // overrun them.
    effects_.resize(kChunk);
    music_.resize(kChunk);
    scratch_.resize(kChunk);
    // MakeRoom keeps the list below twice kMaxVoices before a new voice goes in, so this space is
    // not outgrown.
    voices_.reserve(2 * kMaxVoices);
}

// The copy takes content, volumes and the random state but no voices, tracks or clock, so it
// starts silent with a fresh leveller and limiter. Sample buffers and songs are shared, not
// duplicated.
PcmMixer::PcmMixer(const PcmMixer& o)
    : Mixer(o), rate_(o.rate_), rng_(o.rng_), groups_(o.groups_), groupIndex_(o.groupIndex_),
      sources_(o.sources_), playlists_(o.playlists_), playlistIndex_(o.playlistIndex_), clips_(o.clips_),
      groupsMaster_(o.groupsMaster_), playlistsMaster_(o.playlistsMaster_), duckAttack_(o.duckAttack_),
      duckRelease_(o.duckRelease_), leveller_(o.rate_), limiter_(o.rate_), effects_(o.effects_), music_(o.music_),
      scratch_(o.scratch_) {
    for (auto& g : groups_) g.last = -1;
    voices_.reserve(2 * kMaxVoices);
}

uint32_t PcmMixer::NextRandom() { return rng_.Next(); }

void PcmMixer::AddGroup(const std::string& name, std::vector<Samples> variations, GroupMix mix) {
    std::erase_if(variations, [](const Samples& s) { return !s || s->empty(); });
    if (variations.empty()) return;
    Group g;
    g.variations = std::move(variations);
    g.mix = CleanMix(mix);
    PutGroup(name, std::move(g));
}

void PcmMixer::AddGroup(const std::string& name, std::shared_ptr<SoundSource> source, int index, int variations,
                        GroupMix mix) {
    if (!source || variations <= 0) return;
    // Several groups may share a source; listing it once keeps Prepare, Spare and Bytes from being
    // called twice for it. The search must run before `source` is moved.
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
    Group g;
    g.source = std::move(source);
    g.index = index;
    g.count = variations;
    g.mix = CleanMix(mix);
    PutGroup(name, std::move(g));
}

// A known name keeps its index, because voices refer to their group by it. Voices still sounding
// take volume and ducking from the new mix from then on.
void PcmMixer::PutGroup(const std::string& name, Group g) {
    if (auto it = groupIndex_.find(name); it != groupIndex_.end()) {
        // Voices of the old content keep the buffers they hold; they simply play out.
        groups_[it->second] = std::move(g);
        return;
    }
    groupIndex_[name] = static_cast<int>(groups_.size());
    groups_.push_back(std::move(g));
}

void PcmMixer::AddPlaylist(const std::string& name, std::vector<SongPtr> songs) {
    std::erase_if(songs, [](const SongPtr& s) { return !s || s->Frames() <= 0; });
    if (songs.empty()) return;
    if (auto it = playlistIndex_.find(name); it != playlistIndex_.end()) {
        // A track playing this list restarts at the first new song; StartTrack leaves the fade
        // alone, so a crossfade under way goes on.
        playlists_[it->second].songs = songs;
        for (Track* t : {&current_, &outgoing_})
            if (t->playlist == it->second) StartTrack(*t, songs, it->second, true);
        return;
    }
    playlistIndex_[name] = static_cast<int>(playlists_.size());
    playlists_.push_back({name, std::move(songs)});
}

void PcmMixer::AddPlaylist(const std::string& name, std::vector<Samples> songs) {
    std::vector<SongPtr> s;
    for (auto& b : songs) s.push_back(SampledSong(std::move(b)));
    AddPlaylist(name, std::move(s));
}

void PcmMixer::AddClip(const std::string& name, SongPtr clip) {
    if (!clip || clip->Frames() <= 0) return;
    clips_[name] = std::move(clip);
}

// ---- requests

// At random, but never the variation just heard: with three or more they come in no fixed order,
// two take turns (the only way without a repeat), and a single one plays every time.
int PcmMixer::PickVariation(Group& g) {
    int n = g.Count();
    if (n == 1) return g.last = 0;
    if (g.last < 0) return g.last = static_cast<int>(NextRandom() % static_cast<uint32_t>(n));
    // Any other variation than the one just heard.
    int k = static_cast<int>(NextRandom() % static_cast<uint32_t>(n - 1));
    // With three variations and 1 just heard, k is 0 or 1: 0 stays and 1 becomes 2, so 1 cannot
    // come up again.
    return g.last = k >= g.last ? k + 1 : k;
}

void PcmMixer::MakeRoom(int group) {
    // One group may sound only a few times at once: a flood of the same pop or error (a mashing
    // toddler, a burst of redraws) then takes its own oldest voices, never the win fanfare's.
    int playing = 0, sameGroup = 0;
    Voice* oldest = nullptr;
    Voice* oldestOfGroup = nullptr;
    for (auto& v : voices_) {
        if (v.release >= 0) continue;
        ++playing;
        if (!oldest || v.serial < oldest->serial) oldest = &v;
        if (v.group == group) {
            ++sameGroup;
            if (!oldestOfGroup || v.serial < oldestOfGroup->serial) oldestOfGroup = &v;
        }
    }
    // The group's own limit comes first, so the victim is the group's oldest even when the mixer
    // is full too. Oldest goes by order of request, not by start time.
    Voice* victim = sameGroup >= kMaxVoicesPerGroup ? oldestOfGroup : playing >= kMaxVoices ? oldest : nullptr;
    if (victim) {
        if (victim->start > now_) {
            victim->buffer.reset();  // not yet heard: it simply never starts
            victim->release = 0;
        } else {
            // Fading rather than cutting avoids a click; MixVoice counts the release down and
            // drops the voice at 0.
            victim->release = kStealFrames;
        }
    }
    // Voices already fading out are dropped outright when a burst of taps piles them up.
    std::erase_if(voices_, [](const Voice& v) { return v.release == 0; });
    while (voices_.size() >= static_cast<std::size_t>(2 * kMaxVoices)) {
        auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.release >= 0; });
        if (it == voices_.end()) break;
        voices_.erase(it);
    }
}

// A request is weighed against the voices of its group that are not fading out: it joins one that
// starts at nearly the same time, is dropped if it follows one too soon, or else gets a voice of
// its own.
void PcmMixer::PlayGroup(const std::string& group, float volume, float delay) {
    auto it = groupIndex_.find(group);
    if (it == groupIndex_.end()) return;
    Group& g = groups_[it->second];
    const float gain = Clean(volume, kMaxGain);
    const long long start = now_ + std::lround(Clean(delay, kMaxDelaySeconds) * static_cast<float>(rate_));
    const long long merge = std::lround(kMergeSeconds * static_cast<float>(rate_));
    // A gap of 0.1 s at 48000 frames a second is 4800 frames, compared between start times, so
    // delayed requests are held apart as well.
    const long long gap = std::lround(g.mix.retriggerGap * static_cast<float>(rate_));
    for (auto& v : voices_) {
        if (v.group != it->second || v.release >= 0) continue;
        long long apart = start - v.start;
        if (std::llabs(apart) <= merge) {
            // The same sound asked for again at once (twelve boxes in one frame): one voice,
            // a little louder, never twelve in phase.
            v.base = std::max(v.base, gain);
            ++v.merges;
            // The boost is worked out from base, the loudest volume asked for without any boost,
            // so repeated merges add up in dB to the cap instead of multiplying the last result.
            v.target = v.base * FromDb(std::min(kMaxMergeBoostDb, kMergeBoostDb * static_cast<float>(v.merges)));
            return;
        }
        if (apart > 0 && apart < gap) return;  // too soon after the last one: it is still sounding
    }
    // Fetched before MakeRoom, so that a variation without samples costs no other voice.
    Samples buffer = g.Variation(PickVariation(g));
    if (!buffer || buffer->empty()) return;
    MakeRoom(it->second);
    Voice v;
    v.buffer = std::move(buffer);
    v.gain = v.target = v.base = gain;
    v.group = it->second;
    v.start = start;
    v.serial = ++serial_;
    voices_.push_back(std::move(v));
}

void PcmMixer::SetGroupVolume(const std::string& group, float volume) {
    if (auto it = groupIndex_.find(group); it != groupIndex_.end())
        groups_[it->second].mix.volume = Clean(volume, kMaxGain);
}

void PcmMixer::SetPlaylistsVolume(float volume) { playlistsMaster_.target = Clean(volume, kMaxGain); }
void PcmMixer::SetGroupsVolume(float volume) { groupsMaster_.target = Clean(volume, kMaxGain); }

// The fade and its step are left to the caller, which sets them for a new track and keeps them
// when a playlist's songs are replaced.
void PcmMixer::StartTrack(Track& t, std::vector<SongPtr> songs, int playlist, bool loop) {
    t.songs = std::move(songs);
    t.playlist = playlist;
    t.loop = loop;
    t.song = 0;
    t.pos = 0;
    t.tails.clear();
    t.player = t.songs.empty() ? nullptr : t.songs[0]->Play();
}

void PcmMixer::StartPlaylist(const std::string& name) {
    auto it = playlistIndex_.find(name);
    if (it == playlistIndex_.end()) return;
    int index = it->second;
    if (current_.playlist == index) return;  // already playing: carry on undisturbed
    float step = 1.0f / (kCrossfadeSeconds * static_cast<float>(rate_));
    if (outgoing_.playlist == index) {
        // Switching straight back: the tune that was fading out fades in again where it is.
        std::swap(current_, outgoing_);
    } else {
        // A track already fading out is cut off here, as there is room for one. The old current
        // track fades from its present level, which may be below full if it was itself still
        // coming in.
        outgoing_ = std::move(current_);
        current_ = Track{};
        StartTrack(current_, playlists_[index].songs, index, true);
        current_.fade = 0;
    }
    current_.fadeStep = step;
    outgoing_.fadeStep = -step;
}

void PcmMixer::Prepare(const std::vector<std::string>& groups) {
    for (auto& s : sources_) s->Prepare(groups);
}

void PcmMixer::PlayClip(const std::string& clip, bool loop) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) return;
    StartTrack(clip_, {it->second}, -1, loop);
    clip_.fade = 1;
    clip_.fadeStep = 0;
}

// ---- read access

std::vector<std::string> PcmMixer::GroupNames() const {
    std::vector<std::string> names;
    names.reserve(groupIndex_.size());
    for (auto& [name, index] : groupIndex_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<PcmMixer::Samples> PcmMixer::Variations(const std::string& group) const {
    std::vector<Samples> out;
    auto it = groupIndex_.find(group);
    if (it == groupIndex_.end()) return out;
    const Group& g = groups_[it->second];
    for (int v = 0; v < g.Count(); ++v)
        if (Samples s = g.Variation(v)) out.push_back(std::move(s));
    return out;
}

const PcmMixer::GroupMix* PcmMixer::Mix(const std::string& group) const {
    auto it = groupIndex_.find(group);
    return it == groupIndex_.end() ? nullptr : &groups_[it->second].mix;
}

const std::vector<PcmMixer::SongPtr>* PcmMixer::Songs(const std::string& playlist) const {
    auto it = playlistIndex_.find(playlist);
    return it == playlistIndex_.end() ? nullptr : &playlists_[it->second].songs;
}

const std::string& PcmMixer::CurrentPlaylist() const {
    static const std::string none;
    return current_.playlist < 0 ? none : playlists_[current_.playlist].name;
}

int PcmMixer::VoiceCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.release < 0; }));
}

std::size_t PcmMixer::BufferBytes() const {
    std::unordered_set<const void*> seen;
    std::size_t bytes = 0;
    for (auto& g : groups_)
        for (auto& s : g.variations)
            if (s && seen.insert(s.get()).second) bytes += s->size() * sizeof(int16_t);
    for (auto& s : sources_) bytes += s->Bytes();
    return bytes;
}

// ---- mixing

void PcmMixer::MixVoice(Voice& v, float* out, int frames, float gain) {
    int i = 0;
    // A delayed voice starts on its exact frame: at now_ = 1000 a start of 1100 leaves the first
    // 100 frames of the chunk untouched.
    if (v.start > now_) {
        if (v.start >= now_ + frames) return;
        i = static_cast<int>(v.start - now_);
    }
    const std::vector<int16_t>& b = *v.buffer;
    const float rampStep = 1.0f / (kVoiceRampSeconds * static_cast<float>(rate_));
    while (i < frames) {
        if (v.pos >= b.size()) {
            // An empty buffer pointer marks the voice as finished; Render erases it after the
            // pass, since it is still looping over voices_.
            v.buffer.reset();
            return;
        }
        int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(frames - i), b.size() - v.pos));
        if (v.release >= 0) n = std::min(n, v.release);
        const int16_t* src = b.data() + v.pos;
        for (int k = 0; k < n; ++k) {
            if (v.gain != v.target)  // a merged request: glide up, no step
                v.gain = v.gain < v.target ? std::min(v.target, v.gain + rampStep) : std::max(v.target, v.gain - rampStep);
            float g = v.gain * gain * kFromInt16;
            // The fade goes from 128/128 down to 1/128, and carries on across chunks because
            // release is lowered by what was mixed.
            if (v.release >= 0) g *= static_cast<float>(v.release - k) / kStealFrames;
            out[i + k] += static_cast<float>(src[k]) * g;
        }
        if (v.release >= 0) {
            v.release -= n;
            if (v.release == 0) {
                v.buffer.reset();
                return;
            }
        }
        v.pos += static_cast<std::size_t>(n);
        i += n;
    }
}

void PcmMixer::MixTrack(Track& t, float* out, int frames) {
    if (!t.On()) return;
    float* buf = scratch_.data();
    // Songs and tails are gathered apart from `out` so that one fade covers them together.
    std::fill_n(buf, frames, 0.0f);
    for (auto& tail : t.tails) tail->Render(buf, frames);
    std::erase_if(t.tails, [](const std::unique_ptr<SongPlayer>& p) { return p->Done(); });
    for (int i = 0; t.player && i < frames;) {
        // The Add methods refuse songs without frames; a looping one of length 0 would keep this
        // loop going forever.
        const long length = t.songs[t.song]->Frames();
        int n = static_cast<int>(std::min<long>(frames - i, length - t.pos));
        if (n > 0) {
            t.player->Render(buf + i, n);
            t.pos += n;
            i += n;
        }
        if (t.pos < length) continue;
        // The song's end: the next one starts on this very frame and this one rings out under it.
        std::unique_ptr<SongPlayer> ending = std::move(t.player);
        // With 40 frames of the chunk left, the ending song adds its ring-out to those 40 and the
        // next song is then added over the same 40.
        if (i < frames) ending->Render(buf + i, frames - i);
        if (!ending->Done()) {
            if (t.tails.size() >= kMaxTails) t.tails.erase(t.tails.begin());
            t.tails.push_back(std::move(ending));
        }
        t.pos = 0;
        if (++t.song >= t.songs.size()) {
            if (!t.loop) break;
            t.song = 0;
        }
        t.player = t.songs[t.song]->Play();
    }
    for (int k = 0; k < frames; ++k) {
        t.fade = std::clamp(t.fade + t.fadeStep, 0.0f, 1.0f);
        out[k] += buf[k] * t.fade;
    }
    if ((t.fadeStep < 0 && t.fade <= 0) || !t.On()) t = Track{};  // faded out or played out: gone
}

void PcmMixer::SkipTrack(Track& t, int frames) {
    if (!t.On()) return;
    t.tails.clear();  // unheard, their last notes need not ring
    // The same walk as in MixTrack without sound: skipping 250 frames of a looping 100-frame song
    // passes its end twice and stops 50 frames in.
    for (int i = 0; t.player && i < frames;) {
        const long length = t.songs[t.song]->Frames();
        int n = static_cast<int>(std::min<long>(frames - i, length - t.pos));
        t.player->Skip(n);
        t.pos += n;
        i += n;
        if (t.pos < length) continue;
        t.pos = 0;
        t.player.reset();
        if (++t.song >= t.songs.size()) {
            if (!t.loop) break;
            t.song = 0;
        }
        t.player = t.songs[t.song]->Play();
    }
    t.fade = std::clamp(t.fade + t.fadeStep * static_cast<float>(frames), 0.0f, 1.0f);
    if ((t.fadeStep < 0 && t.fade <= 0) || !t.On()) t = Track{};
}

void PcmMixer::Advance(int frames) {
    if (frames <= 0) return;
    for (auto& v : voices_) {
        if (!v.buffer) continue;
        // Only the part of the stretch after the voice's start is consumed: skipping 300 frames
        // from 1000 takes 200 from a voice due at 1100.
        long long begin = std::max(v.start, now_), end = now_ + frames;
        if (end <= begin) continue;
        long long left = static_cast<long long>(v.buffer->size() - v.pos), n = std::min(end - begin, left);
        if (v.release >= 0) {
            n = std::min<long long>(n, v.release);
            v.release -= static_cast<int>(n);
            if (v.release == 0) v.buffer.reset();
        }
        v.pos += static_cast<std::size_t>(n);
        if (v.buffer && v.pos >= v.buffer->size()) v.buffer.reset();
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.buffer; });
    for (Track* t : {&clip_, &outgoing_, &current_}) SkipTrack(*t, frames);
    groupsMaster_.value = groupsMaster_.target;
    playlistsMaster_.value = playlistsMaster_.target;
    now_ += frames;
    float dip = 1;  // and the music where its ducking would have got to
    for (auto& v : voices_)
        if (v.start < now_ && v.release < 0) dip = std::min(dip, groups_[v.group].mix.duck);
    // A dip of 0.5 with the effects at half volume ducks to 1 - 0.5 * 0.5 = 0.75; at zero volume
    // the music is not ducked.
    duck_ = 1 - (1 - dip) * std::min(1.0f, groupsMaster_.target);
}

void PcmMixer::Render(float* stereo, int frames) {
    if (!stereo || frames <= 0) return;
    for (auto& s : sources_) s->Spare();
    for (int done = 0; done < frames;) {
        int n = std::min(kChunk, frames - done);
        std::fill_n(effects_.data(), n, 0.0f);
        std::fill_n(music_.data(), n, 0.0f);

        // The music makes room while effects sound: the deepest dip any sounding group asks for,
        // and none while the effects are switched off.
        float dip = 1;
        for (auto& v : voices_) {
            if (!v.buffer) continue;
            // Start and dip are judged once per chunk, so ducking may lead a voice by up to a
            // chunk. A voice fading out no longer holds the music down.
            if (v.start < now_ + n && v.release < 0) dip = std::min(dip, groups_[v.group].mix.duck);
            MixVoice(v, effects_.data(), n, groups_[v.group].mix.volume);
        }
        std::erase_if(voices_, [](const Voice& v) { return !v.buffer; });
        float effectsOn = std::min(1.0f, groupsMaster_.target);
        float duckTarget = 1 - (1 - dip) * effectsOn;

        // The clip goes into the music bus, so it follows the playlists' volume and is ducked too.
        MixTrack(clip_, music_.data(), n);
        MixTrack(outgoing_, music_.data(), n);
        MixTrack(current_, music_.data(), n);

        float* out = stereo + 2 * done;
        for (int i = 0; i < n; ++i) {
            // Straight-line steps, fast down and slow up: a dip to 0.5 takes about 15 ms and the
            // way back 200 ms.
            if (duck_ > duckTarget) duck_ = std::max(duckTarget, duck_ - duckAttack_);
            else if (duck_ < duckTarget) duck_ = std::min(duckTarget, duck_ + duckRelease_);
            float fx = effects_[i] * groupsMaster_.Next();
            float s = fx * leveller_.Gain(fx) + music_[i] * playlistsMaster_.Next() * duck_;
            // Last in the chain, since it bounds the sum of both buses; its look-ahead delays the
            // output by kLookaheadFrames - 1 frames.
            s = limiter_.Run(s);
            out[2 * i] = s;
            out[2 * i + 1] = s;
        }
        // Moved only after the chunk is mixed, as MixVoice measures start times against the
        // chunk's first frame.
        now_ += n;
        done += n;
    }
}

}  // namespace engine
