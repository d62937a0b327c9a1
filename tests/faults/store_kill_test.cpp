// The store under a hard kill: a writer process is killed with SIGKILL at random moments while it
// writes, hundreds of times over, and after every kill the store must open with one whole state
// of the sequence, never an older one than the writer had finished, never a mix, never damaged.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <random>
#include <string>

#include "engine/services.h"
#include "engine/store.h"
#include "faults/store_states.h"
#include "support/harness.h"

namespace {

struct WriterRun {
    int64_t lastAck = -1;  // the last position the writer said it had written
    int status = 0;
};

void Sleep(long micros) {
    timespec ts{micros / 1000000, (micros % 1000000) * 1000};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

// Starts the writer on `dir`, kills it after `micros` (never when negative), and reads what it said.
WriterRun WriteAndKill(const std::string& dir, long micros, const char* sets = nullptr) {
    int fds[2];
    if (pipe(fds) != 0) ADD_FAILURE() << "no pipe";
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        execl(PLAYROOM_STORE_WRITER, PLAYROOM_STORE_WRITER, dir.c_str(), sets, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    // Drain the pipe while the writer runs, so that it never blocks on a full pipe.
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    std::string said;
    auto drain = [&] {
        char buf[4096];
        for (;;) {
            ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            said.append(buf, static_cast<size_t>(n));
        }
    };
    if (micros >= 0) {
        for (long waited = 0; waited < micros; waited += 200) {
            Sleep(std::min(200L, micros - waited));
            drain();
        }
        kill(pid, SIGKILL);
    }
    WriterRun r;
    while (waitpid(pid, &r.status, 0) < 0 && errno == EINTR) {
    }
    fcntl(fds[0], F_SETFL, 0);
    drain();
    close(fds[0]);
    // Only whole lines count: the last one may have been cut by the kill.
    size_t end = said.rfind('\n');
    if (end != std::string::npos) {
        size_t start = said.rfind('\n', end - 1);
        start = start == std::string::npos ? 0 : start + 1;
        r.lastAck = std::stoll(said.substr(start, end - start));
    }
    return r;
}

}  // namespace

TEST(StoreKill, EveryKillLeavesOneWholeStateAndLosesNothingFinished) {
    testsupport::TempDir dir;
    std::mt19937 rng(20261222);
    // Kills from before the writer is even running to well into its writing. On a slow disk the
    // window grows until most kills land while the writer writes.
    long window = 25000;
    int64_t stored = 0;
    int killedWhileWriting = 0, batchWriting = 0;
    const int kKills = 300;
    for (int i = 0; i < kKills; ++i) {
        if (i > 0 && i % 25 == 0) {
            if (batchWriting < 15 && window < 2000000) window *= 2;
            batchWriting = 0;
        }
        WriterRun r = WriteAndKill(dir.path(), std::uniform_int_distribution<long>(0, window)(rng));
        ASSERT_TRUE(WIFSIGNALED(r.status) && WTERMSIG(r.status) == SIGKILL)
            << "kill " << i << ": the writer ended by itself with status " << r.status;

        engine::CaptureLog log;
        engine::KeyValueStore store(std::make_unique<engine::FileStoreBackend>(dir.path()), &log);
        ASSERT_TRUE(log.errors.empty()) << "kill " << i << ": " << log.errors.front();
        auto at = faults::PositionOf(store.entries());
        ASSERT_TRUE(at) << "kill " << i << ": the store holds a mix of states";
        // Never behind what was there before this run, nor behind what the writer had finished;
        // at most the one set that was finished but not yet announced.
        ASSERT_GE(*at, stored) << "kill " << i;
        if (r.lastAck >= 0) {
            ++killedWhileWriting;
            ++batchWriting;
            ASSERT_GE(*at, r.lastAck) << "kill " << i << ": a finished write was lost";
            ASSERT_LE(*at, faults::Next(r.lastAck)) << "kill " << i;
        } else {
            ASSERT_LE(*at, faults::Next(stored)) << "kill " << i;
        }
        stored = *at;
    }
    // The kills must really have landed in the middle of writing, most of the time.
    EXPECT_GT(killedWhileWriting, kKills / 3);
    EXPECT_GT(stored, 4 * faults::kStepsPerState);

    // And the writer carries on from there as if nothing had happened.
    WriterRun done = WriteAndKill(dir.path(), -1, "30");
    ASSERT_TRUE(WIFEXITED(done.status) && WEXITSTATUS(done.status) == 0) << done.status;
    int64_t expect = stored;
    for (int i = 0; i < 30; ++i) expect = faults::Next(expect);
    EXPECT_EQ(done.lastAck, expect);
}
