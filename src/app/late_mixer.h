// The window's mixer while its sounds are still being made: the first frame does not wait for
// them. Until they are there, what the game asks of the mixer is kept in order (volumes, the
// playlist, the clip player, the sounds asked for) and handed over the moment they are ready; the
// sound device opens then too.
#pragma once

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace app {

class LateMixer final : public engine::Mixer {
public:
    explicit LateMixer(std::future<std::unique_ptr<engine::Mixer>> making);

    // The made mixer, once it is there (after which every request goes straight to it); null
    // before.
    engine::Mixer* Ready();

    void PlayGroup(const std::string& group, float volume = 1, float delay = 0) override;
    void SetGroupVolume(const std::string& group, float volume) override;
    void SetPlaylistsVolume(float volume) override;
    void SetGroupsVolume(float volume) override;
    void StartPlaylist(const std::string& name) override;
    void PlayClip(const std::string& clip, bool loop) override;
    void Prepare(const std::vector<std::string>& groups) override;
    bool IsPresent() const override { return made_ ? made_->IsPresent() : true; }
    int SampleRate() const override;
    void Render(float* stereo, int frames) override;

private:
    // A flood of taps before the sounds exist is not worth keeping whole.
    static constexpr size_t kMostKept = 64;

    struct Asked {
        enum class Kind { Play, GroupVolume, PlaylistsVolume, GroupsVolume, Playlist, Clip } kind;
        std::string name;
        float value = 1, delay = 0;
        bool loop = false;
    };
    void Keep(Asked a);

    std::future<std::unique_ptr<engine::Mixer>> making_;
    std::unique_ptr<engine::Mixer> made_;
    std::vector<Asked> asked_;
    std::vector<std::string> prepared_;  // the last scene's sounds to make ahead
    int plays_ = 0;
};

}  // namespace app
