// Where the time before the window's first frame goes: with PLAYROOM_REPORT_STARTUP=stages (or
// exit) in the environment, each stage of the start prints "startup: STAGE at W ms wall, C ms processor"
// on standard error (wall time since the program's statics were set up, processor time of the
// whole process).
#pragma once

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

inline const auto kStartupMarksBegin = std::chrono::steady_clock::now();

inline bool StartupMarksWanted() {
    static const bool wanted = [] {
        const char* v = std::getenv("PLAYROOM_REPORT_STARTUP");
        return v && (std::strcmp(v, "stages") == 0 || std::strcmp(v, "exit") == 0);
    }();
    return wanted;
}

inline void StartupMark(const char* stage) {
    if (!StartupMarksWanted()) return;
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const double cpu = static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
                       static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStartupMarksBegin).count();
    std::fprintf(stderr, "startup: %s at %.1f ms wall, %.1f ms processor\n", stage, wall, cpu);
}

}  // namespace platform
