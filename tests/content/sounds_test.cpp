// The game's sounds rendered offline through the real mixer: every effect sounds and ends at the
// loudness of its role, both playlists play a minute of music that loops without a seam, the two
// master volumes silence exactly their own part, and the mixer's own rules (variations, merging,
// retrigger gaps, delays, the voice limit, ducking, the limiter, playlists) hold.
#include <gtest/gtest.h>

#include "core/SoundNames.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "content/sounds.h"
#include "engine/loudness.h"
#include "engine/pcm_mixer.h"
#include "support/made_sounds.h"

using engine::PcmMixer;

namespace {

constexpr int kRate = 44100;

const PcmMixer& Sounds() { return testsupport::MadeSounds(); }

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

float Peak(const std::vector<int16_t>& s) {
    int p = 0;
    for (int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
    return static_cast<float>(p) / 32768;
}

// Flat 16-bit buffers whose level tells which one is sounding.
PcmMixer::Samples Constant(float value, float seconds) {
    return std::make_shared<const std::vector<int16_t>>(static_cast<std::size_t>(seconds * kRate),
                                                        static_cast<int16_t>(std::lround(value * 32768)));
}

// The whole mix is late by the limiter's look-ahead.
constexpr int kLate = PcmMixer::kLookaheadFrames - 1;

double Loudness(const std::vector<float>& mono) {
    engine::LoudnessMeter meter(kRate, 2);
    meter.AddMonoOnBothChannels(mono.data(), static_cast<int>(mono.size()));
    return meter.Integrated();
}

}  // namespace

TEST(Sounds, EveryGroupHasShortAudibleVariationsAndPlaysThroughTheMixer) {
    // Every sound the game can ask for, by the game's own names.
    std::vector<std::string> names;
    for (int i = 0; i < kSoundNamesCount; ++i) names.emplace_back(SoundName(static_cast<SoundNames>(i)));
    EXPECT_EQ(content::SoundGroupNames(), names);
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const auto variations = Sounds().Variations(name);
        EXPECT_GE(variations.size(), 2u);
        EXPECT_LE(variations.size(), 3u);
        for (const auto& v : variations) {
            float seconds = static_cast<float>(v->size()) / kRate;
            EXPECT_GT(seconds, 0.05f);
            EXPECT_LT(seconds, 3.5f);
            EXPECT_GT(Peak(*v), 0.15f);
            EXPECT_LE(Peak(*v), 0.6f) << "one sound alone never reaches the limiter";
            EXPECT_LT(std::abs(v->back()), 40) << "ends without a click";
        }

        PcmMixer m = Sounds();
        m.PlayGroup(name);
        EXPECT_EQ(m.VoiceCount(), 1);
        auto out = Render(m, 3.5f);
        EXPECT_GT(Peak(out), 0.15f);
        EXPECT_EQ(m.VoiceCount(), 0) << "the sound has ended";
        EXPECT_EQ(out.back(), 0.0f);
    }
}

TEST(Sounds, EveryGroupSitsAtTheLoudnessOfItsRole) {
    // The table itself: music at -26 LUFS, touch answers and successes 6 to 10 LU above it, a
    // wrong move gentle (above the music, under every answer), the fanfare the loudest part.
    const float music = content::LevelOf(content::SoundRole::Music).lufs;
    const float touch = content::LevelOf(content::SoundRole::Touch).lufs;
    const float success = content::LevelOf(content::SoundRole::Success).lufs;
    const float wrong = content::LevelOf(content::SoundRole::Wrong).lufs;
    const float ambience = content::LevelOf(content::SoundRole::Ambience).lufs;
    const float fanfare = content::LevelOf(content::SoundRole::Fanfare).lufs;
    EXPECT_FLOAT_EQ(music, -26);
    for (float answer : {touch, success}) {
        EXPECT_GE(answer - music, 6);
        EXPECT_LE(answer - music, 10);
        EXPECT_LT(wrong, answer);
    }
    EXPECT_GT(wrong, music);
    EXPECT_GT(ambience, music);
    for (float other : {touch, success, wrong, ambience}) EXPECT_LE(other, fanfare + 1.5f);

    // Every variation of every group, played alone through the real mixer, sits at its role's
    // loudness: at most 1 LU above, and below only where the peak limit holds a crackly one back.
    for (const auto& name : content::SoundGroupNames()) {
        SCOPED_TRACE(name);
        const float target = content::LevelOf(content::RoleOfGroup(name)).lufs;
        double loudest = -100;
        for (const auto& variation : Sounds().Variations(name)) {
            PcmMixer m = Sounds();
            m.AddGroup("alone", {variation}, *Sounds().Mix(name));
            m.PlayGroup("alone");
            auto out = Render(m, static_cast<float>(variation->size() + kLate) / kRate);
            double lufs = Loudness({out.begin() + kLate, out.end()});
            EXPECT_LE(lufs, target + 1);
            EXPECT_GE(lufs, target - 3);
            EXPECT_LE(Peak(out), PcmMixer::kCeiling);
            loudest = std::max(loudest, lufs);
        }
        EXPECT_LE(loudest, target + 1) << "the group's loudest variation is at its role's level";
        EXPECT_GE(loudest, target - 1.5);
    }
}

