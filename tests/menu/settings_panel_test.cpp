// The music and sound switches: what a scene start puts into effect, what a press flips, and that
// the choice survives without the audio facade.
#include <gtest/gtest.h>

#include "core/MasterAudioMiniController.h"
#include "menu/SettingsPanel.h"
#include "support/harness.h"

using testsupport::RecordingMixer;
using testsupport::TestWorld;

namespace {

// Starts the settings panel on a stored choice, presses its switches, and compares three results
// that must agree: the volumes the mixer received, the stored numbers and the alpha of each switch
// picture. A stored 1 means switched off, which gives volume 0 and alpha 0.5; a stored 0 means on,
// with volume 1 and alpha 1. Stored choices go in before the first step, because that step applies
// them. Without the audio facade the store and the pictures still follow the presses, but no
// volume reaches the mixer.
struct SettingsFixture {
    TestWorld t;
    engine::GameObject* panel = nullptr;
    engine::Image* music = nullptr;
    engine::Image* sound = nullptr;
    SettingsPanel* settings = nullptr;

    explicit SettingsFixture(bool withAudio = true) {
        if (withAudio) t.Create("Audio").Add<MasterAudioMiniController>();
        panel = &t.Create("Panel");
        // The switches are children of this hidden panel, so the start must set their alpha while
        // they cannot be seen.
        panel->SetActive(false);
        music = &MakeSwitch("Music");
        sound = &MakeSwitch("Sound");
        settings = &t.Create("Settings").Add<SettingsPanel>();
        settings->_settingsPanel = panel;
        settings->_musicImg = music;
        settings->_soundImg = sound;
    }
    // Uses panel as the parent, so the constructor has to create the panel before it calls this.
    engine::Image& MakeSwitch(const char* name) {
        auto& o = t.Create(name, panel);
        // The channels differ from each other and from 1, so a switch that overwrote the colour
        // instead of just its alpha would be noticed.
        o.Add<engine::SpriteRenderer>().color = {0.2f, 0.4f, 0.6f, 1};
        return o.Add<engine::Image>();
    }
    // Drops every other kind of mixer event but keeps the order, so a comparison also checks that
    // music is set before effects at the start.
    std::vector<std::pair<RecordingMixer::Kind, float>> Volumes() const {
        std::vector<std::pair<RecordingMixer::Kind, float>> out;
        for (auto& e : t.mixer.events)
            if (e.kind == RecordingMixer::Kind::PlaylistsVolume || e.kind == RecordingMixer::Kind::GroupsVolume)
                out.emplace_back(e.kind, e.value);
        return out;
    }
};

constexpr auto kMusic = RecordingMixer::Kind::PlaylistsVolume;
constexpr auto kEffects = RecordingMixer::Kind::GroupsVolume;
using Volumes = std::vector<std::pair<RecordingMixer::Kind, float>>;

}  // namespace

