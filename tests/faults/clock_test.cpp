// Clocks that lie: the real game (real scenes, the real file store in a folder, the built-in
// player) started again and again with the clock set to 1970, to 2039, and jumping backwards and
// forwards between and during runs. Nothing crashes, every launch and game start is counted, the
// play log never gives a negative or runaway time, the rate prompt neither shows at every start
// nor is lost for good, and no clock set back gives a child more of the day's play time.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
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

#ifdef PLAYROOM_GAME
// The same stories told to the real program: the headless runner with its clock set (--clock) or
// turned in the middle of a run (an input script's "T clock WHEN"), one data folder per family.
namespace {

struct Ran {
    int exit = -1;
    std::string out, err;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Clock(double t) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.3f", t);
    return buf;
}

class Device {
public:
    // The game with these arguments, its output kept in files of this device's folder.
    Ran Exec(std::vector<std::string> args) {
        args.insert(args.begin(), PLAYROOM_GAME);
        const std::string out = dir_.path() + "/out", err = dir_.path() + "/err";
        pid_t pid = fork();
        if (pid == 0) {
            if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) _exit(126);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        Ran r;
        r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.out = Slurp(out);
        r.err = Slurp(err);
        return r;
    }

    // A headless run on this device's data folder, the clock set to `now` at its start;
    // `script` becomes its input file when not empty.
    Ran Run(double now, std::vector<std::string> args, const std::string& script = "") {
        args.insert(args.begin(), {"--headless", "--data-dir", data(), "--clock", Clock(now)});
        if (!script.empty()) {
            const std::string in = dir_.path() + "/input.txt";
            std::ofstream(in) << script;
            args.insert(args.end(), {"--input", in});
        }
        Ran r = Exec(args);
        EXPECT_EQ(r.exit, 0) << "the run at " << Clock(now) << ": " << r.err;
        EXPECT_EQ(r.err, "") << "the run at " << Clock(now);
        ++starts;
        for (size_t at = 0; (at = r.out.find("dict level_start[level_name, ", at)) != std::string::npos; ++at)
            ++gameStarts;
        for (size_t at = 0; (at = r.out.find("dict [time, ", at)) != std::string::npos; ++at)
            times.push_back(std::stol(r.out.substr(at + 12)));
        return r;
    }

    // A start of the menu at `now`, looked at after a second: whether the rate prompt shows.
    bool MenuShowsPrompt(double now, const std::string& script = "", double seconds = 1) {
        Ran r = Run(now, {"--scene", "0", "--seconds", Clock(seconds), "--dump-scene"}, script);
        return r.out.find("\n  RatePrompt/RateRoot  active=on") != std::string::npos;
    }

    // A game won by the built-in player from `now` on and back to the menu, where the player
    // closes the rate prompt if it shows.
    void WinAGame(int scene, double now, const std::string& script = "") {
        Ran r = Run(now, {"--scene", std::to_string(scene), "--autoplay", "--seconds", "60", "--seed", "3"}, script);
        EXPECT_NE(r.out.find("dict [result, win]\n"), std::string::npos) << "game " << scene << " was not won";
    }

    // settings.txt in the data folder.
    void Settings(const std::string& text) {
        std::filesystem::create_directories(data());
        std::ofstream(data() + "/settings.txt") << text;
    }

    // The built-in player from the menu for `seconds` from `now` on, playing one game after
    // another. Returns the play log up to the goodnight picture, or all of it when the picture
    // never showed (then `night` is false).
    struct Evening {
        bool night = false;
        int games = 0;      // games started before the picture
        long played = 0;    // seconds of play before it, from the play log
        long lastGame = 0;  // the last game's seconds
        std::string log;
    };
    Evening PlayFromMenu(double now, double seconds, const std::string& script = "") {
        Ran r = Run(now, {"--scene", "0", "--autoplay", "--seconds", Clock(seconds), "--seed", "5", "--trace"}, script);
        Evening e;
        std::istringstream in(r.out);
        for (std::string line; std::getline(in, line);) {
            if (line == "trace: goodnight") {
                EXPECT_FALSE(e.night) << "the goodnight picture showed twice";
                e.night = true;
            }
            if (line.rfind("trace: sound ", 0) == 0 || line.rfind("trace: playlist ", 0) == 0) continue;
            if (e.night) {
                EXPECT_EQ(line.find("level_start"), std::string::npos) << "a game started after the goodnight picture";
                continue;
            }
            e.log += line + "\n";
            if (line.rfind("dict level_start[level_name, ", 0) == 0) ++e.games;
            if (line.rfind("dict [time, ", 0) == 0) {
                e.lastGame = std::stol(line.substr(12));
                e.played += e.lastGame;
            }
        }
        return e;
    }

