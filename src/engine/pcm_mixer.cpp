#include "engine/pcm_mixer.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace engine {

namespace {

constexpr int kChunk = 256;          // frames mixed at a time
constexpr int kStealFrames = 128;    // fade-out of a voice that gives way (about 3 ms)
constexpr float kRampSeconds = 0.01f;
constexpr float kMaxGain = 8;

// Volumes and delays come from game code: anything odd (negative, NaN) becomes silence or now.
float Clean(float v, float hi) {
    if (!(v > 0)) return 0;
    return v < hi ? v : hi;
}

// Linear up to the knee, then a smooth bend that never reaches 1: loud moments get rounder
// instead of cracking.
inline float SoftClip(float x) {
    constexpr float knee = 0.6f;
    float a = std::fabs(x);
    if (a <= knee) return x;
    float y = knee + (1 - knee) * std::tanh((a - knee) / (1 - knee));
    return x < 0 ? -y : y;
}

}  // namespace

PcmMixer::PcmMixer(int sampleRate, uint32_t seed)
    : rate_(sampleRate > 0 ? sampleRate : kDefaultRate), rng_(seed ? seed : 1) {
    float step = 1.0f / (kRampSeconds * static_cast<float>(rate_));
    groupsMaster_.step = playlistsMaster_.step = step;
    effects_.resize(kChunk);
    music_.resize(kChunk);
    voices_.reserve(2 * kMaxVoices);
}

uint32_t PcmMixer::NextRandom() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return rng_;
}

void PcmMixer::AddGroup(const std::string& name, std::vector<Samples> variations, float volume) {
    std::erase_if(variations, [](const Samples& s) { return !s || s->empty(); });
    if (variations.empty()) return;
    Group g{std::move(variations), Clean(volume, kMaxGain), -1};
    if (auto it = groupIndex_.find(name); it != groupIndex_.end()) {
        // Voices of the old content keep the buffers they hold; they simply play out.
        groups_[it->second] = std::move(g);
        return;
    }
    groupIndex_[name] = static_cast<int>(groups_.size());
    groups_.push_back(std::move(g));
}

void PcmMixer::AddPlaylist(const std::string& name, std::vector<Samples> songs) {
    std::erase_if(songs, [](const Samples& s) { return !s || s->empty(); });
    if (songs.empty()) return;
    if (auto it = playlistIndex_.find(name); it != playlistIndex_.end()) {
        auto& p = playlists_[it->second];
        p.songs = std::move(songs);
        for (Track* t : {&current_, &outgoing_})
            if (t->playlist == it->second) t->song = 0, t->pos = 0;
        return;
    }
    playlistIndex_[name] = static_cast<int>(playlists_.size());
    playlists_.push_back({name, std::move(songs)});
}

void PcmMixer::AddClip(const std::string& name, Samples clip) {
    if (!clip || clip->empty()) return;
    clips_[name] = std::move(clip);
}

int PcmMixer::PickVariation(Group& g) {
    int n = static_cast<int>(g.variations.size());
    if (n == 1) return g.last = 0;
    if (g.last < 0) return g.last = static_cast<int>(NextRandom() % static_cast<uint32_t>(n));
    // Any other variation than the one just heard.
    int k = static_cast<int>(NextRandom() % static_cast<uint32_t>(n - 1));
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
    Voice* victim = sameGroup >= kMaxVoicesPerGroup ? oldestOfGroup : playing >= kMaxVoices ? oldest : nullptr;
    if (victim) {
        if (victim->wait > 0) {
            victim->buffer.reset();  // not yet heard: it simply never starts
            victim->release = 0;
        } else {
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

void PcmMixer::PlayGroup(const std::string& group, float volume, float delay) {
    auto it = groupIndex_.find(group);
    if (it == groupIndex_.end()) return;
    Group& g = groups_[it->second];
    MakeRoom(it->second);
    Voice v;
    v.buffer = g.variations[PickVariation(g)];
    v.gain = Clean(volume, kMaxGain);
    v.group = it->second;
    v.wait = std::lround(Clean(delay, kMaxDelaySeconds) * static_cast<float>(rate_));
    v.serial = ++serial_;
    voices_.push_back(std::move(v));
}

void PcmMixer::SetGroupVolume(const std::string& group, float volume) {
    if (auto it = groupIndex_.find(group); it != groupIndex_.end())
        groups_[it->second].volume = Clean(volume, kMaxGain);
}

void PcmMixer::SetPlaylistsVolume(float volume) { playlistsMaster_.target = Clean(volume, kMaxGain); }
void PcmMixer::SetGroupsVolume(float volume) { groupsMaster_.target = Clean(volume, kMaxGain); }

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
        outgoing_ = current_;
        current_ = Track{index, 0, 0, 0, 0};
    }
    current_.fadeStep = step;
    outgoing_.fadeStep = -step;
}

void PcmMixer::PlayClip(const std::string& clip, bool loop) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) return;
    clip_ = Voice{};
    clip_.buffer = it->second;
    clip_.loop = loop;
    clipOn_ = true;
}