TEST(SettingsPanel, StartPutsTheStoredChoiceIntoEffect) {
    struct Case {
        int music, sound;  // -1: absent
        Volumes volumes;
        float musicAlpha, soundAlpha;
    };
    // A missing key counts as on. In the second row music is stored as 1 and sound is absent, so
    // music gets volume 0 and alpha 0.5 while sound gets 1 and 1.
    std::vector<Case> cases = {
        {-1, -1, {{kMusic, 1}, {kEffects, 1}}, 1, 1},
        {1, -1, {{kMusic, 0}, {kEffects, 1}}, 0.5f, 1},
        {0, 1, {{kMusic, 1}, {kEffects, 0}}, 1, 0.5f},
        {1, 1, {{kMusic, 0}, {kEffects, 0}}, 0.5f, 0.5f},
    };
    for (auto& c : cases) {
        SettingsFixture f;
        if (c.music >= 0) f.t.store->SetInt("music", c.music);
        if (c.sound >= 0) f.t.store->SetInt("sound", c.sound);
        f.t.Step();
        SCOPED_TRACE("music " + std::to_string(c.music) + " sound " + std::to_string(c.sound));
        EXPECT_EQ(f.Volumes(), c.volumes);
        EXPECT_FLOAT_EQ(f.music->color().a, c.musicAlpha);
        EXPECT_FLOAT_EQ(f.sound->color().a, c.soundAlpha);
        EXPECT_EQ(f.settings->musicOn(), c.musicAlpha == 1);
        EXPECT_EQ(f.settings->soundOn(), c.soundAlpha == 1);
        EXPECT_TRUE(f.t.store->HasKey("music") && f.t.store->HasKey("sound"));
        // The start also writes the default back: an absent key must now read 0, and the fallback
        // 9 would show that it was never stored.
        EXPECT_EQ(f.t.store->GetInt("music", 9), c.music == 1 ? 1 : 0);
        EXPECT_EQ(f.t.store->GetInt("sound", 9), c.sound == 1 ? 1 : 0);
        // Only the alpha changes; the picture keeps its colour.
        EXPECT_FLOAT_EQ(f.music->color().r, 0.2f);
        EXPECT_FLOAT_EQ(f.sound->color().b, 0.6f);
    }
}

TEST(SettingsPanel, EachSwitchFlipsOnlyItsOwnSoundsAndTwoPressesGoBack) {
    SettingsFixture f;
    f.t.Step();
    // Forgets the two volumes sent by the start, so that what follows comes from the presses
    // alone.
    f.t.mixer.Clear();

    f.settings->SetMusic();
    EXPECT_EQ(f.Volumes(), (Volumes{{kMusic, 0}}));
    EXPECT_EQ(f.t.store->GetInt("music"), 1);
    EXPECT_FLOAT_EQ(f.music->color().a, 0.5f);
    EXPECT_FLOAT_EQ(f.sound->color().a, 1);
    f.settings->SetMusic();
    // The list was not cleared between the presses, so it holds both: off, then on.
    EXPECT_EQ(f.Volumes(), (Volumes{{kMusic, 0}, {kMusic, 1}}));
    EXPECT_EQ(f.t.store->GetInt("music", 9), 0);
    EXPECT_FLOAT_EQ(f.music->color().a, 1);

    f.t.mixer.Clear();
    f.settings->SetSound();
    EXPECT_EQ(f.Volumes(), (Volumes{{kEffects, 0}}));
    EXPECT_EQ(f.t.store->GetInt("sound"), 1);
    EXPECT_EQ(f.t.store->GetInt("music", 9), 0);
    EXPECT_FLOAT_EQ(f.sound->color().a, 0.5f);
    EXPECT_FLOAT_EQ(f.music->color().a, 1);
}

TEST(SettingsPanel, WithoutTheAudioFacadeTheSwitchesStillFlipAndRemember) {
    SettingsFixture f(false);
    f.t.store->SetInt("music", 1);
    f.t.Step();
    EXPECT_FLOAT_EQ(f.music->color().a, 0.5f);
    f.settings->SetMusic();
    f.settings->SetSound();
    // The stored 1 flips to 0, while sound, absent at first, goes from on to 1.
    EXPECT_EQ(f.t.store->GetInt("music", 9), 0);
    EXPECT_EQ(f.t.store->GetInt("sound", 9), 1);
    EXPECT_FLOAT_EQ(f.music->color().a, 1);
    EXPECT_FLOAT_EQ(f.sound->color().a, 0.5f);
    EXPECT_TRUE(f.Volumes().empty());
}

TEST(SettingsPanel, TheSettingsControlShowsThenHidesThePanel) {
    SettingsFixture f;
    f.t.Step();
    EXPECT_FALSE(f.panel->activeSelf());
    f.settings->Switch();
    EXPECT_TRUE(f.panel->activeSelf());
    EXPECT_TRUE(f.settings->isOpen());
    f.settings->Switch();
    EXPECT_FALSE(f.panel->activeSelf());
    EXPECT_FALSE(f.settings->isOpen());
}
