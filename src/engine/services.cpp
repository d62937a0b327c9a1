#include "engine/services.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

void StdLog::Line(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

void StdLog::Error(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

int SystemClock::LocalYear() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local.tm_year + 1900;
}

double SystemClock::UtcNow() const {
    // Straight from the seconds and nanoseconds: a count of nanoseconds in 64 bits ends in 2262,
    // and a clock may be set to any year.
    std::timespec ts{};
    std::timespec_get(&ts, TIME_UTC);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void SeededRandom::Seed(uint64_t seed) { state_ = seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull; }

uint64_t SeededRandom::Next() {
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int SeededRandom::Range(int a, int b) {
    if (b <= a) return a;  // an empty range yields its low end
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(Next() % span));
}

float SeededRandom::Range(float a, float b) {
    // 24 random bits over 2^24 - 1 steps, so both ends can come up.
    double u = static_cast<double>(Next() >> 40) / static_cast<double>((1u << 24) - 1);
    return static_cast<float>(a + (b - a) * u);
}

}  // namespace engine
