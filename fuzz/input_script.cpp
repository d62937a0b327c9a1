// The input-script reader on anything at all. It must never crash; what it accepts must be
// within the limits it promises, in time order; what it refuses must be one message that names
// the file and line in printable text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/headless/script.h"

namespace {
[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // Built from pointer and size, so zero bytes in the input reach the parser instead of ending
    // the text.
    std::string text(reinterpret_cast<const char*>(bytes), size);
    platform::ScriptParse p = platform::ParseScript(text, "fuzz.txt");
    if (!p.error.empty()) {
        // A refusal is all or nothing: once an error is set, no line read before it may be left
        // over.
        if (!p.lines.empty()) Fail("lines kept after an error", p.error);
        if (p.error.rfind("fuzz.txt:", 0) != 0) Fail("the error does not name the file", p.error);
        // Taken as unsigned char, so bytes from 0x80 up compare as 128 to 255 and not as negative
        // numbers. A tab or line break fails too, being below 0x20.
        for (unsigned char c : p.error)
            if (c < 0x20 || c >= 0x7f) Fail("the error has a byte that is not printable", p.error);
        if (p.error.size() > 400) Fail("the error is far too long", p.error.substr(0, 400));
        return 0;
    }
    double before = 0;
    for (const platform::ScriptLine& l : p.lines) {
        // Finiteness is asked first because NaN compares false with both limits and would slip
        // past them. Exactly 86400 seconds is still accepted.
        if (!std::isfinite(l.time) || l.time < 0 || l.time > 24 * 60 * 60) Fail("a time out of range", std::to_string(l.time));
        // Equal times pass: 1, 1, 2 is in order, while 2, 1 stops here.
        if (l.time < before) Fail("lines out of time order", std::to_string(l.time));
        before = l.time;
        if (l.line < 1) Fail("a line number below 1", std::to_string(l.line));
        switch (l.kind) {
            case platform::ScriptLine::Kind::Tap:
                if (l.from.empty()) Fail("a tap without a path", "");
                break;
            case platform::ScriptLine::Kind::Drag:
                if (l.from.empty() || l.to.empty()) Fail("a drag without its paths", "");
                // A negated range, so that NaN, which fails both comparisons, is refused as well;
                // 0 is out, 60 is in.
                if (!(l.dragSeconds > 0 && l.dragSeconds <= 60)) Fail("a drag time out of range", std::to_string(l.dragSeconds));
                break;
            case platform::ScriptLine::Kind::Touch:
                if (!std::isfinite(l.position.x) || !std::isfinite(l.position.y) || std::fabs(l.position.x) > 1e6 ||
                    std::fabs(l.position.y) > 1e6)
                    Fail("a position out of range", std::to_string(l.position.x));
                break;
        }
    }
    return 0;
}