    // A start of the menu at `now`, looked at for a few seconds: whether it shows the goodnight
    // picture rather than the board.
    bool ShowsGoodnight(double now) {
        Ran r = Run(now, {"--scene", "0", "--seconds", "3", "--trace"});
        return r.out.find("\ntrace: goodnight\n") != std::string::npos;
    }

    std::map<std::string, long long> Prefs() {
        Ran r = Exec({"--print-prefs", "--data-dir", data()});
        EXPECT_EQ(r.exit, 0) << r.err;
        std::map<std::string, long long> m;
        std::istringstream in(r.out);
        for (std::string key, type, value; in >> key >> type >> value;)
            if (type == "int") m[key] = std::stoll(value);
        return m;
    }
    // When the rate prompt was last put off or shown again, in seconds since 1970.
    double LastAsked() {
        auto p = Prefs();
        return static_cast<double>(p["RateTimeBase"]) * kDay + static_cast<double>(p["RateStartTime"]);
    }

    // Every launch and game start counted, and no play lasted less than nothing or longer than
    // the run itself.
    void ExpectCountsAndTimes() {
        auto p = Prefs();
        EXPECT_EQ(p["Session"], starts);
        EXPECT_EQ(p["GameCounter"], gameStarts);
        EXPECT_LE(static_cast<int>(times.size()), gameStarts);
        for (long t : times) {
            EXPECT_GE(t, 0);
            EXPECT_LE(t, 300);
        }
    }

    int starts = 0, gameStarts = 0;
    std::vector<long> times;

private:
    std::string data() const { return dir_.path() + "/data"; }
    testsupport::TempDir dir_;
};

constexpr double k1970 = 5;             // five seconds into 1970
constexpr double k2039 = 2177452800.0;  // 2039-01-01, past what 32 bits of seconds hold

}  // namespace

// The first prompt after the first win, then the day rule: not a few seconds before a whole day
// has passed, once just after, and not again at the next start; at both ends of the 32-bit clock.
TEST(Clocks, TheRealGameKeepsTheDayRuleIn1970AndIn2039) {
    for (double start : {k1970, k2039}) {
        SCOPED_TRACE(Clock(start));
        Device d;
        d.WinAGame(14, start);
        const double asked = d.LastAsked();
        EXPECT_GT(asked, start) << "the prompt after the first win was not put off";
        EXPECT_LT(asked, start + 60);
        EXPECT_FALSE(d.MenuShowsPrompt(asked + 60));
        EXPECT_FALSE(d.MenuShowsPrompt(asked + kDay - 5));
        EXPECT_TRUE(d.MenuShowsPrompt(asked + kDay + 5));
        EXPECT_NEAR(d.LastAsked(), asked + kDay + 5, 1) << "the time it showed again";
        EXPECT_FALSE(d.MenuShowsPrompt(asked + kDay + 120));
        d.ExpectCountsAndTimes();
    }
}

// Clocks set back by years, to before 1970, by a day, and forward again between starts: never a
// prompt at every start, never one lost for good, and no start fails.
TEST(Clocks, TheRealGameTakesJumpsBetweenStarts) {
    Device d;
    d.WinAGame(3, k2026);
    const double asked = d.LastAsked();
    EXPECT_FALSE(d.MenuShowsPrompt(k2026 - 10 * 365 * kDay));
    EXPECT_FALSE(d.MenuShowsPrompt(-5 * kDay));
    d.WinAGame(9, -40 * 365 * kDay);  // a dead clock battery: 1930
    EXPECT_EQ(d.LastAsked(), asked) << "a clock set back asked again";
    EXPECT_FALSE(d.MenuShowsPrompt(asked - kDay));
    EXPECT_TRUE(d.MenuShowsPrompt(k2039));
    EXPECT_FALSE(d.MenuShowsPrompt(k2039 + 3600));
    EXPECT_FALSE(d.MenuShowsPrompt(asked + 2 * kDay)) << "back from 2039: not due again before a day after it";
    d.WinAGame(12, k2039 + 2 * kDay);
    EXPECT_NEAR(d.LastAsked(), k2039 + 2 * kDay, 40) << "due again a day after 2039's prompt";
    d.ExpectCountsAndTimes();
}

