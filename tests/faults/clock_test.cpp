// Clocks that lie: the real game (real scenes, the real file store in a folder, the built-in
// player) started again and again with the clock set to 1970, to 2039, and jumping backwards and
// forwards between and during runs. Nothing crashes, every launch and game start is counted, the
// play log never gives a negative or runaway time, and the rate prompt neither shows at every
// start nor is lost for good.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/audio.h"
#include "engine/render.h"
#include "engine/services.h"
#include "engine/store.h"
#include "engine/world.h"
#include "menu/RatePanel.h"
#include "platform/headless/player.h"
#include "support/harness.h"

namespace {

constexpr double k2026 = 1798000000.0;  // December 2026
constexpr double kDay = 86400;
constexpr float kFrame = 1.0f / 60;

// One family's data folder, and the game started on it as often as a story says.
class Family {
public:
    testsupport::FixedClock clock{2026, k2026};
    testsupport::CaptureLog log;  // every run's lines, in order

    // A new run of the game, up to its menu; true when the rate prompt shows.
    bool Start(double now) {
        run_.reset();
        clock.now = now;
        run_ = std::make_unique<Run>(dir_.path(), *this);
        run_->world.LoadScene(0);
        Step(30);
        ++starts;
        return PromptShown();
    }

    // Plays game `scene` to its win and back to the menu; the clock moves by `jump` seconds half
    // way through. True when the rate prompt shows on the menu's return.
    bool WinAGame(int scene, double jump = 0) {
        Run& r = *run_;
        r.world.LoadScene(scene);
        Step(1);
        ++gameStarts;
        auto player = platform::MakeAutoplayer(r.world, 0, static_cast<uint64_t>(scene));
        const size_t wins = Count("dict [result, win]");
        bool jumped = false;
        for (int f = 0; f < 600 * 60; ++f) {
            if (!jumped && f == 20 * 60) {
                clock.now += jump;
                jumped = true;
            }
            player->BeforeFrame(r.world);
            r.world.Tick(kFrame);
            clock.now += kFrame;
            if (Count("dict [result, win]") > wins && r.world.sceneIndex() == 0 && r.world.pendingScene() < 0) break;
        }
        EXPECT_GT(Count("dict [result, win]"), wins) << "game " << scene << " was not won";
        Step(30);
        return PromptShown();
    }

    void ClosePrompt() {
        engine::GameObject* holder = run_->world.Find("RatePrompt");
        ASSERT_NE(holder, nullptr);
        holder->Get<RatePanel>()->ClosePanel();
        Step(1);
    }

    // What a later start would read from the disk.
    int32_t Stored(const std::string& key) {
        run_->store.Flush();
        engine::KeyValueStore s(std::make_unique<engine::FileStoreBackend>(dir_.path()), nullptr,
                                engine::KeyValueStore::Writes::Never);
        return s.GetInt(key);
    }

    // The times in the play log's finish blocks.
    std::vector<long> Times() const {
        std::vector<long> t;
        for (auto& l : log.lines)
            if (l.rfind("dict [time, ", 0) == 0) t.push_back(std::stol(l.substr(12)));
        return t;
    }

    int starts = 0, gameStarts = 0;

private:
    struct Run {
        testsupport::RecordingMixer mixer;
        testsupport::RecordingOpener opener;
        engine::SeededRandom random{7};
        engine::SpriteCatalog sprites;
        engine::KeyValueStore store;
        engine::World world;
        Run(const std::string& dir, Family& f)
            : store(std::make_unique<engine::FileStoreBackend>(dir), &f.log, engine::KeyValueStore::Writes::InBackground),
              world(Platform(f)) {
            store.SetInt("IsPrivacyAgree", 1);  // the consent card was answered on the first day
            content::RegisterScenes(world);
            world.SetScreenSize(1920, 1080);
        }
        engine::Platform Platform(Family& f) {
            content::AddSprites(sprites);
            return engine::Platform{&f.log, &store, &mixer, &f.clock, &opener, &random, &sprites};
        }
    };

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            run_->world.Tick(kFrame);
            clock.now += kFrame;
        }
    }
    bool PromptShown() const {
        engine::GameObject* root = run_->world.Find("RatePrompt/RateRoot");
        return root && root->activeSelf();
    }
    size_t Count(const std::string& line) const {
        size_t n = 0;
        for (auto& l : log.lines) n += l == line;
        return n;
    }

    testsupport::TempDir dir_;
    std::unique_ptr<Run> run_;
};

// Every launch and every game start counted, whatever the clock said; no play lasted less than
// nothing or longer than it could have.
void ExpectCountsAndTimes(Family& f) {
    EXPECT_EQ(f.Stored("Session"), f.starts);
    EXPECT_EQ(f.Stored("GameCounter"), f.gameStarts);
    for (long t : f.Times()) {
        EXPECT_GE(t, 0);
        EXPECT_LE(t, 600);
    }
    EXPECT_TRUE(f.log.errors.empty()) << f.log.errors.front();
}

}  // namespace

TEST(Clocks, In1970TheDayRuleStillCountsWholeDays) {
    Family f;
    EXPECT_FALSE(f.Start(5));
    EXPECT_TRUE(f.WinAGame(14)) << "the first prompt comes after the first play";
    f.ClosePrompt();
    const double closed = f.Stored("RateStartTime");
    EXPECT_FALSE(f.Start(closed + 60));
    EXPECT_FALSE(f.Start(closed + kDay - 1));
    EXPECT_TRUE(f.Start(closed + kDay + 60));
    ExpectCountsAndTimes(f);
}

TEST(Clocks, JumpsBetweenRunsNeitherNagNorLoseThePrompt) {
    Family f;
    f.Start(k2026);
    EXPECT_TRUE(f.WinAGame(3));
    f.ClosePrompt();
    // Set back by years, then by a day: never due, and nothing breaks.
    EXPECT_FALSE(f.Start(k2026 - 10 * 365 * kDay));
    EXPECT_FALSE(f.Start(-5 * kDay));
    EXPECT_FALSE(f.Start(k2026 - kDay));
    // Forward again, past the day: due once, put off, and not due again at the next start.
    EXPECT_TRUE(f.Start(k2026 + 2 * kDay));
    f.ClosePrompt();
    EXPECT_FALSE(f.Start(k2026 + 2 * kDay + 120));
    EXPECT_FALSE(f.Start(k2026 + 2 * kDay + 3600));
    ExpectCountsAndTimes(f);
}

TEST(Clocks, JumpsDuringARunChangeNeitherTheCountsNorThePlayTimes) {
    Family f;
    f.Start(k2026);
    EXPECT_TRUE(f.WinAGame(9, -365 * kDay)) << "set back a year in the middle of the first game";
    f.ClosePrompt();
    // A day forward during the next game: the prompt is due when the menu comes back, once.
    EXPECT_TRUE(f.WinAGame(12, 2 * kDay));
    f.ClosePrompt();
    EXPECT_FALSE(f.WinAGame(1, -30 * kDay));
    EXPECT_FALSE(f.WinAGame(5));
    ExpectCountsAndTimes(f);
    for (long t : f.Times()) EXPECT_LT(t, 300) << "a play timed by the clock rather than by its frames";
}

TEST(Clocks, In2039TheGameCountsAndTimesAsAlways) {
    Family f;
    const double y2039 = 2177452800.0;  // 2039-01-01, past what 32 bits of seconds hold
    f.clock.year = 2039;
    f.Start(y2039);
    f.WinAGame(14);
    f.Start(y2039 + 3 * kDay);
    f.WinAGame(2, 5 * 365 * kDay);
    ExpectCountsAndTimes(f);
}
