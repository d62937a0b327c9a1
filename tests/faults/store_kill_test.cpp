// The store under hard kills: writers (the store writer, and the real game) are killed with
// SIGKILL at random moments while they write, PLAYROOM_KILLS times (100 by default; the long form
// is PLAYROOM_KILLS=1000). After every kill the store must open with one whole state, never older
// than what was on the disk before, never older than what a writer had seen reach the disk, never
// a mix, never damaged. The cases take turns: a writer that waits for each set to reach the disk,
// one that sets as fast as frames do, two writers on one folder at once, and the real game (playing
// from the menu, or two games at once on one folder).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/services.h"
#include "engine/store.h"
#include "faults/store_states.h"
#include "stats/PlayHistory.h"
#include "support/harness.h"

namespace {

void Sleep(long micros) {
    timespec ts{micros / 1000000, (micros % 1000000) * 1000};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

// A child process whose standard output is read without blocking it.
class Child {
public:
    explicit Child(const std::vector<std::string>& args) {
        int fds[2];
        if (pipe(fds) != 0) ADD_FAILURE() << "no pipe";
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], 1);
            int null = open("/dev/null", O_WRONLY);
            if (null >= 0) dup2(null, 2);  // the game's error lines are checked in the store, not here
            close(fds[0]);
            close(fds[1]);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(fds[1]);
        fd_ = fds[0];
        fcntl(fd_, F_SETFL, O_NONBLOCK);
    }
    ~Child() {
        if (fd_ >= 0) close(fd_);
    }

    void Drain() {
        char buf[4096];
        for (;;) {
            ssize_t n = read(fd_, buf, sizeof buf);
            if (n <= 0) break;
            said_.append(buf, static_cast<size_t>(n));
        }
    }
    void Kill() { kill(pid_, SIGKILL); }
    // Waits for the end; returns the status.
    int Wait() {
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        fcntl(fd_, F_SETFL, 0);
        Drain();
        return status;
    }
    bool guest() const { return said_.rfind("guest\n", 0) == 0; }
    // The last whole line that is a position (the line cut by the kill does not count); -1: none.
    int64_t lastAck() const {
        size_t end = said_.rfind('\n');
        if (end == std::string::npos || guest()) return -1;
        size_t start = said_.rfind('\n', end - 1);
        start = start == std::string::npos ? 0 : start + 1;
        return std::stoll(said_.substr(start, end - start));
    }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string said_;
};

// Runs the children for `micros` (draining their output), then kills them all.
void RunThenKill(std::vector<Child*> children, long micros) {
    for (long waited = 0; waited < micros; waited += 200) {
        Sleep(std::min(200L, micros - waited));
        for (Child* c : children) c->Drain();
    }
    for (Child* c : children) c->Kill();
}

