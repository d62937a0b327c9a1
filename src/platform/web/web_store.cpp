// The store in the browser's local storage: the bytes of the store as text that survives the way
// there and back. (A file of its own, with nothing of the game in it, so that the fuzzer can take it.)
#include <string>
#include <string_view>

#include "platform/web/web_host.h"

namespace platform::web {

std::string WebStoreBackend::Encode(std::string_view data) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(data.size());
    for (char ch : data) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0 || c == '%' || c >= 0x80) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

std::string WebStoreBackend::Decode(std::string_view text) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && digit(text[i + 1]) >= 0 && digit(text[i + 2]) >= 0) {
            out += static_cast<char>(digit(text[i + 1]) * 16 + digit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

engine::StoreLoad WebStoreBackend::Load(bool) {
    engine::StoreLoad r;
    if (std::optional<std::string> text = storage_.Get(key_)) r.data = Decode(*text);
    return r;
}

}  // namespace platform::web
