// What the host gives the engine: the diagnostic log, the device clock, the address opener and
// the random generator. Each is an interface so that tests and the headless runner can replace it.
#pragma once

#include <cstdint>
#include <deque>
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

// Keeps every line; tests read them back.
class CaptureLog final : public LogSink {
public:
    void Line(std::string_view text) override { lines.emplace_back(text); }
    void Error(std::string_view text) override { errors.emplace_back(text); }
    std::vector<std::string> lines, errors;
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

class FixedClock final : public Clock {
public:
    FixedClock(int year, double now) : year(year), now(now) {}
    int LocalYear() const override { return year; }
    double UtcNow() const override { return now; }
    int year;
    double now;
};

class Opener {
public:
    virtual ~Opener() = default;
    virtual void Open(const std::string& address) = 0;
};

class RecordingOpener final : public Opener {
public:
    void Open(const std::string& address) override { opened.push_back(address); }
    std::vector<std::string> opened;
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

// Hands out scripted values in order; when a queue runs dry it falls back to the low end.
class ScriptedRandom final : public Random {
public:
    int Range(int a, int b) override;
    float Range(float a, float b) override;
    std::deque<int> ints;
    std::deque<float> floats;
    std::vector<std::pair<int, int>> intCalls;  // the ranges asked for, in order
};

}  // namespace engine
