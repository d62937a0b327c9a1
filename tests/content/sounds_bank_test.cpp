// The effects made as they are needed: the same samples whenever and wherever they are made, a
// sound asked for before it is made still starts at once, a scene's sounds are made ahead and let
// go when it closes, and no more than the bound is ever kept.
#include "content/sounds_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "content/sounds.h"
#include "content/sounds_parts.h"
#include "real_scene.h"

using content::SoundBank;
using engine::PcmMixer;

namespace {

int GroupNumber(const std::string& name) {
    const auto& names = content::SoundGroupNames();
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
}

std::size_t BytesOf(const std::vector<std::string>& groups) {
    std::size_t bytes = 0;
    for (const auto& g : groups)
        for (int v = 0; v < 3; ++v) bytes += SoundBank::Make(GroupNumber(g), v)->size() * sizeof(int16_t);
    return bytes;
}

}  // namespace

TEST(SoundBank, AVariationIsTheSameSampleForSampleInAnyOrderAndOnAnyThread) {
    // One bank makes every variation on its own thread, last group first; the other, asked on
    // this thread in the game's order. Seeds, pitches and loudness must not depend on which came
    // first.
    SoundBank ahead(SIZE_MAX, true), asked(SIZE_MAX, false);
    std::vector<std::string> reversed = content::SoundGroupNames();
    std::reverse(reversed.begin(), reversed.end());
    ahead.Prepare(reversed);
    ahead.WaitAhead();
    for (int g = 0; g < static_cast<int>(content::SoundGroupNames().size()); ++g)
        for (int v = 0; v < 3; ++v) {
            SCOPED_TRACE(content::SoundGroupNames()[static_cast<std::size_t>(g)] + " " + std::to_string(v));
            ASSERT_TRUE(ahead.Has(g, v));
            EXPECT_EQ(*ahead.Get(g, v), *asked.Get(g, v));
        }
    EXPECT_EQ(ahead.Get(99, 0), nullptr);
    EXPECT_EQ(ahead.Get(0, 3), nullptr);
}

TEST(SoundBank, ASoundNotYetMadeStartsInTheAudioOfTheFrameThatAskedForIt) {
    // Nothing prepared: the first touch makes its sound there and then, and it is heard in the
    // very next stretch of sound, as late as every sound is (the limiter's look-ahead) and no later.
    auto mixer = content::MakePcmMixer();
    EXPECT_EQ(mixer->BufferBytes(), 0u) << "nothing is made before it is needed";
    mixer->PlayGroup("click");
    EXPECT_EQ(mixer->VoiceCount(), 1);
    std::vector<float> out(2 * 512);
    mixer->Render(out.data(), 512);
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.01f);
    EXPECT_GT(mixer->BufferBytes(), 0u);
}

TEST(SoundBank, AScenesSoundsAreMadeAheadAndLetGoWhenTheNextSceneStarts) {
    for (bool thread : {true, false}) {
        SCOPED_TRACE(thread ? "made on the bank's thread" : "made while the mixer mixes");
        auto bank = std::make_shared<SoundBank>(SIZE_MAX, thread);
        PcmMixer mixer;
        for (int g = 0; g < static_cast<int>(content::SoundGroupNames().size()); ++g)
            mixer.AddGroup(content::SoundGroupNames()[static_cast<std::size_t>(g)], bank, g, 3, {});

        mixer.Prepare(content::SceneSounds(9));
        if (!thread) {  // a page without threads makes one sound each time it mixes
            std::vector<float> out(2 * 256);
            for (std::size_t i = 0; i < 3 * content::SceneSounds(9).size(); ++i) mixer.Render(out.data(), 256);
        }
        bank->WaitAhead();
        for (const auto& g : content::SceneSounds(9))
            for (int v = 0; v < 3; ++v) EXPECT_TRUE(bank->Has(GroupNumber(g), v)) << g;
        EXPECT_EQ(bank->Bytes(), BytesOf(content::SceneSounds(9)));

        // The fridge's door is still closing as the child goes back to the menu: it plays out,
        // while the bank keeps only the menu's sounds.
        mixer.PlayGroup("refrigeratorclose");
        mixer.Prepare(content::SceneSounds(0));
        bank->WaitAhead();
        EXPECT_FALSE(bank->Has(GroupNumber("refrigeratorclose"), 0));
        EXPECT_EQ(bank->Bytes(), BytesOf(content::SceneSounds(0)));
        EXPECT_EQ(mixer.VoiceCount(), 1);
        std::vector<float> out(2 * 44100 * 3);
        mixer.Render(out.data(), 44100 * 3);
        EXPECT_EQ(mixer.VoiceCount(), 0) << "it played to its end";
    }
}

TEST(SoundBank, NeverKeepsMoreThanItsBoundAndTheSceneUnderWayGoesLast) {
    const std::size_t bound = 600 * 1024;
    SoundBank bank(bound, false);
    bank.Prepare({"click"});
    bank.WaitAhead();
    // Every sound of the game asked for in turn, the fanfare's big ones among them.
    for (int round = 0; round < 2; ++round)
        for (int g = 0; g < static_cast<int>(content::SoundGroupNames().size()); ++g)
            for (int v = 0; v < 3; ++v) {
                ASSERT_NE(bank.Get(g, v), nullptr);
                ASSERT_LE(bank.Bytes(), bound);
            }
    for (int v = 0; v < 3; ++v) EXPECT_TRUE(bank.Has(GroupNumber("click"), v)) << "the scene's own sound stays";
}

TEST(SoundBank, EveryScenesListNamesRealSoundsAndEveryGameEndsWithTheFanfare) {
    // And a scene says its list to the mixer as it starts.
    for (int scene : {0, 9}) {
        testsupport::TestWorld t;
        LoadRealScene(t, scene);
        ASSERT_FALSE(t.mixer.prepared.empty());
        EXPECT_EQ(t.mixer.prepared.front(), content::SceneSounds(scene));
    }

    const auto& names = content::SoundGroupNames();
    for (int scene = 0; scene <= 15; ++scene) {
        SCOPED_TRACE(scene);
        const auto& sounds = content::SceneSounds(scene);
        EXPECT_FALSE(sounds.empty());
        EXPECT_LE(BytesOf(sounds), content::kMostSoundBytes) << "the scene's sounds fit within the bound";
        for (const auto& s : sounds) EXPECT_NE(std::find(names.begin(), names.end(), s), names.end()) << s;
        if (scene > 0)
            for (const char* f : {"fireworks", "welldone", "victory"})
                EXPECT_NE(std::find(sounds.begin(), sounds.end(), f), sounds.end()) << f;
    }
    EXPECT_TRUE(content::SceneSounds(16).empty());
}
