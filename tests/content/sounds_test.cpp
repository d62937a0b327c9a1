// The game's sounds rendered offline through the real mixer: every effect sounds and ends, both
// tunes play, the two master volumes silence exactly their own part, and the mixer's own rules
// (variations, delays, the voice limit, playlists, loud moments) hold.
#include <gtest/gtest.h>

#include "core/SoundNames.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "content/sounds.h"
#include "engine/pcm_mixer.h"

using engine::PcmMixer;

namespace {

constexpr int kRate = 44100;

// Synthesizing takes a moment in a debug build: make the sounds once and hand out copies (the
// copies share the sample buffers).
const PcmMixer& Sounds() {
    static const std::unique_ptr<PcmMixer> mixer = content::MakePcmMixer();
    return *mixer;
}

// Renders `seconds` and returns the left channel (both channels carry the same mono mix).
std::vector<float> Render(PcmMixer& m, float seconds) {
    int frames = static_cast<int>(seconds * kRate);
    std::vector<float> stereo(2 * static_cast<std::size_t>(frames));
    m.Render(stereo.data(), frames);
    std::vector<float> left(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]);
        left[i] = stereo[2 * i];
    }
    return left;
}

float Peak(const std::vector<float>& s, std::size_t from = 0) {
    float p = 0;
    for (std::size_t i = from; i < s.size(); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0 : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

PcmMixer::Samples Constant(float value, float seconds) {
    return std::make_shared<const std::vector<float>>(static_cast<std::size_t>(seconds * kRate), value);
}

}  // namespace

TEST(Sounds, EveryGroupHasShortAudibleVariationsAndPlaysThroughTheMixer) {
    // Every sound the game can ask for, by the game's own names.
    std::vector<std::string> names;
    for (int i = 0; i < kSoundNamesCount; ++i) names.emplace_back(SoundName(static_cast<SoundNames>(i)));
    EXPECT_EQ(content::SoundGroupNames(), names);
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const auto* variations = Sounds().Variations(name);
        ASSERT_NE(variations, nullptr);
        EXPECT_GE(variations->size(), 2u);
        EXPECT_LE(variations->size(), 3u);
        for (const auto& v : *variations) {
            float seconds = static_cast<float>(v->size()) / kRate;
            EXPECT_GT(seconds, 0.05f);
            EXPECT_LT(seconds, 3.5f);
            EXPECT_GT(Peak(*v), 0.2f);
            EXPECT_LT(Peak(*v), 0.6f) << "effects leave room for each other";
            EXPECT_LT(std::fabs(v->back()), 1e-3f) << "ends without a click";
        }

        PcmMixer m = Sounds();
        m.PlayGroup(name);
        EXPECT_EQ(m.VoiceCount(), 1);
        auto out = Render(m, 3.5f);
        EXPECT_GT(Peak(out), 0.2f);
        EXPECT_EQ(m.VoiceCount(), 0) << "the sound has ended";
        EXPECT_EQ(out.back(), 0.0f);
    }
}

TEST(Sounds, BothTunesPlayAndTheClipPlayerLoopsTheMenuTune) {
    for (const auto& name : content::PlaylistNames()) {
        SCOPED_TRACE(name);
        PcmMixer m = Sounds();
        m.StartPlaylist(name);
        EXPECT_EQ(m.CurrentPlaylist(), name);
        auto out = Render(m, 3);
        EXPECT_GT(Rms({out.begin() + kRate, out.end()}), 0.02f);
        EXPECT_LT(Peak(out), 0.5f) << "the music stays under the effects";
    }
    PcmMixer m = Sounds();
    m.PlayClip("music_loop", true);
    auto out = Render(m, 20);  // longer than the tune: it starts again
    EXPECT_GT(Rms({out.end() - kRate, out.end()}), 0.02f);
}