bool KilledBySigkill(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

// The store as the next start would find it, only looked at.
struct Found {
    testsupport::CaptureLog log;
    std::unique_ptr<engine::KeyValueStore> store;
    explicit Found(const std::string& dir)
        : store(std::make_unique<engine::KeyValueStore>(std::make_unique<engine::FileStoreBackend>(dir), &log,
                                                        engine::KeyValueStore::Writes::Never)) {}
};

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The game's counters: launches, game starts and wins per game.
std::map<std::string, int32_t> GameCounts(engine::KeyValueStore& store) {
    std::map<std::string, int32_t> m;
    for (const auto& [key, value] : store.entries())
        if ((key == "Session" || key.rfind("GameCounter", 0) == 0) && std::holds_alternative<int32_t>(value))
            m[key] = std::get<int32_t>(value);
    return m;
}

int Kills() {
    const char* n = std::getenv("PLAYROOM_KILLS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 100;
}

}  // namespace

TEST(StoreKill, EveryKillLeavesOneWholeStateAndLosesNothingThatWasOnDisk) {
    testsupport::TempDir writerDir, gameDir;
    std::mt19937 rng(20261222);
    const std::string writer = PLAYROOM_STORE_WRITER;
#ifdef PLAYROOM_GAME
    const bool withGame = true;
#else
    const bool withGame = false;
#endif
    const int kills = Kills();
    const int kinds = withGame ? 4 : 3;
    // Kills from before the writer is even running to well into its writing. On a slow disk the
    // window grows until most kills land while the writer writes.
    long window = 25000, gameWindow = 400000;
    int64_t stored = 0;
    std::map<std::string, int32_t> gameCounts;
    int32_t historyPlays = 0;  // plays in the history after the last kill of the game
    int historyGrew = 0;
    int writerKills = 0, killedWhileWriting = 0, batchWriting = 0, gameKills = 0, gameWrote = 0, twoAtOnce = 0,
        gamesMeeting = 0;
    for (int i = 0; i < kills; ++i) {
        const int kind = i % kinds;
        if (kind == 3) {
            // The real game killed while it plays: every other time from the menu, where the
            // built-in player plays one game after another, and every other time two games at
            // once on the folder, as when it is started twice from the desktop.
            ++gameKills;
            const bool two = (i / kinds) % 2 == 1;
            auto args = [&](int scene, int seed) {
                return std::vector<std::string>{PLAYROOM_GAME, "--headless", "--scene", std::to_string(scene),
                                                "--autoplay", "--seconds", "86400", "--seed", std::to_string(seed),
                                                "--data-dir", gameDir.path()};
            };
            Child game(args(two ? 1 + i % 15 : 0, i));
            std::unique_ptr<Child> other;
            if (two) other = std::make_unique<Child>(args(0, i + 1));
            std::vector<Child*> all = {&game};
            if (other) all.push_back(other.get());
            RunThenKill(all, std::uniform_int_distribution<long>(0, gameWindow)(rng));
            for (Child* c : all) {
                const int status = c->Wait();
                ASSERT_TRUE(KilledBySigkill(status)) << "kill " << i << ": the game ended by itself, status " << status;
            }
            if (two) ++gamesMeeting;
            Found f(gameDir.path());
            ASSERT_TRUE(f.log.errors.empty()) << "kill " << i << ": " << f.log.errors.front();
            // Counts only ever grow: a launch, a game start or a win that was on the disk stays.
            auto counts = GameCounts(*f.store);
            for (auto& [key, before] : gameCounts)
                ASSERT_GE(counts[key], before) << "kill " << i << ": " << key << " went back";
            if (counts["Session"] > gameCounts["Session"]) {
                ++gameWrote;
            } else if (gameWindow < 4000000) {
                // A busy machine starts the game slowly: give it longer before the next kill, so
                // that most kills still land while it plays and writes.
                gameWindow = gameWindow * 3 / 2;
            }
            gameCounts = counts;
            // The play history is whole, never set aside, never behind what it was, and never
            // ahead of the counts it was written after.
            ASSERT_FALSE(f.store->HasKey(PlayHistory::kBadKey)) << "kill " << i << ": the history was set aside";
            int32_t plays = 0;
            if (f.store->HasKey(PlayHistory::kKey)) {
                auto h = PlayHistory::Parse(f.store->GetString(PlayHistory::kKey));
                ASSERT_TRUE(h) << "kill " << i << ": the history does not read back";
                std::map<std::string, int32_t> won;
                for (auto& [day, games] : h->days())
                    for (auto& [game, e] : games) {
                        plays += e.finished;
                        won[game] += e.won;
                    }
                ASSERT_LE(plays, counts["GameCounter"]) << "kill " << i << ": more plays than game starts";
                for (auto& [game, n] : won) {
                    // The win counters are named after the game: GameCounterWinFood for "food".
                    int32_t counted = 0;
                    for (auto& [key, c] : counts)
                        if (key.rfind("GameCounterWin", 0) == 0 && Lower(key.substr(14)) == game) counted = c;
                    ASSERT_LE(n, counted) << "kill " << i << ": wins of " << game << " that the win count has not";
                }
            }
            ASSERT_GE(plays, historyPlays) << "kill " << i << ": the history went back";
            if (plays > historyPlays) ++historyGrew;
            historyPlays = plays;
            continue;
        }
        ++writerKills;
        if (writerKills > 1 && writerKills % 25 == 1) {
            if (batchWriting < 15 && window < 2000000) window *= 2;
            batchWriting = 0;
        }
        const long micros = std::uniform_int_distribution<long>(0, window)(rng);
        int64_t onDisk = -1;  // the newest position a holder of the folder saw reach the disk
        int64_t setLast = -1;  // the newest position a holder had set
        if (kind == 2) {
            // Two writers on one folder: one holds it, the other one's sets must never get there.
            Child a({writer, writerDir.path()}), b({writer, writerDir.path()});
            RunThenKill({&a, &b}, micros);
            ASSERT_TRUE(KilledBySigkill(a.Wait()) && KilledBySigkill(b.Wait())) << "kill " << i;
            ASSERT_FALSE(a.lastAck() >= 0 && b.lastAck() >= 0) << "kill " << i << ": both wrote";
            if (a.guest() || b.guest()) ++twoAtOnce;
            onDisk = std::max(a.lastAck(), b.lastAck());
            setLast = onDisk;
        } else {
            std::vector<std::string> args = {writer, writerDir.path()};
            if (kind == 1) args.insert(args.end(), {"0", "--no-wait"});
            Child c(args);
            RunThenKill({&c}, micros);
            ASSERT_TRUE(KilledBySigkill(c.Wait())) << "kill " << i << ": the writer ended by itself";
            setLast = c.lastAck();
            if (kind == 0) onDisk = setLast;
        }

        Found f(writerDir.path());
        ASSERT_TRUE(f.log.errors.empty()) << "kill " << i << ": " << f.log.errors.front();
        auto at = faults::PositionOf(f.store->entries());
        ASSERT_TRUE(at) << "kill " << i << ": the store holds a mix of states";
        // Never behind what was on the disk before this run, nor behind what the writer had seen
        // reach it; never ahead of what it had set, but for the one set under way.
        ASSERT_GE(*at, stored) << "kill " << i;
        if (onDisk >= 0) {
            ASSERT_GE(*at, onDisk) << "kill " << i << ": a finished write was lost";
        }
        if (setLast >= 0) {
            ++killedWhileWriting;
            ++batchWriting;
            ASSERT_LE(*at, faults::Next(setLast)) << "kill " << i;
        } else {
            ASSERT_LE(*at, faults::Next(stored)) << "kill " << i;
        }
        stored = *at;
    }
    // The kills must really have landed in the middle of writing, most of the time, and the two
    // writers must really have met.
    EXPECT_GT(killedWhileWriting, writerKills / 3);
    EXPECT_GT(stored, 4 * faults::kStepsPerState);
    EXPECT_GT(twoAtOnce, 0);
    if (withGame) {
        EXPECT_GT(gameWrote, gameKills / 4) << "the game was mostly killed before it wrote anything";
        EXPECT_GT(historyGrew, gameKills / 8) << "the game was hardly ever killed after a play had ended";
    }

    std::printf("kills: %d (store writer %d, of them %d while it wrote, %d with two writers meeting; the game %d, "
                "of them %d after it had written, %d after the play history had grown, %d with two games on the "
                "folder); damaged or mixed stores: 0, lost writes: 0; plays in the history: %d\n",
                kills, writerKills, killedWhileWriting, twoAtOnce, gameKills, gameWrote, historyGrew, gamesMeeting,
                historyPlays);

    // And the writer carries on from there as if nothing had happened; it leaves no temporary
    // file behind, nor any of those the killed writers left.
    Child done({writer, writerDir.path(), "30"});
    int status = done.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    int64_t expect = stored;
    for (int i = 0; i < 30; ++i) expect = faults::Next(expect);
    EXPECT_EQ(done.lastAck(), expect);
    Found f(writerDir.path());
    EXPECT_EQ(faults::PositionOf(f.store->entries()), expect);
    for (auto& e : std::filesystem::directory_iterator(writerDir.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}