std::vector<std::string> PcmMixer::GroupNames() const {
    std::vector<std::string> names;
    names.reserve(groupIndex_.size());
    for (auto& [name, index] : groupIndex_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

const std::vector<PcmMixer::Samples>* PcmMixer::Variations(const std::string& group) const {
    auto it = groupIndex_.find(group);
    return it == groupIndex_.end() ? nullptr : &groups_[it->second].variations;
}

const std::string& PcmMixer::CurrentPlaylist() const {
    static const std::string none;
    return current_.playlist < 0 ? none : playlists_[current_.playlist].name;
}

int PcmMixer::VoiceCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.release < 0; }));
}

std::size_t PcmMixer::BufferBytes() const {
    std::unordered_set<const std::vector<float>*> seen;
    std::size_t bytes = 0;
    auto count = [&](const Samples& s) {
        if (s && seen.insert(s.get()).second) bytes += s->size() * sizeof(float);
    };
    for (auto& g : groups_)
        for (auto& s : g.variations) count(s);
    for (auto& p : playlists_)
        for (auto& s : p.songs) count(s);
    for (auto& [name, s] : clips_) count(s);
    return bytes;
}

void PcmMixer::MixVoice(Voice& v, float* out, int frames, float gain) {
    int i = 0;
    if (v.wait > 0) {
        if (v.wait >= frames) {
            v.wait -= frames;
            return;
        }
        i = static_cast<int>(v.wait);
        v.wait = 0;
    }
    const std::vector<float>& b = *v.buffer;
    while (i < frames) {
        if (v.pos >= b.size()) {
            if (!v.loop) {
                v.buffer.reset();
                return;
            }
            v.pos = 0;
        }
        int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(frames - i), b.size() - v.pos));
        const float* src = b.data() + v.pos;
        if (v.release < 0) {
            for (int k = 0; k < n; ++k) out[i + k] += src[k] * gain;
        } else {
            n = std::min(n, v.release);
            for (int k = 0; k < n; ++k)
                out[i + k] += src[k] * gain * static_cast<float>(v.release - k) / kStealFrames;
            v.release -= n;
            if (v.release == 0) {
                v.buffer.reset();
                return;
            }
        }
        v.pos += n;
        i += n;
    }
}

void PcmMixer::MixTrack(Track& t, float* out, int frames) {
    if (t.playlist < 0) return;
    const auto& songs = playlists_[t.playlist].songs;
    for (int i = 0; i < frames;) {
        if (t.song >= songs.size()) t.song = 0;
        const std::vector<float>& b = *songs[t.song];
        if (t.pos >= b.size()) {  // next song; after the last, the first again
            t.pos = 0;
            t.song = (t.song + 1) % songs.size();
            continue;
        }
        int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(frames - i), b.size() - t.pos));
        const float* src = b.data() + t.pos;
        for (int k = 0; k < n; ++k) {
            t.fade = std::clamp(t.fade + t.fadeStep, 0.0f, 1.0f);
            out[i + k] += src[k] * t.fade;
        }
        t.pos += n;
        i += n;
        if (t.fadeStep < 0 && t.fade <= 0) {  // faded out: gone
            t = Track{};
            return;
        }
    }
}

void PcmMixer::Render(float* stereo, int frames) {
    if (!stereo || frames <= 0) return;
    for (int done = 0; done < frames;) {
        int n = std::min(kChunk, frames - done);
        std::fill_n(effects_.data(), n, 0.0f);
        std::fill_n(music_.data(), n, 0.0f);

        for (auto& v : voices_)
            if (v.buffer) MixVoice(v, effects_.data(), n, v.gain * groups_[v.group].volume);
        std::erase_if(voices_, [](const Voice& v) { return !v.buffer; });

        if (clipOn_) {
            MixVoice(clip_, music_.data(), n, 1);
            clipOn_ = clip_.buffer != nullptr;
        }
        MixTrack(outgoing_, music_.data(), n);
        MixTrack(current_, music_.data(), n);

        float* out = stereo + 2 * done;
        for (int i = 0; i < n; ++i) {
            float s = SoftClip(effects_[i] * groupsMaster_.Next() + music_[i] * playlistsMaster_.Next());
            out[2 * i] = s;
            out[2 * i + 1] = s;
        }
        done += n;
    }
}

}  // namespace engine
