// The settings file reader on anything at all. It must never crash, and whatever it takes must be
// what the game may use: page addresses that are empty (the game's own page) or http or https and
// end in their own paths, a store web page that is empty or https, a store id of letters, digits,
// dots and underscores only. Nothing it writes to the log holds a line break
// of its own (one problem, one line).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/settings.h"
#include "fuzz_kit.h"

namespace {

using fuzzkit::CheckedLog;
using fuzzkit::Fail;

bool EndsWith(const std::string& s, std::string_view end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool IsWebAddress(const std::string& s) { return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    CheckedLog log;
    content::Settings s = content::ParseSettings(std::string(reinterpret_cast<const char*>(bytes), size), log);
    if (!s.privacyPolicyUrl.empty() && (!IsWebAddress(s.privacyPolicyUrl) || !EndsWith(s.privacyPolicyUrl, "/privacy-policy")))
        Fail("a privacy policy address the game must not open");
    if (!s.termsOfUseUrl.empty() && (!IsWebAddress(s.termsOfUseUrl) || !EndsWith(s.termsOfUseUrl, "/tou")))
        Fail("a terms of use address the game must not open");
    if (!s.storeUrl.empty() && s.storeUrl.rfind("https://", 0) != 0) Fail("a store page that is not https");
    if (s.storeId.empty()) Fail("an empty store id");
    for (unsigned char c : s.storeId)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_'))
            Fail("a store id with a character it may not have");
    return 0;
}