// Two mixers rendered side by side from the same start: once a master volume is 0, the mix is
// exactly what a mixer that never had that part would give.
TEST(Sounds, MasterVolumesSilenceExactlyTheirOwnPart) {
    struct Case {
        const char* name;
        float groups, playlists;
        bool twinEffects, twinMusic;  // what the reference mixer plays
    };
    const Case cases[] = {
        {"effects off", 0, 1, false, true},
        {"music off", 1, 0, true, false},
        {"both off", 0, 0, false, false},
        {"both on", 1, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PcmMixer m = Sounds(), twin = Sounds();
        m.StartPlaylist("Gameplay");
        m.PlayGroup("fireworks");
        if (c.twinMusic) twin.StartPlaylist("Gameplay");
        if (c.twinEffects) twin.PlayGroup("fireworks");
        m.SetGroupsVolume(c.groups);
        m.SetPlaylistsVolume(c.playlists);
        Render(m, 0.05f);  // the volumes glide for a few milliseconds
        Render(twin, 0.05f);
        auto out = Render(m, 1.5f), ref = Render(twin, 1.5f);
        EXPECT_EQ(out, ref);
        if (c.twinEffects || c.twinMusic) {
            EXPECT_GT(Rms(out), 0.01f);
        }
    }

    // And 1 brings each part back.
    PcmMixer m = Sounds(), twin = Sounds();
    for (PcmMixer* x : {&m, &twin}) {
        x->StartPlaylist("Music");
        x->PlayGroup("victory");
    }
    m.SetGroupsVolume(0);
    m.SetPlaylistsVolume(0);
    Render(m, 0.2f), Render(twin, 0.2f);
    m.SetGroupsVolume(1);
    m.SetPlaylistsVolume(1);
    Render(m, 0.05f), Render(twin, 0.05f);
    EXPECT_EQ(Render(m, 1), Render(twin, 1));
}

TEST(Sounds, NamesTheMixerDoesNotKnowAndOddRequestsAreIgnoredQuietly) {
    PcmMixer m = Sounds();
    m.PlayGroup("no_such_sound");
    m.PlayClip("no_such_clip", true);
    m.SetGroupVolume("no_such_sound", 0);
    EXPECT_EQ(m.VoiceCount(), 0);
    EXPECT_EQ(Peak(Render(m, 0.5f)), 0.0f);

    m.StartPlaylist("Music");
    m.StartPlaylist("NoSuchPlaylist");
    EXPECT_EQ(m.CurrentPlaylist(), "Music");

    // A broken volume is silence and a broken delay is "now"; none of them upsets the mix.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    m.PlayGroup("click", nan, nan);
    m.PlayGroup("click", -1, -5);
    m.PlayGroup("click", inf, inf);
    m.SetGroupsVolume(nan);
    m.SetGroupsVolume(1);
    m.SetPlaylistsVolume(-3);
    for (float v : Render(m, 1)) ASSERT_TRUE(std::isfinite(v) && std::fabs(v) <= 1);
}

TEST(Sounds, ManySoundsAtOnceStayInsideTheRange) {
    PcmMixer m = Sounds();
    m.StartPlaylist("Gameplay");
    for (int round = 0; round < 3; ++round)
        for (const auto& name : content::SoundGroupNames()) m.PlayGroup(name, 1.5f);
    EXPECT_EQ(m.VoiceCount(), PcmMixer::kMaxVoices);
    auto out = Render(m, 2);
    EXPECT_LT(Peak(out), 1.0f);
    EXPECT_GT(Peak(out), 0.6f);
}

// The mixer's rules, seen through flat buffers whose level tells which one is sounding.
TEST(PcmMixerRules, VariationsNeverRepeatTwiceInARow) {
    PcmMixer m;
    m.AddGroup("g", {Constant(0.1f, 1.0f / kRate), Constant(0.2f, 1.0f / kRate), Constant(0.3f, 1.0f / kRate)});
    m.AddGroup("one", {Constant(0.4f, 1.0f / kRate)});
    float previous = 0;
    std::vector<int> seen(3);
    for (int i = 0; i < 300; ++i) {
        m.PlayGroup("g");
        float v = Render(m, 1.0f / kRate)[0];
        ASSERT_NE(v, previous);
        seen[static_cast<int>(std::lround(v * 10)) - 1]++;
        previous = v;
    }
    for (int n : seen) EXPECT_GT(n, 50);
    for (int i = 0; i < 2; ++i) {
        m.PlayGroup("one");
        EXPECT_FLOAT_EQ(Render(m, 1.0f / kRate)[0], 0.4f) << "a single variation plays every time";
    }
}

TEST(PcmMixerRules, DelaysVolumesAndTheVoiceLimit) {
    PcmMixer m;
    m.AddGroup("long", {Constant(0.01f, 10)});
    m.AddGroup("first", {Constant(0.3f, 10)}, 0.5f);

    m.PlayGroup("first", 1, 0.25f);
    auto out = Render(m, 0.5f);
    EXPECT_EQ(out[kRate / 4 - 1], 0.0f);
    EXPECT_FLOAT_EQ(out[kRate / 4], 0.15f) << "starts after its delay, at its group's volume";

    m.SetGroupVolume("first", 1);
    EXPECT_FLOAT_EQ(Render(m, 0.01f).back(), 0.3f);

    // The oldest voice gives way to the newest...
    for (int i = 0; i < PcmMixer::kMaxVoices; ++i) {
        std::string name = "long" + std::to_string(i);
        m.AddGroup(name, {Constant(0.01f, 10)});
        m.PlayGroup(name);
    }
    EXPECT_EQ(m.VoiceCount(), PcmMixer::kMaxVoices);
    EXPECT_NEAR(Render(m, 0.05f).back(), 0.24f, 1e-5f);

    // ...and a flood of one sound takes only its own oldest voices, so the rest keeps sounding.
    PcmMixer f;
    f.AddGroup("pop", {Constant(0.01f, 10)});
    f.AddGroup("fanfare", {Constant(0.3f, 10)});
    f.PlayGroup("fanfare");
    for (int i = 0; i < 100; ++i) f.PlayGroup("pop");
    EXPECT_EQ(f.VoiceCount(), 1 + PcmMixer::kMaxVoicesPerGroup);
    EXPECT_NEAR(Render(f, 0.05f).back(), 0.3f + 0.01f * PcmMixer::kMaxVoicesPerGroup, 1e-5f);
}

TEST(PcmMixerRules, PlaylistsLoopTheirSongsAndCrossfade) {
    PcmMixer m;
    m.AddPlaylist("A", {Constant(0.1f, 1), Constant(0.2f, 1)});
    m.AddPlaylist("B", {Constant(0.4f, 1)});
    auto at = [](const std::vector<float>& s, float seconds) { return s[static_cast<std::size_t>(seconds * kRate)]; };

    m.StartPlaylist("A");
    auto out = Render(m, 3.5f);
    EXPECT_LT(out[0], 1e-3f) << "fades in";
    EXPECT_FLOAT_EQ(at(out, 0.75f), 0.1f);
    EXPECT_FLOAT_EQ(at(out, 1.5f), 0.2f);
    EXPECT_FLOAT_EQ(at(out, 2.5f), 0.1f) << "after the last song, the first again";

    m.StartPlaylist("A");  // already playing: nothing changes
    EXPECT_FLOAT_EQ(Render(m, 0.01f)[0], 0.2f);

    m.StartPlaylist("B");
    out = Render(m, 1);
    float mid = at(out, PcmMixer::kCrossfadeSeconds / 2);
    EXPECT_GT(mid, 0.2f);
    EXPECT_LT(mid, 0.4f);
    EXPECT_FLOAT_EQ(out.back(), 0.4f);
    EXPECT_EQ(m.CurrentPlaylist(), "B");

    // The clip player plays under the playlists' master volume.
    m.AddClip("c", Constant(0.05f, 0.5f));
    m.PlayClip("c", false);
    m.SetPlaylistsVolume(0.5f);
    out = Render(m, 1);
    EXPECT_FLOAT_EQ(at(out, 0.25f), 0.225f);
    EXPECT_FLOAT_EQ(out.back(), 0.2f) << "a clip without loop plays once";
}
