// The store file reader on anything at all. It must never crash, and whatever it accepts must
// come out of a write and a read again unchanged.
//
// A random change to a store file almost always breaks its checksum, and the reader would stop
// there; so each input is also read once more with a correct last line put behind it, which lets
// the fuzzer reach the entry lines.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/store.h"

namespace {

void Check(const std::string& data) {
    auto parsed = engine::KeyValueStore::Parse(data);
    if (!parsed) return;
    std::string written = engine::KeyValueStore::Serialize(*parsed);
    auto again = engine::KeyValueStore::Parse(written);
    if (!again) {
        std::fprintf(stderr, "a store that was read cannot be read back after writing it\n");
        std::abort();
    }
    if (engine::KeyValueStore::Serialize(*again) != written) {
        std::fprintf(stderr, "writing a store read back changes it\n");
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::string data(reinterpret_cast<const char*>(bytes), size);
    Check(data);

    std::string body = data;
    if (body.empty() || body.back() != '\n') body += '\n';
    size_t lines = 0;
    for (char c : body) lines += c == '\n';
    char last[64];
    std::snprintf(last, sizeof last, "end\t%zu\t%08x\n", lines - 1, engine::KeyValueStore::Checksum(body));
    Check(body + last);
    return 0;
}
