// The window's first frame does not wait for its sounds: what the game asks of the mixer before
// they are made reaches them, in order, once they are.
#include "app/late_mixer.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>

#include "support/doubles.h"

namespace {

using testsupport::RecordingMixer;
using Kind = RecordingMixer::Kind;

TEST(LateMixer, WhatWasAskedBeforeTheSoundsWereMadeReachesThemInOrder) {
    std::promise<std::unique_ptr<engine::Mixer>> making;
    app::LateMixer mixer(making.get_future());

    mixer.SetPlaylistsVolume(0);  // music switched off in the settings
    mixer.SetGroupVolume("collectitem", 0.5f);
    mixer.StartPlaylist("Music");
    mixer.PlayGroup("pop");
    mixer.Prepare({"click"});  // the menu's sounds, then a game's: only the scene under way counts
    mixer.Prepare({"error", "fireworks"});
    float out[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    mixer.Render(out, 4);
    for (float v : out) EXPECT_EQ(v, 0.0f);  // silence until then
    EXPECT_EQ(mixer.Ready(), nullptr);

    auto recording = std::make_unique<RecordingMixer>();
    RecordingMixer* made = recording.get();
    making.set_value(std::move(recording));
    mixer.PlayGroup("error");  // the first request after: the kept ones go first

    ASSERT_EQ(mixer.Ready(), made);
    ASSERT_EQ(made->events.size(), 5u);
    EXPECT_EQ(made->events[0].kind, Kind::PlaylistsVolume);
    EXPECT_EQ(made->events[0].value, 0.0f);
    EXPECT_EQ(made->events[1].kind, Kind::GroupVolume);
    EXPECT_EQ(made->events[1].name, "collectitem");
    EXPECT_EQ(made->events[2].kind, Kind::Playlist);
    EXPECT_EQ(made->events[2].name, "Music");
    EXPECT_EQ(made->Played(), (std::vector<std::string>{"pop", "error"}));
    EXPECT_EQ(made->prepared, (std::vector<std::vector<std::string>>{{"error", "fireworks"}}));
    mixer.Prepare({"box"});
    EXPECT_EQ(made->prepared.back(), (std::vector<std::string>{"box"}));
}

TEST(LateMixer, AFloodOfTapsBeforehandIsCutShortButTheSettingsAreKept) {
    std::promise<std::unique_ptr<engine::Mixer>> making;
    app::LateMixer mixer(making.get_future());
    for (int i = 0; i < 1000; ++i) mixer.PlayGroup("pop");
    mixer.SetGroupsVolume(0);
    auto recording = std::make_unique<RecordingMixer>();
    RecordingMixer* made = recording.get();
    making.set_value(std::move(recording));
    ASSERT_EQ(mixer.Ready(), made);
    EXPECT_LT(made->Played().size(), 100u);
    EXPECT_EQ(made->events.back().kind, Kind::GroupsVolume);
}

}  // namespace
