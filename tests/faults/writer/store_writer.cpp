// Opens the file store in a folder as the game does (writing on the store's writer thread) and
// writes one state after another until it is killed, telling after every set which position the
// store has reached: one line "P" on standard output, written straight to the pipe so that
// nothing waits in a buffer when the kill comes.
//   store_writer DIR [SETS] [--no-wait]
// SETS: at most that many sets (default, or 0: until killed). Without --no-wait each line comes
// after the set has reached the disk; with it, as soon as the set returns, as in a frame.
// A writer that finds the folder held by another one says "guest" on its first line, then keeps
// setting (its sets go nowhere) without telling positions.
// Exit codes: 3 the store opened with an error line, 4 it held no state of the sequence, 5 a set
// could not be written.
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/services.h"
#include "engine/store.h"
#include "faults/store_states.h"
#include "support/doubles.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: store_writer DIR [SETS] [--no-wait]\n");
        return 2;
    }
    long long sets = argc > 2 ? std::atoll(argv[2]) : 0;
    bool wait = !(argc > 3 && std::strcmp(argv[3], "--no-wait") == 0);
    testsupport::CaptureLog log;
    engine::KeyValueStore store(std::make_unique<engine::FileStoreBackend>(argv[1]), &log,
                                engine::KeyValueStore::Writes::InBackground);
    const bool guest = store.savesNothing();
    if (guest && ::write(1, "guest\n", 6) < 0) return 6;
    if (!guest && !log.errors.empty()) {
        std::fprintf(stderr, "store_writer: %s\n", log.errors.front().c_str());
        return 3;
    }
    auto at = faults::PositionOf(store.entries());
    if (!at) {
        std::fprintf(stderr, "store_writer: the store holds none of the states\n");
        return 4;
    }
    int64_t p = *at;
    for (long long n = 0; sets <= 0 || n < sets; ++n) {
        p = faults::Next(p);
        faults::ApplyStep(store, p);
        if (guest) {
            timespec ts{0, 200000};
            nanosleep(&ts, nullptr);
            continue;
        }
        if (wait) store.Flush();
        if (store.lastSaveFailed()) return 5;
        std::string line = std::to_string(p) + "\n";
        if (::write(1, line.data(), line.size()) < 0) return 6;
    }
    store.Flush();  // a clean end writes the last state
    return store.lastSaveFailed() ? 5 : 0;
}
