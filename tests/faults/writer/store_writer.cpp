// Opens the file store in a folder and writes one state after another until it is killed, telling
// after every finished set which position the store has reached: one line "P" on standard output,
// written straight to the pipe so that nothing waits in a buffer when the kill comes.
//   store_writer DIR [SETS]     at most SETS sets (default: until killed)
// Exit codes: 3 the store opened with an error line, 4 it held no state of the sequence, 5 a set
// could not be written.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/services.h"
#include "engine/store.h"
#include "faults/store_states.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: store_writer DIR [SETS]\n");
        return 2;
    }
    long long sets = argc > 2 ? std::atoll(argv[2]) : -1;
    engine::CaptureLog log;
    engine::KeyValueStore store(std::make_unique<engine::FileStoreBackend>(argv[1]), &log);
    if (!log.errors.empty()) {
        std::fprintf(stderr, "store_writer: %s\n", log.errors.front().c_str());
        return 3;
    }
    auto at = faults::PositionOf(store.entries());
    if (!at) {
        std::fprintf(stderr, "store_writer: the store holds none of the states\n");
        return 4;
    }
    int64_t p = *at;
    for (long long n = 0; sets < 0 || n < sets; ++n) {
        p = faults::Next(p);
        faults::ApplyStep(store, p);
        if (store.lastSaveFailed()) return 5;
        std::string line = std::to_string(p) + "\n";
        if (::write(1, line.data(), line.size()) < 0) return 6;
    }
    return 0;
}