// Both playlists: two songs or more, over a minute before the music comes round again, at the
// music's loudness, and every join (song to song, and the loop back to the first) without a
// step or a fade.
TEST(Sounds, EverySoundRingsOutBeforeItsBufferEnds) {
    // A bell, a chime or a struck block must die away on its own: the last 20 ms of every
    // variation sit at least 45 dB under its peak, so the end fade never chops a ring that is
    // still plainly heard. The length stays modest: no variation runs past 2.6 s.
    constexpr double kTailDb = -45;
    constexpr std::size_t kTail = kRate / 50;
    for (const auto& name : content::SoundGroupNames()) {
        const auto variations = Sounds().Variations(name);
        for (std::size_t v = 0; v < variations.size(); ++v) {
            SCOPED_TRACE(name + " variation " + std::to_string(v));
            const std::vector<int16_t>& s = *variations[v];
            ASSERT_GT(s.size(), kTail);
            int peak = 0, tail = 0;
            for (std::size_t i = 0; i < s.size(); ++i) {
                int a = std::abs(static_cast<int>(s[i]));
                peak = std::max(peak, a);
                if (i >= s.size() - kTail) tail = std::max(tail, a);
            }
            double db = 20 * std::log10(std::max(tail, 1) / static_cast<double>(peak));
            EXPECT_LE(db, kTailDb) << "the last 20 ms are still ringing";
            EXPECT_LE(static_cast<double>(s.size()) / kRate, 2.6);
        }
    }
}

