// What the host gives the engine: the diagnostic log, the device clock, the address opener and
// the random generator. Each is an interface so that tests and the headless runner can replace it
// (the tests' stand-ins live in tests/support/doubles.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Line(std::string_view text) = 0;   // a plain diagnostic line
    virtual void Error(std::string_view text) = 0;  // an error line
};

// Plain lines to standard output, error lines to standard error.
class StdLog final : public LogSink {
public:
    void Line(std::string_view text) override;
    void Error(std::string_view text) override;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual int LocalYear() const = 0;     // the calendar year in local time
    virtual double UtcNow() const = 0;     // seconds since 1970-01-01 00:00 UTC, with fraction
};

class SystemClock final : public Clock {
public:
    int LocalYear() const override;
    double UtcNow() const override;
};

class Opener {
public:
    virtual ~Opener() = default;
    virtual void Open(const std::string& address) = 0;
};

// Random numbers: integers in [a, b) never yield b; floats in [a, b] may yield both ends.
class Random {
public:
    virtual ~Random() = default;
    virtual int Range(int a, int b) = 0;
    virtual float Range(float a, float b) = 0;
};

// A small, platform-independent generator so that a seed replays the same game everywhere.
class SeededRandom final : public Random {
public:
    explicit SeededRandom(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    int Range(int a, int b) override;
    float Range(float a, float b) override;
    uint64_t Next();

private:
    uint64_t state_ = 0;
};

}  // namespace engine
