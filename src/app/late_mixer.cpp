/*
 * Stands in for a mixer that a future delivers later. Each request polls Ready first: with a mixer
 * there it is forwarded, otherwise it is kept. The first poll that finds the future done takes the
 * result, prepares the latest groups and replays the queue before the request that triggered it,
 * so order holds. It takes no lock of its own; Setup puts a LockedMixer in front of it for the
 * window.
 */
#include "app/late_mixer.h"

#include <algorithm>
#include <chrono>
#include <exception>

namespace app {

namespace {

// Where no sounds could be made: nothing plays, nothing breaks.
class Silence final : public engine::Mixer {
public:
    void PlayGroup(const std::string&, float, float) override {}
    void SetGroupVolume(const std::string&, float) override {}
    void SetPlaylistsVolume(float) override {}
    void SetGroupsVolume(float) override {}
    void StartPlaylist(const std::string&) override {}
    void PlayClip(const std::string&, bool) override {}
};

}  // namespace

LateMixer::LateMixer(std::future<std::unique_ptr<engine::Mixer>> making) : making_(std::move(making)) {}

engine::Mixer* LateMixer::Ready() {
    if (made_) return made_.get();
    // A wait of zero seconds only polls, so no caller is held up. A future without shared state
    // may not be waited on, hence valid() first.
    if (!making_.valid() || making_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    try {
        made_ = making_.get();
    } catch (const std::exception&) {
        made_ = nullptr;  // never made (the game closed first, or the synth failed): silence
    }
    // Covers a null result as well as an exception. From here made_ is never null, so the future,
    // emptied by get(), is not asked again.
    if (!made_) made_ = std::make_unique<Silence>();
    if (!prepared_.empty()) made_->Prepare(prepared_);
    prepared_.clear();
    prepared_.shrink_to_fit();
    // Delays are handed over as they were given: a sound asked for with delay 0.5 keeps 0.5,
    // however long it sat in the queue.
    for (const Asked& a : asked_) {
        switch (a.kind) {
            case Asked::Kind::Play: made_->PlayGroup(a.name, a.value, a.delay); break;
            case Asked::Kind::GroupVolume: made_->SetGroupVolume(a.name, a.value); break;
            case Asked::Kind::PlaylistsVolume: made_->SetPlaylistsVolume(a.value); break;
            case Asked::Kind::GroupsVolume: made_->SetGroupsVolume(a.value); break;
            case Asked::Kind::Playlist: made_->StartPlaylist(a.name); break;
            case Asked::Kind::Clip: made_->PlayClip(a.name, a.loop); break;
        }
    }
    asked_.clear();
    asked_.shrink_to_fit();
    return made_.get();
}

void LateMixer::Keep(Asked a) {
    if (a.kind == Asked::Kind::Play) {
        // Only plays count towards the limit. The 65th is dropped, but a volume or playlist
        // request after it is still kept, so the made mixer ends up with the latest settings.
        if (static_cast<size_t>(plays_) >= kMostKept) return;
        ++plays_;
    }
    asked_.push_back(std::move(a));
}

void LateMixer::PlayGroup(const std::string& group, float volume, float delay) {
    if (engine::Mixer* m = Ready()) return m->PlayGroup(group, volume, delay);
    Keep({Asked::Kind::Play, group, volume, delay});
}

void LateMixer::SetGroupVolume(const std::string& group, float volume) {
    if (engine::Mixer* m = Ready()) return m->SetGroupVolume(group, volume);
    Keep({Asked::Kind::GroupVolume, group, volume});
}

void LateMixer::SetPlaylistsVolume(float volume) {
    if (engine::Mixer* m = Ready()) return m->SetPlaylistsVolume(volume);
    Keep({Asked::Kind::PlaylistsVolume, "", volume});
}

void LateMixer::SetGroupsVolume(float volume) {
    if (engine::Mixer* m = Ready()) return m->SetGroupsVolume(volume);
    Keep({Asked::Kind::GroupsVolume, "", volume});
}

void LateMixer::StartPlaylist(const std::string& name) {
    if (engine::Mixer* m = Ready()) return m->StartPlaylist(name);
    Keep({Asked::Kind::Playlist, name});
}

void LateMixer::PlayClip(const std::string& clip, bool loop) {
    if (engine::Mixer* m = Ready()) return m->PlayClip(clip, loop);
    Keep({Asked::Kind::Clip, clip, 1, 0, loop});
}

void LateMixer::Prepare(const std::vector<std::string>& groups) {
    if (engine::Mixer* m = Ready()) return m->Prepare(groups);
    prepared_ = groups;  // only the scene under way matters
}

// Being const, this cannot poll: it gives the base class's rate until some other call has taken
// the made mixer.
int LateMixer::SampleRate() const { return made_ ? made_->SampleRate() : engine::Mixer::SampleRate(); }

void LateMixer::Render(float* stereo, int frames) {
    if (engine::Mixer* m = Ready()) return m->Render(stereo, frames);
    engine::Mixer::Render(stereo, frames);
}

}  // namespace app