TEST(Sounds, BothPlaylistsPlayAMinuteOfMusicThatLoopsWithoutASeam) {
    constexpr int kStep = kRate / 10;  // 100 ms
    for (const auto& name : content::PlaylistNames()) {
        SCOPED_TRACE(name);
        const auto* songs = Sounds().Songs(name);
        ASSERT_NE(songs, nullptr);
        EXPECT_GE(songs->size(), 2u);
        std::vector<long> joins;
        long total = 0;
        for (const auto& song : *songs) joins.push_back(total += song->Frames());
        EXPECT_GE(total, 60L * kRate);

        PcmMixer m = Sounds();
        m.StartPlaylist(name);
        auto out = Render(m, static_cast<float>(total) / kRate + 1);
        std::vector<float> steady(out.begin() + kRate, out.end());
        EXPECT_NEAR(Loudness(steady), content::LevelOf(content::SoundRole::Music).lufs, 1.5);
        EXPECT_LE(Peak(out), PcmMixer::kCeiling);

        // No exact repeat inside the first minute: 100 ms fingerprints never line up at any lag.
        std::vector<double> prints;
        for (std::size_t i = 0; i + kStep <= static_cast<std::size_t>(60 * kRate); i += kStep) {
            double e = 0;
            for (int k = 0; k < kStep; ++k) e += static_cast<double>(out[i + k]) * out[i + k] * (k + 1);
            prints.push_back(e);
        }
        for (std::size_t lag = 10; lag < prints.size(); ++lag)
            EXPECT_FALSE(std::equal(prints.begin(), prints.end() - static_cast<long>(lag), prints.begin() + static_cast<long>(lag)))
                << "the music repeats after " << static_cast<double>(lag) / 10 << " s";

        // At each join the step from one sample to the next is no bigger than the music's own
        // steps around it, and the last 100 ms before it are not faded out.
        for (long join : joins) {
            SCOPED_TRACE("join at " + std::to_string(static_cast<double>(join) / kRate) + " s");
            std::size_t at = static_cast<std::size_t>(join + kLate);
            ASSERT_LT(at + kRate / 50, out.size());
            float around = 0;
            for (std::size_t i = at - kRate / 50; i < at + kRate / 50; ++i)
                if (i != at) around = std::max(around, std::fabs(out[i] - out[i - 1]));
            EXPECT_LE(std::fabs(out[at] - out[at - 1]), around * 1.5f + 1e-4f);
            EXPECT_GT(Rms({out.begin() + static_cast<long>(at) - kStep, out.begin() + static_cast<long>(at)}), 0.1f * Rms(steady));
        }
    }
    PcmMixer m = Sounds();
    m.PlayClip("music_loop", true);
    long song = Sounds().Songs("Music")->front()->Frames();
    auto out = Render(m, static_cast<float>(song) / kRate + 5);  // longer than the tune: it starts again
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

TEST(Sounds, ManySoundsAtOnceStayUnderTheCeiling) {
    PcmMixer m = Sounds();
    m.StartPlaylist("Gameplay");
    for (int round = 0; round < 3; ++round)
        for (const auto& name : content::SoundGroupNames()) m.PlayGroup(name, 1.5f, 0.1f * static_cast<float>(round));
    EXPECT_EQ(m.VoiceCount(), PcmMixer::kMaxVoices);
    auto out = Render(m, 2);
    EXPECT_LE(Peak(out), PcmMixer::kCeiling);
    EXPECT_GT(Peak(out), 0.4f);
}

// The mixer's rules, seen through flat buffers whose level tells which one is sounding.

// The variations a mixer made with `seed` chooses for `plays` requests of a group of `n`.
std::vector<int> VariationsHeard(uint32_t seed, int n, int plays) {
    PcmMixer m(kRate, seed);
    std::vector<PcmMixer::Samples> variations;
    for (int i = 0; i < n; ++i) variations.push_back(Constant(0.05f * static_cast<float>(i + 1), 0.03f));
    PcmMixer::GroupMix mix;
    mix.retriggerGap = 0;
    m.AddGroup("g", variations, mix);
    std::vector<int> heard;
    for (int i = 0; i < plays; ++i) {
        m.PlayGroup("g");
        float level = Render(m, 0.05f)[kLate + 10];  // past the merge window before the next
        heard.push_back(static_cast<int>(std::lround(level / 0.05f)) - 1);
    }
    return heard;
}

// A variation is chosen at random, but never the one just heard: three or more then come in no
// fixed order, two take turns (the only way without a repeat), and one plays every time.
TEST(PcmMixerRules, VariationsAreRandomButNeverTheOneJustHeard) {
    constexpr int kPlays = 600;
    for (int n : {1, 2, 3, 4}) {
        for (uint32_t seed : {1u, 2u, 0x9e3779b9u}) {
            SCOPED_TRACE("variations " + std::to_string(n) + ", seed " + std::to_string(seed));
            auto heard = VariationsHeard(seed, n, kPlays);
            EXPECT_EQ(heard, VariationsHeard(seed, n, kPlays)) << "the same seed, the same choices";
            std::vector<std::vector<int>> next(n, std::vector<int>(n));
            for (int i = 0; i + 1 < kPlays; ++i) {
                ASSERT_GE(heard[i], 0);
                ASSERT_LT(heard[i], n);
                ++next[heard[i]][heard[i + 1]];
            }
            for (int a = 0; a < n; ++a)
                for (int b = 0; b < n; ++b) {
                    if (n == 1) continue;
                    if (a == b) {
                        EXPECT_EQ(next[a][b], 0) << "variation " << a << " twice in a row";
                    } else {
                        // every other variation follows it often: no fixed order (a cycle leaves some never)
                        double share = static_cast<double>(kPlays) / (n * (n - 1));
                        EXPECT_GT(next[a][b], 0.4 * share) << a << " then " << b;
                    }
                }
        }
    }
    EXPECT_NE(VariationsHeard(1, 3, 50), VariationsHeard(2, 3, 50)) << "another seed, other choices";
}

TEST(PcmMixerRules, DelaysVolumesFramePositionsAndTheVoiceLimit) {
    PcmMixer m;
    m.AddGroup("first", {Constant(0.15f, 10)}, 0.5f);

    m.PlayGroup("first", 1, 0.25f);
    auto out = Render(m, 0.5f);
    EXPECT_EQ(out[kRate / 4 + kLate - 1], 0.0f);
    EXPECT_NEAR(out[kRate / 4 + kLate], 0.075f, 1e-4f) << "starts after its delay, at its group's volume";
    m.SetGroupVolume("first", 1);
    EXPECT_NEAR(Render(m, 0.01f).back(), 0.15f, 1e-4f);

    // A request starts where the mixer's output has got to, to the frame: two requests a frame
    // apart (735 frames at 60 fps) start 735 frames apart, whatever the block the output is made in.
    PcmMixer f;
    f.AddGroup("a", {Constant(0.1f, 1)});
    f.AddGroup("b", {Constant(0.2f, 1)});
    f.PlayGroup("a");
    auto first = Render(f, 735.0f / kRate);
    f.PlayGroup("b");
    auto second = Render(f, 0.1f);
    EXPECT_NEAR(first[kLate], 0.1f, 1e-4f);
    EXPECT_NEAR(second[kLate - 1], 0.1f, 1e-4f);
    EXPECT_NEAR(second[kLate], 0.3f, 1e-4f);

    // The oldest voice gives way to the newest...
    PcmMixer v;
    for (int i = 0; i <= PcmMixer::kMaxVoices; ++i) {
        std::string name = "long" + std::to_string(i);
        v.AddGroup(name, {Constant(0.01f, 10)});
        v.PlayGroup(name);
    }
    EXPECT_EQ(v.VoiceCount(), PcmMixer::kMaxVoices);
    EXPECT_NEAR(Render(v, 0.05f).back(), 0.24f, 1e-3f);

    // ...and a flood of one sound over time takes only its own oldest voices.
    PcmMixer g;
    g.AddGroup("pop", {Constant(0.01f, 10)});
    g.AddGroup("fanfare", {Constant(0.3f, 10)});
    g.PlayGroup("fanfare");
    for (int i = 0; i < 100; ++i) {
        g.PlayGroup("pop");
        Render(g, 0.1f);
    }
    EXPECT_EQ(g.VoiceCount(), 1 + PcmMixer::kMaxVoicesPerGroup);
}

// Requests for one group close together: one voice a little louder within the merge window,
// nothing new inside the retrigger gap, a new voice after it.
TEST(PcmMixerRules, SameGroupRequestsMergeAndWaitForTheirGap) {
    struct Case {
        const char* what;
        int requests;
        float apart;     // seconds between them
        int voices;      // sounding afterwards
        float boostDb;   // of the first voice
    };
    const Case cases[] = {
        {"one alone", 1, 0, 1, 0},
        {"twelve in one frame", 12, 0, 1, PcmMixer::kMaxMergeBoostDb},
        {"two in one frame", 2, 0, 1, PcmMixer::kMergeBoostDb},
        {"two 30 ms apart", 2, 0.03f, 1, PcmMixer::kMergeBoostDb},
        {"two inside the gap", 2, 0.1f, 1, 0},
        {"two after the gap", 2, 0.2f, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PcmMixer m;
        PcmMixer::GroupMix mix;
        mix.retriggerGap = 0.15f;
        m.AddGroup("box", {Constant(0.05f, 2)}, mix);
        std::vector<float> out;
        for (int i = 0; i < c.requests; ++i) {
            m.PlayGroup("box");
            auto part = Render(m, c.apart > 0 ? c.apart : 0.0f);
            out.insert(out.end(), part.begin(), part.end());
        }
        EXPECT_EQ(m.VoiceCount(), c.voices);
        auto rest = Render(m, 0.03f);  // the merged voice glides up within 5 ms
        float expected = 0.05f * std::pow(10.0f, c.boostDb / 20) * static_cast<float>(c.voices);
        if (c.voices == 1) EXPECT_NEAR(rest.back(), expected, 2e-4f);
        else EXPECT_NEAR(rest.back(), 0.1f, 2e-4f);
    }
}

TEST(PcmMixerRules, TheLimiterKeepsEverySampleUnderTheCeilingAndLeavesQuietSoundAlone) {
    PcmMixer m;
    m.AddGroup("quiet", {Constant(0.15f, 0.5f)});
    m.AddGroup("loud", {Constant(0.9f, 0.5f)}, 4);  // 3.6 of full scale
    m.PlayGroup("quiet");
    auto quiet = Render(m, 0.5f);
    EXPECT_NEAR(quiet[kRate / 4], 0.15f, 1e-4f) << "a single quiet sound passes unchanged";
    m.PlayGroup("loud");
    m.PlayGroup("quiet", 1, 0.1f);
    auto loud = Render(m, 1);
    EXPECT_LE(Peak(loud), PcmMixer::kCeiling);
    EXPECT_GT(Peak(loud), 0.95f * PcmMixer::kCeiling);
    auto after = Render(m, 1);
    EXPECT_EQ(after.back(), 0.0f);
}

TEST(PcmMixerRules, MusicDucksUnderEffectsAndDeeperUnderTheFanfare) {
    PcmMixer m;
    m.AddPlaylist("tune", std::vector<PcmMixer::Samples>{Constant(0.1f, 20)});
    PcmMixer::GroupMix touch, fanfare;
    touch.duck = 0.71f;
    fanfare.duck = 0.35f;
    m.AddGroup("touch", {Constant(0.0001f, 0.5f)}, touch);
    m.AddGroup("fanfare", {Constant(0.0001f, 0.5f)}, fanfare);
    m.StartPlaylist("tune");
    Render(m, 1);
    EXPECT_NEAR(m.MusicDuck(), 1, 1e-6f);
    m.PlayGroup("touch");
    Render(m, 0.2f);
    EXPECT_NEAR(m.MusicDuck(), 0.71f, 1e-4f);
    m.PlayGroup("fanfare");
    Render(m, 0.2f);
    EXPECT_NEAR(m.MusicDuck(), 0.35f, 1e-4f);
    Render(m, 1.5f);
    EXPECT_NEAR(m.MusicDuck(), 1, 1e-6f) << "back once the effects are over";

    m.SetGroupsVolume(0);  // effects off: the music has no reason to step back
    m.PlayGroup("fanfare");
    Render(m, 0.2f);
    EXPECT_NEAR(m.MusicDuck(), 1, 1e-6f);
}

TEST(PcmMixerRules, PlaylistsLoopTheirSongsAndCrossfade) {
    PcmMixer m;
    m.AddPlaylist("A", std::vector<PcmMixer::Samples>{Constant(0.1f, 1), Constant(0.2f, 1)});
    m.AddPlaylist("B", std::vector<PcmMixer::Samples>{Constant(0.4f, 1)});
    auto at = [](const std::vector<float>& s, float seconds) { return s[static_cast<std::size_t>(seconds * kRate)]; };

    m.StartPlaylist("A");
    auto out = Render(m, 3.5f);
    EXPECT_LT(out[kLate], 1e-3f) << "fades in";
    EXPECT_NEAR(at(out, 0.75f), 0.1f, 1e-4f);
    EXPECT_NEAR(at(out, 1.5f), 0.2f, 1e-4f);
    EXPECT_NEAR(at(out, 2.5f), 0.1f, 1e-4f) << "after the last song, the first again";

    m.StartPlaylist("A");  // already playing: nothing changes
    EXPECT_NEAR(Render(m, 0.01f)[kLate], 0.2f, 1e-4f);

    m.StartPlaylist("B");
    out = Render(m, 1);
    float mid = at(out, PcmMixer::kCrossfadeSeconds / 2);
    EXPECT_GT(mid, 0.2f);
    EXPECT_LT(mid, 0.4f);
    EXPECT_NEAR(out.back(), 0.4f, 1e-4f);
    EXPECT_EQ(m.CurrentPlaylist(), "B");

    // The clip player plays under the playlists' master volume.
    m.AddClip("c", Constant(0.05f, 0.5f));
    m.PlayClip("c", false);
    m.SetPlaylistsVolume(0.5f);
    out = Render(m, 1);
    EXPECT_NEAR(at(out, 0.25f), 0.225f, 1e-4f);
    EXPECT_NEAR(out.back(), 0.2f, 1e-4f) << "a clip without loop plays once";
}

// A run that nobody hears only moves the mixer's clock: voices, gaps and songs end up exactly
// where rendering would have taken them.
TEST(PcmMixerRules, AdvancingUnheardKeepsTimeLikeRendering) {
    PcmMixer heard, unheard;
    for (PcmMixer* m : {&heard, &unheard}) {
        m->AddGroup("a", {Constant(0.1f, 1)});
        m->AddGroup("b", {Constant(0.05f, 0.3f)});
        m->AddPlaylist("tune", std::vector<PcmMixer::Samples>{Constant(0.01f, 0.7f), Constant(0.02f, 0.7f)});
        m->StartPlaylist("tune");
        m->PlayGroup("a");
        m->PlayGroup("b", 1, 0.4f);
    }
    Render(heard, 0.5f);
    unheard.Advance(kRate / 2);
    EXPECT_EQ(unheard.VoiceCount(), heard.VoiceCount());
    auto a = Render(heard, 0.2f), b = Render(unheard, 0.2f);
    EXPECT_NEAR(a.back(), b.back(), 1e-6f) << "the same voices at the same places, the same song";
    for (PcmMixer* m : {&heard, &unheard}) m->PlayGroup("b");  // the gap counts from the same start
    EXPECT_EQ(unheard.VoiceCount(), heard.VoiceCount());
    heard.Render(std::vector<float>(2 * kRate).data(), kRate);
    unheard.Advance(kRate);
    EXPECT_EQ(unheard.VoiceCount(), 0);
    EXPECT_EQ(heard.VoiceCount(), 0);
    EXPECT_NEAR(Render(heard, 0.1f).back(), Render(unheard, 0.1f).back(), 1e-6f);
}
