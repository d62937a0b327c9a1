// A WAV file written as it goes: 16-bit PCM, the header's sizes filled in when it closes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter() { Close(); }
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // False with `why` set when the file cannot be made.
    bool Open(const std::string& file, int rate, int channels, std::string* why);
    // Interleaved float frames, clamped to [-1, 1] and rounded to 16 bits.
    void Write(const float* frames, int count);
    // Finishes the header; false when the disk refused something on the way.
    bool Close();

private:
    std::FILE* f_ = nullptr;
    int rate_ = 0, channels_ = 2;
    uint32_t dataBytes_ = 0;
    bool failed_ = false;
};

}  // namespace platform
