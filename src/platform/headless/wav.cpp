/*
 * Streams 16-bit PCM sound to a WAV file whose length is not known until the end. Open writes a
 * 44-byte header with a data size of zero, Write appends samples and adds up their bytes, and
 * Close seeks back to overwrite the header with the real total. A failed write, seek or close sets
 * a flag that Close reports.
 */
#include "platform/headless/wav.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform {

namespace {

void Put16(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v & 0xff);
    p[1] = static_cast<unsigned char>((v >> 8) & 0xff);
}
void Put32(unsigned char* p, uint32_t v) {
    Put16(p, v & 0xffff);
    Put16(p + 2, v >> 16);
}

// The 44-byte header of a plain PCM WAV.
void Header(unsigned char* h, int rate, int channels, uint32_t dataBytes) {
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36, plus the samples.
    Put32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1);  // PCM
    Put16(h + 22, static_cast<uint32_t>(channels));
    Put32(h + 24, static_cast<uint32_t>(rate));
    Put32(h + 28, static_cast<uint32_t>(rate * channels * 2));
    Put16(h + 32, static_cast<uint32_t>(channels * 2));
    Put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, dataBytes);
}

}  // namespace

bool WavWriter::Open(const std::string& file, int rate, int channels, std::string* why) {
    Close();
    f_ = std::fopen(file.c_str(), "wb");
    if (!f_) {
        if (why) *why = std::strerror(errno);
        return false;
    }
    channels_ = std::max(1, channels);
    rate_ = rate;
    dataBytes_ = 0;
    failed_ = false;
    unsigned char h[44];
    Header(h, rate, channels_, 0);
    failed_ = std::fwrite(h, 1, sizeof h, f_) != sizeof h;
    return true;
}

void WavWriter::Write(const float* frames, int count) {
    if (!f_ || count <= 0) return;
    std::vector<unsigned char> bytes(static_cast<size_t>(count) * channels_ * 2);
    for (size_t i = 0; i < static_cast<size_t>(count) * channels_; ++i) {
        float s = std::clamp(frames[i], -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends inside int16_t: 1.0 gives 32767 and -1.0 gives -32767.
        // The cast through uint16_t keeps the sign bits from spreading, so -1 is stored as FF FF.
        Put16(&bytes[2 * i], static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767)))));
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size()) failed_ = true;
    dataBytes_ += static_cast<uint32_t>(bytes.size());
}

bool WavWriter::Close() {
    if (!f_) return !failed_;
    unsigned char h[44];
    Header(h, rate_, channels_, dataBytes_);
    if (std::fseek(f_, 0, SEEK_SET) != 0 || std::fwrite(h, 1, sizeof h, f_) != sizeof h) failed_ = true;
    if (std::fclose(f_) != 0) failed_ = true;
    f_ = nullptr;
    return !failed_;
}

}  // namespace platform