// The clock turned in the middle of a game or of the menu: the play times come from the game's
// own frames, and the menu decides once, when it starts.
TEST(Clocks, TheRealGameTakesJumpsDuringARun) {
    Device d;
    d.WinAGame(14, k2026, "5 clock " + Clock(k2026 - 365 * kDay) + "\n");
    const double asked = d.LastAsked();
    EXPECT_LT(asked, k2026 - 300 * kDay) << "the prompt after the win reads the clock as it was set";
    // Back to now in the middle of the next game: the day has long passed when the menu returns.
    d.WinAGame(1, k2026 - 365 * kDay + 60, "3 clock " + Clock(k2026) + "\n");
    EXPECT_NEAR(d.LastAsked(), k2026, 40);
    const double again = d.LastAsked();
    d.WinAGame(3, again + 600, "3 clock " + Clock(again - 30 * kDay) + "\n13 clock " + Clock(again + 3 * kDay) + "\n");
    EXPECT_NEAR(d.LastAsked(), again + 3 * kDay, 40) << "due at the menu's return after the jump forward";
    // A day forward while the menu is open: it asks at its next start, not in the middle.
    const double last = d.LastAsked();
    EXPECT_FALSE(d.MenuShowsPrompt(last + 60, "0.5 clock " + Clock(last + 2 * kDay) + "\n", 2));
    EXPECT_TRUE(d.MenuShowsPrompt(last + 2 * kDay + 60));
    d.ExpectCountsAndTimes();
    for (long t : d.times) EXPECT_LT(t, 60) << "a play timed by the clock rather than by its frames";
}

// Ten minutes a day, from settings.txt. The evening ends on the goodnight picture once the game in
// hand is over, a restart that day shows it at once, and the next day opens the board again; at
// both ends of the 32-bit clock.
TEST(Clocks, TheDailyLimitHoldsIn1970AndIn2039) {
    // Noon UTC, so that an hour later is the same day in every time zone but the farthest.
    for (double noon : {43200.0, k2039 + 165 * kDay + 43200}) {
        SCOPED_TRACE(Clock(noon));
        Device d;
        d.Settings("daily_limit_minutes = 10\n");
        Device::Evening e = d.PlayFromMenu(noon, 1200);
        ASSERT_TRUE(e.night) << e.log;
        EXPECT_GE(e.played, 600);
        EXPECT_LT(e.played - e.lastGame, 600) << "a game started after the ten minutes were up";
        EXPECT_TRUE(d.ShowsGoodnight(noon + 3600));
        EXPECT_FALSE(d.ShowsGoodnight(noon + kDay));
        d.ExpectCountsAndTimes();
    }
}

// Once the day's minutes are used up, no clock set back gives them again: not the day before, not
// a year before, not 1969; a clock moved on to a later day gives that day's minutes, once.
TEST(Clocks, SettingTheClockBackNeverExtendsTheDailyLimit) {
    const double noon = 1797854400.0;  // 2026-12-23 12:00 UTC
    Device d;
    d.Settings("daily_limit_minutes = 10\n");
    ASSERT_TRUE(d.PlayFromMenu(noon, 1200).night);
    for (double back : {noon - 3 * 3600, noon - kDay, noon - 365 * kDay, -5 * kDay, 0.0}) {
        EXPECT_TRUE(d.ShowsGoodnight(back)) << "set back to " << Clock(back);
        Device::Evening e = d.PlayFromMenu(back, 120);
        EXPECT_EQ(e.games, 0) << "set back to " << Clock(back) << ", a game started:\n" << e.log;
    }
    // Two days on: that day's ten minutes.
    EXPECT_FALSE(d.ShowsGoodnight(noon + 2 * kDay));
    Device::Evening later = d.PlayFromMenu(noon + 2 * kDay, 1200);
    ASSERT_TRUE(later.night);
    EXPECT_GE(later.played, 600);
    // And back to the day between, never played: still the latest day's count, used up.
    EXPECT_TRUE(d.ShowsGoodnight(noon + kDay));
    EXPECT_TRUE(d.ShowsGoodnight(noon));
    d.ExpectCountsAndTimes();
}

// The clock turned while the child plays: set back, the evening goes exactly as it would have;
// moved on to the next day, that day's count starts at the jump and the evening runs longer.
TEST(Clocks, TheDailyLimitTakesJumpsDuringPlay) {
    const double noon = 1797854400.0;
    Device steady, back, ahead;
    for (Device* d : {&steady, &back, &ahead}) d->Settings("daily_limit_minutes = 10\n");
    Device::Evening s = steady.PlayFromMenu(noon, 1500);
    Device::Evening b = back.PlayFromMenu(noon, 1500, "200 clock " + Clock(noon - kDay) + "\n400 clock " +
                                                          Clock(noon - 365 * kDay) + "\n550 clock -86400\n");
    Device::Evening a = ahead.PlayFromMenu(noon, 1500, "300 clock " + Clock(noon + kDay) + "\n");
    ASSERT_TRUE(s.night && b.night && a.night);
    EXPECT_EQ(b.log, s.log) << "a clock set back changed the evening";
    EXPECT_GT(a.played, s.played) << "the next day began at the jump, with its own ten minutes";
    EXPECT_GE(a.played, 300 + 600 - a.lastGame);
    for (Device* d : {&steady, &back, &ahead}) d->ExpectCountsAndTimes();
}
#endif
