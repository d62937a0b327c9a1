// The browser store's escaping on anything at all: every byte string comes back from local storage
// as it went (no zero byte, nothing outside ASCII and no bare '%' on the way), and decoding text
// that was never encoded (a store edited by hand in the browser's tools) never crashes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/web/web_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    using B = platform::web::WebStoreBackend;
    std::string data(reinterpret_cast<const char*>(bytes), size);
    std::string text = B::Encode(data);
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == 0 || c >= 0x80) {
            std::fprintf(stderr, "the text for local storage holds a byte it would lose\n");
            std::abort();
        }
    }
    if (B::Decode(text) != data) {
        std::fprintf(stderr, "a store does not come back from local storage as it went\n");
        std::abort();
    }
    (void)B::Decode(data);
    return 0;
}
