// Reads a PNG and prints what the end-to-end scripts judge it by, on one line:
//   WIDTH HEIGHT DISTINCT_COLOURS R G B
// where R G B is the most common colour. Exit code 1 when the file is not a readable PNG.
#include <cstdio>
#include <map>

#include "platform/images.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: png_probe FILE.png\n");
        return 2;
    }
    std::string why;
    auto img = platform::LoadPng(argv[1], &why);
    if (!img) {
        std::fprintf(stderr, "png_probe: %s: %s\n", argv[1], why.c_str());
        return 1;
    }
    std::map<uint32_t, size_t> counts;
    for (size_t i = 0; i + 3 < img->rgba.size(); i += 4) {
        uint32_t rgb = (uint32_t{img->rgba[i]} << 16) | (uint32_t{img->rgba[i + 1]} << 8) | img->rgba[i + 2];
        ++counts[rgb];
    }
    uint32_t top = 0;
    size_t most = 0;
    for (auto [rgb, n] : counts)
        if (n > most) {
            most = n;
            top = rgb;
        }
    std::printf("%d %d %zu %u %u %u\n", img->width, img->height, counts.size(), (top >> 16) & 255, (top >> 8) & 255,
                top & 255);
    return 0;
}
