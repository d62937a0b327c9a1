// What the fuzzers share: stopping on a broken rule, and a log that may never break a line.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/services.h"

namespace fuzzkit {

[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// A log whose every line is one line: a reader's message must never carry a line break of the
// data it read.
class CheckedLog final : public engine::LogSink {
public:
    void Line(std::string_view text) override { Check(text); }
    void Error(std::string_view text) override { Check(text); }

private:
    static void Check(std::string_view text) {
        if (text.find('\n') != std::string_view::npos) Fail("a log line with a line break in it");
    }
};

}  // namespace fuzzkit
