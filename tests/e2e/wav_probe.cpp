// Reads a 16-bit PCM WAV written by --record-audio and prints what the mix did, one figure a line:
// "seconds S", "peak P" (of full scale), "integrated L" and "loudest_second L" (LUFS). With FROM
// and TO (seconds) only that stretch is measured.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/loudness.h"

int main(int argc, char** argv) {
    // FROM without TO is refused. Exit code 2 means wrong usage, 1 an unusable file.
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: wav_probe FILE.wav [FROM TO]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    // A file that cannot be opened gives an empty vector, which the size check below turns away.
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Little-endian, with no bounds check, so the size must be tested first. Bytes 0x44 0xAC give
    // 68 + 172 * 256 = 44100.
    auto u16 = [&](size_t at) { return static_cast<unsigned>(b[at] | (b[at + 1] << 8)); };
    auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVEfmt ", 8) != 0 ||
        u16(20) != 1 || u16(34) != 16 || std::memcmp(b.data() + 36, "data", 4) != 0) {
        std::fprintf(stderr, "wav_probe: %s is not a plain 16-bit PCM WAV\n", argv[1]);
        return 1;
    }
    const int channels = static_cast<int>(u16(22)), rate = static_cast<int>(u32(24));
    const size_t bytes = u32(40);
    // The channel count must be at least 1 before it is divided by below, and the data must fill
    // the file exactly.
    if (channels < 1 || rate <= 0 || 44 + bytes != b.size()) {
        std::fprintf(stderr, "wav_probe: %s has a wrong header (%zu data bytes in a file of %zu)\n", argv[1], bytes, b.size());
        return 1;
    }
    // Counted in frames, two bytes a sample: 176400 bytes of stereo are 44100 frames.
    size_t from = 0, to = bytes / 2 / channels;
    if (argc == 4) {
        from = std::min(to, static_cast<size_t>(std::atof(argv[2]) * rate));
        to = std::min(to, static_cast<size_t>(std::atof(argv[3]) * rate));
        if (to < from) to = from;
    }
    std::vector<float> pcm((to - from) * channels);
    double peak = 0;
    for (size_t i = 0; i < pcm.size(); ++i) {
        // A position in frames becomes one in samples by from * channels, then in bytes after the
        // 44-byte header. 32767 maps to 1.0, and -32768 falls just beyond -1.0.
        pcm[i] = static_cast<float>(static_cast<int16_t>(u16(44 + 2 * (from * channels + i)))) / 32767.0f;
        peak = std::max(peak, std::fabs(static_cast<double>(pcm[i])));
    }
    engine::LoudnessMeter meter(rate, channels);
    meter.Add(pcm.data(), static_cast<int>(pcm.size() / channels));
    std::printf("rate %d\nchannels %d\nseconds %.3f\npeak %.4f\nintegrated %.2f\nloudest_second %.2f\n", rate, channels,
                meter.Seconds(), peak, meter.Integrated(), meter.MaxOver(1.0));
    return 0;
}
